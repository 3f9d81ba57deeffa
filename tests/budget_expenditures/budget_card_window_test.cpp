// The expenditure card window TForm45 offscreen: its controls, keys, picker and outputs.
#include "budget_card_fixture.h"
#include "classification_fixture.h"

#include "budget_expenditures/tform15.h"
#include "budget_expenditures/tform45.h"
#include "core/print_service.h"
#include "layout_guard.h"
#include "platform/os/desktop_open.h"
#include "platform/spreadsheet/xlsx_reader.h"
#include "platform/text/text.h"
#include "window_helpers.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>

namespace be = budget_expenditures;
namespace txt = platform::text;

namespace {

// Adds name-based access to the card's controls on top of the shared card fixture. Tests find each
// control by its object name and concrete Qt type, so renaming a control or swapping its class
// makes the lookup fail. The helpers are static because they need only the window passed in.
class Okno_Karty : public tests::Karty_Budzetowe_Baza {
protected:
    template <class T = QWidget>
    static T* W(QWidget& okno, const char* nazwa)
    {
        // findChild matches both name and type, so a control of the right name but another class
        // also yields null. The failure is recorded without stopping the test, and a caller that
        // dereferences the result straight away would then crash just after the message.
        auto* w = okno.findChild<T*>(QString::fromUtf8(nazwa));
        if (!w)
            ADD_FAILURE() << "no control " << nazwa;
        return w;
    }
    // Setting the text from code moves no focus and emits no editingFinished, so whatever a field
    // does when the user leaves it does not run here.
    static void Wpisz(QWidget& okno, const char* nazwa, const char* tekst)
    {
        W<QLineEdit>(okno, nazwa)->setText(QString::fromUtf8(tekst));
    }
    // E1's selection typed into the card.
    static void E1(QWidget& okno)
    {
        // Together the fields give the key 01-4210-01 for months 2 to 3: Edit4 holds the first
        // month and Edit2 the last, which the print test later reads back as "od Luty  2024  do
        // Marzec  2024".
        Wpisz(okno, "Edit1", "01");
        Wpisz(okno, "Edit3", "4210");
        Wpisz(okno, "Edit5", "01");
        W<QSpinBox>(okno, "Edit4")->setValue(2);
        W<QSpinBox>(okno, "Edit2")->setValue(3);
    }
};

TEST_F(Okno_Karty, OpensInBothModesWithItsControlsAndClosesOnTheSecondEsc)
{
    // The mode is stored before the window is constructed, and each mode gets a window of its own,
    // because the first one is closed by the end of its pass.
    for (const char* tryb : {"A", "S"}) {
        SCOPED_TRACE(tryb);
        dm->Stan().Tryb_Analizy = tryb;
        be::TForm45 okno(*dm);
        okno.show();
        EXPECT_EQ(okno.objectName(), "TForm45");
        const std::string tytul = okno.windowTitle().toStdString();
        // The mode text is padded to 100 before the month is appended, so the month follows the
        // padding and not the last word of the title.
        EXPECT_EQ(tytul, txt::pad(std::string("Karta Ewidencji Wydatków Budżetowych ") +
                                      (std::string(tryb) == "A" ? "Analitycznie" : "Syntetycznie"),
                                  100) +
                             "Marzec 2024");
        for (const char* n : {"Edit1", "Edit3", "Edit5", "Edit6", "Edit7", "Edit8"})
            W(okno, n);
        EXPECT_EQ(W<QLineEdit>(okno, "Edit6")->text(), "130");
        EXPECT_EQ(W<QLineEdit>(okno, "Edit7")->text(), "99");
        // isHidden reports the control's own hidden flag, whereas isVisible would also depend on
        // its parents being shown.
        EXPECT_FALSE(W(okno, "Edit7")->isHidden()) << "130 has a calculation layout";
        EXPECT_EQ(W(okno, "Edit5")->isHidden(), std::string(tryb) == "S");
        EXPECT_EQ(W<QSpinBox>(okno, "Edit4")->value(), 3);
        EXPECT_EQ(W<QSpinBox>(okno, "Edit4")->minimum(), 1);
        EXPECT_EQ(W<QSpinBox>(okno, "Edit2")->minimum(), 0);
        EXPECT_EQ(W<QLabel>(okno, "Label_Od")->text(), "Marzec ");
        EXPECT_TRUE(W(okno, "Edit8")->isHidden());
        EXPECT_EQ(W<QSpinBox>(okno, "Edit8")->value(), 1);
        const auto typy = W(okno, "RadioGroup1")->findChildren<QRadioButton*>();
        ASSERT_EQ(typy.size(), 2);
        EXPECT_EQ(typy.back()->text(), "Pejzaż pojedynczy");
        EXPECT_TRUE(typy.back()->isChecked());
        EXPECT_FALSE(W<QCheckBox>(okno, "CheckBox3")->isChecked());
        const std::pair<const char*, const char*> przyciski[] = {{"BitBtn1", "&Start"},        {"BitBtn2", "&Drukuj"},
                                                                  {"BitBtn3", "&Budż [F12]"},  {"BitBtn4", "&Export Excel"},
                                                                  {"BitBtn5", "E&xcel New"},   {"BitBtn6", "&Wyjście"}};
        for (const auto& [n, napis] : przyciski)
            EXPECT_EQ(W<QPushButton>(okno, n)->text().toStdString(), napis);
        tests::Sprawdz_Uklad_Okna(&okno);
        EXPECT_EQ(okno.focusWidget(), W(okno, "Edit1"));
        // Escape in another field only brings the focus back to Edit1 and leaves the window open;
        // the second press closes it.
        tests::Nacisnij(W(okno, "Edit3"), Qt::Key_Escape);
        EXPECT_TRUE(okno.isVisible());
        EXPECT_EQ(okno.focusWidget(), W(okno, "Edit1"));
        tests::Nacisnij(W(okno, "Edit1"), Qt::Key_Escape);
        EXPECT_FALSE(okno.isVisible());
    }
}

TEST_F(Okno_Karty, TheAnalyticFieldFollowsTheAccountAndTheGroupFieldTheBox)
{
    be::TForm45 okno(*dm);
    okno.show();
    auto* konto = W<QLineEdit>(okno, "Edit6");
    // Calls the exit step directly, since setText alone never leaves the field and the analytic
    // field would not be re-evaluated.
    auto wyjdz = [&](const char* tekst) {
        konto->setText(QString::fromUtf8(tekst));
        okno.Wyjscie_Z_Konta();
    };
    // The unknown account 999 is tried from both states: after 131 the field must stay hidden,
    // after 133 it must stay shown. Testing one state alone could not tell "unchanged" from
    // "always hidden" or "always shown".
    wyjdz("131");
    EXPECT_TRUE(W(okno, "Edit7")->isHidden());
    EXPECT_TRUE(W(okno, "Label_Analityka")->isHidden());
    wyjdz("999");
    EXPECT_TRUE(W(okno, "Edit7")->isHidden()) << "not found: left as it was";
    wyjdz("133");
    EXPECT_FALSE(W(okno, "Edit7")->isHidden());
    wyjdz("999");
    EXPECT_FALSE(W(okno, "Edit7")->isHidden());

    W<QCheckBox>(okno, "CheckBox2")->setChecked(true);
    EXPECT_FALSE(W(okno, "Edit8")->isHidden());
    EXPECT_FALSE(W(okno, "Label_Grupa")->isHidden());
    W<QCheckBox>(okno, "CheckBox2")->setChecked(false);
    EXPECT_TRUE(W(okno, "Edit8")->isHidden());
}

TEST_F(Okno_Karty, StartFillsTheGridAndTheNameAndEscCountsAgain)
{
    be::TForm45 okno(*dm);
    okno.show();
    E1(okno);
    // This press counts as the first Esc. The click on BitBtn1 must set the counter back to 0,
    // otherwise the later Esc in the grid would be the second one and close the window instead of
    // moving the focus to Edit1.
    tests::Nacisnij(W(okno, "Edit1"), Qt::Key_Escape);  // the first Esc
    W<QPushButton>(okno, "BitBtn1")->click();
    EXPECT_EQ(okno.Karta().Tabela().count(), 10);
    EXPECT_EQ(W<QLabel>(okno, "Label6")->text(), "Zakup materiałów Materiały biurowe");
    auto* siatka = okno.Siatka();
    EXPECT_EQ(siatka->model()->headerData(0, Qt::Horizontal).toString(), "Dn");
    EXPECT_EQ(siatka->model()->columnCount(), 15);
    // The grid draws a rule of "=" in the day column of the opening row. The export test finds no
    // cell at all in the same place, A5, so the rule belongs to the display and not to the
    // exported data.
    EXPECT_EQ(siatka->model()->index(0, 0).data().toString(), "============");
    EXPECT_EQ(siatka->model()->index(0, 6).data().toString(), "plan wydat.");
    EXPECT_EQ(siatka->model()->index(0, 7).data().toString(), "1 200,00");
    EXPECT_EQ(okno.Licznik_Esc(), 0);
    tests::Nacisnij(siatka, Qt::Key_Escape);
    EXPECT_TRUE(okno.isVisible());
    EXPECT_EQ(okno.focusWidget(), W(okno, "Edit1"));
    tests::Nacisnij(W(okno, "Edit1"), Qt::Key_Escape);
    EXPECT_FALSE(okno.isVisible());
    // The card began at month 2, yet the working month still reads 3 once the window is closed.
    EXPECT_EQ(dm->Stan().Miesiac_Roboczy, 3);
}

TEST_F(Okno_Karty, DuringTheBuildTheControlsAreOffAndEscOrCloseAreIgnored)
{
    be::TForm45 okno(*dm);
    okno.show();
    E1(okno);
    int raporty = 0;
    // The signal arrives while Start() is still running, so this handler acts in the middle of the
    // build. It tries every way out the test knows: Esc on a field, Esc on the window, a close
    // event and reject().
    QObject::connect(&okno, &be::Okno_Karty_Budzetowej::postep, &okno, [&](int) {
        ++raporty;
        for (const char* n : {"BitBtn1", "BitBtn6", "Edit1", "Edit4", "DBGrid1"})
            EXPECT_FALSE(W(okno, n)->isEnabled()) << n;
        tests::Nacisnij(W(okno, "Edit1"), Qt::Key_Escape);
        tests::Nacisnij(&okno, Qt::Key_Escape);
        QCloseEvent zamkniecie;
        QApplication::sendEvent(&okno, &zamkniecie);
        okno.reject();
        EXPECT_TRUE(okno.isVisible());
    });
    okno.Start();
    // Without this check the test would pass with the handler never called and nothing in it
    // verified.
    EXPECT_GT(raporty, 0);
    EXPECT_TRUE(okno.isVisible());
    EXPECT_EQ(okno.Karta().Tabela().count(), 10);
    EXPECT_TRUE(W(okno, "BitBtn1")->isEnabled());
    // Presses made during the build must not remain counted, or a single Esc afterwards would
    // already close the card.
    EXPECT_EQ(okno.Licznik_Esc(), 0);
}

TEST_F(Okno_Karty, F12PicksTheKeyFromTheClassificationAndStartsNothing)
{
    dm->Stan().Tryb_Analizy = "S";
    be::TForm45 okno(*dm);
    okno.show();
    tests::Okna okna;
    // The handler must be queued before F12 is pressed, because the picker runs inside that key
    // press and Nacisnij returns only after it has finished.
    okna.Potem([&](QDialog& o) {
        auto& f = tests::Jako<be::TForm15>(o);
        f.show();
        // The caller number is 45 only while the picker is open; the checks at the end expect it
        // back at 0 and the selection mode off.
        EXPECT_EQ(dm->Stan().Nr_Wywolujacego, 45);
        EXPECT_TRUE(tests::Stan_Na(f.Lista(), "01-4210-02"));
        f.Przycisk("BitBtn6")->click();
        return f.result();
    });
    tests::Nacisnij(W(okno, "Edit3"), Qt::Key_F12);
    EXPECT_TRUE(okna.Wszystkie_Uzyte());
    EXPECT_EQ(W<QLineEdit>(okno, "Edit1")->text(), "01");
    EXPECT_EQ(W<QLineEdit>(okno, "Edit3")->text(), "4210");
    // The analytic part is filled in even though mode S hides its field, so all three parts of the
    // picked key 01-4210-02 reach the card.
    EXPECT_EQ(W<QLineEdit>(okno, "Edit5")->text(), "02");
    EXPECT_TRUE(W(okno, "Edit5")->isHidden());
    EXPECT_EQ(okno.focusWidget(), W(okno, "Edit1"));
    EXPECT_EQ(okno.Karta().Tabela().count(), 0);
    EXPECT_EQ(dm->Stan().Nr_Wywolujacego, 0);
    EXPECT_FALSE(dm->Stan().Tryb_Wyboru);
}

TEST_F(Okno_Karty, PrintsAndExportsAreLabelledWithWhatWasBuilt)
{
    // Prints and opened files are collected by these two objects, which lets the test read them
    // back instead of reaching a printer or the desktop.
    core::Wydruki_Do_Plikow wydruki(folder / "wydruki");
    platform::os::Recorded_Desktop_Open otwarte;
    be::TForm45 okno(*dm);
    okno.show();
    E1(okno);
    okno.Start();
    // Changed after the build: the labels still tell the card that is shown.
    W<QSpinBox>(okno, "Edit2")->setValue(12);
    W<QPushButton>(okno, "BitBtn2")->click();
    // The last radio button is the default and prints with BudAn; choosing the first one switches
    // the same card to BudAn1.
    okno.findChild<QWidget*>("RadioGroup1")->findChildren<QRadioButton*>().front()->setChecked(true);
    W<QPushButton>(okno, "BitBtn2")->click();
    ASSERT_EQ(wydruki.Wydruki().size(), 2u);
    EXPECT_EQ(wydruki.Wydruki()[0].szablon, "BudAn");
    EXPECT_EQ(wydruki.Wydruki()[1].szablon, "BudAn1");
    const auto& parametry = wydruki.Wydruki()[0].parametry;
    EXPECT_EQ(parametry.at("od"), "od Luty  2024  do Marzec  2024");
    EXPECT_EQ(parametry.at("kto"), "[konto : 01-4210-01]  ");
    EXPECT_EQ(parametry.at("firma"), "Gmina Testowa");
    EXPECT_EQ(wydruki.Wydruki()[0].wiersze, 10);

    platform::memtable::Table dane;
    okno.Karta().Dane_Wydruku(dane);
    // Turns a print row into plain strings. Money is tested first to get a fixed form such as
    // "250.00", and a null becomes "null" so that it stays distinct from an empty string: in row 9
    // the tenth value is "" while its neighbours are null.
    auto wiersz = [&](int w) {
        std::vector<std::string> v;
        for (int k = 0; k < dane.column_count(); ++k) {
            const auto& x = dane.value(w, k);
            if (const auto* m = std::get_if<platform::Money>(&x))
                v.push_back(m->two_decimals());
            else
                v.push_back(platform::memtable::is_null(x) ? "null" : dane.row(w).text(dane.column(k).name));
        }
        return v;
    };
    EXPECT_EQ(wiersz(3), (std::vector<std::string>{"10", "2", "F", "2", "1", "WB", "WB/2", "250.00", "null", "3",
                                                   "Wyciąg 2", "130-01-4210-01-3/01"}));
    EXPECT_EQ(wiersz(9), (std::vector<std::string>{"null", "null", "null", "null", "null", "null", "saldo      ",
                                                   "1540.00", "null", "", "null", "null"}));

    // "&Export Excel"
    W<QPushButton>(okno, "BitBtn4")->click();
    EXPECT_EQ(dm->Stan().Tytul_Eksportu.str(),
              "Karta Wydatków Budżetowych  [01-4210-01] za okres od Luty  do Marzec  2024");

    // "E&xcel New", first without the preview, then with it
    for (bool podglad : {false, true}) {
        SCOPED_TRACE(podglad);
        W<QCheckBox>(okno, "CheckBox3")->setChecked(podglad);
        // Remembers how many files were opened so far, so that opened()[przed] is the first file
        // this click produced and not the one from the previous pass.
        const std::size_t przed = otwarte.opened().size();
        W<QPushButton>(okno, "BitBtn5")->click();
        ASSERT_GT(otwarte.opened().size(), przed);
        const auto zeszyt = platform::spreadsheet::read_workbook(otwarte.opened()[przed]);
        const auto* a = zeszyt.sheet("Karta Budzetowa");
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->cell("A2")->text, okno.windowTitle().toStdString());
        EXPECT_EQ(a->cell("A3")->text, "[konto : [01-4210-01]  ");
        EXPECT_EQ(a->cell("A4")->text, "Dn");
        EXPECT_EQ(a->cell("L4")->text, "Konto");
        // The sheet carries the twelve print columns, A to L, while the grid model has fifteen.
        EXPECT_EQ(a->cell("M4"), nullptr);
        // Three title lines and the header row come before the ten card rows, 4 + 10 = 14. Card
        // row w therefore lands in sheet row w + 5, and the day 10 of row 3 is found in A8.
        EXPECT_EQ(a->row_count(), 14);
        EXPECT_EQ(a->cell("A5"), nullptr);
        EXPECT_EQ(a->cell("G5")->text, "plan wydat.");
        EXPECT_EQ(a->cell("H5")->kind, platform::spreadsheet::CellInfo::Kind::Number);
        EXPECT_EQ(a->cell("H5")->number, 1200);
        EXPECT_EQ(a->cell("I5")->number, 20);
        EXPECT_EQ(a->cell("A8")->number, 10);
        // The preview box also decides the page: landscape when it is ticked, another orientation
        // when it is not.
        EXPECT_EQ(a->orientation == "landscape", podglad);
        // Exporting must leave the grid's own display as it was, including the rule that the
        // workbook omits.
        EXPECT_EQ(okno.Siatka()->model()->index(0, 0).data().toString(), "============");
    }
}

}  // namespace
