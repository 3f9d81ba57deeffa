// The cost card TForm76: the code of a cost account, the account check, the cards of a small year
// of cost entries, their display, prints and export, and the window offscreen (keys, pickers, the
// costs menu).
#include "dictionaries_fixture.h"

#include "budget_expenditures/budget_expenditures_windows.h"
#include "budget_revenues/budget_revenues_windows.h"
#include "budget_revenues/cost_card.h"
#include "budget_revenues/tform75.h"
#include "budget_revenues/tform76.h"
#include "core/dictionary_list_window.h"
#include "core/drugi_opis.h"
#include "core/print_service.h"
#include "layout_guard.h"
#include "platform/os/desktop_open.h"
#include "platform/report/report.h"
#include "platform/spreadsheet/xlsx_reader.h"
#include "platform/text/text.h"
#include "test_support.h"
#include "window_helpers.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>

namespace br = budget_revenues;
namespace mt = platform::memtable;
namespace txt = platform::text;
using platform::Money;

namespace {

// ---- Plain rules ---------------------------------------------------------------------------------

TEST(Kod_Kosztu, TheTwoCharactersAfterTheFirstSlashReadFromTheirLeadingDigits)
{
    // The code comes from at most two characters after the first slash, read only as far as they
    // are digits: "401/1a" gives 1, "401/10/3" gives 10, "401/007" gives 0 because only "00" is
    // taken. A leading space or letter ends the reading at once, so "401/ 4" and "401/x1" give 0,
    // as does an account with no slash or nothing behind it. What stands before the slash does not
    // matter: "401-01/02" gives 2.
    const std::pair<const char*, int> przypadki[] = {
        {"401/04", 4},  {"401/11", 11}, {"401/1a", 1}, {"401/x1", 0}, {"401", 0},     {"401/", 0},
        {"401/0", 0},   {"401/10/3", 10}, {"401/007", 0}, {"401/ 4", 0}, {"401/99", 99}, {"401-01/02", 2},
    };
    for (const auto& [konto, kod] : przypadki) {
        EXPECT_EQ(br::Kod_Kosztu(konto), kod) << konto;
        // The card has ten cost columns, so codes 11 and 99 are valid codes but map to column 0.
        // Such an amount still enters debit or credit and simply shows in no cost column.
        EXPECT_EQ(br::Kolumna_Kosztu(konto), kod >= 1 && kod <= 10 ? kod : 0) << konto;
    }
}

// The balance is debit minus credit, put on one side only as a positive amount. The cost columns
// are not moved to a side: they keep the sign they came with.
TEST(Saldo_Kosztow, TakesTheSideOfTheSignAndKeepsTheColumnsSigned)
{
    br::Suma_Kosztow n;
    n.wn = *Money::parse("100.00");
    n.ma = *Money::parse("250.50");
    n.k[0] = *Money::parse("-150.50");
    // 100.00 - 250.50 = -150.50, so the debit is zero, the credit is 150.50 and the first column
    // stays -150.50.
    const auto s = br::Saldo_Kosztow(n);
    EXPECT_EQ(s.wn.two_decimals(), "0.00");
    EXPECT_EQ(s.ma.two_decimals(), "150.50");
    EXPECT_EQ(s.k[0].two_decimals(), "-150.50");
    // Equal sides leave neither a debit nor a credit balance.
    n.ma = n.wn;
    EXPECT_TRUE(br::Saldo_Kosztow(n).wn.is_zero());
    EXPECT_TRUE(br::Saldo_Kosztow(n).ma.is_zero());
}

TEST(Szablon_Karty_Kosztow, ButtonAndTypeChooseTheLayout)
{
    // The first argument is the print button (1 or 2), the second the chosen type (0 or 1). The
    // number in the name works out as 2 * button - 1 + type, so button 2 with type 0 gives KosAn3,
    // not KosAn2.
    EXPECT_EQ(br::Szablon_Karty_Kosztow(1, 0), "KosAn1");
    EXPECT_EQ(br::Szablon_Karty_Kosztow(2, 0), "KosAn3");
    EXPECT_EQ(br::Szablon_Karty_Kosztow(1, 1), "KosAn2");
    EXPECT_EQ(br::Szablon_Karty_Kosztow(2, 1), "KosAn4");
    // Every one on A3: portrait for the continuous print, landscape for single sheets.
    for (const auto& [nazwa, orientacja] :
         {std::pair{"KosAn1", platform::report::Orientation::Portrait},
          std::pair{"KosAn3", platform::report::Orientation::Portrait},
          std::pair{"KosAn2", platform::report::Orientation::Landscape},
          std::pair{"KosAn4", platform::report::Orientation::Landscape}}) {
        // The real layout files are loaded from raporty in the source tree, so a renamed or
        // missing file, or a changed paper size, shows up here and not first at a printout.
        const auto uklad = platform::report::Layout::load(tests::source_dir() / "raporty" / (std::string(nazwa) + ".xml"));
        EXPECT_EQ(uklad.paper, platform::report::Paper::A3) << nazwa;
        EXPECT_EQ(uklad.orientation, orientacja) << nazwa;
    }
}

// ---- The books -----------------------------------------------------------------------------------

class Koszty : public tests::Slowniki_Baza {
protected:
    void SetUp() override
    {
        // The base fixture goes first: the statements below need its database connection, and the
        // state set at the end needs its data module.
        Slowniki_Baza::SetUp();
        budget_expenditures::Zarejestruj_Okna_Wydatkow();
        br::Zarejestruj_Okna_Dochodow();
        // The turnovers in FJ_OBR and the entries added further down describe the same year and
        // must be kept in step: a card takes its opening balance from the turnovers and its rows
        // from the entries. The column name holds the month and then the side, 1 for debit and 2
        // for credit, so SUMOB32 is the credit of month 3. The 999.00 amounts on 402 are decoys:
        // if one reaches a 401 card, the account filter has failed.
        const char* wstaw[] = {
            "delete from FJ_ZPLK where KONTO in ('401', '201')",
            "insert into FJ_ZPLK (KONTO, NAZWA, RODZAJ, NUMUKL, POZIOM) values "
            "('401', 'Zużycie materiałów i energii', 'B', 7, 'S')",
            "insert into FJ_ZPLK (KONTO, NAZWA, RODZAJ, NUMUKL, POZIOM) values ('402', 'Usługi obce', 'B', 0, 'S')",
            "insert into FJ_ZPLK (KONTO, NAZWA, RODZAJ, NUMUKL) values ('403', 'Koszty wg klasyfikacji', 'B', 0)",
            "insert into FJ_ZPLK (KONTO, NAZWA, RODZAJ, NUMUKL) values ('K01', 'Koszty ogólne', 'B', 0)",
            "insert into FJ_ZPLK (KONTO, NAZWA, RODZAJ, NUMUKL) values ('201', 'Rozrachunki z dostawcami', 'R', 0)",
            "insert into FJ_ZPUK (NUMER, POZYC, NAZWA) values (7, 1, 'Materiały')",
            "insert into FJ_ZPUK (NUMER, POZYC, NAZWA) values (7, 2, 'Energia')",
            "insert into FJ_ZPUK (NUMER, POZYC, NAZWA) values (7, 4, 'Paliwo')",
            "insert into FJ_ZPUK (NUMER, POZYC, NAZWA) values (7, 11, 'Inne')",
            "insert into FJ_STRU (KONTO, PO_ROZ, PO_PAR, PO_POZ, PO_KRE, TYPS, DLUG) values ('403', 5, 8, 13, 0, 'W', 0)",
            "insert into FJ_BWYD (ROZDZ, PARAG, ANAL, NAZWA1, NAZWA2) values "
            "('01', '4210', '01', 'Zakup materiałów', 'Materiały biurowe')",
            "insert into FJ_ROZR (KONTO, NAZWA, IDENT, ADR_1, ADR_2) values "
            "('201/00001', 'Stacja Paliw Sp. z o.o.', '', 'ul. Długa 1', '')",
            "insert into FJ_BIL (NUMZAP, KONTO, KWOWN, KWOMA, OPIS) values (1, '401/01', 100.00, 0, 'BO materiały')",
            "insert into FJ_BIL (NUMZAP, KONTO, KWOWN, KWOMA, OPIS) values (2, '402', 999.00, 0, '')",
            "insert into FJ_BIL (NUMZAP, KONTO, KWOWN, KWOMA, OPIS) values (3, '401/02', 50.00, 0, 'BO energia')",
            "insert into FJ_OBR (KONTO, SUMOB01, SUMOB11) values ('401/01', 100.00, 200.00)",
            "insert into FJ_OBR (KONTO, SUMOB01) values ('401/02', 50.00)",
            "insert into FJ_OBR (KONTO, SUMOB21, SUMOB32) values ('401/04', 300.00, 100.00)",
            "insert into FJ_OBR (KONTO, SUMOB21) values ('401/11', 20.00)",
            "insert into FJ_OBR (KONTO, SUMOB31) values ('401', 10.00)",
            "insert into FJ_OBR (KONTO, SUMOB31) values ('K01/01', 5.00)",
            "insert into FJ_OBR (KONTO, SUMOB01) values ('402', 999.00)",
        };
        // The order counts: the delete at the top clears 401 and 201 before they are inserted
        // again with the names and kinds these tests expect.
        for (const char* sql : wstaw)
            tests::Wykonaj(*druga, sql);
        // The first two arguments, month and NUMEWI, tie a document to its entries. The following
        // calls to Zapis repeat them, and numbers may recur in other months because each month has
        // its own tables.
        Dokument(1, 1, "F", "131", 1, 1, 10, "WB", "WB/1", "Wyciąg 1");
        Zapis(1, 1, 1, "W", "401/01", "200.00");
        Zapis(1, 1, 2, "M", "130", "200.00");
        Dokument(2, 1, "Z", "201", 5, 0, 3, "FV", "FV/12", "Faktura za paliwo", "", "Stacja Paliw Sp. z o.o.",
                 "ul. Długa 1");
        Zapis(2, 1, 1, "W", "401/04", "300.00");
        Zapis(2, 1, 2, "W", "401/11", "20.00");
        // An entry on side V is neither debit nor credit. It appears on the card as a row without
        // amounts, "401/04 FV FV/12 3.2 -/-", and its 69.00 enters no sum.
        Zapis(2, 1, 3, "V", "401/04", "69.00");
        Zapis(2, 1, 4, "M", "201/00001", "389.00");
        // There is no document 9 in month 2, so this entry has nothing to join with. Its 999.00
        // must stay out of the rows and the sums although the account is 401/01.
        Zapis(2, 9, 1, "W", "401/01", "999.00");
        Dokument(3, 1, "F", "131", 3, 1, 31, "PK", "PK/3", "Przeksięgowanie");
        Zapis(3, 1, 1, "M", "401/04", "100.00");
        Zapis(3, 1, 2, "W", "401", "10.00");
        Zapis(3, 1, 3, "W", "K01/01", "5.00");

        // The state drives several expectations: year 24 is printed as 2024, working month 3 fills
        // both month fields of a new window, and Obro "N" leaves the sounds on.
        auto& stan = dm->Stan();
        stan.Rok_Ksiegowy = 24;
        stan.Miesiac_Ksiegowy = 3;
        stan.Miesiac_Roboczy = 3;
        stan.Obro = "N";
        stan.nzwskr = "Gmina Testowa";
        stan.Nazwa_Operatora = "Jan Nowak";
        // Clears the recorded messages and sounds, so a test counts only what it causes itself.
        skrypt.Wyczysc_Pokazane();
    }
    void TearDown() override
    {
        budget_expenditures::Usun_Okno_Budzetu(budget_expenditures::Okno_Budzetu::TForm76);
        Slowniki_Baza::TearDown();
    }

