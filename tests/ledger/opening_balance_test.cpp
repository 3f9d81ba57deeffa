// The opening balance's windows offscreen: the list TForm22 with its keys, deletion, print and
// spreadsheets, the editor TForm23 with its account check and pick list, and "&Przelicz".
#include "core/dictionary_navigator.h"
#include "core/print_service.h"
#include "core/technical_windows.h"
#include "ledger/tform22.h"
#include "ledger/tform23.h"
#include "opening_balance_fixture.h"
#include "platform/os/desktop_open.h"
#include "platform/spreadsheet/xlsx_reader.h"
#include "test_support.h"
#include "platform/text/text.h"
#include "layout_guard.h"

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

#include <fstream>

namespace ledger_tests {
namespace {

namespace db = platform::db;
namespace text = platform::text;
using platform::Money;

// sendEvent returns after the key has been handled. If the key opens a modal window, its step has
// run to the end by then.
void Nacisnij(QWidget* w, int klawisz, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    QKeyEvent wcisniety(QEvent::KeyPress, klawisz, mod);
    QApplication::sendEvent(w, &wcisniety);
}

// Sends the focus-out event straight to the field, as Tab would cause it, without choosing a next
// field.
void Opusc(QLineEdit* pole)
{
    QFocusEvent wyjscie(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(pole, &wyjscie);
}

std::string T(QLineEdit* e)
{
    return e->text().toStdString();
}

// Adds readers for the stored entries and the log, both independent of the window under test.
class Okno_BO : public Bilans_Baza {
public:
    // The entries as "NUMZAP KONTO WN MA" through the second connection.
    std::vector<std::string> Wpisy()
    {
        std::vector<std::string> w;
        db::Transaction tr(*druga);
        auto c = tr.query("select NUMZAP, KONTO, KWOWN, KWOMA, KWORO, TERDAT from FJ_BIL order by NUMZAP");
        // The line also carries KWORO, and the date if there is one: "2 401/12 2 0 0 2025-03-31".
        // Amounts come in their shortest form, so 1234.50 reads "1234.5".
        while (c.next())
            w.push_back(std::to_string(c[0].integer()) + " " + text::trim(c[1].text()) + " " +
                        c[2].money().shortest() + " " + c[3].money().shortest() + " " + c[4].money().shortest() +
                        (c[5].is_null() ? "" : " " + c[5].date().toString(Qt::ISODate).toStdString()));
        c.close();
        tr.commit();
        return w;
    }
    std::string Log() const
    {
        std::ifstream in(folder / "Log.txt", std::ios::binary);
        // A log that does not exist reads as an empty text, the same as an empty log.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

// ---- Smoke ------------------------------------------------------------------------------------------

TEST_F(Okno_BO, WindowsOpenWithTheirControlsAndClose)
{
    // The entry must be there before the window opens: it gives the grid a row and turns the
    // import button off.
    Wpis("130", "10.00", "0");
    ledger::TForm22 okno(*dm);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    EXPECT_EQ(okno.windowTitle().toStdString(), "Bilans Otwarcia Systemu");
    std::vector<std::string> napisy;
    for (const char* b : {"BitBtn2", "BitBtn1", "BitBtn3", "BitBtn9", "BitBtn4", "BitBtn12"})
        napisy.push_back(okno.Przycisk(b)->text().toStdString());
    EXPECT_EQ(napisy, (std::vector<std::string>{"&Przelicz", "D&rukuj", "&Export Excel", "E&xcel New", "BZ --> BO",
                                                "&Wyjście"}));
    EXPECT_EQ(okno.findChild<QCheckBox*>("CheckBox3")->text().toStdString(), "Podgląd wydruku");
    EXPECT_TRUE(okno.findChild<QProgressBar*>("ProgressBar1")->isHidden());
    EXPECT_FALSE(okno.Przycisk("BitBtn4")->isEnabled()) << "an entry is there";
    // The grid: columns and titles in order, amounts empty when 0.
    auto* siatka = okno.Siatka();
    std::vector<std::string> tytuly;
    for (int k = 0; k < siatka->model()->columnCount(); ++k)
        tytuly.push_back(siatka->model()->headerData(k, Qt::Horizontal).toString().toStdString());
    EXPECT_EQ(tytuly, (std::vector<std::string>{"Nr zapisu", "Konto", "Kwota [WN]", "Kwota [MA]", "Opis",
                                                "Term.płatn.", "Nazwa1", "Nazwa2", "Nazwa3", "KWORO"}));
    // Both amount titles on yellow, the others as the style draws them.
    for (int k = 0; k < siatka->model()->columnCount(); ++k) {
        // An unpainted title returns no brush, which becomes the invalid colour QColor() on both
        // sides of the comparison.
        const QVariant tlo = siatka->model()->headerData(k, Qt::Horizontal, Qt::BackgroundRole);
        EXPECT_EQ(tlo.isValid() ? tlo.value<QBrush>().color() : QColor(), k == 2 || k == 3 ? QColor(255, 255, 0) : QColor())
            << tytuly[std::size_t(k)];
    }
    // The amounts 10.00 and 0 in one row show both forms: a decimal comma for the first, an empty
    // cell for the second.
    EXPECT_EQ(siatka->model()->index(0, 2).data().toString().toStdString(), "10,00");
    EXPECT_EQ(siatka->model()->index(0, 3).data().toString().toStdString(), "");
    // The navigator: only the moves, delete, cancel and refresh.
    for (auto a : {core::Akcja_Nawigatora::Dodaj, core::Akcja_Nawigatora::Edycja, core::Akcja_Nawigatora::Zapisz})
        EXPECT_EQ(okno.Nawigator()->Przycisk(a), nullptr);
    for (auto a : {core::Akcja_Nawigatora::Pierwszy, core::Akcja_Nawigatora::Usun, core::Akcja_Nawigatora::Odswiez})
        EXPECT_NE(okno.Nawigator()->Przycisk(a), nullptr);

    // The editor for the existing entry and for a new one.
    for (bool nowa : {false, true}) {
        SCOPED_TRACE(nowa ? "new" : "existing");
        // `nowa` is captured by value; the step runs later, while Return is being handled.
        Potem([nowa](QDialog& d) {
            auto& e = dynamic_cast<ledger::TForm23&>(d);
            e.show();
            EXPECT_EQ(e.windowTitle().toStdString(), "Korekta Bilansu Otwarcia");
            // Pole gives null for a column the editor has no field for: the entry number and KWORO
            // are not offered.
            EXPECT_EQ(e.Pole("NUMZAP"), nullptr);
            EXPECT_EQ(e.Pole("KWORO"), nullptr);
            EXPECT_EQ(e.Pole("KONTO")->maxLength(), 25);
            EXPECT_EQ(e.Pole("OPIS")->maxLength(), 60);
            EXPECT_EQ(e.Pole("NAZWA3")->maxLength(), 40);
            EXPECT_EQ(e.findChild<QGroupBox*>("GroupBox1")->title().toStdString(), "Nazwa konta");
            EXPECT_EQ(e.findChild<QGroupBox*>("RadioGroup1")->title().toStdString(), "Kartoteki");
            EXPECT_TRUE(e.Kartoteka_Przycisk(ledger::Kartoteka::Kontrahenci)->isChecked());
            EXPECT_EQ(e.Przycisk_OK()->text().toStdString(), "O&K");
            EXPECT_EQ(e.Przycisk_Anuluj()->text().toStdString(), "&Anuluj");
            // An existing entry shows its stored values, a new one an empty account and zero
            // amounts.
            EXPECT_EQ(T(e.Pole("KONTO")), nowa ? "" : "130");
            EXPECT_EQ(T(e.Pole("KWOWN")), nowa ? "0,00" : "10,00");
            EXPECT_EQ(T(e.Pole("KWOMA")), "0,00");
            // Escape cancels the editor, so neither pass stores anything.
            Nacisnij(&e, Qt::Key_Escape);
            EXPECT_FALSE(e.isVisible());
            return e.result();
        });
        // Insert only prepares the new row; the Return after it opens the editor in both passes.
        if (nowa)
            Nacisnij(&okno, Qt::Key_Insert);
        Nacisnij(&okno, Qt::Key_Return);
        EXPECT_EQ(okno.Bilans().Tabela().count(), 1) << "the pending row is dropped";
    }
    Nacisnij(&okno, Qt::Key_Escape);
    EXPECT_FALSE(okno.isVisible());

    // Escape has closed the first window, so the exit button is tried on a second one.
    ledger::TForm22 drugie(*dm);
    drugie.show();
    drugie.Przycisk("BitBtn12")->click();
    EXPECT_FALSE(drugie.isVisible());
    EXPECT_TRUE(skrypt.Pokazane().empty());
}

TEST_F(Okno_BO, TheTechnicalMenuEntryOpensTheWindow)
{
    // The menu reaches the window through a registered function, so the test registers the opener
    // itself.
    core::Ustaw_Okno_Techniczne(core::Okno_Techniczne::TForm22, &ledger::Otworz_TForm22);
    std::string otwarte;
    Potem([&otwarte](QDialog& d) {
        otwarte = d.objectName().toStdString();
        return int(QDialog::Rejected);
    });
    core::Otworz_Okno_Techniczne(core::Okno_Techniczne::TForm22, *dm, nullptr);
    // The registration is not tied to this test's objects, so it is taken back before the next
    // test.
    core::Usun_Okno_Techniczne(core::Okno_Techniczne::TForm22);
    EXPECT_EQ(otwarte, "TForm22");
}

// ---- List ---------------------------------------------------------------------------------------------

TEST_F(Okno_BO, ANewEntryIsTheLastRowAfterOK)
{
    Wpis("130", "1.00", "0");
    Wpis("401/12", "2.00", "0");
    Wpis("402", "0", "3.00");
    ledger::TForm22 okno(*dm);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    // Starts on the middle row, so the final position cannot be right by chance.
    okno.Bilans().Tabela().move_to(1);
    Potem([](QDialog& d) {
        auto& e = dynamic_cast<ledger::TForm23&>(d);
        e.show();
        EXPECT_EQ(T(e.Pole("KWOWN")), "0,00");
        EXPECT_EQ(T(e.Pole("KWOMA")), "0,00");
        e.Pole("KONTO")->setText("130");
        // The field accepts the Polish form with a space between thousands and a decimal comma; it
        // is stored as 1234.50.
        e.Pole("KWOWN")->setText("1 234,50");
        e.Przycisk_OK()->click();
        EXPECT_FALSE(e.isVisible());
        return e.result();
    });
    Nacisnij(&okno, Qt::Key_Insert);
    Nacisnij(&okno, Qt::Key_Return);
    const auto& t = okno.Bilans().Tabela();
    // Positions count from 0: the fourth entry stands at 3 and has number 4.
    EXPECT_EQ(t.position(), 3);
    EXPECT_EQ(t.integer("NUMZAP"), 4);
    EXPECT_EQ(t.money("KWOWN"), Money::from_text("1234.50"));
    EXPECT_EQ(Wpisy().back(), "4 130 1234.5 0 0");

    // A double-click edits the row it stands on and comes back to it.
    okno.Bilans().Tabela().move_to(1);
    Potem([](QDialog& d) {
        auto& e = dynamic_cast<ledger::TForm23&>(d);
        e.show();
        e.Pole("TERDAT")->setText("2025-03-31");
        e.Przycisk_OK()->click();
        return e.result();
    });
    okno.Otworz_Edytor(false);
    // After an edit the list returns to the row it came from, not to the last one as after a new
    // entry.
    EXPECT_EQ(t.position(), 1);
    EXPECT_EQ(Wpisy()[1], "2 401/12 2 0 0 2025-03-31");
    // Neither the new entry nor the edit writes to the log.
    EXPECT_EQ(Log(), "");
}

TEST_F(Okno_BO, DeleteAsksAndDeletesWithTheBooksClosedToo)
{
    Wpis("130", "1.00", "0");
    Wpis("402", "0", "3.00");
    dm->Stan().Setup.d2 = "2024-12-31";
    ledger::TForm22 okno(*dm);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    okno.Bilans().Tabela().move_to(1);
    // The answer must be scripted before the key, because a question without an answer fails the
    // test.
    skrypt.Nie();
    Nacisnij(&okno, Qt::Key_Delete);
    // Refusing leaves one question and no further message, and both entries stay.
    EXPECT_EQ(skrypt.Pokazane(), (std::vector<core::Pokazany_Komunikat>{
                                     {core::Rodzaj_Komunikatu::Pytanie, "Ważne Pytanie", "Czy napewno wykasować daną pozycję ?"}}));
    EXPECT_EQ(Wpisy().size(), 2u);
    skrypt.Tak();
    Nacisnij(&okno, Qt::Key_Delete);
    // The cursor stayed on position 1 after the refusal, so the second try deletes the entry of
    // 402.
    EXPECT_EQ(Wpisy(), std::vector<std::string>{"1 130 1 0 0"});
    EXPECT_EQ(okno.Bilans().Tabela().count(), 1);
    EXPECT_EQ(Log(), "");

    // The editor saves too.
    Potem([](QDialog& d) {
        auto& e = dynamic_cast<ledger::TForm23&>(d);
        e.Pole("OPIS")->setText("Po zamknięciu");
        e.Przycisk_OK()->click();
        return e.result();
    });
    // The one entry left is 130; saving its description shows that editing works in this state as
    // deleting does.
    okno.Otworz_Edytor(true);
    EXPECT_EQ(text::trim(okno.Bilans().Tabela().text("OPIS")), "Po zamknięciu");
}

TEST_F(Okno_BO, ARefusedDeletionIsShownAndTheRowStays)
{
    Wpis("130", "1.00", "0");
    // The trigger is created after the entry and before the window, since Odmowa restarts the
    // program.
    Odmowa("FJ_BIL", "delete", "130");
    ledger::TForm22 okno(*dm);
    skrypt.Tak();
    Nacisnij(&okno, Qt::Key_Delete);
    // Two messages are expected, the question and then the database error.
    ASSERT_EQ(skrypt.Pokazane().size(), 2u);
    EXPECT_EQ(skrypt.Pokazane()[1].rodzaj, core::Rodzaj_Komunikatu::Blad_Bazy);
    EXPECT_NE(skrypt.Pokazane()[1].tekst.find("Odmowa testowa 130"), std::string::npos);
    EXPECT_EQ(Wpisy().size(), 1u);
    EXPECT_EQ(okno.Bilans().Tabela().count(), 1);
}

// ---- Editor ------------------------------------------------------------------------------------------

TEST_F(Okno_BO, AccountFieldCases)
{
    // One case: what is typed, what leaving the field makes of it, and what OK then shows and
    // stores. `inne` fills further fields by name.
    struct Przypadek {
        std::string wpisane;
        std::string po_wyjsciu;          // the field after Tab
        std::string komunikat;           // shown on leaving, then again at OK; empty: none
        bool tab = true;                 // left with Tab before OK
        std::string zapisane;            // the account stored; empty: nothing saved
        std::map<std::string, std::string> inne = {};
    };
    const std::string brak = "Brak Konta o takim symbolu w Kartotece Zakładowego Planu Kont ... !!!";
    const std::string puste(ledger::Komunikat_Pustego_Konta_BO);
    // "201/1" is completed to "201/00001", and "401/12" passes through position 12 of layout 1. An
    // unknown account is tried with and without Tab, as OK must check it in both cases. February
    // 30 is a date in form but not in the calendar, and an empty date is allowed.
    const Przypadek przypadki[] = {
        {"201/1", "201/00001", "", true, "201/00001"},
        {"401/12", "401/12", "", true, "401/12"},
        {"999", "999", brak, true, ""},
        {"999", "999", brak, false, ""},
        {"", "", puste, true, ""},
        {"   ", "   ", puste, true, ""},
        {"130", "130", "Pole Kwota [WN] musi być kwotą !!! ...", true, "", {{"KWOWN", "12a"}}},
        {"130", "130", "Pole Termin płatności musi być datą rrrr-mm-dd !!! ...", true, "", {{"TERDAT", "2024-02-30"}}},
        {"130", "130", "", true, "130", {{"TERDAT", ""}}},
    };
    ledger::TForm22 okno(*dm);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.wpisane + (p.tab ? " tab" : " accelerator"));
        skrypt.Wyczysc_Pokazane();
        // The stored entries are taken before each case, because accepted cases add rows that stay
        // for the next ones.
        const auto przed = Wpisy();
        bool zostal = false;
        // Captures by reference are fine here: the step runs during the Return below, while this
        // pass of the loop still holds its variables.
        Potem([&](QDialog& d) {
            auto& e = dynamic_cast<ledger::TForm23&>(d);
            e.show();
            // The window must be active before focusWidget can tell which field has the focus.
            e.activateWindow();
            QApplication::processEvents();
            QLineEdit* konto = e.Pole("KONTO");
            konto->setFocus();
            konto->setText(QString::fromStdString(p.wpisane));
            for (const auto& [pole, tekst] : p.inne)
                e.Pole(pole)->setText(QString::fromStdString(tekst));
            // Only the unknown account is reported on leaving the field. The empty account and the
            // bad amount or date wait for OK.
            const bool konta_brak = p.komunikat == brak;
            if (p.tab) {
                Opusc(konto);
                EXPECT_EQ(T(konto), p.po_wyjsciu);
                EXPECT_EQ(skrypt.Teksty(), konta_brak ? std::vector<std::string>{brak} : std::vector<std::string>{});
                // The focus goes back to the account, so the user can correct it at once.
                if (konta_brak)
                    EXPECT_EQ(QApplication::focusWidget(), konto);
                // Cleared so that the next comparison counts the message of OK alone.
                skrypt.Wyczysc_Pokazane();
            }
            // "O&K" by its accelerator: pressed without the focus leaving the field.
            e.Przycisk_OK()->click();
            // The text after << is evaluated only when the check fails, so front() is not called
            // on an empty list.
            if (p.komunikat.empty())
                EXPECT_TRUE(skrypt.Teksty().empty()) << skrypt.Teksty().front();
            else
                EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{p.komunikat});
            if (konta_brak)
                EXPECT_EQ(skrypt.Pokazane().front().rodzaj, core::Rodzaj_Komunikatu::Blad);
            // A refused save leaves the editor open; it is then cancelled so that the step ends
            // with a closed window.
            zostal = e.isVisible();
            if (zostal)
                e.Przycisk_Anuluj()->click();
            return e.result();
        });
        Nacisnij(&okno, Qt::Key_Insert);
        Nacisnij(&okno, Qt::Key_Return);
        // The editor stays open exactly in the cases that store nothing.
        EXPECT_EQ(zostal, p.zapisane.empty());
        auto po = Wpisy();
        if (p.zapisane.empty()) {
            EXPECT_EQ(po, przed);
        } else {
            ASSERT_EQ(po.size(), przed.size() + 1);
            // Drops the entry number, which depends on the earlier cases: "1 201/00001 0 0 0" is
            // compared as "201/00001 0 0 0".
            EXPECT_EQ(text::trim(po.back().substr(po.back().find(' ') + 1)), p.zapisane + " 0 0 0");
        }
    }
}

TEST_F(Okno_BO, PickListCases)
{
    // One list with the start of the item to look for and the text that picking it puts into the
    // account field.
    struct Przypadek {
        ledger::Kartoteka kartoteka;
        std::string poczatek_pozycji;
        std::string konto;
    };
    // A contractor keeps its padding to 25 characters, 9 + 16, while an account from the chart
    // arrives trimmed. The layout and the expenditure list give fragments that begin with a
    // separator, to be joined to an account.
    const Przypadek przypadki[] = {
        {ledger::Kartoteka::Kontrahenci, "201/00001" + std::string(16, ' ') + " Alfa", "201/00001" + std::string(16, ' ')},
        {ledger::Kartoteka::Plan_Kont, "130" + std::string(22, ' ') + " Rachunek bieżący", "130"},
        {ledger::Kartoteka::Uklady, "1 12 Usługi obce", "/12"},
        {ledger::Kartoteka::Wydatki, "01-4210-05 Administracja", "-01-4210-05"},
    };
    ledger::TForm22 okno(*dm);
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.konto);
        Potem([&](QDialog& d) {
            auto& e = dynamic_cast<ledger::TForm23&>(d);
            e.Kartoteka_Przycisk(p.kartoteka)->click();
            EXPECT_EQ(e.Wybrana_Kartoteka(), p.kartoteka);
            QComboBox* lista = e.Lista_Kartoteki();
            // The search stops at the first match, and -1 means that no item begins with the text.
            int indeks = -1;
            for (int i = 0; i < lista->count() && indeks < 0; ++i)
                if (lista->itemText(i).toStdString().rfind(p.poczatek_pozycji, 0) == 0)
                    indeks = i;
            EXPECT_GE(indeks, 0);
            // Alfa was inserted after Beta, so index 0 shows that the list is sorted.
            if (p.kartoteka == ledger::Kartoteka::Kontrahenci)
                EXPECT_EQ(indeks, 0) << "ordered by name";
            e.Wybierz_Pozycje(indeks);
            EXPECT_EQ(T(e.Pole("KONTO")), p.konto);
            e.Przycisk_Anuluj()->click();
            return e.result();
        });
        // The editor is cancelled in each pass, so a new pending row is needed every time.
        okno.Wstaw();
        okno.Otworz_Edytor(true);
    }
    // A fragment picked and saved at once is refused by the check.
    Potem([](QDialog& d) {
        auto& e = dynamic_cast<ledger::TForm23&>(d);
        e.show();
        tests::Sprawdz_Uklad_Okna(&e);
        e.Kartoteka_Przycisk(ledger::Kartoteka::Uklady)->click();
        // The fixture has one layout position, so item 0 is the fragment "/12", which is no
        // account by itself.
        e.Wybierz_Pozycje(0);
        e.Przycisk_OK()->click();
        EXPECT_TRUE(e.isVisible());
        e.Przycisk_Anuluj()->click();
        return e.result();
    });
    okno.Wstaw();
    okno.Otworz_Edytor(true);
    // A single message also proves that the four picks before it showed none.
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, core::Rodzaj_Komunikatu::Blad);
    EXPECT_TRUE(Wpisy().empty());
}

