// The balance-sheet windows offscreen: TForm66 opened from the ledger menu, its computation,
// totals, grid edits, print and export; the rule editor TForm67 and its ways of closing.
#include "balance_sheet_fixture.h"

#include "core/dictionary_description.h"
#include "core/modal_dialog.h"
#include "core/print_service.h"
#include "ledger/balance_sheet_edit.h"
#include "ledger/ledger_menu.h"
#include "ledger/ledger_windows.h"
#include "ledger/tform37.h"
#include "ledger/tform66.h"
#include "ledger/tform67.h"
#include "platform/memtable/table_model.h"
#include "platform/os/desktop_open.h"
#include "platform/spreadsheet/xlsx_reader.h"
#include "platform/text/text.h"
#include "test_support.h"
#include "layout_guard.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

#include <filesystem>

namespace ledger_tests {
namespace {

// Delivers the key press straight to the widget and returns after it has been handled, so keyboard
// focus does not matter and the result can be checked on the next line.
void Nacisnij(QWidget* w, int klawisz)
{
    QKeyEvent wcisniety(QEvent::KeyPress, klawisz, Qt::NoModifier);
    QApplication::sendEvent(w, &wcisniety);
}

// The order is assets at opening, assets at the end, liabilities at opening, liabilities at the
// end.
std::vector<std::string> Sumy(ledger::TForm66& okno)
{
    std::vector<std::string> s;
    for (int i = 0; i < 4; ++i)
        s.push_back(okno.Suma(i)->text().toStdString());
    return s;
}

// Finds a position by its full five-character code and gives -1 when it is absent. Tests look rows
// up again after an edit because the code they search for may have changed.
int Wiersz(ledger::TForm66& okno, const std::string& kod)
{
    auto& t = okno.Pozycje();
    for (int i = 0; i < t.count(); ++i)
        if (t.row(i).text("KLUCZ") == kod)
            return i;
    return -1;
}

// The column is a field number that model_column turns into a grid column: 0 is the side AP and 2
// is RO. The return value is what setData reports.
bool Wpisz(ledger::TForm66& okno, int wiersz, int kolumna, const char* tekst)
{
    auto* m = okno.Model();
    return m->setData(m->index(wiersz, m->model_column(kolumna)), QString::fromUtf8(tekst), Qt::EditRole);
}

using Okno_Bilansu = Baza_Bilansu;

TEST_F(Okno_Bilansu, OpensFromTheMenuOnlyForAnOperatorAlone)
{
    ledger::Zarejestruj_Okna_Ksiegi();
    ledger::TForm37 menu(*kontekst);
    int okna = 0;
    {
        // While this object lives, dialogs opened by the menu go to the handler instead of waiting
        // for a user. It counts them, which lets the second click prove that no window was opened.
        core::Przechwytywanie_Okien przechwyt([&](QDialog& d) {
            EXPECT_NE(dynamic_cast<ledger::TForm66*>(&d), nullptr);
            ++okna;
            return int(QDialog::Rejected);
        });
        menu.Przycisk(ledger::Widok_Ksiegi::Bilans)->click();
        EXPECT_EQ(okna, 1);
        EXPECT_TRUE(skrypt.Teksty().empty());

        // With another user present the same click must leave the count at 1 and show the busy
        // message, the first message of the whole test.
        Inni_Uzytkownicy(true);
        menu.Przycisk(ledger::Widok_Ksiegi::Bilans)->click();
        EXPECT_EQ(okna, 1);
        EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{std::string(ledger::Komunikat_Bilans_Zajety)});
    }
    // The registration outlives the menu object, so it is taken back here to keep it from reaching
    // other tests.
    ledger::Usun_Widok_Ksiegi(ledger::Widok_Ksiegi::Bilans);
}

TEST_F(Okno_Bilansu, ComputesShowsTotalsAndClearsAtTheNextOpening)
{
    {
        ledger::TForm66 okno(*kontekst);
        // The heading is 38 characters long, counted in letters and not bytes, because "ł" takes
        // two bytes in UTF-8. The 62 spaces therefore push the month to start after character 100.
        EXPECT_EQ(okno.windowTitle().toStdString(),
                  "Bilans Jednostki/Zakładu/Gospodarstwa " + std::string(100 - 38, ' ') + "Marzec 2022");
        EXPECT_EQ(okno.Miesiac()->value(), 3);
        EXPECT_EQ(Sumy(okno), std::vector<std::string>(4, "0"));
        // During the run every control is held and Esc leaves the window open.
        int kroki = 0;
        // The handler runs inside Start, which is the one moment when the held state can be seen.
        // It acts on the first step alone; the visibility check after Start shows that this Esc
        // was ignored, while the later Esc does close the window.
        QObject::connect(&okno, &ledger::TForm66::postep, [&] {
            if (kroki++ == 0) {
                EXPECT_TRUE(okno.Trwa());
                EXPECT_FALSE(okno.Przycisk_Start()->isEnabled());
                EXPECT_FALSE(okno.Przycisk_Konta()->isEnabled());
                Nacisnij(&okno, Qt::Key_Escape);
            }
        });
        okno.show();
        tests::Sprawdz_Uklad_Okna(&okno);
        ASSERT_TRUE(okno.Start());
        EXPECT_GT(kroki, 0);
        EXPECT_TRUE(okno.isVisible());
        EXPECT_TRUE(okno.Przycisk_Start()->isEnabled());
        // The same totals as in the computation, but as the window formats them: a space between
        // thousands and a decimal comma.
        EXPECT_EQ(Sumy(okno), (std::vector<std::string>{"1 140,00", "1 560,00", "1 200,00", "1 480,00"}));
        EXPECT_EQ(okno.Pozycje().position(), 0);
        // A zero amount is an empty cell.
        auto* m = okno.Model();
        const int pb120 = Wiersz(okno, "PB120");
        EXPECT_EQ(m->data(m->index(pb120, 6)).toString().toStdString(), "");
        // Column 6 holds the opening amount KWP and column 7 the closing amount KWK, so AB200
        // shows 780,00 here and not 520,00.
        EXPECT_EQ(m->data(m->index(Wiersz(okno, "AB200"), 7)).toString().toStdString(), "780,00");
        Nacisnij(&okno, Qt::Key_Escape);
        EXPECT_FALSE(okno.isVisible());
    }
    // Constructing the window is enough to clear the previous results; Start is not called.
    // Printing then still succeeds, with no rows.
    ledger::TForm66 znowu(*kontekst);
    EXPECT_EQ(Liczba(*baza, "select count(*) from FJ_BILA3"), 0);
    EXPECT_EQ(Kwoty("AB200"), "0.00 / 0.00");
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("bilans_pusty"));
    ASSERT_TRUE(znowu.Drukuj());
    EXPECT_EQ(wydruki.Wydruki().at(0).wiersze, 0);
}