    // Adds one document header to the table of the given month, FJ_DOK1 for January and so on. The
    // second description and the contractor stay empty unless given; the currency test uses the
    // second description to carry the rate.
    void Dokument(int miesiac, int numewi, const std::string& typrej, const std::string& kontow, int numdok,
                  int numpoz, int dzien, const std::string& doktyp, const std::string& doknum,
                  const std::string& opis1, const std::string& opis2 = "", const std::string& k_naz = "",
                  const std::string& k_ad1 = "")
    {
        tests::Wykonaj(*druga,
                "insert into FJ_DOK" + std::to_string(miesiac) +
                    " (NUMEWI, TYPREJ, KONTOW, NUMDOK, NUMPOZ, DATDOK, DOKTYP, DOKNUM, OPIS1, OPIS2, K_NAZ, K_AD1) "
                    "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {std::int64_t(numewi), typrej, kontow, std::int64_t(numdok), std::int64_t(numpoz),
                 std::int64_t(dzien), doktyp, doknum, opis1, opis2, k_naz, k_ad1});
    }
    // Adds one entry to FJ_ZAP of the month. The amount is pasted into the statement as a number
    // literal, so it must be written with a dot and without separators, as "1234567.89"; the other
    // values are bound as parameters.
    void Zapis(int miesiac, int numewi, int numpoz, const std::string& strona, const std::string& konto,
               const std::string& kwota)
    {
        tests::Wykonaj(*druga,
                "insert into FJ_ZAP" + std::to_string(miesiac) +
                    " (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA, KWORO) values (?, ?, ?, ?, " + kwota + ", 0)",
                {std::int64_t(numewi), std::int64_t(numpoz), strona, konto});
    }

