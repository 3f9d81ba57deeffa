// The expenditure turnover statement window TForm46 offscreen: its controls, keys, picker, prints
// and exports, and its way in from the expenditures menu.
#include "classification_fixture.h"
#include "expenditure_statement_fixture.h"

#include "budget_expenditures/budget_expenditures_windows.h"
#include "budget_expenditures/budget_windows.h"
#include "budget_expenditures/tform15.h"
#include "budget_expenditures/tform44.h"
#include "budget_expenditures/tform46.h"
#include "core/exchange_records.h"
#include "core/print_service.h"
#include "core/window_factories.h"
#include "layout_guard.h"
#include "platform/os/desktop_open.h"
#include "platform/report/report.h"
#include "platform/spreadsheet/xlsx_reader.h"
#include "platform/text/text.h"
#include "window_helpers.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>

#include <cstdio>

namespace be = budget_expenditures;
namespace txt = platform::text;

namespace {

class Okno_Zestawienia : public tests::Zestawienie_Wydatkow_Baza {
protected:
    // Finds a control by its object name. A missing one is reported as a failure and comes back as
    // null while the test goes on, so calls that use the pointer at once depend on the name being
    // right. With the default type any widget of that name will do, which is enough to check
    // visibility, focus or the enabled state.
    template <class T = QWidget>
    static T* W(QWidget& okno, const char* nazwa)
    {
        auto* w = okno.findChild<T*>(QString::fromUtf8(nazwa));
        if (!w)
            ADD_FAILURE() << "no control " << nazwa;
        return w;
    }
    static std::string Tekst(QWidget& okno, const char* nazwa)
    {
        return W<QLineEdit>(okno, nazwa)->text().toStdString();
    }
    // Chooses a print layout by its place in the group: 0 is A4, 1 the continuous A3 and 2 the
    // single A3. It relies on the order in which findChildren() returns the buttons, which the
    // test of the initial values checks.
    static void Format(QWidget& okno, int i)
    {
        W(okno, "RadioGroup1")->findChildren<QRadioButton*>().at(i)->setChecked(true);
    }
};

TEST_F(Okno_Zestawienia, OpensWithItsControlsAndInitialValuesAndClosesByEsc)
{
    be::TForm46 okno(*dm);
    okno.show();
    EXPECT_EQ(okno.objectName(), "TForm46");
    const std::string tytul = okno.windowTitle().toStdString();
    // The name is padded to a width of 100 and the month follows it; year 24 of the books is shown
    // as 2024.
    EXPECT_EQ(tytul, txt::pad("Zestawienie Obrotów i Sald Wydatków Budżetowych Analitycznie", 100) + "Marzec 2024");
    EXPECT_EQ(W<QSpinBox>(okno, "Edit4")->value(), 3);
    EXPECT_EQ(W<QSpinBox>(okno, "Edit4")->minimum(), 1);
    EXPECT_EQ(W<QSpinBox>(okno, "Edit4")->maximum(), 12);
    EXPECT_EQ(W<QLabel>(okno, "Label_Miesiaca")->text(), "Marzec ");
    EXPECT_EQ(Tekst(okno, "Edit6"), "130");
    EXPECT_EQ(Tekst(okno, "Edit7"), "99");
    // isHidden() looks at the control's own setting, whether or not the window around it is shown.
    // The field is there because the fixture gives 130 a NUMUKL of 1.
    EXPECT_FALSE(W(okno, "Edit7")->isHidden()) << "130 has a calculation layout";
    EXPECT_EQ(Tekst(okno, "Edit3"), "01");
    EXPECT_EQ(Tekst(okno, "Edit5"), "4210");
    EXPECT_EQ(Tekst(okno, "Edit1"), "03");
    EXPECT_EQ(Tekst(okno, "Edit2"), "4210");
    EXPECT_FALSE(W<QCheckBox>(okno, "CheckBox1")->isChecked());
    EXPECT_EQ(W<QCheckBox>(okno, "CheckBox1")->text(), "Bez Zasilenia");
    EXPECT_FALSE(W<QCheckBox>(okno, "CheckBox2")->isChecked());
    EXPECT_TRUE(W(okno, "Edit8")->isHidden());
    EXPECT_EQ(W<QSpinBox>(okno, "Edit8")->value(), 1);
    EXPECT_FALSE(W<QCheckBox>(okno, "CheckBox120")->isChecked());
    const auto formaty = W(okno, "RadioGroup1")->findChildren<QRadioButton*>();
    ASSERT_EQ(formaty.size(), 3);
    EXPECT_EQ(formaty[0]->text(), "A4 ");
    EXPECT_EQ(formaty[1]->text(), "A3 ciągły");
    EXPECT_EQ(formaty[2]->text(), "A3 pojedynczy");
    EXPECT_TRUE(formaty[0]->isChecked());
    const std::pair<const char*, const char*> przyciski[] = {{"BitBtn1", "&Start"},       {"BitBtn2", "&Drukuj"},
                                                              {"BitBtn3", "&Budż [F12]"}, {"BitBtn4", "&Export Excel"},
                                                              {"BitBtn5", "E&xcel New"},  {"BitBtn6", "&Wyjście"}};
    for (const auto& [n, napis] : przyciski)
        EXPECT_EQ(W<QPushButton>(okno, n)->text().toStdString(), napis);
    // Calling W() is the whole check here: it fails the test if the control is missing.
    W(okno, "ProgressBar1");
    W(okno, "DBNavigator1");
    tests::Sprawdz_Uklad_Okna(&okno);
    EXPECT_EQ(okno.focusWidget(), W(okno, "BitBtn1"));

    // The grid's titles in the order shown.
    auto* siatka = okno.Siatka();
    // logicalIndex() turns a place on the screen into a model column, so the titles are compared
    // in the order the user sees, even where the model has another.
    std::vector<std::string> tytuly;
    for (int v = 0; v < siatka->model()->columnCount(); ++v)
        tytuly.push_back(siatka->model()
                             ->headerData(siatka->horizontalHeader()->logicalIndex(v), Qt::Horizontal)
                             .toString()
                             .toStdString());
    EXPECT_EQ(tytuly, (std::vector<std::string>{"Konto", "BO [WN]", "BO [MA]", "Mie [WN]", "Mie [MA]", "Nar [WN]",
                                                "Nar [MA]", "Sal [WN]", "Sal [MA]", "Nazwa Pozycji",
                                                "Nazwa Paragrafu"}));

    // The key goes to a field and not to the window, so this also shows that Escape gets through
    // from a child control.
    tests::Nacisnij(W(okno, "Edit3"), Qt::Key_Escape);
    EXPECT_FALSE(okno.isVisible());
}

// 131 has a NUMUKL of 0, so the analytic field goes away; for 130 with 1 it comes back. An account
// that FJ_ZPLK does not have must change nothing, and 999 is therefore tried twice, once with the
// field hidden and once with it shown.
TEST_F(Okno_Zestawienia, TheAnalyticFieldFollowsTheAccountAndTheGroupFieldTheBox)
{
    be::TForm46 okno(*dm);
    okno.show();
    auto* konto = W<QLineEdit>(okno, "Edit6");
    konto->setText("131");
    // setText() does not move the focus, so the handler for leaving the field is called directly.
    okno.Wyjscie_Z_Konta();
    EXPECT_TRUE(W(okno, "Edit7")->isHidden());
    EXPECT_TRUE(W(okno, "Label_Wszystkie")->isHidden());
    konto->setText("999");
    okno.Wyjscie_Z_Konta();
    EXPECT_TRUE(W(okno, "Edit7")->isHidden()) << "not found: left as it was";
    konto->setText("130");
    okno.Wyjscie_Z_Konta();
    konto->setText("999");
    okno.Wyjscie_Z_Konta();
    EXPECT_FALSE(W(okno, "Edit7")->isHidden());

    W<QCheckBox>(okno, "CheckBox2")->setChecked(true);
    EXPECT_FALSE(W(okno, "Edit8")->isHidden());
    EXPECT_FALSE(W(okno, "Label_Grupa")->isHidden());
    W<QCheckBox>(okno, "CheckBox2")->setChecked(false);
    EXPECT_TRUE(W(okno, "Edit8")->isHidden());
    EXPECT_TRUE(W(okno, "Label_Grupa")->isHidden());
}

TEST_F(Okno_Zestawienia, StartFillsTheGridWithKeysAndAmountsAsShown)
{
    be::TForm46 okno(*dm);
    okno.show();
    W<QPushButton>(okno, "BitBtn1")->click();
    auto* m = okno.Siatka()->model();
    ASSERT_EQ(m->rowCount(), 7);
    EXPECT_EQ(m->index(0, 0).data().toString(), "01-4210-01");
    EXPECT_EQ(m->index(6, 0).data().toString(), "R A Z E M");
    // Column 6 is Nar [MA]: the total of 1390.00 appears with a gap after the thousands and a
    // decimal comma.
    EXPECT_EQ(m->index(6, 6).data().toString(), "1 390,00");
    EXPECT_EQ(m->index(0, 3).data().toString(), "") << "a zero shows empty";
    // Column 7 is Sal [WN]. 01-4210-02 has 80.00 of turnover and no plan, so it shows a negative
    // balance here and not an amount under Sal [MA].
    EXPECT_EQ(m->index(1, 7).data().toString(), "-80,00");
    EXPECT_EQ(okno.focusWidget(), okno.Siatka());
    EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"notify.wav"});
}

