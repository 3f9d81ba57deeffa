/*
 * Fills the books of months 1 to 3 that the budget card tests compute on, and renders a finished
 * card as short strings to compare. SetUp lets Slowniki_Baza start the program, writes accounts,
 * structures, plans, documents and entries through druga, then sets the bookkeeping state in dm.
 * An entry belongs to a document by month and NUMEWI, the month being part of the table name, so
 * both helpers must be given the same pair. Expected totals in the tests are sums of these
 * amounts, so changing one can shift several cases.
 */
#include "budget_card_fixture.h"

#include "platform/text/text.h"

namespace txt = platform::text;

namespace tests {

void Karty_Budzetowe_Baza::SetUp()
{
    Slowniki_Baza::SetUp();
    // Account 130 has to exist already from the base SetUp, because an update of a missing row
    // changes nothing; 131 and 133 are inserted here.
    const char* wstaw[] = {
        "update FJ_ZPLK set NUMUKL = 1 where KONTO = '130'",
        "insert into FJ_ZPLK (KONTO, NAZWA, RODZAJ, NUMUKL) values ('131', 'Rachunek dochodów', 'B', 0)",
        "insert into FJ_ZPLK (KONTO, NAZWA, RODZAJ, NUMUKL) values ('133', 'Rachunek budżetu', 'B', 1)",
        "insert into FJ_STRU (KONTO, PO_ROZ, PO_PAR, PO_POZ, PO_KRE, TYPS, DLUG) values ('130', 5, 8, 13, 17, 'W', 0)",
        "insert into FJ_STRU (KONTO, PO_ROZ, PO_PAR, PO_POZ, PO_KRE, TYPS, DLUG) values ('133', 5, 8, 13, 17, 'D', 0)",
        "insert into FJ_BWYD (ROZDZ, PARAG, ANAL, NAZWA1, NAZWA2, BIL_WN1, BIL_MA1, BIL_WN2, BIL_MA2, GR23) values "
        "('01', '4210', '01', 'Zakup materiałów', 'Materiały biurowe', 1000.00, 10.00, 1200.00, 20.00, 500.00)",
        "insert into FJ_BWYD (ROZDZ, PARAG, ANAL, NAZWA1, NAZWA2, BIL_WN2, GR23) values "
        "('01', '4210', '02', 'Zakup materiałów', 'Paliwo', 300.00, 200.00)",
        "insert into FJ_BDOC (ROZDZ, PARAG, ANAL, NAZWA1, NAZWA2, BIL_WN2, BIL_MA2, GR21) values "
        "('01', '0830', '01', 'Wpływy z usług', 'Czynsze', 5000.00, 100.00, 4000.00)",
        "insert into FJ_BDOC (ROZDZ, PARAG, ANAL, NAZWA1, NAZWA2, BIL_WN2, GR21) values "
        "('01', '0830', '02', 'Wpływy z usług', 'Opłaty', 1000.00, 500.00)",
    };
    for (const char* sql : wstaw)
        Wykonaj(*druga, sql);

    Dokument(1, 1, "F", "130", 1, 1, 15, "WB", "WB/1", "Wyciąg 1");
    Zapis(1, 1, 1, "W", "130-01-4210-01-3/01", "100.00");
    // A debit of 100 and a credit of -100 do not cancel: the balance is 100 - (-100) = 200, which
    // case E10 relies on.
    Zapis(1, 1, 2, "W", "130-01-4300-01-3/01", "100.00");
    Zapis(1, 1, 3, "M", "130-01-4300-01-3/01", "-100.00");
    Dokument(2, 1, "F", "130", 2, 1, 10, "WB", "WB/2", "Wyciąg 2");
    Zapis(2, 1, 1, "W", "130-01-4210-01-3/01", "250.00");
    Zapis(2, 1, 2, "M", "130-01-4210-01-3/02", "40.00");
    // Side V is neither debit nor credit: the card lists the line as -/- and leaves the 23.00 out
    // of its totals.
    Zapis(2, 1, 3, "V", "130-01-4210-01-3/01", "23.00");
    Zapis(2, 1, 4, "W", "130-01-4210-02-0/01", "60.00");
    Zapis(2, 1, 5, "W", "130-02-4210-01-3/01", "70.00");
    Dokument(2, 2, "Z", ".", 1, 0, 5, "FV", "FV/7", "Faktura");
    Zapis(2, 2, 1, "W", "130-01-4210-01-0/01", "80.00");
    Dokument(2, 3, "F", "131", 1, 1, 12, "WB", "WB/9", "Wpłaty");
    Zapis(2, 3, 1, "M", "133-01-0830-01-1/01", "700.00");
    Zapis(2, 3, 2, "W", "133-01-0830-01-1/01", "50.00");
    Zapis(2, 3, 3, "M", "133-01-0830-02-2/01", "200.00");
    // No Dokument call has NUMEWI 99 in month 2. If a reader counted this line, the period debit
    // of E1 would be 1329.00 instead of 330.00.
    Zapis(2, 99, 1, "W", "130-01-4210-01-3/01", "999.00");
    Dokument(3, 1, "F", "130", 3, 1, 2, "WB", "WB/3", "Wyciąg 3");
    Zapis(3, 1, 1, "M", "130-01-4210-01-3/01", "30.00");

    auto& stan = dm->Stan();
    stan.Rok_Ksiegowy = 24;
    stan.Miesiac_Ksiegowy = 3;
    stan.Miesiac_Roboczy = 3;
    stan.kwy = "130";
    stan.kdo = "133";
    stan.grupa = 16;
    stan.Obro = "N";
    stan.nzwskr = "Gmina Testowa";
    stan.Nazwa_Operatora = "Jan Nowak";
    stan.Setup.plan = "N";
    stan.Tryb_Analizy = "A";
    // Clears what the start left in the script, so that tests count just their own messages.
    skrypt.Wyczysc_Pokazane();
}

void Karty_Budzetowe_Baza::Dokument(int miesiac, int numewi, const std::string& typrej, const std::string& kontow,
                                    int numdok, int numpoz, int dzien, const std::string& doktyp,
                                    const std::string& doknum, const std::string& opis1, const std::string& opis2)
{
    Wykonaj(*druga,
            "insert into FJ_DOK" + std::to_string(miesiac) +
                " (NUMEWI, TYPREJ, KONTOW, NUMDOK, NUMPOZ, DATDOK, DOKTYP, DOKNUM, OPIS1, OPIS2) "
                "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {std::int64_t(numewi), typrej, kontow, std::int64_t(numdok), std::int64_t(numpoz), std::int64_t(dzien),
             doktyp, doknum, opis1, opis2});
}