    template <class T = QWidget>
    static T* W(QWidget& okno, const char* nazwa)
    {
        // Finds a control by object name and type. A missing one is reported by name and null is
        // returned, so that name in the test output is the clue when a control is renamed or
        // changes its class.
        auto* w = okno.findChild<T*>(QString::fromUtf8(nazwa));
        if (!w)
            ADD_FAILURE() << "no control " << nazwa;
        return w;
    }
};

// Each row as "<kont> <tdok> <ndok> <day>.<month> <debit>/<credit>" and its non-empty cost columns
// ("k4 -100.00"); a summary row as its label, then the same amounts.
std::vector<std::string> Wiersze(const br::Karta_Kosztow& karta)
{
    // Turns the table into plain text so that a whole card can be compared at once and a mismatch
    // can be read directly in the output.
    const mt::Table& t = karta.Tabela();
    std::vector<std::string> wiersze;
    for (int w = 0; w < t.count(); ++w) {
        auto kwota = [&](const std::string& kolumna) {
            // Null and zero are both written as "-", so these strings cannot tell them apart. The
            // difference matters in the print data and is checked there.
            const auto* m = std::get_if<Money>(&t.value(w, kolumna));
            return m && !m->is_zero() ? m->two_decimals() : std::string("-");
        };
        // The day column also tells the kind of row: 90 and 99 mark summary rows, which have no
        // document, while 95 with month 0 is an opening-balance row and is written like an
        // ordinary entry ("95.0"). The columns are read as 64-bit integers, and a null here would
        // throw.
        const auto rodzaj = std::get<std::int64_t>(t.value(w, "data"));
        std::string s;
        // The label is taken as the grid displays it and loses its padding, so "saldo      "
        // compares as "saldo".
        if (rodzaj == 90 || rodzaj == 99)
            s = txt::trim(karta.Tekst_Komorki(w, t.require_column("ndok")));
        else
            s = t.row(w).text("kont") + " " + t.row(w).text("tdok") + " " + t.row(w).text("ndok") + " " +
                std::to_string(rodzaj) + "." + std::to_string(std::get<std::int64_t>(t.value(w, "mies")));
        s += " " + kwota("k_wn") + "/" + kwota("k_ma");
        // Only the columns with an amount are added, so an unexpected k column makes the string
        // differ just as a missing one does.
        for (int k = 1; k <= 10; ++k)
            if (kwota("k" + std::to_string(k)) != "-")
                s += " k" + std::to_string(k) + " " + kwota("k" + std::to_string(k));
        wiersze.push_back(s);
    }
    return wiersze;
}

// Card of 401 for months 1 to 3, by account and then by date. The period debit is 10 + 200 + 300 +
// 20 = 530 and the credit 100; k4 is 300 - 100 = 200. The cumulative debit is 150 + 530 = 680 and
// the balance 680 - 100 = 580. The columns add up to only 550, because 10.00 on the bare 401 and
// 20.00 on 401/11 belong to none of them.
const std::vector<std::string> C1 = {
    "401 PK PK/3 31.3 10.00/-",
    "401/01 WB WB/1 10.1 200.00/- k1 200.00",
    "401/04 FV FV/12 3.2 300.00/- k4 300.00",
    "401/04 FV FV/12 3.2 -/-",
    "401/04 PK PK/3 31.3 -/100.00 k4 -100.00",
    "401/11 FV FV/12 3.2 20.00/-",
    "stan pocz. 150.00/- k1 100.00 k2 50.00",
    "za okres 530.00/100.00 k1 200.00 k4 200.00",
    "narastająco 680.00/100.00 k1 300.00 k2 50.00 k4 200.00",
    "saldo 580.00/- k1 300.00 k2 50.00 k4 200.00",
};

