// The card listing window offscreen: opened from the ledger menu, its pickers and keys, the
// parameters panel, the labels of the print, a held run and a failed export.
#include "ledger/tform37.h"
#include "ledger/tform42.h"

#include "core/export_file.h"
#include "core/modal_dialog.h"
#include "core/picker.h"
#include "core/print_service.h"
#include "ledger/ledger_windows.h"
#include "card_listing_script.h"
#include "platform/os/desktop_open.h"
#include "platform/text/text.h"
#include "test_support.h"
#include "layout_guard.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

#include <filesystem>
#include <fstream>

namespace ledger_tests {
namespace {

namespace fs = std::filesystem;
namespace text = platform::text;
using ledger::TForm42;

// Delivers only a key press, with no release and no modifiers. sendEvent runs the handlers before
// it returns, so the event may live on the stack and callers can check the result on the next
// line. The key goes to the given widget, whichever one has the focus.
void Nacisnij(QWidget* w, int klawisz)
{
    QKeyEvent wcisniety(QEvent::KeyPress, klawisz, Qt::NoModifier);
    QApplication::sendEvent(w, &wcisniety);
}

template <class T>
T* Znajdz(QWidget& okno, const char* nazwa)
{
    // The search goes through nested children and matches both the object name and the type T. A
    // miss records a failure but does not stop the test, and null is returned, so the name and
    // type must match before the result is used.
    T* w = okno.findChild<T*>(QString::fromUtf8(nazwa));
    EXPECT_NE(w, nullptr) << nazwa;
    return w;
}

// The contractors' list as its OK hands over its current row.
struct Wybierak_Kontrahentow : core::Wybierak {
    // The account column is 25 wide, which is why SetUp fits the row's text to 25 and the F9 case
    // expects the padded value.
    platform::memtable::Table t{{platform::memtable::Column::text("KONTO", 25)}};
    const platform::memtable::Table& Tabela() const override { return t; }
    void Zamknij() override { zamkniety = true; }
    bool zamkniety = false;
};

// Replaces the dictionary windows with functions that hand over their pick at once, so a picker
// key completes within the key press and needs no second window.
class Okno_Wykazu : public Baza_Widokow {
protected:
    void SetUp() override
    {
        Baza_Widokow::SetUp();
        Rozrachunki_I_Terminy(*this);
        wybierak.t.append_row({text::fit("201/00002", 25)});
        // The three dictionaries whose windows exist serve as pickers; each presses its OK
        // through the protocol, which hands the pick to the caller it names.
        for (core::Slownik s : {core::Slownik::Kontrahenci, core::Slownik::Plan_Kont, core::Slownik::Uklady})
            kontekst->Wybieraki[s] = [this, s](QWidget*) {
                ++otwarcia;
                // The window has to switch selection mode on and leave its own number in the state
                // before it calls the picker, as the hand-over relies on both.
                EXPECT_TRUE(stan.Tryb_Wyboru);
                EXPECT_EQ(stan.Nr_Wywolujacego, TForm42::Numer);
                // One picker object serves the three dictionaries, so a true left from the
                // previous key would satisfy the check below without a new close.
                wybierak.zamkniety = false;
                EXPECT_TRUE(core::Przekaz_Wybor(stan, s, wybierak));
                EXPECT_TRUE(wybierak.zamkniety);
                stan.Nr_Wywolujacego = 0;  // as the dictionary window's close does
            };
    }

