// The chronological listing TForm85 and the public-bulletin export TForm100 offscreen: the labels
// of what was listed, the switch of the selection kind, the jump into the real registration
// window, runs that hold their controls or fail, and both opened from the ledger menu.
#include "ledger/tform100.h"
#include "ledger/tform37.h"
#include "ledger/tform85.h"

#include "bulletin_fixture.h"
#include "core/modal_dialog.h"
#include "core/print_service.h"
#include "ledger/ledger_windows.h"
#include "platform/os/desktop_open.h"
#include "platform/spreadsheet/xlsx_reader.h"
#include "platform/text/text.h"
#include "registration/document_save.h"
#include "registration/journal_windows.h"
#include "registration/registration_windows.h"
#include "registration/tform29.h"
#include "layout_guard.h"
#include "test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>

namespace ledger_tests {
namespace {

namespace text = platform::text;
using ledger::Rodzaj_Wyboru;
using ledger::TForm100;
using ledger::TForm85;

// Sends a bare key press with no release and no modifiers. sendEvent delivers it synchronously, so
// the window has already reacted when the call returns and the event can live on the stack.
void Nacisnij(QWidget* w, int klawisz)
{
    QKeyEvent wcisniety(QEvent::KeyPress, klawisz, Qt::NoModifier);
    QApplication::sendEvent(w, &wcisniety);
}

// Finds a child at any depth by its object name and type. A miss fails the expectation but still
// returns null, so a caller that goes on to use the result relies on the name being right.
template <class T>
T* Znajdz(QWidget& okno, const char* nazwa)
{
    T* w = okno.findChild<T*>(QString::fromUtf8(nazwa));
    EXPECT_NE(w, nullptr) << nazwa;
    return w;
}

// Adds ledger mode "P" to the base fixture and takes the window registrations back out after a
// test, because two of the tests put real windows in place.
class Okna_BIP : public Baza_BIP {
protected:
    void SetUp() override
    {
        Baza_BIP::SetUp();
        stan.Tryb_Ksiegi = "P";
    }
    void TearDown() override
    {
        // The registrations go before the base teardown, the reverse of the set-up order. This
        // runs for tests that registered nothing as well.
        registration::Usun_Okno_Dziennika(registration::Okno_Dziennika::Rejestracja);
        ledger::Usun_Widok_Ksiegi(ledger::Widok_Ksiegi::Chronologia);
        ledger::Usun_Widok_Ksiegi(ledger::Widok_Ksiegi::BIP);
        Baza_BIP::TearDown();
    }
};

using Okna_Chronologii = Baza_Widokow;

TEST_F(Okna_Chronologii, PrintAndExportLabelTheRunNotTheControls)
{
    // Must exist before the export is clicked: it records the paths handed to the desktop, and the
    // workbook is read back from the last of them.
    platform::os::Recorded_Desktop_Open otwarte;
    stan.Tryb_Ksiegi = "B";
    TForm85 okno(*kontekst);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    EXPECT_EQ(okno.focusWidget(), okno.Start_Przycisk());
    EXPECT_TRUE(okno.Bilansowe()->isChecked());
    EXPECT_FALSE(okno.Pozabilansowe()->isChecked());
    // The lower month starts at 3 and may go down to 0 here, while the export window TForm100
    // starts its range at 1.
    EXPECT_EQ(okno.Od_Miesiaca()->value(), 3);
    EXPECT_EQ(okno.Od_Miesiaca()->minimum(), 0);
    EXPECT_EQ(okno.Do_Miesiaca()->maximum(), 12);
    // Widens the run to months 1 to 3. The label checks further down depend on this range having
    // been the one computed.
    okno.Od_Miesiaca()->setValue(1);
    okno.Start_Przycisk()->click();
    EXPECT_EQ(okno.Zestawienie().Wykaz().count(), 18);
    EXPECT_EQ(okno.Razem_Wn()->text(), QString::fromUtf8("1 352,65"));
    EXPECT_EQ(okno.Razem_Ma()->text(), QString::fromUtf8("1 352,65"));
    EXPECT_EQ(okno.focusWidget(), okno.Siatka());

    // Changes the controls after the run without starting a new one. The caption follows them at
    // once ("Konta wszystkie"), but the print and the export must still describe the run: months 1
    // to 3, balance accounts.
    okno.Do_Miesiaca()->setValue(1);
    okno.Pozabilansowe()->click();
    EXPECT_NE(okno.windowTitle().toStdString().find("  Konta wszystkie"), std::string::npos);
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("chronologia_okno"));
    Znajdz<QPushButton>(okno, "BitBtn2")->click();
    ASSERT_EQ(wydruki.Wydruki().size(), 1u);
    // The upper month field now holds 1, so a label built from the controls would end in
    // "Styczeń". "Marzec" shows that it comes from the run.
    EXPECT_EQ(wydruki.Wydruki()[0].parametry.at("od"), "Od Styczeń  do Marzec  2024");
    EXPECT_EQ(wydruki.Wydruki()[0].parametry.at("own"), "1 352,65");

