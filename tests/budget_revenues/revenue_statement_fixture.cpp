/*
 * Fills a fresh database with a small set of classification, account-layout and turnover rows and
 * sets the program state to March 2024, so the statement tests start from the same books. The base
 * SetUp has to run first, because the inserts go through its second connection and the state
 * through its data module. Marzec and Strony then build selections that match these rows, and a
 * computed statement is flattened into text lines that can be compared as a whole. The amounts
 * expected by the tests are sums over the inserted rows, so changing one insert moves rows, totals
 * and control sums together.
 */
#include "revenue_statement_fixture.h"

#include "platform/os/program_folder.h"
#include "platform/text/text.h"

namespace tests {

namespace br = budget_revenues;

void Zestawienie_Dochodow_Baza::SetUp()
{
    Slowniki_Baza::SetUp();
    // Positions in FJ_STRU count from 1. In 133-01-0830-01-1/01 the chapter starts at 5, the
    // paragraph at 8, the position at 13 and the group digit at 17. The 1301 layout is one place
    // longer and has PO_KRE 0; in 1301-28-0830-012 the last digit stands at 16, the value given to
    // stan.grupa below. The first digit in a SUMOB name is the month and the second the side, so
    // SUMOB21 and SUMOB22 are the two sides of February.
    const char* wstaw[] = {
        "insert into FJ_ZPLK (KONTO, NAZWA, RODZAJ, NUMUKL) values ('133', 'Rachunek budżetu', 'B', 1)",
        "insert into FJ_STRU (KONTO, PO_ROZ, PO_PAR, PO_POZ, PO_KRE, TYPS, DLUG) values ('130', 5, 8, 13, 17, 'W', 0)",
        "insert into FJ_STRU (KONTO, PO_ROZ, PO_PAR, PO_POZ, PO_KRE, TYPS, DLUG) values ('133', 5, 8, 13, 17, 'D', 0)",
        "insert into FJ_STRU (KONTO, PO_ROZ, PO_PAR, PO_POZ, PO_KRE, TYPS, DLUG) values ('1301', 6, 9, 14, 0, 'D', 0)",
        "insert into FJ_STRU (KONTO, PO_ROZ, PO_PAR, PO_POZ, PO_KRE, TYPS, DLUG) values ('1302', 6, 9, 14, 0, 'd', 0)",
        "insert into FJ_BDOC (ROZDZ, PARAG, ANAL, KONTO, NAZWA1, NAZWA2) values "
        "('01', '0001', '01', '75618', 'Przekazania', 'Zwroty')",
        "insert into FJ_BDOC (ROZDZ, PARAG, ANAL, KONTO, NAZWA1, NAZWA2, BIL_WN3, BIL_MA3, GR31) values "
        "('01', '0830', '01', '75618', 'Wpływy z usług', 'Czynsze', 5000.00, 100.00, 4000.00)",
        "insert into FJ_BDOC (ROZDZ, PARAG, ANAL, KONTO, NAZWA1, NAZWA2, BIL_WN3, GR31) values "
        "('01', '0830', '02', '75618', 'Wpływy z usług', 'Opłaty', 1000.00, 500.00)",
        "insert into FJ_BDOC (ROZDZ, PARAG, ANAL, KONTO, NAZWA1, NAZWA2, BIL_WN3, BIL_MA3) values "
        "('01', '0920', '01', '75618', 'Odsetki', 'Odsetki bankowe', 0, 0)",
        "insert into FJ_BDOC (ROZDZ, PARAG, ANAL, KONTO, NAZWA1, NAZWA2, BIL_WN3) values "
        "('28', '0830', '01', '85228', 'Wpływy z usług', 'Usługi opiekuńcze', 2000.00)",
        "insert into FJ_BDOC (ROZDZ, PARAG, ANAL, KONTO, NAZWA1, NAZWA2, BIL_WN3) values "
        "('28', '0970', '01', '85228', 'Wpływy z różnych dochodów', 'Różne', 300.00)",
        "insert into FJ_OBR (KONTO, SUMOB11, SUMOB21, SUMOB22, SUMOB31) values "
        "('133-01-0830-01-1/01', 1000.00, 1500.00, 100.00, 2000.00)",
        "insert into FJ_OBR (KONTO, SUMOB31) values ('133-01-0830-02-1/02', 300.00)",
        "insert into FJ_OBR (KONTO, SUMOB21) values ('133-01-0920-01-3/01', 40.00)",
        "insert into FJ_OBR (KONTO, SUMOB31) values ('133-01-0001-01-1/01', 900.00)",
        "insert into FJ_OBR (KONTO, SUMOB42) values ('133-01-0830-01-1/05', 10.00)",
        "insert into FJ_OBR (KONTO, SUMOB31) values ('1301-28-0830-012', 600.00)",
        "insert into FJ_OBR (KONTO, SUMOB11, SUMOB31) values ('1301-28-0830-013', 100.00, 400.00)",
        "insert into FJ_OBR (KONTO, SUMOB21) values ('1302-28-0970-011', 50.00)",
    };
    // The rows go in through the second connection, not the one the statement reads from.
    for (const char* sql : wstaw)
        Wykonaj(*druga, sql);

    auto& stan = dm->Stan();
    stan.Rok_Ksiegowy = 24;
    stan.Miesiac_Ksiegowy = 3;
    stan.Miesiac_Roboczy = 3;
    stan.kdo = "133";
    stan.grupa = 16;
    stan.Tech = "0";
    stan.Obro = "N";
    stan.nzwskr = "Gmina Testowa";
    stan.nzwpe1 = "Gmina Testowo";
    stan.nzwpe2 = "Urząd Gminy";
    stan.adr1 = "ul. Długa 1";
    stan.adr2 = "00-001 Testowo";
    stan.regon = "123456789";
    stan.Nazwa_Operatora = "Jan Nowak";
    stan.Setup.adrz1 = "Regionalna Izba";
    stan.Setup.adrz2 = "Obrachunkowa";
    stan.Setup.adrz3 = "w Testowie";
    stan.Setup.dane1 = "mazowieckie";
    stan.Setup.dane2 = "testowski";
    stan.Setup.dane3 = "Testowo";
    stan.Tryb_Analizy = "A";
    // Both files live in the program folder, outside the per-test database, so copies left by an
    // earlier test would otherwise be found. remove does not fail when a file is absent.
    for (const char* plik : {"xml.ini", "xml_rb-27.XML"})
        std::filesystem::remove(platform::os::program_folder() / plik);
    // Leaves the recorded messages and sounds empty, so tests can count what their own calls
    // produce.
    skrypt.Wyczysc_Pokazane();
}

// The range 01-0001 to 28-0970 spans the first and last inserted keys. Analityka "99" limits
// nothing; with "02" only accounts ending in /02 contribute turnover.
br::Parametry_Zestawienia_Dochodow Zestawienie_Dochodow_Baza::Marzec(const std::string& tryb) const
{
    br::Parametry_Zestawienia_Dochodow p;
    p.tryb = tryb;
    p.miesiac = 3;
    p.konto = "133";
    p.analityka = "99";
    p.analityka_widoczna = true;
    p.rozdzial_od = "01";
    p.paragraf_od = "0001";
    p.rozdzial_do = "28";
    p.paragraf_do = "0970";
    return p;
}

// The order is relied on by index: tests untick page 0 for 1301 and page 2 for 133. Everything
// else keeps its default, which is ticked.
std::vector<budget_expenditures::Wybor_Konta_Budzetowego> Zestawienie_Dochodow_Baza::Strony()
{
    std::vector<budget_expenditures::Wybor_Konta_Budzetowego> s(3);
    s[0].konto = "1301";
    s[1].konto = "1302";
    s[2].konto = "133";
    return s;
}

// Gives each row as one string, so a failed comparison shows the whole row. The two columns
// expected to stay empty are not printed but watched: an amount in either appends " !" and breaks
// the match.
std::vector<std::string> Wiersze_Zestawienia(const br::Zestawienie_Dochodow& z)
{
    const auto& t = z.Tabela();
    // A null cell, a cell of another type and an amount of zero all come out as "-", so these
    // lines cannot tell them apart. The print tests look at the nulls separately.
    auto kwota = [&](int w, const char* kolumna) {
        const auto* m = std::get_if<platform::Money>(&t.value(w, kolumna));
        return m && !m->is_zero() ? m->two_decimals() : std::string("-");
    };
    std::vector<std::string> wiersze;
    for (int w = 0; w < t.count(); ++w) {
        std::string s = z.Klucz_Wyswietlany(w);
        for (const char* k : {"bilwn", "bilma", "miewn", "narwn", "narma", "salma"})
            s += " " + kwota(w, k);
        // Never filled.
        if (kwota(w, "miema") != "-" || kwota(w, "salwn") != "-")
            s += " !";
        wiersze.push_back(s);
    }
    return wiersze;
}

}  // namespace tests