TEST_F(Koszty, TheCardsOfTheYear)
{
    struct Przypadek {
        const char* nazwa;
        const char* konto;
        int od, do_;
        std::vector<std::string> wiersze;
    };
    // Month 0 is the opening balance itself. A card that begins there lists those entries as rows
    // and has no "stan pocz." line, as in C2 and C4. A card from 3 to 2 has no entries but still
    // an opening balance of months 0 to 2: 100 + 200 + 50 + 300 + 20 = 670. In C5 the opening line
    // stays although it is zero.
    const Przypadek przypadki[] = {
        {"C1", "401", 1, 3, C1},
        {"C2", "401", 0, 0,
         {"401/01 BO 1 95.0 100.00/- k1 100.00", "401/02 BO 3 95.0 50.00/- k2 50.00",
          "za okres 150.00/- k1 100.00 k2 50.00", "narastająco 150.00/- k1 100.00 k2 50.00",
          "saldo 150.00/- k1 100.00 k2 50.00"}},
        {"C3", "401", 3, 2,
         {"stan pocz. 670.00/- k1 300.00 k2 50.00 k4 300.00", "za okres -/-",
          "narastająco 670.00/- k1 300.00 k2 50.00 k4 300.00", "saldo 670.00/- k1 300.00 k2 50.00 k4 300.00"}},
        // The opening-balance rows take their places among the entries by account.
        {"C4", "401", 0, 3,
         {"401 PK PK/3 31.3 10.00/-", "401/01 BO 1 95.0 100.00/- k1 100.00", "401/01 WB WB/1 10.1 200.00/- k1 200.00",
          "401/02 BO 3 95.0 50.00/- k2 50.00", "401/04 FV FV/12 3.2 300.00/- k4 300.00", "401/04 FV FV/12 3.2 -/-",
          "401/04 PK PK/3 31.3 -/100.00 k4 -100.00", "401/11 FV FV/12 3.2 20.00/-",
          "za okres 680.00/100.00 k1 300.00 k2 50.00 k4 200.00",
          "narastająco 680.00/100.00 k1 300.00 k2 50.00 k4 200.00", "saldo 580.00/- k1 300.00 k2 50.00 k4 200.00"}},
        // Typed in lower case: the card selects what the check accepts.
        {"C5", "k01 ", 3, 3,
         {"K01/01 PK PK/3 31.3 5.00/- k1 5.00", "stan pocz. -/-", "za okres 5.00/- k1 5.00",
          "narastająco 5.00/- k1 5.00", "saldo 5.00/- k1 5.00"}},
    };
    // One card object serves all the cases, so each calculation must replace the rows and sums of
    // the one before; anything left over would show in the next comparison.
    br::Karta_Kosztow karta(dm->IBDatabase1(), dm->Stan());
    int postep = 0;
    karta.Postep = [&](int) { ++postep; };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        skrypt.Wyczysc_Pokazane();
        EXPECT_EQ(karta.Licz(p.konto, p.od, p.do_), br::Karta_Kosztow::Wynik::Policzona);
        EXPECT_EQ(Wiersze(karta), p.wiersze);
        // The working month belongs to the whole program. It must be 3 again after the
        // calculation, whatever range of months was read.
        EXPECT_EQ(dm->Stan().Miesiac_Roboczy, 3);
        // Exactly one sound marks the end of a calculation, however many months it covered.
        EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"notify.wav"});
        // The current account is stored trimmed and in upper case, so "k01 " becomes "K01".
        EXPECT_EQ(dm->Stan().Konto_Biezace.str(), txt::upper(txt::trim(p.konto)));
    }
    EXPECT_GT(postep, 0);

    // The contractor columns come from the document.
    ASSERT_EQ(karta.Licz("401", 1, 3), br::Karta_Kosztow::Wynik::Policzona);
    // Row 2 is the first 401/04 row, the 300.00 from document FV/12, which is the only document
    // with a contractor.
    const mt::Table& t = karta.Tabela();
    EXPECT_EQ(t.row(2).text("knaz"), "Stacja Paliw Sp. z o.o.");
    EXPECT_EQ(t.row(2).text("kadr"), "ul. Długa 1");
    EXPECT_EQ(t.row(2).text("opis"), "Faktura za paliwo");
    EXPECT_EQ(t.row(2).text("tkon"), "201");
    // Rows 6 to 9 are the four summary rows; they belong to no account.
    for (int w = 6; w < 10; ++w)
        EXPECT_EQ(t.row(w).text("kont"), "") << w;

    // Without sounds, and nothing for a blank account.
    dm->Stan().Obro = "T";
    skrypt.Wyczysc_Pokazane();
    EXPECT_EQ(karta.Licz("401", 1, 3), br::Karta_Kosztow::Wynik::Policzona);
    // A blank account is skipped before anything is touched: the card of the previous call stays
    // as it was, which the comparison with C1 confirms.
    EXPECT_EQ(karta.Licz("   ", 1, 3), br::Karta_Kosztow::Wynik::Pominieta);
    EXPECT_EQ(Wiersze(karta), C1);
    EXPECT_TRUE(skrypt.Dzwieki().empty());
}

TEST_F(Koszty, ACurrencyDocumentAddsItsZlotyToTheSumsAndShowsItsOwnAmount)
{
    core::Drugi_Opis opis2;
    // The rate of 4,0 and the currency travel in the second description of the document, not in
    // the entry. The entry below keeps its own amount of 10.00.
    opis2.Zaznacz_Walute("4,0", 0, "EUR euro");
    Dokument(3, 2, "Z", "201", 6, 0, 20, "FZ", "FZ/1", "Faktura walutowa", opis2.Tekst());
    Zapis(3, 2, 1, "W", "401/01", "10.00");
    br::Karta_Kosztow karta(dm->IBDatabase1(), dm->Stan());
    ASSERT_EQ(karta.Licz("401", 1, 3), br::Karta_Kosztow::Wynik::Policzona);
    // The row shows 10.00 but the sums take 10.00 * 4.0 = 40.00: the period debit rises from 530
    // to 570, k1 from 200 to 240 and the balance from 580 to 620. Adding up the visible rows
    // therefore does not give the sums when a currency document is among them.
    std::vector<std::string> oczekiwane = {
        "401 PK PK/3 31.3 10.00/-",
        "401/01 WB WB/1 10.1 200.00/- k1 200.00",
        "401/01 FZ FZ/1 20.3 10.00/- k1 10.00",
        "401/04 FV FV/12 3.2 300.00/- k4 300.00",
        "401/04 FV FV/12 3.2 -/-",
        "401/04 PK PK/3 31.3 -/100.00 k4 -100.00",
        "401/11 FV FV/12 3.2 20.00/-",
        "stan pocz. 150.00/- k1 100.00 k2 50.00",
        "za okres 570.00/100.00 k1 240.00 k4 200.00",
        "narastająco 720.00/100.00 k1 340.00 k2 50.00 k4 200.00",
        "saldo 620.00/- k1 340.00 k2 50.00 k4 200.00",
    };
    EXPECT_EQ(Wiersze(karta), oczekiwane);
}