    // The count is compared with its value before the click, so the check holds whatever was
    // opened earlier, the print included.
    const auto przed = otwarte.opened().size();
    Znajdz<QPushButton>(okno, "BitBtn3")->click();
    ASSERT_EQ(otwarte.opened().size(), przed + 1);
    const auto zeszyt = platform::spreadsheet::read_workbook(otwarte.opened().back());
    const auto* arkusz = zeszyt.sheet("Zestawienie Chronologiczne");
    ASSERT_NE(arkusz, nullptr);
    const std::string a2 = arkusz->cell("A2")->text;
    // Both boxes are ticked by now, yet the sheet still names the balance accounts, the kind that
    // was listed.
    EXPECT_NE(a2.find("  Konta Bilansowe"), std::string::npos) << a2;
    // Escape goes to the grid because that is where the run left the focus, so closing has to work
    // from there and not just from the window itself.
    Nacisnij(okno.Siatka(), Qt::Key_Escape);
    EXPECT_FALSE(okno.isVisible());
}

TEST_F(Okna_BIP, SwitchingTheKindResetsTheField)
{
    TForm100 okno(*kontekst);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    const std::string tytul = okno.windowTitle().toStdString();
    // The month follows the caption after it has been brought to 100 characters, so a change of
    // that width breaks this comparison.
    EXPECT_EQ(tytul, text::fit("Export do BIP", 100) + "Marzec 2024");
    EXPECT_EQ(okno.Od_Miesiaca()->minimum(), 1);
    EXPECT_EQ(okno.Od_Miesiaca()->value(), 3);
    // Looks the column up by name once. Its visibility has to change together with the address
    // label in the loop below.
    const int adres = okno.Eksport().Tabela().require_column("kadr");
    struct Stan {
        Rodzaj_Wyboru rodzaj;
        const char* etykieta;
        const char* tekst;
        int dlugosc;
        bool adres;
    };
    EXPECT_EQ(okno.Etykieta()->text(), QString("KONTO"));
    EXPECT_EQ(okno.Pole_Wyboru()->text(), QString("913"));
    // The window opens by account, so going to the type first and then back makes both steps real
    // switches. The last two members say how long the field's text may be and whether the address
    // is shown.
    for (const Stan& s : {Stan{Rodzaj_Wyboru::Typ, "TYP DOKUM", "FV", 2, false},
                          Stan{Rodzaj_Wyboru::Konto, "KONTO", "913", 25, true}}) {
        SCOPED_TRACE(s.etykieta);
        // Leaves a text that neither kind has as its default, so the reset is visible: "9" becomes
        // "FV" for the type, then "9" becomes "913" for the account.
        okno.Pole_Wyboru()->setText("9");
        okno.Ustaw_Rodzaj(s.rodzaj);
        EXPECT_EQ(okno.Etykieta()->text().toStdString(), s.etykieta);
        EXPECT_EQ(okno.Pole_Wyboru()->text().toStdString(), s.tekst);
        EXPECT_EQ(okno.Pole_Wyboru()->maxLength(), s.dlugosc);
        EXPECT_EQ(okno.Eksport().Tabela().column(adres).visible, s.adres);
        EXPECT_EQ(okno.Adres()->isVisible(), s.adres);
        // Switching to the type puts the focus in the field, switching to the account puts it on
        // the start button. The cast gives both branches of the conditional one pointer type.
        EXPECT_EQ(okno.focusWidget(), s.adres ? static_cast<QWidget*>(okno.Start_Przycisk()) : okno.Pole_Wyboru());
    }
    // The list stays over a switch.
    okno.Od_Miesiaca()->setValue(2);
    okno.Start_Przycisk()->click();
    ASSERT_EQ(okno.Eksport().Tabela().count(), 4);
    EXPECT_EQ(okno.Adres()->text(), QString::fromUtf8("ul. Polna 5 20-001 Lublin"));
    // The four rows were listed by account. Switching to the type changes the field and the
    // columns but must not empty the table.
    okno.Ustaw_Rodzaj(Rodzaj_Wyboru::Typ);
    EXPECT_EQ(okno.Eksport().Tabela().count(), 4);
}

TEST_F(Okna_BIP, ARowOpensItsDocumentInTheRegistrationAndComesBack)
{
    // Puts the real registration window behind the jump, so the handler below receives a TForm29
    // and not a substitute. TearDown removes it again.
    registration::Zarejestruj_Okna_Rejestracji();
    TForm100 okno(*kontekst);
    okno.show();
    // Narrows the list to three rows; plain "913" over the same months gives four in the test
    // above. The field is expected to read "913" again after the return.
    okno.Pole_Wyboru()->setText("913-0");
    okno.Od_Miesiaca()->setValue(2);
    okno.Start_Przycisk()->click();
    ASSERT_EQ(okno.Eksport().Tabela().count(), 3);
    skrypt.Wyczysc_Pokazane();
    int okna = 0;
    {
        // The handler shows the dialog, drives it and returns the result code itself, so no modal
        // loop waits for a user. The enclosing block ends the interception before the results are
        // checked.
        core::Przechwytywanie_Okien przechwyt([&](QDialog& d) {
            auto* rejestracja = dynamic_cast<registration::TForm29*>(&d);
            EXPECT_NE(rejestracja, nullptr);
            // EXPECT does not leave the handler, and ASSERT cannot be used in a lambda that
            // returns a value, so the null case returns by hand before the pointer is used.
            if (!rejestracja)
                return int(QDialog::Rejected);
            ++okna;
            EXPECT_FALSE(okno.isVisible());
            // The jump moves the working month to that of the chosen row, here 2, and passes the
            // journal, the view mode and the number through the shared state. The month must be 3
            // again after the return.
            EXPECT_EQ(stan.Miesiac_Roboczy, 2);
            EXPECT_EQ(stan.Typ_Dziennika.str(), "P");
            EXPECT_EQ(stan.Tryb_Podgladu.str(), "T");
            EXPECT_EQ(stan.Podglad_Numer, 1);
            rejestracja->show();
            // F8 in view mode must answer with the view-mode message and nothing else. The
            // messages were cleared before the jump so that the whole list can be compared.
            Nacisnij(rejestracja, Qt::Key_F8);
            EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{std::string(registration::Komunikat_Tryb_Podgladu)});
            rejestracja->reject();
            return int(QDialog::Rejected);
        });
        // The row under the table's cursor decides which document opens, so the cursor is set
        // explicitly; the expected month 2 and number 1 belong to the first row.
        okno.Eksport().Tabela().first();
        okno.Siatka()->setFocus();
        Nacisnij(okno.Siatka(), Qt::Key_Return);
    }
    EXPECT_EQ(okna, 1);
    EXPECT_TRUE(okno.isVisible());
    EXPECT_EQ(stan.Miesiac_Roboczy, 3);
    EXPECT_EQ(okno.Eksport().Tabela().count(), 3);
    EXPECT_EQ(okno.Pole_Wyboru()->text(), QString("913"));
    EXPECT_EQ(text::trim(stan.Konto_Biezace.str()), ".");