// ---- "&Przelicz" ----------------------------------------------------------------------------------------

class Przelicz_BO : public Okno_BO {
protected:
    void SetUp() override
    {
        Okno_BO::SetUp();
        // Three cases for the recalculation. Account 401 has old sums to replace by 100 + 50 =
        // 150, and its SUMOB31 must survive. Account 700 has sums but no entry, so they must
        // become 0. Account 130 has an entry but no row yet.
        Obrot("401", {{"SUMOB01", "999.00"}, {"SUMOB31", "12.00"}});
        Obrot("700", {{"SUMOB01", "5.00"}, {"SUMOB02", "6.00"}});
        Wpis("401", "100.00", "0");
        Wpis("130", "0", "30.00");
        Wpis("401", "50.00", "0");
    }
    // Whole rows as text, so a change in any column shows up in the comparison.
    std::vector<std::string> Obroty() { return Wiersze("select * from FJ_OBR order by KONTO"); }
};

TEST_F(Przelicz_BO, RefusedWhileOthersAreConnected)
{
    // The connection count is raised after the program has started, so just the recalculation
    // meets it.
    tests::Wykonaj(*druga, "update FJ_BAZA set ILE = 2 where LP = 1");
    const auto przed = Obroty();
    ledger::TForm22 okno(*dm);
    okno.Przycisk("BitBtn2")->click();
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{std::string(core::Komunikat_Blokady)});
    EXPECT_EQ(Obroty(), przed);
    EXPECT_TRUE(skrypt.Dzwieki().empty());
}