TEST_F(Koszty, AFailedReadShowsTheErrorAndLeavesTheCardEmpty)
{
    // The entries of February are gone, so a card for months 1 to 3 cannot be completed. The rows
    // that could be read must not remain as a partial card.
    tests::Wykonaj(*druga, "drop table FJ_ZAP2");
    br::Karta_Kosztow karta(dm->IBDatabase1(), dm->Stan());
    skrypt.Wyczysc_Pokazane();
    // The answer to the error message is queued beforehand, because the message is shown inside
    // the calculation.
    skrypt.Ok();
    EXPECT_EQ(karta.Licz("401", 1, 3), br::Karta_Kosztow::Wynik::Blad);
    EXPECT_EQ(karta.Tabela().count(), 0);
    EXPECT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_TRUE(skrypt.Dzwieki().empty());
    // The working month has to be restored on the failing path too, not only after a finished
    // card.
    EXPECT_EQ(dm->Stan().Miesiac_Roboczy, 3);
}

TEST_F(Koszty, TheGridShowsFillersAndLabels)
{
    br::Karta_Kosztow karta(dm->IBDatabase1(), dm->Stan());
    // The reference is taken once and stays good through the later calculations, because the card
    // refills the same table.
    const mt::Table& t = karta.Tabela();
    auto komorka = [&](int w, const char* kolumna) { return karta.Tekst_Komorki(w, t.require_column(kolumna)); };

    ASSERT_EQ(karta.Licz("401", 1, 3), br::Karta_Kosztow::Wynik::Policzona);
    // The balance is the last row and the opening balance stands three rows above it, as long as
    // the card does not start at month 0.
    const int saldo = t.count() - 1;
    for (const char* k : {"data", "mies", "trej", "tnum", "tpoz", "tdok"})
        EXPECT_EQ(komorka(saldo, k), "============") << k;
    // The labels are padded to 11 characters, the length of "narastająco", which needs no padding.
    EXPECT_EQ(komorka(saldo, "ndok"), "saldo      ");
    EXPECT_EQ(komorka(saldo, "opis"), std::string(183, '='));
    EXPECT_EQ(komorka(saldo, "k_wn"), "580,00");
    // A side without an amount is shown as an empty cell, not as 0,00.
    EXPECT_EQ(komorka(saldo, "k_ma"), "");
    EXPECT_EQ(komorka(saldo - 3, "ndok"), "stan pocz. ");
    EXPECT_EQ(komorka(1, "k_wn"), "200,00");
    EXPECT_EQ(komorka(1, "k_ma"), "");

    ASSERT_EQ(karta.Licz("401", 0, 0), br::Karta_Kosztow::Wynik::Policzona);
    // With the range 0 to 0 the first two rows are opening-balance entries. They have no document,
    // so the date and register cells show blanks, BO stands for the type and the leading account,
    // and the entry number (1 and 3) takes the place of the document number.
    for (int w : {0, 1}) {
        for (const char* k : {"data", "mies", "trej", "tnum", "tpoz"})
            EXPECT_EQ(komorka(w, k), "       ") << k;
        EXPECT_EQ(komorka(w, "tdok"), "BO");
        EXPECT_EQ(komorka(w, "tkon"), "BO");
        EXPECT_EQ(komorka(w, "k3"), "");
    }
    EXPECT_EQ(komorka(0, "ndok"), "1");
    EXPECT_EQ(komorka(1, "ndok"), "3");
    EXPECT_EQ(komorka(0, "opis"), "BO materiały");

    // Thousands are separated.
    Zapis(3, 1, 4, "W", "401/03", "1234567.89");
    // Called directly, the card accepts an account with a slash and selects just that one. The
    // refusal of "401/01" belongs to the window's account check, not to the calculation.
    ASSERT_EQ(karta.Licz("401/03", 3, 3), br::Karta_Kosztow::Wynik::Policzona);
    EXPECT_EQ(txt::trim(komorka(0, "k3")), "1 234 567,89");
}

// ---- The window ----------------------------------------------------------------------------------

class Okno_Kosztow : public Koszty {
protected:
    void SetUp() override
    {
        Koszty::SetUp();
        // Built after Koszty::SetUp, since the context is made from the data module once its year
        // and months are set.
        kontekst = std::make_unique<ledger::Kontekst_Ksiegi>(ledger::Kontekst_Ksiegi::Z_Modulu(*dm));
    }
    void TearDown() override
    {
        // The context goes first, as it was made from the data module that the base fixture then
        // takes down.
        kontekst.reset();
        Koszty::TearDown();
    }
    // The text typed into Edit1 and the edit left. The focus is moved away from a blank edit first,
    // so that only this text is checked.
    void Wyjdz(br::TForm76& okno, const char* tekst)
    {
        auto* konto = W<QLineEdit>(okno, "Edit1");
        konto->clear();
        okno.Siatka()->setFocus();
        QCoreApplication::processEvents();
        konto->setText(QString::fromUtf8(tekst));
        // The focus is already on the grid, so setting the text sends no focus event. The check is
        // therefore called directly, and runs once.
        okno.Wyjscie_Z_Konta();
        QCoreApplication::processEvents();
    }
    void C1(br::TForm76& okno)
    {
        // The account is entered and checked before the start, so the column titles of 401 are in
        // place when the card is built. Edit4 is the first month and Edit2 the last.
        Wyjdz(okno, "401");
        W<QSpinBox>(okno, "Edit4")->setValue(1);
        W<QSpinBox>(okno, "Edit2")->setValue(3);
        W<QPushButton>(okno, "BitBtn1")->click();
    }
    std::unique_ptr<ledger::Kontekst_Ksiegi> kontekst;
};