TEST_F(Okno_Bilansu, FailedRunShowsTheErrorAndKeepsTheTotals)
{
    Pozycja("PX000", "Za dużo");
    Wykonaj(*baza, "delete from FJ_BILAN where AP = 'A'");
    // The lower-case second letter keeps these codes, Pa000 to Pj900, apart from the fixture's own
    // PA000 or PB100. With the assets deleted, every liability needs a filler code, and more than
    // 99 of them cause the refusal.
    for (int i = 0; i < 100; ++i)
        Pozycja("P" + std::string(1, char('a' + i / 10)) + std::to_string(i % 10) + "00", "Pasywa");
    ledger::TForm66 okno(*kontekst);
    // The answer is prepared beforehand because the message is shown and closed inside Start.
    skrypt.Ok();
    EXPECT_FALSE(okno.Start());
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{std::string(ledger::Komunikat_Za_Duzo_Pasywow)});
    EXPECT_EQ(Sumy(okno), std::vector<std::string>(4, "0"));
    EXPECT_EQ(Liczba(*baza, "select count(*) from FJ_BILA3"), 0);
}

TEST_F(Okno_Bilansu, FailedReadShowsTheErrorAndKeepsTablesAndTotals)
{
    ledger::TForm66 okno(*kontekst);
    ASSERT_TRUE(okno.Start());
    const std::vector<std::string> sumy = Sumy(okno);
    const std::vector<std::string> tabela = Tabela();
    int wywolania = 0;
    // The wrapper is set after a good March run, so there are real totals to lose. The next run
    // asks for April and fails on its third sum; every check below must still see March.
    okno.Ustaw_Opakowanie_Sum([&](const ledger::Zrodlo_Sum& zwykle, const std::string& konto) {
        if (++wywolania == 3)
            throw platform::db::DbError(platform::db::ErrorKind::Other, "awaria odczytu");
        return zwykle(konto);
    });
    okno.Miesiac()->setValue(4);
    skrypt.Ok();
    EXPECT_FALSE(okno.Start());
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_NE(skrypt.Pokazane()[0].tekst.find("awaria odczytu"), std::string::npos) << skrypt.Pokazane()[0].tekst;
    EXPECT_EQ(Sumy(okno), sumy);
    EXPECT_EQ(Tabela(), tabela);
    EXPECT_EQ(Kwoty("AB211"), "500.00 / 750.00");
    EXPECT_TRUE(okno.Przycisk_Start()->isEnabled());
    // The export still names the month of the last computation that went through.
    EXPECT_EQ(okno.Miesiac_Obliczenia(), 3);
}