    // An empty list opens nothing.
    okno.Pole_Wyboru()->setText("999");
    okno.Start_Przycisk()->click();
    ASSERT_TRUE(okno.Eksport().Tabela().empty());
    {
        // Counts whatever dialog appears, without looking at its type. The counter stays at 1 from
        // the first jump if neither the Return key nor the direct call opens anything.
        core::Przechwytywanie_Okien przechwyt([&](QDialog&) {
            ++okna;
            return int(QDialog::Rejected);
        });
        okno.Siatka()->setFocus();
        Nacisnij(okno.Siatka(), Qt::Key_Return);
        okno.Otworz_Dokument();
    }
    EXPECT_EQ(okna, 1);
}

// A run of either window: at every progress report its controls are disabled and Esc and close
// are ignored; afterwards "notify.wav" once; a failed month-2 read shows the engine's error,
// empties the table (and the totals), plays nothing and restores the working month.
TEST_F(Okna_BIP, RunsHoldTheirControlsAndFailuresLeaveNothing)
{
    // One row per window under test. Both loops build a new window from it, and the row count goes
    // through a function because the two classes keep their rows in different places.
    struct Okno {
        const char* nazwa;
        std::function<std::unique_ptr<ledger::Okno_Z_Wybierakami>()> utworz;
        std::vector<const char*> kontrolki;
        std::function<int(ledger::Okno_Z_Wybierakami&)> wiersze;
    };
    const Okno okna[] = {
        {"TForm85",
         [this] {
             auto o = std::make_unique<TForm85>(*kontekst);
             // Starting at month 1 makes the run cover 1 to 3, so it includes month 2, whose table
             // is dropped before the second loop.
             o->Od_Miesiaca()->setValue(1);
             return std::unique_ptr<ledger::Okno_Z_Wybierakami>(std::move(o));
         },
         {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4", "SpinEdit1", "SpinEdit2", "CheckBox1", "CheckBox2", "DBGrid1"},
         [](ledger::Okno_Z_Wybierakami& o) { return static_cast<TForm85&>(o).Zestawienie().Wykaz().count(); }},
        {"TForm100 by account",
         [this] {
             auto o = std::make_unique<TForm100>(*kontekst);
             o->Od_Miesiaca()->setValue(1);
             return std::unique_ptr<ledger::Okno_Z_Wybierakami>(std::move(o));
         },
         {"BitBtn1", "BitBtn2", "BitBtn3", "Edit1", "SpinEdit1", "SpinEdit2", "RadioGroup1", "DBGrid1"},
         [](ledger::Okno_Z_Wybierakami& o) { return static_cast<TForm100&>(o).Eksport().Tabela().count(); }},
        {"TForm100 by type",
         [this] {
             auto o = std::make_unique<TForm100>(*kontekst);
             // The kind is chosen before the run; the switch also puts "FV" into the field, so the
             // run by type has a valid selection.
             o->Ustaw_Rodzaj(Rodzaj_Wyboru::Typ);
             o->Od_Miesiaca()->setValue(1);
             return std::unique_ptr<ledger::Okno_Z_Wybierakami>(std::move(o));
         },
         {"BitBtn1", "Edit1", "RadioGroup1", "DBGrid1"},
         [](ledger::Okno_Z_Wybierakami& o) { return static_cast<TForm100&>(o).Eksport().Tabela().count(); }},
    };
    for (const Okno& o : okna) {
        SCOPED_TRACE(o.nazwa);
        auto okno = o.utworz();
        okno->show();
        skrypt.Wyczysc_Pokazane();
        int raporty = 0;
        // A lambda connected without a context object is called directly, so these checks run in
        // the middle of the run, while the click on BitBtn1 is still on the stack.
        QObject::connect(okno.get(), &ledger::Okno_Z_Wybierakami::postep, [&] {
            ++raporty;
            for (const char* n : o.kontrolki)
                EXPECT_FALSE(Znajdz<QWidget>(*okno, n)->isEnabled()) << n;
            // Tries both ways of closing at each report. The visibility check after the click
            // shows that neither took effect.
            Nacisnij(okno.get(), Qt::Key_Escape);
            okno->close();
        });
        Znajdz<QPushButton>(*okno, "BitBtn1")->click();
        // Without a single report the checks inside the lambda would not have run and the test
        // would pass without proving anything.
        EXPECT_GT(raporty, 0);
        EXPECT_TRUE(okno->isVisible());
        EXPECT_GT(o.wiersze(*okno), 0);
        EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"notify.wav"});
        for (const char* n : o.kontrolki)
            EXPECT_TRUE(Znajdz<QWidget>(*okno, n)->isEnabled()) << n;
        okno->done(QDialog::Rejected);
    }
    // Comes after the successful runs because they need this table too. From here on a run that
    // reaches month 2 fails.
    Wykonaj(*baza, "drop table FJ_ZAP2");
    for (const Okno& o : okna) {
        SCOPED_TRACE(o.nazwa);
        auto okno = o.utworz();
        okno->show();
        skrypt.Wyczysc_Pokazane();
        Znajdz<QPushButton>(*okno, "BitBtn1")->click();
        EXPECT_EQ(o.wiersze(*okno), 0);
        ASSERT_EQ(skrypt.Pokazane().size(), 1u);
        EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, core::Rodzaj_Komunikatu::Blad_Bazy);
        EXPECT_NE(skrypt.Pokazane()[0].tekst.find("FJ_ZAP2"), std::string::npos);
        EXPECT_TRUE(skrypt.Dzwieki().empty());
        EXPECT_EQ(stan.Miesiac_Roboczy, 3);
        // The totals exist in TForm85 alone, so the cast picks that window out of the shared loop.
        // The stored sum and its label are checked separately.
        if (auto* chronologia = dynamic_cast<TForm85*>(okno.get())) {
            EXPECT_TRUE(chronologia->Zestawienie().Razem_Wn().is_zero());
            EXPECT_EQ(chronologia->Razem_Wn()->text(), QString::fromUtf8("0,00"));
        }
        okno->done(QDialog::Rejected);
    }
}