TEST_F(Przelicz_BO, AFailureRollsEverythingBackAndIsShown)
{
    // The refusal hits 700 alone, so work on the other accounts would remain if the changes were
    // not rolled back together.
    Odmowa("FJ_OBR", "update", "700");
    const auto przed = Obroty();
    ledger::TForm22 okno(*dm);
    okno.Bilans().Tabela().move_to(1);
    EXPECT_EQ(okno.Przelicz(), ledger::Bilans_Otwarcia::Wynik_Przeliczenia::Blad);
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, core::Rodzaj_Komunikatu::Blad_Bazy);
    EXPECT_NE(skrypt.Pokazane()[0].tekst.find("Odmowa testowa 700"), std::string::npos);
    // 401 still has its 999.00, and no row for 130 was added.
    EXPECT_EQ(Obroty(), przed);
    EXPECT_TRUE(skrypt.Dzwieki().empty());
    // The list keeps its place and the button works again, so the user can repeat the
    // recalculation.
    EXPECT_EQ(okno.Bilans().Tabela().position(), 1);
    EXPECT_TRUE(okno.Przycisk("BitBtn2")->isEnabled());
}

TEST_F(Przelicz_BO, SuccessIsStoredThenSounded)
{
    ledger::TForm22 okno(*dm);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    okno.Bilans().Tabela().move_to(2);
    std::vector<int> pozycje;
    // Runs during the recalculation: the five buttons are off and the bar is visible. The import
    // button is not in the list, as the entries keep it off anyway.
    okno.Przy_Postepie = [&](int p) {
        pozycje.push_back(p);
        for (const char* b : {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn9", "BitBtn12"})
            EXPECT_FALSE(okno.Przycisk(b)->isEnabled()) << b;
        EXPECT_FALSE(okno.Pasek()->isHidden());
        EXPECT_TRUE(skrypt.Dzwieki().empty()) << "no sound before the commit";
    };
    okno.Przycisk("BitBtn2")->click();
    // One step for each of the three entries, between 0 at the start and 100 at the end.
    EXPECT_EQ(pozycje, (std::vector<int>{0, 1, 2, 3, 100}));
    EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"notify.wav"});
    EXPECT_TRUE(skrypt.Teksty().empty());
    EXPECT_TRUE(okno.Pasek()->isHidden());
    EXPECT_TRUE(okno.Przycisk("BitBtn2")->isEnabled());
    // The cursor is back on the third entry and the focus is in the grid, though the button was
    // clicked.
    EXPECT_EQ(okno.Bilans().Tabela().position(), 2);
    EXPECT_EQ(okno.focusWidget(), okno.Siatka());
    // Seen by another attachment.
    EXPECT_EQ(tests::Tekst(*druga, "select SUMOB01 || '/' || SUMOB02 || '/' || SUMOB31 from FJ_OBR where KONTO = '401'"),
              "150.00/0.00/12.00");
    // The row of 130 did not exist before: the recalculation created it with the credit of 30.00.
    EXPECT_EQ(tests::Tekst(*druga, "select SUMOB01 || '/' || SUMOB02 from FJ_OBR where KONTO = '130'"), "0.00/30.00");
    // Without entries the old 5.00 and 6.00 are cleared, and the row itself stays.
    EXPECT_EQ(tests::Tekst(*druga, "select SUMOB01 || '/' || SUMOB02 from FJ_OBR where KONTO = '700'"), "0.00/0.00");
}

