/*
 * Sets up a small ledger database for the tests and posts documents to it through
 * registration::Zapis_Dokumentu. The base set-up writes the year and month both to the FJ_BAZA row
 * and to stan and builds the context on them; Baza_Karty then adds the chart, contractors, opening
 * balances and documents, in that order. The SQL helpers commit their own transactions, so later
 * steps see the rows at once. A derived set-up has to choose rok before it calls the base one.
 */
#include "ledger_fixture.h"

#include "core/drugi_opis.h"
#include "ledger/turnover_rebuild.h"
#include "platform/text/text.h"
#include "test_support.h"

namespace ledger_tests {

namespace db = platform::db;
namespace text = platform::text;
using platform::Money;

Money K(const char* kwota)
{
    return Money::from_text(kwota);
}

// Gives the first column of the first row: -1 when there is no row and 0 when the value is null.
// Popraw depends on both, as a missing document reads -1 and max() over no lines reads 0.
std::int64_t Liczba(db::Database& baza, const std::string& sql, const db::Params& p)
{
    db::Transaction tr(baza);
    auto w = tr.query(sql, p);
    const std::int64_t n = w.next() ? w[0].integer_or(0) : -1;
    w.close();
    tr.commit();
    return n;
}

void Wykonaj(db::Database& baza, const std::string& sql, const db::Params& p)
{
    db::Transaction tr(baza);
    tr.execute(sql, p);
    tr.commit();
}

// The rate is brought to 95 characters, so after a short one such as 4,25 the currency tail starts
// at the 96th.
std::string Opis_Walutowy(const std::string& kurs)
{
    return text::fit(kurs, 95) + "0USD$";
}

void Baza_Ksiegi::SetUp()
{
    baza = tests::schema_database();
    // ILE = 1 stands for a single user. The callback in the context reads it afresh at each call,
    // so Inni_Uzytkownicy can change the answer in the middle of a test.
    Wykonaj(*baza, "update FJ_BAZA set ROK = ?, MIE = 3, ILE = 1, OBRO = 'N', NZWSKR = 'Jednostka Testowa' where LP = 1",
            {rok});
    stan.Rok_Ksiegowy = rok;
    stan.Miesiac_Ksiegowy = 3;
    stan.Miesiac_Roboczy = 3;
    stan.Tryb_Ksiegi = "B";
    stan.Obro = "N";
    stan.nzwskr = "Jednostka Testowa";
    stan.Nazwa_Operatora = "Jan Nowak";
    db::Database* b = baza.get();
    kontekst = std::make_unique<ledger::Kontekst_Ksiegi>(ledger::Kontekst_Ksiegi{
        *baza, stan, sprawdzanie, [b] { return Liczba(*b, "select ILE from FJ_BAZA where LP = 1") != 1; }, {}});
}

void Baza_Ksiegi::TearDown()
{
    // The context works on *baza and its callback holds a plain pointer to it, so the context goes
    // first. baza can still be null when the set-up failed while creating it.
    kontekst.reset();
    if (baza)
        baza->detach();
}

void Baza_Ksiegi::Konto(const std::string& konto, const std::string& nazwa, const std::string& rodzaj,
                        const std::string& rejfin, int numukl)
{
    Wykonaj(*baza, "insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) values (?, ?, '1', ?, ?, ?)",
            {konto, nazwa, rodzaj, numukl, rejfin});
}

void Baza_Ksiegi::Uklad(int numer, int pozycja, const std::string& nazwa)
{
    Wykonaj(*baza, "insert into FJ_ZPUK (NUMER, POZYC, NAZWA) values (?, ?, ?)", {numer, pozycja, nazwa});
}

void Baza_Ksiegi::Kontrahent(const std::string& konto, const std::string& nazwa)
{
    Wykonaj(*baza, "insert into FJ_ROZR (KONTO, NAZWA) values (?, ?)", {konto, nazwa});
}

void Baza_Ksiegi::Bilans(const std::string& konto, const char* wn, const char* ma, const std::string& opis)
{
    Wykonaj(*baza, "insert into FJ_BIL (NUMZAP, KONTO, KWOWN, KWOMA, KWORO, OPIS) values (0, ?, ?, ?, 0, ?)",
            {konto, K(wn), K(ma), opis});
}

void Baza_Ksiegi::Dziennik(const std::string& typ, const std::string& konto)
{
    Wykonaj(*baza, "insert into FJ_DKSI (TYPR, KONR, NAZW, BLOK) values (?, ?, ?, 'N')", {typ, konto, konto});
}

// The key is month and side, which together form the column name: {3, 1} sets SUMOB31 and {12, 2}
// sets SUMOB122. A column name cannot be a bound parameter, so it is joined into the text while
// the amount is bound.
void Baza_Ksiegi::Obrot(const std::string& konto, const std::map<std::pair<int, int>, const char*>& sumy)
{
    Wykonaj(*baza, "insert into FJ_OBR (KONTO) values (?)", {konto});
    for (const auto& [klucz, kwota] : sumy)
        Wykonaj(*baza,
                "update FJ_OBR set SUMOB" + std::to_string(klucz.first) + std::to_string(klucz.second) +
                    " = ? where KONTO = ?",
                {K(kwota), konto});
}

void Baza_Ksiegi::Inni_Uzytkownicy(bool sa)
{
    Wykonaj(*baza, "update FJ_BAZA set ILE = ? where LP = 1", {sa ? 2 : 1});
}

// Makes a complete document from a few values, with naglowek overriding the defaults. An empty
// numewi goes with a new document, while Popraw passes the number of an existing one. The result
// is returned untested, so callers check wynik.
registration::Rezultat_Zapisu Baza_Ksiegi::Zaksieguj(int miesiac, const std::string& litera, const std::string& kontow,
                                                     int numdok, int numpoz, const std::vector<Linia>& linie,
                                                     const std::string& opis2, std::optional<std::int64_t> numewi,
                                                     const Naglowek_Testowy& naglowek)
{
    const std::string rok_tekst = std::to_string(2000 + stan.Rok_Ksiegowy);
    registration::Parametry_Zapisu p;
    p.litera = litera;
    p.kontow = text::fit(kontow, 25);
    // The kind is filled in for letter F alone: an account with a slash, such as 131/01, gives A,
    // and 101 gives Z.
    p.typ_konta_fin = litera == "F" ? (kontow.find('/') != std::string::npos ? "A" : "Z") : "";
    p.miesiac = miesiac;
    p.rok = stan.Rok_Ksiegowy;
    p.miesiac_otwarty = true;
    p.operator_nazwa = naglowek.kto.value_or("Jan Nowak");
    p.przerwa = std::chrono::milliseconds(1);
    registration::Zapis_Dokumentu zapis(*baza, sprawdzanie, p);

    registration::Dokument_Do_Zapisu d;
    auto& n = d.naglowek;
    n.numdok = numdok;
    n.numpoz = numpoz;
    // The default day stays within 1 to 28, so it exists in every month: document 2 falls on the
    // 3rd and document 28 on the 1st.
    n.dzien = std::to_string(naglowek.dzien.value_or(numdok % 28 + 1));
    n.doktyp = naglowek.doktyp.value_or("FV");
    n.doknum = naglowek.doknum.value_or("DOK/" + std::to_string(numdok));
    n.dokdat = naglowek.dokdat.value_or(rok_tekst + "-" + std::string(miesiac < 10 ? "0" : "") + std::to_string(miesiac) +
                                        "-05");
    n.terdni = "0";
    n.k_kod = naglowek.k_kod.value_or("");
    n.k_naz = naglowek.k_naz.value_or("Kontrahent " + std::to_string(numdok));
    n.k_ad1 = "Ulica " + std::to_string(numdok);
    n.opis1 = naglowek.opis1.value_or("Dokument " + litera + " " + std::to_string(numdok));
    n.opis2 = core::Drugi_Opis(opis2);
    int lp = 0;
    for (const Linia& l : linie) {
        registration::Linia_Dekretu linia;
        linia.lp = ++lp;
        linia.kwota = K(l.kwota);
        linia.konwn = text::fit(l.wn, 25);
        linia.konma = text::fit(l.ma, 25);
        linia.konrv = text::fit(l.vat, 25);
        d.linie.push_back(linia);
    }
    d.numewi = numewi;
    return zapis.Zapisz_Transakcje(d);
}

registration::Rezultat_Zapisu Baza_Ksiegi::Popraw(int miesiac, const std::string& litera, const std::string& kontow,
                                                  int numdok, int numpoz, const std::vector<Linia>& linie,
                                                  const std::string& opis2)
{
    // Documents of letters other than F are looked up at position 0, whatever numpoz says.
    const std::int64_t numewi =
        Liczba(*baza,
               "select NUMEWI from FJ_DOK" + std::to_string(miesiac) +
                   " where TYPREJ = ? and KONTOW = ? and NUMDOK = ? and NUMPOZ = ?",
               {litera, text::fit(kontow, 25), numdok, litera == "F" ? numpoz : 0});
    EXPECT_GT(numewi, 0) << "no document " << litera << " " << numdok << " to correct";
    // The save keeps a line count of its own table: lines beyond the new ones are emptied.
    std::vector<Linia> pelne = linie;
    const std::int64_t stare =
        Liczba(*baza, "select max(NUMPOZ) from FJ_ZAP" + std::to_string(miesiac) + " where NUMEWI = ?", {numewi});
    // With three stored lines and one new one, two zero lines without accounts are added, so
    // positions 2 and 3 are covered too.
    while (std::int64_t(pelne.size()) < stare)
        pelne.push_back({"0.00", "", ""});
    return Zaksieguj(miesiac, litera, kontow, numdok, numpoz, pelne, opis2, numewi);
}

Obroty Baza_Ksiegi::Czytaj_Obroty()
{
    Obroty o;
    db::Transaction tr(*baza);
    auto c = tr.query("select * from FJ_OBR order by KONTO");
    while (c.next()) {
        // Thirteen months of two sides: month 3 side 1 goes to index 6 and month 12 side 2 to 25,
        // the last. Obrot_Konta uses the same formula.
        std::array<Money, 26> sumy{};
        for (int m = 0; m <= 12; ++m)
            for (int s = 1; s <= 2; ++s)
                sumy[std::size_t(m * 2 + s - 1)] = c["SUMOB" + std::to_string(m) + std::to_string(s)].money();
        o[text::trim(c["KONTO"].text())] = sumy;
    }
    c.close();
    tr.commit();
    return o;
}

// Reads the table afresh at each call. An account without a row gives zero, the same as one
// without turnover.
Money Baza_Ksiegi::Obrot_Konta(const std::string& konto, int miesiac, int strona)
{
    const Obroty o = Czytaj_Obroty();
    const auto it = o.find(konto);
    return it == o.end() ? Money() : it->second[std::size_t(miesiac * 2 + strona - 1)];
}

void Baza_Ksiegi::Plan_Kont_Wspolny(const std::string& nazwa_201)
{
    Konto("101", "Kasa", "B", "Z");
    Konto("130", "Rachunek bieżący", "B", "Z");
    Konto("131", "Rachunki pomocnicze", "B", "A", 1);
    Konto("139", "Inne rachunki", "B", "N");
    Konto("140", "Środki pieniężne w drodze", "B", "N", 2);
    Konto("201", nazwa_201, "R", "N");
    Konto("401", "Zużycie materiałów", "B", "N");
    Konto("700", "Przychody", "B", "N");
    Uklad(1, 1, "Rachunek 01");
    Uklad(1, 2, "Rachunek 02");
    Uklad(2, 1, "Pozycja 01");
}

void Baza_Karty::SetUp()
{
    Baza_Ksiegi::SetUp();
    Plan_Kont_Wspolny("Rozrachunki z odbiorcami");
    Kontrahent("201/00001", "Odbiorca Pierwszy");
    Kontrahent("201/00002", "Odbiorca Drugi");
    Bilans("401", "10.00", "0.00");
    Bilans("201/00001", "0.00", "50.00");
    {
        ledger::Kontrola_Obrotow kontrola(*kontekst);
        db::Transaction tr(*baza);
        kontrola.Kontrola_BO(tr);
        tr.commit();
    }
    using R = registration::Wynik_Zapisu;
    // A failed ASSERT ends this set-up at once with the later documents missing, so a derived
    // set-up has to test HasFatalFailure() before adding its own.
    ASSERT_EQ(Zaksieguj(1, "F", "101", 1, 1, {{"200.00", "101", "700"}}).wynik, R::Zapisany);
    // One transfer of 150.00 entered twice, in the report of 101 and in that of 130, with the same
    // pair of accounts.
    ASSERT_EQ(Zaksieguj(2, "F", "101", 1, 2, {{"150.00", "130", "101"}}).wynik, R::Zapisany);
    ASSERT_EQ(Zaksieguj(2, "F", "130", 1, 1, {{"150.00", "130", "101"}}).wynik, R::Zapisany);
    ASSERT_EQ(Zaksieguj(2, "Z", ".", 1, 0, {{"300.00", "401", "201/00001"}}).wynik, R::Zapisany);
    ASSERT_EQ(Zaksieguj(3, "Z", ".", 2, 0, {{"100.00", "401", "201/00002"}}, Opis_Walutowy("4,25")).wynik, R::Zapisany);
    ASSERT_EQ(Zaksieguj(3, "S", ".", 1, 0, {{"80.00", "201/00001", "700"}}).wynik, R::Zapisany);
    ASSERT_EQ(Zaksieguj(3, "F", "131/01", 1, 1, {{"60.00", "131/01", "140/01"}}).wynik, R::Zapisany);
    skrypt.Wyczysc_Pokazane();
}

}  // namespace ledger_tests