// The handler runs inside Start(), once for each progress report, while the build is still under
// way. Four ways out are tried each time: Escape in a field, Escape in the window, a close event
// and reject().
TEST_F(Okno_Zestawienia, DuringTheBuildTheControlsAreOffAndEscOrCloseAreIgnored)
{
    be::TForm46 okno(*dm);
    okno.show();
    int raporty = 0;
    QObject::connect(&okno, &be::TForm46::postep, &okno, [&](int) {
        ++raporty;
        for (const char* n : {"BitBtn1", "BitBtn6", "Edit3", "Edit4", "Edit6", "CheckBox2", "DBGrid1"})
            EXPECT_FALSE(W(okno, n)->isEnabled()) << n;
        tests::Nacisnij(W(okno, "Edit3"), Qt::Key_Escape);
        tests::Nacisnij(&okno, Qt::Key_Escape);
        QCloseEvent zamkniecie;
        QApplication::sendEvent(&okno, &zamkniecie);
        okno.reject();
        EXPECT_TRUE(okno.isVisible());
    });
    okno.Start();
    // Seven turnover rows of 130 and six completed keys, as many reports as the statement gives
    // without a window. The count also proves that the handler ran at all.
    EXPECT_EQ(raporty, 13);
    EXPECT_TRUE(okno.isVisible());
    EXPECT_EQ(okno.Zestawienie().Tabela().count(), 7);
    EXPECT_TRUE(W(okno, "BitBtn1")->isEnabled());
}