TEST_F(Okno_Bilansu, GridEditsAreWrittenByKey)
{
    ledger::TForm66 okno(*kontekst);
    // Lower case typed in the side is stored upper-case; the rule follows the new code.
    const int ab100 = Wiersz(okno, "AB100");
    ASSERT_GE(ab100, 0);
    // Changing RO from 1 to 3 turns AB100 into AB300. The write happens as part of the edit, so
    // the database can be checked at once.
    EXPECT_TRUE(Wpisz(okno, ab100, 2, "3"));
    EXPECT_EQ(Ile_Regul("AB300"), 1);
    EXPECT_EQ(Ile_Regul("AB100"), 0);
    const int z = Wiersz(okno, "Z1000");
    EXPECT_TRUE(Wpisz(okno, z, 0, "a"));
    EXPECT_EQ(Kwoty("A1000"), "0.00 / 0.00");
    EXPECT_EQ(Ile_Regul("A1000"), 1);

    // A code already taken: the database error, the typed row stays.
    skrypt.Ok();
    const int ab300 = Wiersz(okno, "AB300");
    Wpisz(okno, ab300, 2, "2");
    EXPECT_EQ(skrypt.Pokazane().size(), 1u);
    // The refused value remains in the grid while the database still has AB300 with its rule, so
    // grid and table differ at this point.
    EXPECT_EQ(okno.Pozycje().row(ab300).text("RO"), "2");
    EXPECT_EQ(Ile_Regul("AB300"), 1);

    // Deleting asks: No keeps the position and its rule, Yes removes both.
    struct Przypadek {
        bool tak;
        std::string kwoty;
        std::int64_t reguly;
    };
    // "No" has to come first: it leaves AB211 in place for the second pass, which then deletes it.
    for (const Przypadek& p : {Przypadek{false, "0.00 / 0.00", 1}, Przypadek{true, "brak", 0}}) {
        SCOPED_TRACE(p.tak);
        if (p.tak)
            skrypt.Tak();
        else
            skrypt.Nie();
        okno.Pozycje().move_to(Wiersz(okno, "AB211"));
        okno.Usun_Biezaca();
        EXPECT_EQ(skrypt.Pokazane().back().tekst, std::string(ledger::Pytanie_Usun_Pozycje));
        EXPECT_EQ(skrypt.Pokazane().back().tytul, std::string(ledger::Tytul_Pytania_Usun));
        EXPECT_EQ(Kwoty("AB211"), p.kwoty);
        EXPECT_EQ(Ile_Regul("AB211"), p.reguly);
    }
}