TEST_F(Okno_Kosztow, TheAccountCheck)
{
    struct Przypadek {
        const char* tekst;
        const char* komunikat;  // empty: accepted
        const char* opis;
        std::vector<std::string> tytuly;  // k1..k4
    };
    const std::vector<std::string> domyslne = {"k1", "k2", "k3", "k4"};
    // One window goes through the whole list, so a refused account must also clear the titles of
    // the one before; the last case returns to 401 to see them come back. For 403 the structure
    // row gives the starting positions 5, 8 and 13, which cut "403-01-4210-01" into 01, 4210 and
    // 01. When that lookup fails the account's own name stays in the label, while the other
    // refusals leave it empty.
    const Przypadek przypadki[] = {
        {"401", "", "Zużycie materiałów i energii", {"Materiały", "Energia", "k3", "Paliwo"}},
        {"402", "", "Usługi obce", domyslne},
        {"401/01", "Podaj konto w układzie syntetycznym ... !!!   Zbędny Układ Kalkulacyjny ... !!!", "", domyslne},
        {"130", "Przejdź do Systemu Księga Główna ...", "", domyslne},
        {"201", "Przejdź do Systemu Rozrachunki ...", "", domyslne},
        {"499", "Brak Konta o takim symbolu w Kartotece Zakładowego Planu Kont ... !!!", "", domyslne},
        {"403-01-4210-01", "", "Koszty wg klasyfikacji-Zakup materiałów-Materiały biurowe", domyslne},
        {"403-09-9999-99", "Błędna Klasyfikacja [Wydatków/Dochodów] Budżetowych, lub zła Struktura Konta  ... !!!",
         "Koszty wg klasyfikacji", domyslne},
        {"k01", "", "Koszty ogólne", domyslne},
        {"401", "", "Zużycie materiałów i energii", {"Materiały", "Energia", "k3", "Paliwo"}},
    };
    br::TForm76 okno(*kontekst);
    okno.show();
    auto* siatka = okno.Siatka();
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.tekst);
        skrypt.Wyczysc_Pokazane();
        const bool odmowa = *p.komunikat != 0;
        // The answer is queued before the edit is left, because the message appears during the
        // check. In accepted cases nothing is queued and no message may come.
        if (odmowa)
            skrypt.Ok();
        Wyjdz(okno, p.tekst);
        if (odmowa) {
            ASSERT_EQ(skrypt.Pokazane().size(), 1u);
            EXPECT_EQ(skrypt.Pokazane()[0].tekst, p.komunikat);
            EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"mail.wav"});
            // A refusal brings the focus back from the grid to the account, ready for a
            // correction.
            EXPECT_EQ(okno.focusWidget(), W(okno, "Edit1"));
        } else {
            EXPECT_TRUE(skrypt.Pokazane().empty());
            EXPECT_TRUE(skrypt.Dzwieki().empty());
        }
        EXPECT_EQ(W<QLabel>(okno, "Label6")->text().toStdString(), p.opis);
        // The current account is set to the typed text even when it is refused, and its case is
        // kept: "k01" becomes "K01" only when the card is calculated.
        EXPECT_EQ(dm->Stan().Konto_Biezace.str(), p.tekst);
        for (int k = 0; k < 10; ++k) {
            const std::string tytul = k < 4 ? p.tytuly[std::size_t(k)] : "k" + std::to_string(k + 1);
            // The ten cost columns begin at model column 10. A column without a name in FJ_ZPUK
            // keeps its default title, as k3 does; position 11 has a name there but no column.
            EXPECT_EQ(siatka->model()->headerData(10 + k, Qt::Horizontal).toString().toStdString(), tytul) << k;
        }
    }
    // Leaving a blank edit checks nothing.
    skrypt.Wyczysc_Pokazane();
    Wyjdz(okno, "  ");
    EXPECT_TRUE(skrypt.Pokazane().empty());
    EXPECT_EQ(W<QLabel>(okno, "Label6")->text().toStdString(), "Zużycie materiałów i energii");
}