void Karty_Budzetowe_Baza::Zapis(int miesiac, int numewi, int numpoz, const std::string& strona,
                                 const std::string& konto, const std::string& kwota)
{
    // kwota goes into the SQL as text, so it must be a valid literal with a decimal point; the
    // account, side and numbers are bound.
    Wykonaj(*druga,
            "insert into FJ_ZAP" + std::to_string(miesiac) + " (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA, KWORO) values "
            "(?, ?, ?, ?, " + kwota + ", 0)",
            {std::int64_t(numewi), std::int64_t(numpoz), strona, konto});
}

std::vector<std::string> Wiersze_Karty(const budget_expenditures::Karta_Budzetowa& karta)
{
    const auto& t = karta.Tabela();
    const int ndok = t.require_column("ndok");
    auto kwota = [&](int w, const char* kolumna) {
        const auto* m = std::get_if<platform::Money>(&t.value(w, kolumna));
        // A zero amount and a cell that holds no Money both become "-".
        return m && !m->is_zero() ? m->two_decimals() : std::string("-");
    };
    std::vector<std::string> wiersze;
    for (int w = 0; w < t.count(); ++w)
        wiersze.push_back(txt::trim(karta.Tekst_Komorki(w, ndok, false)) + " " + kwota(w, "k_wn") + "/" +
                          kwota(w, "k_ma"));
    return wiersze;
}

}  // namespace tests