// The picker is confirmed on 02-0001-01, whose chapter and paragraph differ from both ends of the
// range, so a copy into Edit1, Edit2, Edit3 or Edit5 would show.
TEST_F(Okno_Zestawienia, F12OpensThePickerWhoseOkCopiesNothing)
{
    be::TForm46 okno(*dm);
    okno.show();
    tests::Okna okna;
    okna.Potem([&](QDialog& o) {
        auto& f = tests::Jako<be::TForm15>(o);
        f.show();
        EXPECT_EQ(dm->Stan().Nr_Wywolujacego, 46);
        EXPECT_TRUE(tests::Stan_Na(f.Lista(), "02-0001-01"));
        f.Przycisk("BitBtn6")->click();
        return f.result();
    });
    tests::Nacisnij(W(okno, "BitBtn1"), Qt::Key_F12);
    EXPECT_TRUE(okna.Wszystkie_Uzyte());
    EXPECT_EQ(Tekst(okno, "Edit3"), "01");
    EXPECT_EQ(Tekst(okno, "Edit5"), "4210");
    EXPECT_EQ(Tekst(okno, "Edit1"), "03");
    EXPECT_EQ(Tekst(okno, "Edit2"), "4210");
    EXPECT_EQ(okno.focusWidget(), W(okno, "Edit3"));
    EXPECT_EQ(dm->Stan().Nr_Wywolujacego, 0);
    EXPECT_FALSE(dm->Stan().Tryb_Wyboru);
    // No rows: coming back from the picker does not start a build.
    EXPECT_EQ(okno.Zestawienie().Tabela().count(), 0);
}

