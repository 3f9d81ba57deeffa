/*
 * Fills an embedded database and the program's state with a small set of March books, and turns a
 * computed statement into lines of text that tests can compare. The SQL goes in through druga,
 * while the statements under test read through dm, so the rows must be in place before a statement
 * is started. Tests take Domyslne() as a starting selection, change the fields they care about and
 * compare the outcome with Wiersze_Zestawienia().
 */
#include "expenditure_statement_fixture.h"

#include "platform/text/text.h"

namespace tests {

void Zestawienie_Wydatkow_Baza::SetUp()
{
    Slowniki_Baza::SetUp();
    // In the SUMOB columns the first digit is the month and the second the side, 1 for Wn and 2
    // for Ma. Several rows are there to stay out of a March result: 999.00 stands in month 0,
    // 77.00 in month 4, and account 982 has no row in FJ_STRU.
    const char* wstaw[] = {
        "update FJ_ZPLK set NUMUKL = 1 where KONTO = '130'",
        "insert into FJ_ZPLK (KONTO, NAZWA, RODZAJ, NUMUKL) values ('131', 'Rachunek dochodów', 'B', 0)",
        "insert into FJ_STRU (KONTO, PO_ROZ, PO_PAR, PO_POZ, PO_KRE, TYPS, DLUG) values ('130', 5, 8, 13, 17, 'W', 0)",
        "insert into FJ_STRU (KONTO, PO_ROZ, PO_PAR, PO_POZ, PO_KRE, TYPS, DLUG) values ('980', 5, 8, 13, 0, 'W', 0)",
        "insert into FJ_STRU (KONTO, PO_ROZ, PO_PAR, PO_POZ, PO_KRE, TYPS, DLUG) values ('981', 5, 8, 13, 0, 'W', 0)",
        "insert into FJ_BWYD (ROZDZ, PARAG, ANAL, NAZWA1, NAZWA2, BIL_WN3, BIL_MA3, GR33) values "
        "('01', '4210', '01', 'Zakup materiałów', 'Materiały biurowe', 1000.00, 50.00, 600.00)",
        "insert into FJ_BWYD (ROZDZ, PARAG, ANAL, NAZWA1, NAZWA2, BIL_WN3, BIL_MA3) values "
        "('01', '4210', '02', 'Zakup materiałów', 'Paliwo', 0, 0)",
        "insert into FJ_BWYD (ROZDZ, PARAG, ANAL, NAZWA1, NAZWA2, BIL_WN3) values "
        "('01', '4300', '01', 'Zakup usług pozostałych', 'Usługi pocztowe', 400.00)",
        "insert into FJ_BWYD (ROZDZ, PARAG, ANAL, NAZWA1, NAZWA2, BIL_WN3) values "
        "('02', '0001', '01', 'Zasilenie', 'Środki z budżetu', 200.00)",
        "insert into FJ_BWYD (ROZDZ, PARAG, ANAL, NAZWA1, NAZWA2, BIL_WN3) values "
        "('03', '4210', '01', 'Zakup materiałów', 'Szkoły', 900.00)",
        "insert into FJ_OBR (KONTO, SUMOB12, SUMOB21, SUMOB22, SUMOB32) values "
        "('130-01-4210-01-3/01', 100.00, 10.00, 250.00, 300.00)",
        "insert into FJ_OBR (KONTO, SUMOB32) values ('130-01-4210-01-0/02', 50.00)",
        "insert into FJ_OBR (KONTO, SUMOB12) values ('130-01-4210-02-3/01', 80.00)",
        "insert into FJ_OBR (KONTO, SUMOB02) values ('130-01-4300-01-3/01', 999.00)",
        "insert into FJ_OBR (KONTO, SUMOB22) values ('130-01-4400-01-3/01', 70.00)",
        "insert into FJ_OBR (KONTO, SUMOB32) values ('130-02-0001-01-3/01', 500.00)",
        "insert into FJ_OBR (KONTO, SUMOB42) values ('130-01-4210-01-3/03', 77.00)",
        "insert into FJ_OBR (KONTO, SUMOB01, SUMOB11, SUMOB31, SUMOB41) values "
        "('980-01-4210-01-03', 100.00, 900.00, 50.00, 7.00)",
        "insert into FJ_OBR (KONTO, SUMOB21) values ('981-01-4300-01-03', 300.00)",
        "insert into FJ_OBR (KONTO, SUMOB31) values ('982-01-4210-01-03', 5.00)",
    };
    for (const char* sql : wstaw)
        Wykonaj(*druga, sql);

    auto& stan = dm->Stan();
    stan.Rok_Ksiegowy = 24;
    stan.Miesiac_Ksiegowy = 3;
    stan.Miesiac_Roboczy = 3;
    stan.kwy = "130";
    stan.grupa = 16;
    stan.Tech = "0";
    stan.Obro = "N";
    stan.nzwskr = "Gmina Testowa";
    stan.Nazwa_Operatora = "Jan Nowak";
    stan.Setup.plan = "N";
    // Cleared last, so a test that checks messages or sounds sees only its own.
    skrypt.Wyczysc_Pokazane();
}

budget_expenditures::Parametry_Zestawienia_Wydatkow Zestawienie_Wydatkow_Baza::Domyslne()
{
    budget_expenditures::Parametry_Zestawienia_Wydatkow p;
    p.miesiac = 3;
    p.konto = "130";
    p.analityka = "99";
    p.rozdzial_od = "01";
    p.paragraf_od = "4210";
    p.rozdzial_do = "03";
    p.paragraf_do = "4210";
    return p;
}

std::vector<std::string> Wiersze_Zestawienia(const platform::memtable::Table& t)
{
    // A zero and a value that is not Money both come out as the dash, so a null amount cannot be
    // told from 0.00 here.
    auto kwota = [&](int w, const char* k) {
        const auto* m = std::get_if<platform::Money>(&t.value(w, k));
        return m && !m->is_zero() ? m->two_decimals() : std::string("–");
    };
    std::vector<std::string> wiersze;
    for (int w = 0; w < t.count(); ++w) {
        std::string s = budget_expenditures::Klucz_Wyswietlany(t.row(w).text("konto")) + ": ";
        const char* kolumny[] = {"bilwn", "bilma", "miema", "narwn", "narma", "salwn"};
        for (std::size_t i = 0; i < 6; ++i)
            s += (i ? ", " : "") + kwota(w, kolumny[i]);
        // These two columns are expected to stay empty, since an overspent key keeps a negative
        // amount in salwn, as in -80.00 for 01-4210-02. The mark makes a comparison fail if one of
        // them is filled.
        if (kwota(w, "miewn") != "–" || kwota(w, "salma") != "–")
            s += " !";
        wiersze.push_back(s);
    }
    return wiersze;
}

}  // namespace tests
