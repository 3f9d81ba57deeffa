/*
 * Computes and stores the statistical statements, each kept in a pair of tables: positions with
 * their amounts, and the rules that produce those amounts. Licz_Zestawienie reads both lists in LP
 * order, sums the turnover of each rule's account, turns the sums into a signed value with
 * Wartosc_Reguly and writes the total to the position. The other functions read, edit or replace
 * the same tables. Each function that takes the Database opens its own transaction and commits
 * last, while the readers work inside the caller's.
 */
#include "ledger/statistics.h"

#include "core/routines.h"
#include "platform/text/text.h"

namespace ledger {
namespace {

namespace db = platform::db;
namespace text = platform::text;
using platform::Money;

// Expects the column order LP, KONTO, STRONA, ZNAK, JAK used by both rule queries. The codes are
// trimmed because Wartosc_Reguly compares them exactly: "S " would match no kind of amount. A null
// LP becomes 0 and a null text becomes empty.
Regula_Zestawienia Regula_Z_Wiersza(db::Cursor& c)
{
    Regula_Zestawienia r;
    r.lp = c[0].is_null() ? 0 : c[0].integer();
    r.konto = text::trim(c[1].text_or_empty());
    r.strona = text::trim(c[2].text_or_empty());
    r.znak = text::trim(c[3].text_or_empty());
    r.jak = text::trim(c[4].text_or_empty());
    return r;
}

}  // namespace

Tabele_Zestawienia Tabele_Zestawienia_Nr(int nr)
{
    // The names go straight into the SQL text, where a parameter cannot stand for a table, so only
    // 1 to 3 may pass. For example, nr 2 gives FJ_STA3 for the positions and FJ_STA4 for the
    // rules.
    if (nr < 1 || nr > 3)
        throw core::Blad("Błędny numer zestawienia statystycznego: " + std::to_string(nr) + " ... !!!");
    return {"FJ_STA" + std::to_string(2 * nr - 1), "FJ_STA" + std::to_string(2 * nr)};
}

std::vector<Pozycja_Zestawienia> Czytaj_Pozycje_Zestawienia(db::Transaction& tr, int nr)
{
    const Tabele_Zestawienia t = Tabele_Zestawienia_Nr(nr);
    std::vector<Pozycja_Zestawienia> pozycje;
    db::Cursor c = tr.query("select LP, TYTUL, KWK from " + t.pozycje + " order by LP");
    while (c.next()) {
        Pozycja_Zestawienia p;
        p.lp = c[0].integer();
        // Only the right end is trimmed, so leading spaces in a title survive.
        p.tytul = text::trim_right(c[1].text_or_empty());
        // A null amount leaves kwk empty, which keeps it distinct from a stored 0.
        if (!c[2].is_null())
            p.kwk = c[2].money();
        pozycje.push_back(std::move(p));
    }
    return pozycje;
}

std::vector<Regula_Zestawienia> Czytaj_Reguly_Zestawienia(db::Transaction& tr, int nr)
{
    const Tabele_Zestawienia t = Tabele_Zestawienia_Nr(nr);
    std::vector<Regula_Zestawienia> reguly;
    // The order by LP is a condition of the single pass in Licz_Zestawienie.
    db::Cursor c = tr.query("select LP, KONTO, STRONA, ZNAK, JAK from " + t.reguly + " order by LP, KONTO");
    while (c.next())
        reguly.push_back(Regula_Z_Wiersza(c));
    return reguly;
}

std::vector<Regula_Zestawienia> Czytaj_Reguly_Pozycji(db::Transaction& tr, int nr, std::int64_t lp)
{
    const Tabele_Zestawienia t = Tabele_Zestawienia_Nr(nr);
    std::vector<Regula_Zestawienia> reguly;
    db::Cursor c =
        tr.query("select LP, KONTO, STRONA, ZNAK, JAK from " + t.reguly + " where LP = ? order by LP, KONTO", {lp});
    while (c.next())
        reguly.push_back(Regula_Z_Wiersza(c));
    return reguly;
}

void Zeruj_Kwoty_Zestawienia(db::Database& baza, int nr)
{
    const Tabele_Zestawienia t = Tabele_Zestawienia_Nr(nr);
    db::Transaction tr(baza);
    // The condition skips rows already at 0 and also leaves null amounts null, since null <> 0 is
    // not true in SQL.
    tr.execute("update " + t.pozycje + " set KWK = 0 where KWK <> 0");
    tr.commit();
}

Obroty_Prefiksu Sumuj_Obroty_Reguly(db::Transaction& tr, const Regula_Zestawienia& regula, int miesiac)
{
    return Sumuj_Obroty_Konta(tr, regula.konto, miesiac);
}

// With wn 500 and ma 200, "S" gives 300 for side "W" and -300 for "M", while "O" gives 500 or 200.
// "B" takes bo_wn or bo_ma in the same way. The sign is applied last, so "S", "M", "-" turns -300
// into 300. An unknown kind or side leaves the default Money.
Money Wartosc_Reguly(const Regula_Zestawienia& r, const Obroty_Prefiksu& s)
{
    Money wartosc;
    if (r.jak == "S") {
        if (r.strona == "W")
            wartosc = s.wn - s.ma;
        else if (r.strona == "M")
            wartosc = s.ma - s.wn;
    } else if (r.jak == "O") {
        if (r.strona == "W")
            wartosc = s.wn;
        else if (r.strona == "M")
            wartosc = s.ma;
    } else if (r.jak == "B") {
        if (r.strona == "W")
            wartosc = s.bo_wn;
        else if (r.strona == "M")
            wartosc = s.bo_ma;
    }
    if (r.znak == "+")
        return wartosc;
    if (r.znak == "-")
        return -wartosc;
    // Any other sign, an empty one included, drops the value even when kind and side are valid.
    return Money();
}

// Asks sumy once per rule, also when several rules name the same account. An empty list gives the
// default Money.
Money Licz_Pozycje_Zestawienia(const std::vector<Regula_Zestawienia>& reguly, const Zrodlo_Sum_Reguly& sumy)
{
    Money suma;
    for (const Regula_Zestawienia& r : reguly)
        suma += Wartosc_Reguly(r, sumy(r));
    return suma;
}

std::vector<Pozycja_Zestawienia> Licz_Zestawienie(db::Database& baza, int nr, int miesiac,
                                                  const std::function<void()>& krok,
                                                  const Opakowanie_Sum_Reguly& opakowanie)
{
    const Tabele_Zestawienia t = Tabele_Zestawienia_Nr(nr);
    if (miesiac < 1 || miesiac > 12)
        throw core::Blad("Błędny miesiąc zestawienia: " + std::to_string(miesiac) + " ... !!!");
    db::Transaction tr(baza);
    std::vector<Pozycja_Zestawienia> pozycje = Czytaj_Pozycje_Zestawienia(tr, nr);
    const std::vector<Regula_Zestawienia> reguly = Czytaj_Reguly_Zestawienia(tr, nr);
    // Reads the sums in the transaction that writes the amounts. It holds tr by reference, so it
    // must not outlive this call.
    const Zrodlo_Sum_Reguly zwykle = [&tr, miesiac](const Regula_Zestawienia& r) {
        return Sumuj_Obroty_Reguly(tr, r, miesiac);
    };
    Zrodlo_Sum_Reguly sumy = zwykle;
    // The wrapper receives the ordinary source and the rule, and decides itself whether to call
    // that source.
    if (opakowanie)
        sumy = [&](const Regula_Zestawienia& r) { return opakowanie(zwykle, r); };

    db::Statement zapis(tr, "update " + t.pozycje + " set KWK = ? where LP = ?");
    // Both lists are in LP order: the rules of each position follow one another.
    std::size_t i = 0;
    for (Pozycja_Zestawienia& p : pozycje) {
        if (krok)
            krok();
        // Skips rules whose number has no position. With positions 1 and 3 and rules 1, 1, 2, 3,
        // position 1 takes the first two, then rule 2 is passed over and position 3 takes the
        // last.
        while (i < reguly.size() && reguly[i].lp < p.lp)
            ++i;
        std::vector<Regula_Zestawienia> wlasne;
        for (; i < reguly.size() && reguly[i].lp == p.lp; ++i)
            wlasne.push_back(reguly[i]);
        // A position without rules is written too, so an amount left from an earlier computation
        // does not remain.
        p.kwk = Licz_Pozycje_Zestawienia(wlasne, sumy);
        zapis.execute(tr, {*p.kwk, p.lp});
    }
    tr.commit();
    return pozycje;
}

void Zapisz_Pozycje_Zestawienia(db::Database& baza, int nr, std::optional<std::int64_t> stary_lp,
                                const std::string& stary_tytul, const Pozycja_Zestawienia& nowa)
{
    const Tabele_Zestawienia t = Tabele_Zestawienia_Nr(nr);
    db::Transaction tr(baza);
    // No old number means a new position; its amount is not inserted, even if nowa carries one.
    if (!stary_lp) {
        tr.execute("insert into " + t.pozycje + " (LP, TYTUL) values (?, ?)", {nowa.lp, nowa.tytul});
        tr.commit();
        return;
    }
    // Only what changed is set: another operator's amount or title survives an edit of the rest.
    if (nowa.tytul != stary_tytul)
        tr.execute("update " + t.pozycje + " set TYTUL = ? where LP = ?", {nowa.tytul, *stary_lp});
    // Comes after the title update, which still finds the row by its old number. When 5 becomes 7,
    // a later search for 5 would miss it.
    if (nowa.lp != *stary_lp) {
        tr.execute("update " + t.pozycje + " set LP = ? where LP = ?", {nowa.lp, *stary_lp});
        // The rules belong to the position, not to its number.
        tr.execute("update " + t.reguly + " set LP = ? where LP = ?", {nowa.lp, *stary_lp});
    }
    tr.commit();
}

void Usun_Pozycje_Zestawienia(db::Database& baza, int nr, std::int64_t lp)
{
    const Tabele_Zestawienia t = Tabele_Zestawienia_Nr(nr);
    db::Transaction tr(baza);
    // Rules left behind would be counted for any later position given the same number.
    tr.execute("delete from " + t.reguly + " where LP = ?", {lp});
    tr.execute("delete from " + t.pozycje + " where LP = ?", {lp});
    tr.commit();
}

void Zapisz_Reguly_Pozycji(db::Database& baza, int nr, std::int64_t lp, const std::vector<Regula_Zestawienia>& reguly)
{
    const Tabele_Zestawienia t = Tabele_Zestawienia_Nr(nr);
    db::Transaction tr(baza);
    // The whole set is replaced, so an empty list removes the position's rules. Each row is stored
    // under the lp argument, not r.lp, and its codes are put in capitals to match the comparisons
    // in Wartosc_Reguly.
    tr.execute("delete from " + t.reguly + " where LP = ?", {lp});
    db::Statement wstaw(tr, "insert into " + t.reguly + " (LP, KONTO, STRONA, ZNAK, JAK) values (?, ?, ?, ?, ?)");
    for (const Regula_Zestawienia& r : reguly)
        wstaw.execute(tr, {lp, text::upper(r.konto), text::upper(r.strona), text::upper(r.znak), text::upper(r.jak)});
    tr.commit();
}

void Zastap_Zestawienie(db::Database& baza, int nr, const std::vector<Pozycja_Zestawienia>& pozycje,
                        const std::string& plik_pozycji, const std::vector<Regula_Zestawienia>& reguly,
                        const std::string& plik_regul)
{
    const Tabele_Zestawienia t = Tabele_Zestawienia_Nr(nr);
    // Only builds the error; the caller throws it. The row number is the list index plus 1, so
    // index 0 is reported as row 1.
    auto odmowa = [](std::size_t wiersz, const std::string& plik, const std::string& tabela, const std::exception& e) {
        return core::Blad("Nie można dopisać wiersza " + std::to_string(wiersz) + " pliku " + plik + " do tabeli " +
                          tabela + ": " + e.what() + " ... !!!");
    };
    db::Transaction tr(baza);
    tr.execute("delete from " + t.pozycje);
    {
        db::Statement wstaw(tr, "insert into " + t.pozycje + " (LP, TYTUL) values (?, ?)");
        for (std::size_t i = 0; i < pozycje.size(); ++i) {
            try {
                wstaw.execute(tr, {pozycje[i].lp, pozycje[i].tytul});
            } catch (const db::DbError& e) {
                // One refused row abandons the whole replacement before the commit, unlike the
                // opening balance import, which skips the line and goes on.
                throw odmowa(i + 1, plik_pozycji, t.pozycje, e);
            }
        }
    }
    tr.execute("delete from " + t.reguly);
    {
        db::Statement wstaw(tr, "insert into " + t.reguly + " (LP, KONTO, STRONA, ZNAK, JAK) values (?, ?, ?, ?, ?)");
        for (std::size_t i = 0; i < reguly.size(); ++i) {
            const Regula_Zestawienia& r = reguly[i];
            try {
                // Values are stored as passed, each under its own r.lp, so the codes must already
                // be in the capitals that Wartosc_Reguly expects.
                wstaw.execute(tr, {r.lp, r.konto, r.strona, r.znak, r.jak});
            } catch (const db::DbError& e) {
                throw odmowa(i + 1, plik_regul, t.reguly, e);
            }
        }
    }
    tr.commit();
}

}  // namespace ledger