TEST_F(Okno_Kosztow, PrintsAndExportAreLabelledWithTheLastStart)
{
    // Both recorders must exist before the buttons are clicked and outlive the clicks: the first
    // collects the prints, the second the files that the export would open on the desktop.
    core::Wydruki_Do_Plikow wydruki(folder / "wydruki");
    platform::os::Recorded_Desktop_Open otwarte;
    br::TForm76 okno(*kontekst);
    okno.show();
    C1(okno);
    // Changed after the build: the outputs still tell the card that is shown.
    Wyjdz(okno, "402");
    // The account is now 402 and the last month 12, but Start is not pressed. The prints and the
    // export below must still say 401 and Marzec.
    W<QSpinBox>(okno, "Edit2")->setValue(12);
    W<QPushButton>(okno, "BitBtn2")->click();
    W<QPushButton>(okno, "BitBtn8")->click();
    // The last radio button is the second layout type. With both print buttons clicked before and
    // after it, the prints come in the order KosAn1, KosAn3, KosAn2, KosAn4.
    W(okno, "RadioGroup1")->findChildren<QRadioButton*>().back()->setChecked(true);
    W<QPushButton>(okno, "BitBtn2")->click();
    W<QPushButton>(okno, "BitBtn8")->click();
    ASSERT_EQ(wydruki.Wydruki().size(), 4u);
    const std::pair<const char*, platform::report::Orientation> szablony[] = {
        {"KosAn1", platform::report::Orientation::Portrait},
        {"KosAn3", platform::report::Orientation::Portrait},
        {"KosAn2", platform::report::Orientation::Landscape},
        {"KosAn4", platform::report::Orientation::Landscape}};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& w = wydruki.Wydruki()[i];
        EXPECT_EQ(w.szablon, szablony[i].first);
        EXPECT_EQ(w.orientacja, szablony[i].second);
        // Ten rows: the six entries of C1 and its four summary rows.
        EXPECT_EQ(w.wiersze, 10);
        EXPECT_EQ(w.parametry.at("od"), "od Styczeń  2024  do Marzec  2024");
        EXPECT_EQ(w.parametry.at("kto"), "Konto : [401] : Zużycie materiałów i energii");
        EXPECT_EQ(w.parametry.at("firma"), "Gmina Testowa");
        EXPECT_EQ(w.parametry.at("osoba"), "Jan Nowak");
        // The column titles are passed only for the first print button, that is for KosAn1 and
        // KosAn2, which stand at the even indexes.
        EXPECT_EQ(w.parametry.count("k1"), i % 2 == 0 ? 1u : 0u);
    }
    const auto& p = wydruki.Wydruki()[0].parametry;
    EXPECT_EQ(p.at("k1"), "Materiały");
    EXPECT_EQ(p.at("k2"), "Energia");
    EXPECT_EQ(p.at("k3"), "k3");
    EXPECT_EQ(p.at("k4"), "Paliwo");
    EXPECT_EQ(p.at("k10"), "k10");

    mt::Table dane;
    // The print data has 21 columns: eight for the date and document, debit and credit, the ten
    // cost columns and the description. Account and contractor are not among them.
    okno.Karta().Dane_Wydruku(dane);
    ASSERT_EQ(dane.column_count(), 21);
    auto wiersz = [&](int w) {
        std::vector<std::string> v;
        for (int k = 0; k < dane.column_count(); ++k) {
            const auto& x = dane.value(w, k);
            if (const auto* m = std::get_if<Money>(&x))
                v.push_back(m->two_decimals());
            else
                v.push_back(mt::is_null(x) ? "null" : dane.row(w).text(dane.column(k).name));
        }
        return v;
    };
    std::vector<std::string> wb1 = {"10", "1", "F", "131", "1", "1", "WB", "WB/1", "200.00", "null", "200.00"};
    wb1.insert(wb1.end(), 9, "null");
    wb1.push_back("Wyciąg 1");
    EXPECT_EQ(wiersz(1), wb1);
    // In the print data the summary rows have nulls where the grid shows "=" fillers. Only the
    // label and the amounts are filled, and the zero credit side is null as well.
    std::vector<std::string> saldo(6, "null");
    for (const char* s : {"null", "saldo      ", "580.00", "null", "300.00", "50.00", "null", "200.00"})
        saldo.push_back(s);
    saldo.insert(saldo.end(), 7, "null");
    EXPECT_EQ(wiersz(9), saldo);

    // "&Export Excel"
    W<QPushButton>(okno, "BitBtn4")->click();
    EXPECT_EQ(dm->Stan().Tytul_Eksportu.str(), "Karta Analityczna konta 401 za okres od Styczeń  do Marzec  2024");
    ASSERT_FALSE(otwarte.opened().empty());
    // The file last handed to the desktop is the workbook of this export; it is read back to check
    // what was really written.
    const auto zeszyt = platform::spreadsheet::read_workbook(otwarte.opened().back());
    ASSERT_FALSE(zeszyt.sheets.empty());
    const auto& a = zeszyt.sheets.front();
    EXPECT_EQ(a.cell("A1")->text, "Karta Analityczna konta 401 za okres od Styczeń  do Marzec  2024");
    std::vector<std::string> tytuly;
    // The titles stand in row index 2, under the title in A1, and are read until the first missing
    // cell, so an extra column at the end would be noticed.
    for (int k = 0; a.cell(2, k); ++k)
        tytuly.push_back(a.cell(2, k)->text);
    const std::vector<std::string> oczekiwane = {
        "Dn",        "M-c",       "Dz",     "konto wiodące", "Nr", "Poz", "Typ", "Nr dokumentu", "kwota [WN]",
        "kwota [MA]", "Materiały", "Energia", "k3",           "Paliwo", "k5", "k6", "k7",          "k8",
        "k9",        "k10",       "Opis zapisu", "Kontrahent", "Adres Kontrahenta"};
    EXPECT_EQ(tytuly, oczekiwane);
    // Three rows come before the data, so the six entries take indexes 3 to 8 and the summary rows
    // begin at 9, with their labels in column 7, the document number.
    EXPECT_EQ(a.row_count(), 3 + 10);
    const char* etykiety[] = {"stan pocz.", "za okres", "narastająco", "saldo"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(txt::trim(a.cell(9 + i, 7)->text), etykiety[i]);
}

TEST_F(Okno_Kosztow, EscFocusesTheAccountThenClosesAndStartResetsTheCount)
{
    br::TForm76 okno(*kontekst);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    EXPECT_EQ(okno.focusWidget(), W(okno, "Edit1"));
    C1(okno);
    // A finished card takes the focus to the grid, which is why the first Esc arrives there and
    // not at the account.
    EXPECT_EQ(okno.focusWidget(), okno.Siatka());
    tests::Nacisnij(okno.Siatka(), Qt::Key_Escape);
    EXPECT_TRUE(okno.isVisible());
    EXPECT_EQ(okno.focusWidget(), W(okno, "Edit1"));
    W<QPushButton>(okno, "BitBtn1")->click();
    // Start sets the count of Esc presses back to zero. Without that the next Esc would be the
    // second one and would close the window instead of going back to the account.
    EXPECT_EQ(okno.Licznik_Esc(), 0);
    tests::Nacisnij(okno.Siatka(), Qt::Key_Escape);
    EXPECT_TRUE(okno.isVisible());
    tests::Nacisnij(W(okno, "Edit1"), Qt::Key_Escape);
    EXPECT_FALSE(okno.isVisible());
    EXPECT_EQ(okno.Karta().Tabela().count(), 0) << "the card is dropped on leaving";
    EXPECT_FALSE(okno.Slowniki().Otwarte());
}