TEST_F(Okna_BIP, OpenedFromTheLedgerMenu)
{
    ledger::Zarejestruj_Okna_Ksiegi();
    struct Przypadek {
        ledger::Widok_Ksiegi widok;
        const char* tryb;
        const char* zaznaczone;  // the box ticked at creation
    };
    // The ledger mode decides which box starts ticked: "B" gives CheckBox1 and "P" gives
    // CheckBox2. A null name marks the export window, which is checked by its type instead.
    const Przypadek przypadki[] = {
        {ledger::Widok_Ksiegi::Chronologia, "B", "CheckBox1"},
        {ledger::Widok_Ksiegi::Chronologia, "P", "CheckBox2"},
        {ledger::Widok_Ksiegi::BIP, "P", nullptr},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.tryb);
        // The mode has to be set before the menu and the window are created, as the ticked box is
        // decided at creation.
        stan.Tryb_Ksiegi = p.tryb;
        skrypt.Wyczysc_Pokazane();
        ledger::TForm37 menu(*kontekst);
        menu.show();
        QPushButton* przycisk = menu.Przycisk(p.widok);
        ASSERT_TRUE(przycisk->isEnabled());
        int okna = 0;
        {
            core::Przechwytywanie_Okien przechwyt([&](QDialog& d) {
                ++okna;
                d.show();
                tests::Sprawdz_Uklad_Okna(&d);
                // The results are not used; the lookup itself reports a missing name. These are
                // the controls that both windows share.
                for (const char* n : {"DBGrid1", "DBNavigator1", "ProgressBar1", "BitBtn1", "SpinEdit1", "SpinEdit2"})
                    Znajdz<QWidget>(d, n);
                if (p.zaznaczone) {
                    EXPECT_NE(dynamic_cast<TForm85*>(&d), nullptr);
                    EXPECT_TRUE(Znajdz<QCheckBox>(d, p.zaznaczone)->isChecked());
                    // Adds the two flags as 0 or 1, so a sum of 1 means that exactly one box is
                    // ticked.
                    EXPECT_EQ(Znajdz<QCheckBox>(d, "CheckBox1")->isChecked() +
                                  Znajdz<QCheckBox>(d, "CheckBox2")->isChecked(),
                              1);
                } else {
                    EXPECT_NE(dynamic_cast<TForm100*>(&d), nullptr);
                }
                EXPECT_FALSE(Znajdz<QWidget>(d, "ProgressBar1")->isVisible());
                // A window that has no focused child yet gets the key itself, so the helper is not
                // handed a null pointer.
                Nacisnij(d.focusWidget() ? d.focusWidget() : &d, Qt::Key_Escape);
                EXPECT_FALSE(d.isVisible());
                return int(QDialog::Rejected);
            });
            przycisk->click();
        }
        EXPECT_EQ(okna, 1);
        EXPECT_TRUE(menu.isVisible());
        EXPECT_TRUE(skrypt.Teksty().empty());
    }
    // The registration above covers more views than TearDown removes, so the remaining ones are
    // taken out here and do not carry over into other tests.
    for (auto w : {ledger::Widok_Ksiegi::Dzienniki, ledger::Widok_Ksiegi::Poszukiwanie,
                   ledger::Widok_Ksiegi::Wydruk_Zapisow, ledger::Widok_Ksiegi::Bilans})
        ledger::Usun_Widok_Ksiegi(w);
}

}  // namespace
}  // namespace ledger_tests