TEST_F(Okno_Zestawienia, PrintsChooseTheirLayoutAndAreLabelledWithWhatWasBuilt)
{
    core::Wydruki_Do_Plikow wydruki(folder / "wydruki");
    be::TForm46 okno(*dm);
    okno.show();
    okno.Start();
    // Changed after the build: the labels still tell the statement that is shown.
    W<QSpinBox>(okno, "Edit4")->setValue(5);
    for (int f = 0; f < 3; ++f) {
        Format(okno, f);
        W<QPushButton>(okno, "BitBtn2")->click();
    }
    ASSERT_EQ(wydruki.Wydruki().size(), 3u);
    const std::tuple<const char*, platform::report::Orientation, platform::report::Paper> uklady[] = {
        {"BudZea", platform::report::Orientation::Landscape, platform::report::Paper::A4},
        {"BudZea1", platform::report::Orientation::Portrait, platform::report::Paper::A3},
        {"BudZea2", platform::report::Orientation::Landscape, platform::report::Paper::A3}};
    for (int i = 0; i < 3; ++i) {
        const auto& [szablon, orientacja, papier] = uklady[i];
        const auto& w = wydruki.Wydruki()[std::size_t(i)];
        EXPECT_EQ(w.szablon, szablon);
        EXPECT_EQ(w.orientacja, orientacja);
        EXPECT_EQ(w.wiersze, 7);
        // Month 3, although the field now says 5, with two blanks between month and year.
        EXPECT_EQ(w.parametry.at("od"), "Marzec  2024");
        EXPECT_EQ(w.parametry.at("kto"), "Konto Budżetowe : [130/99]  ");
        EXPECT_EQ(w.parametry.at("firma"), "Gmina Testowa");
        EXPECT_EQ(w.parametry.at("osoba"), "Jan Nowak");
        // The layout file itself is loaded too, because the paper size is checked from there and
        // its orientation has to agree with that of the recorded print.
        const auto uklad = platform::report::Layout::load(core::Folder_Programu() / "raporty" /
                                                          (std::string(szablon) + ".xml"));
        EXPECT_EQ(uklad.paper, papier);
        EXPECT_EQ(uklad.orientation, orientacja);
    }
    const std::string tekst = wydruki.Ostatni_Tekst();
    EXPECT_NE(tekst.find("Materiały biurowe-Zakup materiałów"), std::string::npos);
    EXPECT_NE(tekst.find("R A Z E M"), std::string::npos);

    platform::memtable::Table dane;
    okno.Zestawienie().Dane_Wydruku(dane);
    // Money is written with two decimals and null as the word null, so an amount left empty for
    // printing is told apart from 0.00.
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
    // The print table holds null where the statement has zero, here in Mie [WN] and Sal [MA], and
    // joins the two names with a dash, position first and then paragraph. The total row has no
    // names, which leaves the dash alone.
    EXPECT_EQ(wiersz(0), (std::vector<std::string>{"01-4210-01", "1000.00", "50.00", "null", "350.00", "1000.00",
                                                   "740.00", "260.00", "null", "Materiały biurowe-Zakup materiałów",
                                                   "Zakup materiałów"}));
    EXPECT_EQ(wiersz(6), (std::vector<std::string>{"R A Z E M", "2500.00", "50.00", "null", "850.00", "2500.00",
                                                   "1390.00", "1110.00", "null", "-", ""}));

    // "kto" with a group and without the analytic field.
    W<QCheckBox>(okno, "CheckBox2")->setChecked(true);
    W<QSpinBox>(okno, "Edit8")->setValue(3);
    // Set back from 5, since the next build reads the fields anew.
    W<QSpinBox>(okno, "Edit4")->setValue(3);
    okno.Start();
    EXPECT_EQ(okno.Zestawienie().Kto(), "Konto Budżetowe : [130/99]  Grupa 3");
    W<QCheckBox>(okno, "CheckBox2")->setChecked(false);
    W<QLineEdit>(okno, "Edit6")->setText("131");
    // Leaving the field with 131 hides Edit7, and with it /99 drops out of the label.
    okno.Wyjscie_Z_Konta();
    okno.Start();
    EXPECT_EQ(okno.Zestawienie().Kto(), "Konto Budżetowe : [131]  ");
}