    Wybierak_Kontrahentow wybierak;
    int otwarcia = 0;
};

// Each key runs a whole pick. The three dictionaries hand over the same row, so a difference in
// the lower bound comes from how the window treats the return, not from the data.
TEST_F(Okno_Wykazu, PickersTakeTheContractorIntoTheLowerBoundOnly)
{
    TForm42 okno(*kontekst);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    EXPECT_FALSE(Znajdz<QPushButton>(okno, "BitBtn8")->isEnabled());  // the expenditure picker is not built
    struct Przypadek {
        int klawisz;
        const char* przycisk;
        std::string dolna;
    };
    // F9 expects 201/00002 followed by 16 spaces. F10 and F11 expect the "0" typed before the key,
    // meaning their pick is dropped. The button name only labels a failure, since the cases press
    // the keys.
    const Przypadek przypadki[] = {
        {Qt::Key_F9, "BitBtn5", text::fit("201/00002", 25)},
        {Qt::Key_F10, "BitBtn6", "0"},
        {Qt::Key_F11, "BitBtn7", "0"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.przycisk);
        // Without this reset the account taken by F9 would still be in the field when F10 and F11
        // expect "0".
        okno.Od_Konta()->setText("0");
        // Parameters changed before the pick come back to their defaults on the return.
        okno.Ustaw_Typ(1);
        okno.Ustaw_Zapisy(2);
        okno.Termin_Od()->setText("2020-01-01");
        okno.Siatka()->setFocus();
        Nacisnij(okno.Siatka(), p.klawisz);
        EXPECT_EQ(okno.Od_Konta()->text().toStdString(), p.dolna);
        EXPECT_EQ(okno.focusWidget(), okno.Od_Konta());
        // Selection mode was on inside the picker, so the window must have ended it on the return.
        EXPECT_FALSE(stan.Tryb_Wyboru);
        EXPECT_EQ(okno.Typ(), 0);
        EXPECT_EQ(okno.Zapisy(), 0);
        EXPECT_EQ(okno.Termin_Od()->text(), "2024-01-01");
        EXPECT_EQ(okno.Termin_Do()->text(), "2024-12-31");
    }
    // One opening per key: F10 and F11 did reach a picker even though the bound stayed at "0".
    EXPECT_EQ(otwarcia, 3);
    // F12 opens nothing while the expenditure classification has no picker.
    Nacisnij(okno.Siatka(), Qt::Key_F12);
    EXPECT_EQ(otwarcia, 3);
    EXPECT_EQ(okno.Od_Konta()->text().toStdString(), "0");
}

TEST_F(Okno_Wykazu, EscFocusesTheLowerBoundThenClosesAndBoundsAreNormalised)
{
    TForm42 okno(*kontekst);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    okno.Od_Konta()->setText("201/1");
    // Called directly in place of moving the focus away. The part after the slash is padded with
    // zeros to a length that depends on the account: 201/1 becomes 201/00001, while 131/1 becomes
    // 131/01. The lower bound ends up above the upper one and they are not swapped.
    okno.Wyjscie_Z_Granicy(okno.Od_Konta());
    okno.Do_Konta()->setText("131/1");
    okno.Wyjscie_Z_Granicy(okno.Do_Konta());
    EXPECT_EQ(okno.Od_Konta()->text(), "201/00001");
    EXPECT_EQ(okno.Do_Konta()->text(), "131/01");

    okno.Siatka()->setFocus();
    // Esc has two stages. From the grid it only moves the focus to the lower bound; pressed there,
    // it closes the window.
    Nacisnij(okno.Siatka(), Qt::Key_Escape);
    EXPECT_TRUE(okno.isVisible());
    EXPECT_EQ(okno.focusWidget(), okno.Od_Konta());
    Nacisnij(okno.Od_Konta(), Qt::Key_Escape);
    EXPECT_FALSE(okno.isVisible());
}

TEST_F(Okno_Wykazu, TheParametersPanelABadTermAndTheLabelsOfWhatWasListed)
{
    platform::os::Recorded_Desktop_Open otwarte;
    TForm42 okno(*kontekst);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    // Month 0 is the opening balance, and the print label below names it "Bil.Otw." instead of a
    // month.
    okno.Od_Miesiaca()->setValue(0);
    okno.Od_Konta()->setText("201");
    okno.Do_Konta()->setText("202");
    okno.Parametry()->setChecked(true);
    EXPECT_TRUE(okno.Panel()->isVisible());
    okno.Ustaw_Zapisy(1);  // "Rozliczone"
    // Hides the panel without unticking the box, so the settled-only choice still applies to the
    // run that follows.
    Znajdz<QPushButton>(okno, "BitBtn10")->click();
    EXPECT_FALSE(okno.Panel()->isVisible());
    Znajdz<QPushButton>(okno, "BitBtn1")->click();
    // The hidden panel's parameters are in force: Z 1, settled, alone under its header and sums.
    ASSERT_EQ(okno.Wykaz().Tabela().count(), 5);
    // Row 0 is the header, so the first listed entry is at index 1.
    EXPECT_EQ(text::trim(okno.Wykaz().Tabela().row(1).text("ndok")), "FV/1/2024");

    // A bad date changes nothing.
    skrypt.Wyczysc_Pokazane();
    okno.Termin_Od()->setText("2024-13-01");
    Znajdz<QPushButton>(okno, "BitBtn1")->click();
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{std::string(ledger::Komunikat_Zlej_Daty_Terminu)});
    EXPECT_EQ(okno.focusWidget(), okno.Termin_Od());
    // The rows of the previous run survive, so the date has to be checked before the old listing
    // is cleared.
    EXPECT_EQ(okno.Wykaz().Tabela().count(), 5);
    EXPECT_TRUE(skrypt.Dzwieki().empty());