TEST_F(Okno_Bilansu, PrintAndExport)
{
    stan.nzwpe1 = "Jednostka Testowa";
    stan.nzwpe2 = "Oddział";
    stan.adr1 = "ul. Polna 1";
    stan.adr2 = "00-001 Warszawa";
    stan.regon = "123456789";
    platform::os::Recorded_Desktop_Open otwarte;
    ledger::TForm66 okno(*kontekst);
    auto eksport = okno.Eksportuj();
    ASSERT_TRUE(eksport.has_value());
    auto zeszyt = platform::spreadsheet::read_workbook(*eksport);
    // Exporting works before any computation and names the month the window opened with. After the
    // run for February the heading follows that run.
    EXPECT_EQ(zeszyt.sheets.at(0).cell("A1")->text, "Bilans za okres od Styczeń  do Marzec  2022");
    EXPECT_EQ(zeszyt.sheets.at(0).cell("A3")->text, "A/P");
    EXPECT_EQ(zeszyt.sheets.at(0).cell("A4")->text, "_A");

    okno.Miesiac()->setValue(2);
    ASSERT_TRUE(okno.Start());
    eksport = okno.Eksportuj();
    ASSERT_TRUE(eksport.has_value());
    zeszyt = platform::spreadsheet::read_workbook(*eksport);
    EXPECT_EQ(zeszyt.sheets.at(0).cell("A1")->text, "Bilans za okres od Styczeń  do Luty  2022");

    okno.Miesiac()->setValue(3);
    ASSERT_TRUE(okno.Start());
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("bilans"));
    ASSERT_TRUE(okno.Drukuj());
    const auto& w = wydruki.Wydruki().at(0);
    EXPECT_EQ(w.szablon, "bilans");
    // Nine rows: six assets paired with liabilities, one filler for the seventh liability, the
    // empty filler and the totals.
    EXPECT_EQ(w.wiersze, 9);
    EXPECT_EQ(w.orientacja, platform::report::Orientation::Landscape);
    const std::string tekst = wydruki.Ostatni_Tekst();
    for (const char* s : {"Jednostka Testowa", "Oddział", "ul. Polna 1", "00-001 Warszawa", "123456789"})
        EXPECT_NE(tekst.find(s), std::string::npos) << s;
    // Rows in key order, the totals last; zero amounts empty.
    std::size_t poprzedni = 0;
    for (const char* s : {"Aktywa trwałe", "Rachunek bieżący", "inne", "Suma aktywów"}) {
        const std::size_t gdzie = tekst.find(s);
        ASSERT_NE(gdzie, std::string::npos) << s;
        EXPECT_GT(gdzie, poprzedni) << s;
        poprzedni = gdzie;
    }
    const std::size_t inne = tekst.find("inne");
    // The search is limited to the one printed line because "0,00" also occurs inside other
    // amounts, such as "1 140,00".
    const std::string linia = tekst.substr(inne, tekst.find('\n', inne) - inne);
    EXPECT_EQ(linia.find("0,00"), std::string::npos) << linia;
    EXPECT_NE(tekst.find("1 140,00"), std::string::npos);
}

TEST_F(Okno_Bilansu, RuleEditorSavesOnlyByEscAndOnlyWhenChanged)
{
    const ledger::Kod_Pozycji kod{"A", "B", "1", "0", "0"};
    {
        // Added lower-case, stored upper-case; the close box leaves the editor open.
        ledger::TForm67 okno(*kontekst, kod);
        okno.show();
        tests::Sprawdz_Uklad_Okna(&okno);
        EXPECT_EQ(okno.Reguly().count(), 1);
        okno.Nawigacja(int(core::Akcja_Nawigatora::Dodaj));
        auto* m = okno.Model();
        const int r = okno.Reguly().count() - 1;
        const char* wartosci[] = {"201-01", "m", "+", "s"};
        // The first five fields are the position's code, so the rule's account, side, sign and
        // method start at field 5.
        for (int c = 0; c < 4; ++c)
            m->setData(m->index(r, m->model_column(5 + c)), QString::fromUtf8(wartosci[c]), Qt::EditRole);
        EXPECT_FALSE(okno.close());
        EXPECT_TRUE(okno.isVisible());
        Nacisnij(&okno, Qt::Key_Escape);
        EXPECT_FALSE(okno.isVisible());
    }
    EXPECT_EQ(Ile_Regul("AB100"), 2);
    EXPECT_EQ(Liczba(*baza, "select count(*) from FJ_BILA2 where KONTO = '201-01' and STRONA = 'M' and AP = 'A' and "
                            "JAK = 'S'"),
              1);
    {
        // Esc without a change writes nothing: a rule changed by another attachment survives.
        ledger::TForm67 okno(*kontekst, kod);
        // The editor has already read its rules when this update runs. If Esc saved them anyway,
        // the sign would go back to "+". The changed sign also matters for the next cases.
        Wykonaj(*baza, "update FJ_BILA2 set ZNAK = '-' where AP = 'A' and DZ = 'B' and RO = '1' and KONTO = '201'");
        Nacisnij(&okno, Qt::Key_Escape);
        EXPECT_EQ(Liczba(*baza, "select count(*) from FJ_BILA2 where KONTO = '201' and ZNAK = '-'"), 1);
    }
    struct Przypadek {
        const char* opis;
        const char* strona;
        bool blad_bazy;
    };
    // Both cases start from the two stored rules, since a refused save leaves the table alone and
    // each pass opens a new editor.
    for (const Przypadek& p : {Przypadek{"a bad side", "X", false}, Przypadek{"an exact duplicate", "W", true}}) {
        SCOPED_TRACE(p.opis);
        ledger::TForm67 okno(*kontekst, kod);
        okno.show();
        okno.Nawigacja(int(core::Akcja_Nawigatora::Dodaj));
        auto* m = okno.Model();
        const int r = okno.Reguly().count() - 1;
        // The minus is deliberate: the stored rule is now 201 W - S, so side "W" makes an exact
        // copy and the key refuses it. Side "X" fails earlier, and the message names row 3, the
        // one just added.
        const char* wartosci[] = {"201", p.strona, "-", "S"};
        for (int c = 0; c < 4; ++c)
            m->setData(m->index(r, m->model_column(5 + c)), QString::fromUtf8(wartosci[c]), Qt::EditRole);
        skrypt.Wyczysc_Pokazane();
        skrypt.Ok();
        Nacisnij(&okno, Qt::Key_Escape);
        EXPECT_TRUE(okno.isVisible());
        ASSERT_EQ(skrypt.Pokazane().size(), 1u);
        if (!p.blad_bazy) {
            EXPECT_EQ(skrypt.Pokazane()[0].tekst, ledger::Komunikat_Blednej_Reguly(3));
        }
        // After a refusal the editor keeps all three rows for correction while the database still
        // has two.
        EXPECT_EQ(okno.Reguly().count(), 3);
        EXPECT_EQ(Ile_Regul("AB100"), 2);
    }
}