TEST_F(Okno_Zestawienia, TheA3ContinuousPrintIsAnA3PortraitPage)
{
    // execute() returns a negative number when the program cannot be started or crashes. The test
    // is then skipped, because the page size is read with pdfinfo.
    if (QProcess::execute("pdfinfo", {"-v"}) < 0)
        GTEST_SKIP() << "no pdfinfo";
    core::Wydruki_Do_Plikow wydruki(folder / "pdf", core::Format_Wydruku::Pdf);
    be::TForm46 okno(*dm);
    okno.show();
    okno.Start();
    Format(okno, 1);
    W<QPushButton>(okno, "BitBtn2")->click();
    ASSERT_EQ(wydruki.Wydruki().size(), 1u);
    QProcess p;
    p.start("pdfinfo", {QString::fromStdString(wydruki.Wydruki()[0].plik.string())});
    ASSERT_TRUE(p.waitForFinished(30000));
    const std::string info = p.readAllStandardOutput().toStdString();
    // A3 is 297 x 420 mm: about 842 x 1191 points, taller than wide.
    const auto strona = info.find("Page size:");
    ASSERT_NE(strona, std::string::npos) << info;
    double szer = 0, wys = 0;
    ASSERT_EQ(std::sscanf(info.c_str() + strona, "Page size: %lf x %lf", &szer, &wys), 2) << info;
    // The tolerance of 1.5 points, about half a millimetre, takes up rounding of the page size. A
    // landscape page would fail both checks, with the two sizes swapped.
    EXPECT_NEAR(szer, 841.9, 1.5) << info;
    EXPECT_NEAR(wys, 1190.6, 1.5) << info;
}