    // Unticked, every line is back; a bound changed afterwards does not change the labels.
    okno.Parametry()->setChecked(false);
    EXPECT_FALSE(okno.Panel()->isVisible());
    okno.Od_Konta()->setText("0");
    okno.Do_Konta()->setText("A");
    // The impossible date typed above was never corrected, yet this run goes through: with the box
    // unticked the term does not hold it up.
    Znajdz<QPushButton>(okno, "BitBtn1")->click();
    EXPECT_GT(okno.Wykaz().Tabela().count(), 30);
    // Changed after the run on purpose. The label must still read "od konta 0", so the print has
    // to use the bounds the listing was made with and not the fields' current text.
    okno.Od_Konta()->setText("4");
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("wykaz_okno"));
    okno.Ustaw_Typ_Wydruku(0);
    Znajdz<QPushButton>(okno, "BitBtn2")->click();
    // Stops the test here if nothing was printed, since the lines below index the first print.
    ASSERT_EQ(wydruki.Wydruki().size(), 1u);
    EXPECT_EQ(wydruki.Wydruki()[0].szablon, "KgWyk1");
    EXPECT_EQ(wydruki.Wydruki()[0].parametry.at("kto"), "[od konta 0 do konta A]  [wzór : *************************]");
    EXPECT_EQ(wydruki.Wydruki()[0].parametry.at("od"), "od Bil.Otw.  2024  do Marzec  2024");
}

TEST_F(Okno_Wykazu, ARunHoldsTheControlsAndAFailedExportLeavesTheNormalMode)
{
    TForm42 okno(*kontekst);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    okno.Od_Miesiaca()->setValue(0);
    int raporty = 0;
    const char* const kontrolki[] = {"BitBtn1", "BitBtn2", "BitBtn4", "BitBtn9", "Edit1", "Edit3", "SpinEdit1",
                                     "CheckBox2", "DBGrid1"};
    // The function runs directly inside the emission, so its checks see the window in the middle
    // of the run that the click started.
    QObject::connect(&okno, &TForm42::postep, [&] {
        ++raporty;
        // Looked up as plain QWidget because the list mixes buttons, edits, a spin box, a check
        // box and the grid.
        for (const char* n : kontrolki)
            EXPECT_FALSE(Znajdz<QWidget>(okno, n)->isEnabled()) << n;
        // Neither Esc nor close may end the window during a run; the visibility check after the
        // click proves that both were refused.
        Nacisnij(&okno, Qt::Key_Escape);
        okno.close();
    });
    Znajdz<QPushButton>(okno, "BitBtn1")->click();
    // Without at least one report the checks inside the function would never have run and the test
    // would prove nothing.
    EXPECT_GT(raporty, 0);
    EXPECT_TRUE(okno.isVisible());
    EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"notify.wav"});
    for (const char* n : kontrolki)
        EXPECT_TRUE(Znajdz<QWidget>(okno, n)->isEnabled()) << n;

    // The export folder is a plain file: the export fails, the grid is back in normal mode.
    const fs::path folder = core::Folder_Eksportu();
    // The folder has to go first, because a file cannot be created at a path that a directory
    // occupies.
    fs::remove_all(folder);
    std::ofstream(folder) << "x";
    skrypt.Wyczysc_Pokazane();
    Znajdz<QPushButton>(okno, "BitBtn4")->click();
    // Frees the path at once, so that a later export can create its folder there again.
    fs::remove(folder);
    EXPECT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_EQ(okno.Wykaz().Tryb(), ledger::Tryb_Wyswietlania::Normalny);
    const auto* model = okno.Siatka()->model();
    // Checks what the grid really shows besides the mode flag: in normal mode its first cell is a
    // line of twelve equals signs.
    EXPECT_EQ(model->data(model->index(0, 0)).toString().toStdString(), std::string(12, '='));
}