TEST_F(Okno_Bilansu, RuleEditorOpensFromTheCurrentPosition)
{
    ledger::TForm66 okno(*kontekst);
    okno.Pozycje().move_to(Wiersz(okno, "AB100"));
    int okna = 0;
    core::Przechwytywanie_Okien przechwyt([&](QDialog& d) {
        auto* edytor = dynamic_cast<ledger::TForm67*>(&d);
        EXPECT_NE(edytor, nullptr);
        // A failed EXPECT does not stop the handler, so the null pointer needs its own exit. An
        // ASSERT cannot be used here because the lambda returns a value.
        if (!edytor)
            return int(QDialog::Rejected);
        ++okna;
        EXPECT_EQ(edytor->windowTitle().toStdString(), "Konta do pozycji Bilansu");
        EXPECT_EQ(edytor->Reguly().count(), 1);
        edytor->show();
        tests::Sprawdz_Uklad_Okna(edytor);
        Nacisnij(edytor, Qt::Key_Escape);
        EXPECT_FALSE(edytor->isVisible());
        return edytor->result();
    });
    // The editor must receive the position under the cursor; its single rule is the one stored for
    // AB100.
    okno.Przycisk_Konta()->click();
    EXPECT_EQ(okna, 1);
}

TEST_F(Okno_Bilansu, RuleEditorTakesTheCodeStillBeingTyped)
{
    ledger::TForm66 okno(*kontekst);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    const int ab100 = Wiersz(okno, "AB100");
    okno.Pozycje().move_to(ab100);
    QTableView* siatka = okno.Siatka();
    const QModelIndex ro = okno.Model()->index(ab100, okno.Model()->model_column(2));
    siatka->setCurrentIndex(ro);
    siatka->edit(ro);
    auto* edytor = qobject_cast<QLineEdit*>(siatka->indexWidget(ro));
    ASSERT_NE(edytor, nullptr);
    // Setting the text leaves the cell editor open with nothing written yet. The click below is
    // made from code and does not move the focus, so the window itself has to finish the edit
    // before it opens the rules.
    edytor->setText(QStringLiteral("3"));
    std::string ro_edytora;
    core::Przechwytywanie_Okien przechwyt([&](QDialog& d) {
        // If another dialog opens, or the rule list is empty, the string stays empty and the check
        // after the click fails.
        if (auto* e = dynamic_cast<ledger::TForm67*>(&d); e && e->Reguly().count() > 0)
            ro_edytora = e->Reguly().row(0).text("ro");
        return int(QDialog::Rejected);
    });
    okno.Przycisk_Konta()->click();
    EXPECT_EQ(ro_edytora, "3");
    EXPECT_EQ(Ile_Regul("AB300"), 1);
    // The cell editor is gone, which shows that the typed value was committed and not left pending
    // behind the dialog.
    EXPECT_EQ(siatka->indexWidget(ro), nullptr);
}

}  // namespace
}  // namespace ledger_tests
