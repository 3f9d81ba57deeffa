/*
 * Seeds the ledger's test database with account turnover and a small balance sheet, then turns
 * computed results into text that tests can compare. SetUp inserts positions with zero amounts, so
 * figures appear only once a computation has written them; Kwoty and Tabela then read them back,
 * each in its own transaction. A position code travels as a five-character string, and Kod splits
 * it into one bound parameter per key column, in the order AP, DZ, RO, PA, PO that the inserts and
 * lookups share.
 */
#include "balance_sheet_fixture.h"

#include "platform/text/text.h"

namespace ledger_tests {
namespace db = platform::db;

std::string Tekst_Kwoty(platform::Money m) { return m.two_decimals(); }

void Baza_Bilansu::SetUp()
{
    Baza_Ksiegi::SetUp();
    // Each entry is {month, side} and an amount: month 0 is the opening balance, side 1 debit and
    // side 2 credit. Through March this account goes from 1000 to 1200 on the debit side.
    Obrot("011-01", {{{0, 1}, "1000.00"}, {{1, 1}, "200.00"}});
    Obrot("071", {{{0, 2}, "300.00"}, {{1, 2}, "20.00"}, {{2, 2}, "20.00"}});
    Obrot("101", {{{0, 1}, "20.00"}, {{1, 1}, "10.00"}});
    // A debit balance gives 500 at opening and 500 + 300 - 50 = 750 at the end of March. The 999
    // in April must stay out until the computation runs for month 4.
    Obrot("130", {{{0, 1}, "500.00"}, {{2, 1}, "300.00"}, {{3, 2}, "50.00"}, {{4, 1}, "999.00"}});
    Obrot("201-01", {{{0, 2}, "80.00"}});
    Obrot("800", {{{0, 2}, "1120.00"}, {{3, 2}, "280.00"}});
    Pozycja("AA000", "Aktywa trwałe");
    Regula("AA000", "011", "W", "+", "S");
    // The minus sign subtracts this credit balance from the rule above: 1000 - 300 = 700 at
    // opening, 1200 - 340 = 860 in March.
    Regula("AA000", "071", "M", "-", "S");
    Pozycja("AB000", "Aktywa obrotowe");
    Pozycja("AB100", "Należności");
    Regula("AB100", "201", "W", "+", "S");
    Pozycja("AB200", "Środki pieniężne");
    Regula("AB200", "101", "W", "+", "S");
    Pozycja("AB210", "Rachunki bankowe");
    Pozycja("AB211", "Rachunek bieżący");
    Regula("AB211", "130", "W", "+", "S");
    Pozycja("PA000", "Fundusz");
    Pozycja("PA100", "Fundusz jednostki");
    Regula("PA100", "800", "M", "+", "S");
    Pozycja("PA200", "Wynik finansowy");
    Regula("PA200", "860", "M", "+", "S");
    Pozycja("PB000", "Zobowiązania");
    Pozycja("PB100", "Zobowiązania krótkoterminowe");
    Pozycja("PB110", "wobec dostawców");
    Regula("PB110", "201-01", "M", "+", "S");
    Pozycja("PB120", "inne");
    Regula("PB120", "240", "M", "+", "S");
    Pozycja("Z1000", "Wpływy (informacyjnie)");
    Regula("Z1000", "130", "W", "+", "O");
}

static db::Params Kod(const std::string& kod)
{
    db::Params p;
    for (char c : kod)
        p.push_back(std::string(1, c));
    return p;
}

void Baza_Bilansu::Pozycja(const std::string& kod, const std::string& tytul)
{
    db::Params p = Kod(kod);
    p.push_back(tytul);
    Wykonaj(*baza, "insert into FJ_BILAN (AP, DZ, RO, PA, PO, TYTUL, KWP, KWK) values (?, ?, ?, ?, ?, ?, 0, 0)", p);
}

void Baza_Bilansu::Regula(const std::string& kod, const std::string& konto, const std::string& strona,
                          const std::string& znak, const std::string& jak)
{
    db::Params p = Kod(kod);
    for (const std::string& s : {konto, strona, znak, jak})
        p.push_back(s);
    Wykonaj(*baza,
            "insert into FJ_BILA2 (AP, DZ, RO, PA, PO, KONTO, STRONA, ZNAK, JAK) values (?, ?, ?, ?, ?, ?, ?, ?, ?)", p);
}

std::string Baza_Bilansu::Kwoty(const std::string& kod)
{
    db::Transaction tr(*baza);
    db::Cursor c = tr.query("select KWP, KWK from FJ_BILAN where AP = ? and DZ = ? and RO = ? and PA = ? and PO = ?",
                            Kod(kod));
    if (!c.next())
        return "brak";
    auto m = [](const db::Field& f) { return f.is_null() ? std::string("null") : f.money().two_decimals(); };
    return m(c[0]) + " / " + m(c[1]);
}

std::vector<std::string> Baza_Bilansu::Tabela()
{
    db::Transaction tr(*baza);
    std::vector<std::string> linie;
    for (const ledger::Wiersz_Bilansu& w : ledger::Czytaj_Tabele_Bilansu(tr)) {
        std::string l = w.kod1.Tekst();
        if (!w.tytul1.empty())
            l += " " + w.tytul1 + " " + w.kwp1.two_decimals() + "/" + w.kwk1.two_decimals();
        l += " |";
        // A row without a right half ends at the bar. The totals row has a title but no code
        // there, so the extra space is left out.
        if (w.prawa || !w.tytul2.empty())
            l += " " + w.kod2.Tekst() + (w.kod2.Tekst().empty() ? "" : " ") + w.tytul2 + " " + w.kwp2.two_decimals() +
                 "/" + w.kwk2.two_decimals();
        linie.push_back(l);
    }
    return linie;
}

std::int64_t Baza_Bilansu::Ile_Regul(const std::string& kod)
{
    return Liczba(*baza, "select count(*) from FJ_BILA2 where AP = ? and DZ = ? and RO = ? and PA = ? and PO = ?",
                  Kod(kod));
}

}  // namespace ledger_tests