// ---- Print and spreadsheets --------------------------------------------------------------------------------

TEST_F(Okno_BO, PrintAndSpreadsheets)
{
    Wpis("130", "1234.50", "0");
    Wpis("401/12", "0", "30.25");
    // Records the files that the program would open on the desktop, so no spreadsheet program
    // starts.
    platform::os::Recorded_Desktop_Open otwarte;
    {
        // While this object lives, prints go to files in a fresh folder and their text can be read
        // back.
        core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("bo"));
        ledger::TForm22 okno(*dm);
        okno.Przycisk("BitBtn1")->click();
        ASSERT_EQ(wydruki.Wydruki().size(), 1u) << (skrypt.Teksty().empty() ? "" : skrypt.Teksty().front());
        EXPECT_EQ(wydruki.Wydruki()[0].szablon, "bo");
        const std::string tekst = wydruki.Ostatni_Tekst();
        EXPECT_NE(tekst.find("Urząd Testowy"), std::string::npos) << tekst;
        EXPECT_NE(tekst.find("Wydrukował: Jan Nowak"), std::string::npos) << tekst;
        // Each row: number, account, the amounts with a 0 empty.
        EXPECT_NE(tekst.find("   1 130" + std::string(28, ' ') + "1 234,50\n"), std::string::npos) << tekst;
        // The credit ends at column 58 and the debit of the first row at column 44, so the spaces
        // prove which column an amount is in.
        EXPECT_NE(tekst.find("   2 401/12" + std::string(42, ' ') + "30,25\n"), std::string::npos) << tekst;
    }
    for (bool podglad : {false, true}) {
        SCOPED_TRACE(podglad ? "preview" : "no preview");
        core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("bo-x"));
        ledger::TForm22 okno(*dm);
        okno.findChild<QCheckBox*>("CheckBox3")->setChecked(podglad);
        okno.Przycisk("BitBtn9")->click();
        // Checked first because back() on an empty list is undefined.
        ASSERT_FALSE(otwarte.opened().empty());
        const auto zeszyt = platform::spreadsheet::read_workbook(otwarte.opened().back());
        const auto* a = zeszyt.sheet("Bilans Otwarcia");
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->cell("A2")->text, "Bilans Otwarcia Systemu");
        const char* tytuly[] = {"Nr zapisu", "Konto", "Kwota [WN]", "Kwota [MA]"};
        for (int k = 0; k < 4; ++k) {
            const auto* c = a->cell(3, k);
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->text, tytuly[k]);
            EXPECT_EQ(c->fill_rgb, "FFFF00");
            EXPECT_TRUE(c->border_all_thin);
        }
        // The export has four columns, so nothing stands in the fifth, though the grid shows ten.
        EXPECT_EQ(a->cell("E4"), nullptr);
        // A zero is a real number in the sheet, unlike the empty cell in the grid and in the
        // print.
        EXPECT_EQ(a->cell("D5")->kind, platform::spreadsheet::CellInfo::Kind::Number);
        EXPECT_EQ(a->cell("D5")->number, 0);
        EXPECT_EQ(a->cell("C5")->number, 1234.5);
        // The summary line: sums under the amounts only.
        EXPECT_TRUE(a->cell("A7") == nullptr || a->cell("A7")->text.empty());
        // The sums cover both entries: 1234.50 + 0 and 0 + 30.25.
        EXPECT_EQ(a->cell("C7")->number, 1234.5);
        EXPECT_EQ(a->cell("D7")->number, 30.25);
        for (const char* r : {"C7", "D7"}) {
            EXPECT_EQ(a->cell(r)->number_format, "###0.00");
            EXPECT_EQ(a->cell(r)->fill_rgb, "FFFF00");
            EXPECT_TRUE(a->cell(r)->border_all_thin);
        }
        // The preview box decides the page: landscape when it is checked, another orientation when
        // it is not.
        EXPECT_EQ(a->orientation == "landscape", podglad);
        // The grid is as before.
        EXPECT_EQ(okno.Siatka()->model()->columnCount(), 10);
        // The debit of the second entry is 0 and still shows as empty, so the export did not
        // change how the grid draws zeros.
        EXPECT_EQ(okno.Siatka()->model()->index(1, 2).data().toString().toStdString(), "");
    }
    ledger::TForm22 okno(*dm);
    okno.Przycisk("BitBtn3")->click();
    // The list of opened files keeps the two earlier exports, so the newest is taken from its end.
    const auto arkusz = platform::spreadsheet::read_workbook(otwarte.opened().back()).sheets.at(0);
    ASSERT_NE(arkusz.cell("A1"), nullptr);
    EXPECT_EQ(arkusz.cell("A1")->text, "Bilans Otwarcia");
    EXPECT_TRUE(skrypt.Teksty().empty());
}

}  // namespace
}  // namespace ledger_tests
