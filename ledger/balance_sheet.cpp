/*
 * Calculates the balance sheet and stores it twice: as values on the positions and as a two-sided
 * table with assets on the left and liabilities on the right. Each position first gets its own
 * value from its rules, which read turnovers by account prefix; then three passes carry values
 * upwards, and the sections give the totals. The summing passes and the layout both depend on
 * positions arriving in code order, as the reading query returns them. One transaction covers the
 * reads and the writes, with the commit as the last step.
 */
#include "ledger/balance_sheet.h"

#include "core/routines.h"
#include "ledger/turnover_rows.h"
#include "platform/text/text.h"

#include <algorithm>

namespace ledger {
namespace {

using platform::Money;

// "coalesce(SUMOB01, 0.00) + ... + coalesce(SUMOBM<strona>, 0.00)".
std::string Suma_Narastajaco(int miesiac, int strona)
{
    // In SQL one null term makes a whole sum null, so each column is wrapped separately. Month 0
    // is the first term, so the result includes the opening balance: for month 2 it has three
    // terms, 0, 1 and 2.
    std::string wyrazenie;
    for (int m = 0; m <= miesiac; ++m) {
        if (m > 0)
            wyrazenie += " + ";
        wyrazenie += "coalesce(" + Kolumna_Sumy(m, strona) + ", 0.00)";
    }
    return wyrazenie;
}

// Covers stored nulls and also `sum()` over no rows, which returns null; both count as zero.
Money Kwota(const platform::db::Field& f) { return f.is_null() ? Money() : f.money(); }

// Blank-padded CHAR(1) read back as the character, an empty text for a blank.
std::string Znak_Kodu(const platform::db::Field& f) { return platform::text::trim(f.text_or_empty()); }

// Tests which of the last three code parts differ from "0". Parts 2, 3, 0 fit (true, true, false),
// an item; 2, 0, 0 fit (true, false, false), a chapter. A blank part is not "0" and so counts as
// used.
bool Jak_Pozycja(const Pozycja_Bilansu& p, bool ro, bool pa, bool po)
{
    return (p.kod.ro != "0") == ro && (p.kod.pa != "0") == pa && (p.kod.po != "0") == po;
}

bool Sekcja(const Pozycja_Bilansu& p) { return p.kod.ro == "0" && p.kod.pa == "0" && p.kod.po == "0"; }

// Positions with AP "Z" or a blank DZ never start a sum.
bool Moze_Sumowac(const Pozycja_Bilansu& p)
{
    return platform::text::upper(p.kod.ap) != "Z" && !p.kod.dz.empty();
}

// One pass: every starting position gets its own value plus the values of the following positions
// that share its first `dlugosc` code characters and satisfy `wlicz`.
template <class Start, class Wlicz>
void Przebieg(std::vector<Pozycja_Bilansu>& pozycje, int dlugosc, Start start, Wlicz wlicz,
              const std::function<void()>& krok)
{
    // The separator keeps blank parts in place: "A", "", "1" gives "A||1|", while "A", "1", ""
    // gives "A|1||". Without it both would be "A1" and unrelated positions would be summed
    // together.
    auto prefiks = [dlugosc](const Kod_Pozycji& k) {
        const std::string czesci[] = {k.ap, k.dz, k.ro, k.pa, k.po};
        std::string s;
        for (int i = 0; i < dlugosc; ++i)
            s += czesci[i] + '|';
        return s;
    };
    for (std::size_t i = 0; i < pozycje.size(); ++i) {
        if (krok)
            krok();
        Pozycja_Bilansu& p = pozycje[i];
        if (!Moze_Sumowac(p) || !start(p))
            continue;
        const std::string wlasny = prefiks(p.kod);
        // The scan stops at the first position with another prefix, so it depends on the list
        // being sorted by code. In an unsorted list later members of the group would be missed.
        for (std::size_t j = i + 1; j < pozycje.size() && prefiks(pozycje[j].kod) == wlasny; ++j)
            if (wlicz(pozycje[j])) {
                // The added values are the current ones, including what an earlier pass put there.
                // This is why lower levels must be summed before higher ones.
                p.kwp += pozycje[j].kwp;
                p.kwk += pozycje[j].kwk;
            }
    }
}

const Kod_Pozycji Kod_Pusty{"", "", "", "", ""};

}  // namespace

platform::db::Params Klucz_Pozycji(const Kod_Pozycji& k)
{
    // Code parts are trimmed to an empty text when read; the blank is put back here so that the
    // key compares with the one-character columns.
    auto z = [](const std::string& s) { return s.empty() ? std::string(" ") : s; };
    return {z(k.ap), z(k.dz), z(k.ro), z(k.pa), z(k.po)};
}

std::string Klucz_Tekstem(const Kod_Pozycji& k)
{
    // Gives a text of exactly five characters, so keys compare part by part: A, 1, 2 and two blank
    // parts become "A12" followed by two spaces.
    std::string s;
    for (const std::string* c : {&k.ap, &k.dz, &k.ro, &k.pa, &k.po})
        s += c->empty() ? std::string(" ") : c->substr(0, 1);
    return s;
}

Obroty_Prefiksu Sumuj_Obroty_Konta(platform::db::Transaction& tr, std::string_view konto, int miesiac)
{
    if (miesiac < 1 || miesiac > 12)
        throw core::Blad("Błędny miesiąc bilansu: " + std::to_string(miesiac) + " ... !!!");
    // The opening balance is asked for twice: alone in the first two sums, and as month 0 within
    // the cumulative ones. One statement therefore gives the state at the start and at the end of
    // the period.
    const std::string sql = "select sum(" + Kolumna_Sumy(0, 1) + "), sum(" + Kolumna_Sumy(0, 2) + "), sum(" +
                            Suma_Narastajaco(miesiac, 1) + "), sum(" + Suma_Narastajaco(miesiac, 2) +
                            ") from FJ_OBR where KONTO starting with ?";
    platform::db::Cursor c = tr.query(sql, {platform::text::trim(konto)});
    Obroty_Prefiksu wynik;
    if (c.next()) {
        wynik.bo_wn = Kwota(c[0]);
        wynik.bo_ma = Kwota(c[1]);
        wynik.wn = Kwota(c[2]);
        wynik.ma = Kwota(c[3]);
    }
    return wynik;
}

bool Regula_Poprawna(const Regula_Bilansu& r)
{
    // Side and method are accepted in either case. A rule that fails this test contributes zero
    // and raises no error.
    const std::string strona = platform::text::upper(r.strona);
    const std::string znak = r.znak;
    const std::string jak = platform::text::upper(r.jak);
    return (strona == "W" || strona == "M") && (znak == "+" || znak == "-") && (jak == "S" || jak == "O");
}

Czesci_Reguly Czesci_Reguly_Bilansu(const Regula_Bilansu& r, const Obroty_Prefiksu& o)
{
    if (!Regula_Poprawna(r))
        return {};
    const bool wn = platform::text::upper(r.strona) == "W";
    Czesci_Reguly c;
    // "S" takes the difference of the sides, "O" one side alone. With debit 500 and credit 700,
    // side "W" gives -200 under "S" and 500 under "O"; side "M" gives 200 and 700.
    if (platform::text::upper(r.jak) == "S") {
        c.koniec = wn ? o.wn - o.ma : o.ma - o.wn;
        c.poczatek = wn ? o.bo_wn - o.bo_ma : o.bo_ma - o.bo_wn;
    } else {
        c.koniec = wn ? o.wn : o.ma;
        c.poczatek = wn ? o.bo_wn : o.bo_ma;
    }
    // The sign is applied last and to both values, so a rule worth -200 with "-" adds 200 to its
    // position.
    if (r.znak == "-") {
        c.koniec = -c.koniec;
        c.poczatek = -c.poczatek;
    }
    return c;
}

void Licz_Pozycje_Bilansu(Pozycja_Bilansu& pozycja, const std::vector<Regula_Bilansu>& reguly, const Zrodlo_Sum& sumy)
{
    // Starting from zero drops the stored values, which already contain sums from an earlier
    // calculation; adding to them would count those twice.
    pozycja.kwp = Money();
    pozycja.kwk = Money();
    for (const Regula_Bilansu& r : reguly) {
        // A rule that contributes nothing needs no statement.
        if (!Regula_Poprawna(r))
            continue;
        const Czesci_Reguly c = Czesci_Reguly_Bilansu(r, sumy(r.konto));
        pozycja.kwp += c.poczatek;
        pozycja.kwk += c.koniec;
    }
}

Sumy_Bilansu Sumuj_Pozycje_Nadrzedne(std::vector<Pozycja_Bilansu>& pozycje, const std::function<void()>& krok)
{
    // Items: the item and its sub-items.
    Przebieg(pozycje, 4, [](const Pozycja_Bilansu& p) { return Jak_Pozycja(p, true, true, false); },
             [](const Pozycja_Bilansu&) { return true; }, krok);
    // Chapters: the chapter and its items.
    Przebieg(pozycje, 3, [](const Pozycja_Bilansu& p) { return Jak_Pozycja(p, true, false, false); },
             [](const Pozycja_Bilansu& p) { return p.kod.po == "0"; }, krok);
    // Sections: the section and its chapters.
    Przebieg(pozycje, 2, [](const Pozycja_Bilansu& p) { return Sekcja(p); },
             [](const Pozycja_Bilansu& p) { return p.kod.pa == "0" && p.kod.po == "0"; }, krok);
    // Only sections are added, because by now each holds its chapters, items and sub-items. Take
    // sub-item A1231 = 5 and item A1230 = 10. The item becomes 15, chapter A1200 takes that 15 and
    // skips the sub-item, and section A1000 takes only the chapter. Adding other levels here would
    // count amounts twice.
    Sumy_Bilansu s;
    for (const Pozycja_Bilansu& p : pozycje) {
        if (!Sekcja(p))
            continue;
        const std::string ap = platform::text::upper(p.kod.ap);
        if (ap == "A") {
            s.aktywa_poczatek += p.kwp;
            s.aktywa_koniec += p.kwk;
        } else if (ap == "P") {
            s.pasywa_poczatek += p.kwp;
            s.pasywa_koniec += p.kwk;
        }
    }
    return s;
}

void Uklad_Bilansu::Nowy_Wypelniacz()
{
    // A filler's number is the two digits DZ1 and RO1: X00 to X99.
    if (wypelniacze_ > 99)
        throw core::Blad(std::string(Komunikat_Za_Duzo_Pasywow));
    Wiersz_Bilansu w;
    // The eighth filler has `wypelniacze_` = 7 and gets the code X, 0, 7, 0, 0. The letter X
    // places fillers after the assets "A" and before the totals row "Z".
    w.kod1 = {"X", std::to_string(wypelniacze_ / 10), std::to_string(wypelniacze_ % 10), "0", "0"};
    ++wypelniacze_;
    wiersze_.push_back(w);
    biezacy_ = wiersze_.size() - 1;
}

void Uklad_Bilansu::Dopisz_Pozycje_Bilansu(const Pozycja_Bilansu& p)
{
    // Expects every asset before the first liability, because the left side is sorted just once,
    // when that liability arrives. Positions with another AP letter are not laid out.
    const std::string ap = platform::text::upper(p.kod.ap);
    if (ap == "A") {
        Wiersz_Bilansu w;
        w.kod1 = p.kod;
        w.tytul1 = p.tytul;
        w.kwp1 = p.kwp;
        w.kwk1 = p.kwk;
        wiersze_.push_back(w);
        return;
    }
    if (ap != "P")
        return;
    // The first liability closes the left side: the rows are put in key order and filling starts
    // again from the top row.
    if (!pasywa_) {
        pasywa_ = true;
        std::stable_sort(wiersze_.begin(), wiersze_.end(), [](const Wiersz_Bilansu& a, const Wiersz_Bilansu& b) {
            return a.kod1.Tekst() < b.kod1.Tekst();
        });
        biezacy_ = 0;
        // With no assets rows there is no row to fill: a filler comes first.
        if (wiersze_.empty())
            Nowy_Wypelniacz();
    }
    Wiersz_Bilansu& w = wiersze_[biezacy_];
    w.kod2 = p.kod;
    w.tytul2 = p.tytul;
    w.kwp2 = p.kwp;
    w.kwk2 = p.kwk;
    w.prawa = true;
    // Moves on at once, so there is a row ready for the next liability. With two assets and three
    // liabilities, the second liability adds X00, the third fills it and adds X01, which stays
    // with no right half. `w` must not be used after a filler is added, since the vector may have
    // moved its rows.
    if (biezacy_ + 1 < wiersze_.size())
        ++biezacy_;
    else
        Nowy_Wypelniacz();
}

std::vector<Wiersz_Bilansu> Uklad_Bilansu::Zakoncz(const Sumy_Bilansu& sumy)
{
    Wiersz_Bilansu z;
    // The letter Z sorts the totals row last. `prawa` stays false although the right side has a
    // title and amounts, and `Licz_Bilans` recognises the row by this letter.
    z.kod1 = {"Z", "0", "0", "0", "0"};
    z.tytul1 = "Suma aktywów";
    z.kwp1 = sumy.aktywa_poczatek;
    z.kwk1 = sumy.aktywa_koniec;
    z.kod2 = Kod_Pusty;
    z.tytul2 = "Suma pasywów";
    z.kwp2 = sumy.pasywa_poczatek;
    z.kwk2 = sumy.pasywa_koniec;
    wiersze_.push_back(z);
    std::vector<Wiersz_Bilansu> wynik = std::move(wiersze_);
    std::stable_sort(wynik.begin(), wynik.end(),
                     [](const Wiersz_Bilansu& a, const Wiersz_Bilansu& b) { return a.kod1.Tekst() < b.kod1.Tekst(); });
    // Only the rows are cleared; the filler count, the position and the liabilities flag remain,
    // so a new layout needs a new object.
    wiersze_.clear();
    return wynik;
}

std::vector<Pozycja_Bilansu> Czytaj_Pozycje_Bilansu(platform::db::Transaction& tr)
{
    std::vector<Pozycja_Bilansu> pozycje;
    // This order is required, not cosmetic: `Przebieg` finds groups as runs of neighbours and
    // `Uklad_Bilansu` needs "A" before "P".
    platform::db::Cursor c =
        tr.query("select AP, DZ, RO, PA, PO, TYTUL, KWP, KWK from FJ_BILAN order by AP, DZ, RO, PA, PO");
    while (c.next()) {
        Pozycja_Bilansu p;
        p.kod = {Znak_Kodu(c[0]), Znak_Kodu(c[1]), Znak_Kodu(c[2]), Znak_Kodu(c[3]), Znak_Kodu(c[4])};
        // Only the right side is trimmed, so leading spaces in a title are kept.
        p.tytul = platform::text::trim_right(c[5].text_or_empty());
        p.kwp = Kwota(c[6]);
        p.kwk = Kwota(c[7]);
        pozycje.push_back(std::move(p));
    }
    return pozycje;
}

std::vector<Regula_Bilansu> Czytaj_Reguly(platform::db::Transaction& tr, const Kod_Pozycji& kod)
{
    std::vector<Regula_Bilansu> reguly;
    platform::db::Cursor c = tr.query("select KONTO, STRONA, ZNAK, JAK from FJ_BILA2 where AP = ? and DZ = ? and "
                                      "RO = ? and PA = ? and PO = ? order by AP, DZ, RO, PA, PO",
                                      Klucz_Pozycji(kod));
    while (c.next())
        reguly.push_back({platform::text::trim(c[0].text_or_empty()), Znak_Kodu(c[1]), Znak_Kodu(c[2]), Znak_Kodu(c[3])});
    return reguly;
}

Wynik_Bilansu Licz_Bilans(platform::db::Database& baza, int miesiac, const std::function<void()>& krok,
                          const Opakowanie_Sum& opakowanie)
{
    if (miesiac < 1 || miesiac > 12)
        throw core::Blad("Błędny miesiąc bilansu: " + std::to_string(miesiac) + " ... !!!");
    platform::db::Transaction tr(baza);
    Wynik_Bilansu wynik;
    wynik.pozycje = Czytaj_Pozycje_Bilansu(tr);
    // The plain source runs one query per call and borrows the open transaction. An `opakowanie`,
    // when given, receives this source with the account and decides how to use it. Both lambdas
    // hold references to locals and must not outlive this call.
    const Zrodlo_Sum zwykle = [&tr, miesiac](const std::string& konto) {
        return Sumuj_Obroty_Konta(tr, konto, miesiac);
    };
    Zrodlo_Sum sumy = zwykle;
    if (opakowanie)
        sumy = [&](const std::string& konto) { return opakowanie(zwykle, konto); };

    // All own values must be ready before `Sumuj_Pozycje_Nadrzedne` runs, since a parent adds the
    // positions that follow it.
    for (Pozycja_Bilansu& p : wynik.pozycje) {
        if (krok)
            krok();
        Licz_Pozycje_Bilansu(p, Czytaj_Reguly(tr, p.kod), sumy);
    }
    wynik.sumy = Sumuj_Pozycje_Nadrzedne(wynik.pozycje, krok);

    platform::db::Statement zapis(tr, "update FJ_BILAN set KWP = ?, KWK = ? where AP = ? and DZ = ? and RO = ? and "
                                      "PA = ? and PO = ?");
    for (const Pozycja_Bilansu& p : wynik.pozycje) {
        platform::db::Params params{p.kwp, p.kwk};
        for (auto& k : Klucz_Pozycji(p.kod))
            params.push_back(k);
        zapis.execute(tr, params);
    }

    // The stored layout is replaced as a whole, because the number of rows and the fillers can
    // differ from one calculation to the next.
    tr.execute("delete from FJ_BILA3");
    Uklad_Bilansu uklad;
    for (const Pozycja_Bilansu& p : wynik.pozycje) {
        if (krok)
            krok();
        uklad.Dopisz_Pozycje_Bilansu(p);
    }
    wynik.tabela = uklad.Zakoncz(wynik.sumy);
    platform::db::Statement wstaw(tr, "insert into FJ_BILA3 (AP1, DZ1, RO1, PA1, PO1, TYTUL1, KWP1, KWK1, AP2, DZ2, "
                                      "RO2, PA2, PO2, TYTUL2, KWP2, KWK2) "
                                      "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const Wiersz_Bilansu& w : wynik.tabela) {
        platform::db::Params params = Klucz_Pozycji(w.kod1);
        params.push_back(w.tytul1);
        params.push_back(w.kwp1);
        params.push_back(w.kwk1);
        // The right half is written in three ways: a liability with its key, the totals row with
        // empty code parts but a title and amounts, and any other row as eight nulls: five code
        // parts, a title and two amounts. `Czytaj_Tabele_Bilansu` tells them apart by these
        // values.
        if (w.prawa) {
            for (auto& k : Klucz_Pozycji(w.kod2))
                params.push_back(k);
            params.push_back(w.tytul2);
            params.push_back(w.kwp2);
            params.push_back(w.kwk2);
        } else if (w.kod1.ap == "Z") {
            for (int i = 0; i < 5; ++i)
                params.push_back(std::string());
            params.push_back(w.tytul2);
            params.push_back(w.kwp2);
            params.push_back(w.kwk2);
        } else {
            params.resize(params.size() + 8);  // the right half empty (a default Param is null)
        }
        wstaw.execute(tr, params);
    }
    tr.commit();
    return wynik;
}

void Wyczysc_Bilans(platform::db::Database& baza)
{
    platform::db::Transaction tr(baza);
    tr.execute("delete from FJ_BILA3");
    // The condition limits the update to positions that hold a value. A null counts as zero there
    // and stays null, which reads back as zero anyway.
    tr.execute("update FJ_BILAN set KWP = 0, KWK = 0 where coalesce(KWP, 0) <> 0 or coalesce(KWK, 0) <> 0");
    tr.commit();
}

std::vector<Wiersz_Bilansu> Czytaj_Tabele_Bilansu(platform::db::Transaction& tr)
{
    std::vector<Wiersz_Bilansu> wiersze;
    platform::db::Cursor c = tr.query("select AP1, DZ1, RO1, PA1, PO1, TYTUL1, KWP1, KWK1, AP2, DZ2, RO2, PA2, PO2, "
                                      "TYTUL2, KWP2, KWK2 from FJ_BILA3 order by AP1, DZ1, RO1, PA1, PO1");
    while (c.next()) {
        Wiersz_Bilansu w;
        w.kod1 = {Znak_Kodu(c[0]), Znak_Kodu(c[1]), Znak_Kodu(c[2]), Znak_Kodu(c[3]), Znak_Kodu(c[4])};
        w.tytul1 = platform::text::trim_right(c[5].text_or_empty());
        w.kwp1 = Kwota(c[6]);
        w.kwk1 = Kwota(c[7]);
        w.kod2 = {Znak_Kodu(c[8]), Znak_Kodu(c[9]), Znak_Kodu(c[10]), Znak_Kodu(c[11]), Znak_Kodu(c[12])};
        w.tytul2 = platform::text::trim_right(c[13].text_or_empty());
        w.kwp2 = Kwota(c[14]);
        w.kwk2 = Kwota(c[15]);
        // Rebuilds the flag, which has no column of its own. A null AP2 means an unfilled right
        // half. An empty one is the totals row, whose right title and amounts are still loaded
        // while the flag stays false, as it was when written.
        w.prawa = !c[8].is_null() && !w.kod2.ap.empty();
        wiersze.push_back(std::move(w));
    }
    return wiersze;
}

}  // namespace ledger