TEST_F(Okno_Kosztow, EachPickerOpensAsCaller76AndOnlyTheContractorHandsItsAccountOver)
{
    struct Picker {
        const char* przycisk;
        int klawisz;
    };
    const Picker pickery[] = {
        {"BitBtn3", Qt::Key_F9}, {"BitBtn5", Qt::Key_F10}, {"BitBtn6", Qt::Key_F11}, {"BitBtn7", Qt::Key_F12}};
    br::TForm76 okno(*kontekst);
    okno.show();
    for (const Picker& p : pickery) {
        // The button and its function key are tried in turn and must behave alike, down to the
        // account text and the state afterwards.
        for (const bool klawiszem : {false, true}) {
            SCOPED_TRACE(std::string(p.przycisk) + (klawiszem ? " key" : " button"));
            W<QLineEdit>(okno, "Edit1")->setText("401");
            tests::Okna okna;
            // The handler is queued before the click, because the picker is modal and the click
            // returns only once it is closed.
            okna.Potem([&](QDialog& o) {
                auto& lista = tests::Jako<core::Okno_Listy_Slownika>(o);
                lista.show();
                // The caller number and the selection mode are set only while the picker is open.
                // After it closes both are cleared again, so a list opened later does not take
                // itself for a picker of this window.
                EXPECT_EQ(dm->Stan().Nr_Wywolujacego, 76);
                EXPECT_TRUE(dm->Stan().Tryb_Wyboru);
                if (std::string(p.przycisk) == "BitBtn3")
                    EXPECT_TRUE(lista.Lista().Tabela().locate({"KONTO"}, {std::string("201/00001")},
                                                              {.case_insensitive = false, .partial = true}));
                QPushButton* ok = nullptr;
                for (auto* b : lista.findChildren<QPushButton*>())
                    if (b->text() == "O&K")
                        ok = b;
                EXPECT_TRUE(ok && ok->isVisible() && ok->isEnabled());
                if (ok)
                    ok->click();
                // A picker that stays open after O&K is rejected, so the test ends with a failed
                // expectation and does not hang in the modal window.
                if (lista.isVisible())
                    lista.reject();
                return lista.result();
            });
            if (klawiszem)
                tests::Nacisnij(W(okno, "Edit1"), p.klawisz);
            else
                W<QPushButton>(okno, p.przycisk)->click();
            EXPECT_TRUE(okna.Wszystkie_Uzyte());
            const bool kontrahent = std::string(p.przycisk) == "BitBtn3";
            // Only the contractor list writes its account into the edit. The other three leave
            // "401" as it was, although they are confirmed in the same way.
            EXPECT_EQ(W<QLineEdit>(okno, "Edit1")->text(), kontrahent ? "201/00001" : "401");
            EXPECT_EQ(okno.focusWidget(), W(okno, "Edit1"));
            EXPECT_EQ(dm->Stan().Nr_Wywolujacego, 0);
            EXPECT_FALSE(dm->Stan().Tryb_Wyboru);
        }
    }
    // The settlement account picked is refused when the edit is left.
    skrypt.Wyczysc_Pokazane();
    skrypt.Ok();
    W<QLineEdit>(okno, "Edit1")->setText("201/00001");
    okno.Wyjscie_Z_Konta();
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    // The slash is tested before the kind of account: "201/00001" gets the message about the
    // synthetic account, while a bare "201" is sent to the settlements.
    EXPECT_EQ(skrypt.Pokazane()[0].tekst,
              "Podaj konto w układzie syntetycznym ... !!!   Zbędny Układ Kalkulacyjny ... !!!");
}

TEST_F(Okno_Kosztow, TheCostsMenuOpensTheCard)
{
    br::TForm75 menu(*dm);
    menu.show();
    tests::Okna okna;
    // These checks run inside the menu's click, when the card opens as a modal dialog. The handler
    // has to leave it closed, or the click would not return.
    okna.Potem([&](QDialog& o) {
        auto& okno = tests::Jako<br::TForm76>(o);
        okno.show();
        EXPECT_EQ(okno.windowTitle().toStdString(), txt::pad("Karta Analityczna Konta", 100) + "Marzec 2024");
        // Both months start at the working month, so a card started without changing them covers
        // March only.
        EXPECT_EQ(W<QSpinBox>(okno, "Edit4")->value(), 3);
        EXPECT_EQ(W<QSpinBox>(okno, "Edit2")->value(), 3);
        EXPECT_EQ(W<QLabel>(okno, "Label5")->text(), "Marzec ");
        const auto typy = W(okno, "RadioGroup1")->findChildren<QRadioButton*>();
        EXPECT_EQ(typy.size(), 2);
        EXPECT_EQ(typy.front()->text(), "Portret ciągły A3");
        EXPECT_TRUE(typy.front()->isChecked());
        const std::pair<const char*, const char*> przyciski[] = {
            {"BitBtn1", "&Start"},       {"BitBtn2", "&Drukuj(1)"},  {"BitBtn8", "&Drukuj(2)"},
            {"BitBtn4", "&Export Excel"}, {"BitBtn3", "&Kontr [F9]"}, {"BitBtn5", "Z&PK [F10]"},
            {"BitBtn6", "Z&UK [F11]"},   {"BitBtn7", "&Budż [F12]"}, {"BitBtn12", "&Wyjście"}};
        for (const auto& [n, napis] : przyciski)
            EXPECT_EQ(W<QPushButton>(okno, n)->text().toStdString(), napis);
        EXPECT_EQ(W<QPushButton>(okno, "BitBtn2")->toolTip(), "Wydruk bez opisu");
        EXPECT_EQ(W<QPushButton>(okno, "BitBtn8")->toolTip(), "Wydruk z opisem");
        EXPECT_TRUE(W(okno, "ProgressBar1")->isHidden());
        W<QLineEdit>(okno, "Edit1")->setText("401");
        W<QPushButton>(okno, "BitBtn1")->click();
        // March alone gives two entries, 10.00 on 401 and 100.00 on 401/04, and the four summary
        // rows, six in all.
        EXPECT_EQ(okno.Siatka()->model()->rowCount(), 6);
        tests::Nacisnij(okno.Siatka(), Qt::Key_Escape);
        tests::Nacisnij(W(okno, "Edit1"), Qt::Key_Escape);
        EXPECT_FALSE(okno.isVisible());
        return okno.result();
    });
    menu.Przycisk("BitBtn1")->click();
    // Confirms that the dialog really opened; had the button done nothing, the checks in the
    // handler would have been skipped without a trace.
    EXPECT_TRUE(okna.Wszystkie_Uzyte());
}

}  // namespace