TEST_F(Okno_Wykazu, OpenedFromTheLedgerMenuInBothLedgers)
{
    // The menu button is enabled and opens the window through this registration, so it has to come
    // before the menu is built.
    ledger::Zarejestruj_Okna_Ksiegi();
    struct Przypadek {
        const char* tryb;
        const char* rodzaj;
    };
    for (const auto& p : {Przypadek{"B", "Konta Bilansowe"}, Przypadek{"P", "Konta Pozabilansowe"}}) {
        SCOPED_TRACE(p.tryb);
        stan.Tryb_Ksiegi = p.tryb;
        ledger::TForm37 menu(*kontekst);
        QPushButton* przycisk = menu.Przycisk(ledger::Widok_Ksiegi::Wydruk_Zapisow);
        ASSERT_TRUE(przycisk->isEnabled());
        int okna = 0;
        {
            // Receives the dialog that the click opens and supplies its result, so the click
            // returns without a user. It has to be in place before the click.
            core::Przechwytywanie_Okien przechwyt([&](QDialog& d) {
                auto* okno = dynamic_cast<TForm42*>(&d);
                EXPECT_NE(okno, nullptr);
                // A window of another type is rejected uncounted, so the count after the block
                // fails as well.
                if (!okno)
                    return int(QDialog::Rejected);
                ++okna;
                okno->show();
                tests::Sprawdz_Uklad_Okna(okno);
                EXPECT_EQ(okno->windowTitle().toStdString(),
                          text::fit("Wykaz Zapisów na Kartach   " + std::string(p.rodzaj), 100) + "Marzec 2024");
                EXPECT_EQ(okno->Od_Konta()->text(), "0");
                EXPECT_EQ(okno->Do_Konta()->text(), "A");
                EXPECT_EQ(okno->Wzor()->text().toStdString(), std::string(25, '*'));
                EXPECT_EQ(okno->Od_Miesiaca()->value(), 3);
                EXPECT_EQ(okno->focusWidget(), okno->Od_Konta());
                EXPECT_FALSE(okno->Panel()->isVisible());
                okno->Parametry()->setChecked(true);
                EXPECT_TRUE(okno->Panel()->isVisible());
                Znajdz<QPushButton>(*okno, "BitBtn10")->click();
                EXPECT_FALSE(okno->Panel()->isVisible());
                // Closing the panel by its button leaves the box ticked, unlike unticking, which
                // also hides the panel.
                EXPECT_TRUE(okno->Parametry()->isChecked());
                Znajdz<QPushButton>(*okno, "BitBtn9")->click();
                EXPECT_FALSE(okno->isVisible());
                return int(QDialog::Rejected);
            });
            przycisk->click();
        }
        EXPECT_EQ(okna, 1);
    }
    // The registration is not tied to this fixture, so the entry is taken out again for the tests
    // that follow.
    ledger::Usun_Widok_Ksiegi(ledger::Widok_Ksiegi::Wydruk_Zapisow);
}

}  // namespace
}  // namespace ledger_tests