TEST_F(Okno_Zestawienia, ExportsCarryTheTitleAndPlainNumbersAndLeaveTheGridAsItWas)
{
    // The preview of "Podgląd wydruku" goes to a file.
    core::Wydruki_Do_Plikow wydruki(folder / "wydruki");
    platform::os::Recorded_Desktop_Open otwarte;
    be::TForm46 okno(*dm);
    okno.show();
    okno.Start();
    W<QPushButton>(okno, "BitBtn4")->click();
    EXPECT_EQ(dm->Stan().Tytul_Eksportu.str(), "Zestawienie Obrotów i Sald dla Wydatków dla konta [130] za Marzec  2024");
    ASSERT_EQ(otwarte.opened().size(), 1u);
    {
        const auto zeszyt = platform::spreadsheet::read_workbook(otwarte.opened()[0]);
        ASSERT_FALSE(zeszyt.sheets.empty());
    }

    for (bool podglad : {false, true}) {
        SCOPED_TRACE(podglad);
        W<QCheckBox>(okno, "CheckBox120")->setChecked(podglad);
        // The list grows over both rounds, so its length before the click is the index of the
        // first file this click opens. The check after the click asks for growth, not for exactly
        // one file.
        const std::size_t przed = otwarte.opened().size();
        W<QPushButton>(okno, "BitBtn5")->click();
        ASSERT_GT(otwarte.opened().size(), przed);
        const auto zeszyt = platform::spreadsheet::read_workbook(otwarte.opened()[przed]);
        const auto* a = zeszyt.sheet("Zestawienie Budzetowe");
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->cell("A2")->text, "Wydatki --> " + okno.windowTitle().toStdString());
        EXPECT_EQ(a->cell("B4")->text, "BO [Wn]");
        // K is the eleventh column, while the grid shows this title tenth, so the sheet does not
        // follow the order on the screen.
        EXPECT_EQ(a->cell("K4")->text, "Nazwa Pozycji");
        EXPECT_EQ(a->cell("A5")->text, "01-4210-01");
        // Titles stand in row 4 and the six keys in rows 5 to 10, which puts the total in 11 and
        // leaves 12 without a cell.
        EXPECT_EQ(a->cell("A11")->text, "R A Z E M");
        EXPECT_EQ(a->cell("A12"), nullptr);
        EXPECT_EQ(a->cell("G11")->kind, platform::spreadsheet::CellInfo::Kind::Number);
        EXPECT_EQ(a->cell("G11")->number, 1390);
        EXPECT_EQ(a->cell("G11")->number_format, "####0.00");
        EXPECT_EQ(a->cell("D5")->number, 0) << "a zero goes out as the number 0";
        // Landscape is expected exactly when the preview box is checked.
        EXPECT_EQ(a->orientation == "landscape", podglad);
        // The export must not leave its plain number format, or zeros in place of empty cells, in
        // the grid.
        EXPECT_EQ(okno.Siatka()->model()->index(6, 6).data().toString(), "1 390,00");
        EXPECT_EQ(okno.Siatka()->model()->index(0, 3).data().toString(), "");
    }
}

TEST_F(Okno_Zestawienia, AFailedReadShowsTheEngineErrorAndAnEmptyStatement)
{
    // Dropped before anything reads it: the program's attachment holds no statement on it.
    tests::Wykonaj(*druga, "drop table FJ_OBR");
    be::TForm46 okno(*dm);
    okno.show();
    // Queued beforehand, because the message appears inside Start().
    skrypt.Ok();
    okno.Start();
    EXPECT_EQ(okno.Siatka()->model()->rowCount(), 0);
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_TRUE(skrypt.Dzwieki().empty());
    EXPECT_TRUE(W(okno, "BitBtn1")->isEnabled());
}

TEST_F(Okno_Zestawienia, TheMenuOpensItAndLeavesTheModeAlone)
{
    be::Zarejestruj_Okna_Wydatkow();
    be::TForm44 menu(*dm);
    menu.show();
    // Set after the menu is shown and read again after the click, so that a change made by opening
    // the window would be seen.
    dm->Stan().Tryb_Analizy = "S";
    int otwarte = 0;
    core::Przechwytywanie_Okien przechwyc([&](QDialog& o) {
        auto& f = tests::Jako<be::TForm46>(o);
        f.show();
        ++otwarte;
        for (const char* n : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "CheckBox1",
                              "CheckBox2", "CheckBox120", "RadioGroup1", "DBGrid1", "BitBtn1", "BitBtn6"})
            W(f, n);
        tests::Nacisnij(W(f, "Edit3"), Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
        return f.result();
    });
    menu.Przycisk("BitBtn4")->click();
    EXPECT_EQ(otwarte, 1);
    EXPECT_EQ(dm->Stan().Tryb_Analizy.str(), "S");
    // The registration made at the top is not tied to the lifetime of the menu window, so it is
    // undone by hand; later tests in the same process would otherwise still find these windows.
    be::Usun_Okno_Budzetu(be::Okno_Budzetu::TForm46);
    be::Usun_Okno_Budzetu(be::Okno_Budzetu::TForm45);
    core::Przywroc_Okno_Zastepcze(core::Modul::Wydatki);
}

}  // namespace
