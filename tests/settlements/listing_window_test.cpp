// The listing window TForm56 offscreen over the listing fixture's books: opened from the
// settlements menu, its controls, the picker, a run and its guard, the account check's label,
// and the print and the two exports labelled by the last "&Start".
#include "listing_fixture.h"

#include "core/export_file.h"
#include "core/print_service.h"
#include "layout_guard.h"
#include "test_support.h"
#include "platform/os/desktop_open.h"
#include "platform/spreadsheet/xlsx_reader.h"
#include "platform/text/text.h"
#include "settlements/settlements_windows.h"
#include "settlements/tform54.h"
#include "settlements/tform56.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <filesystem>
#include <fstream>

namespace settlements_tests {
namespace {

namespace fs = std::filesystem;
namespace mt = platform::memtable;
namespace ss = platform::spreadsheet;
namespace text = platform::text;
using settlements::TForm56;

// Sends the key straight to the widget, so the window need not be active, which suits an offscreen
// run. sendEvent is synchronous: the key's effects are complete on return and can be checked on
// the next line.
void Nacisnij(QWidget* w, int klawisz)
{
    QKeyEvent wcisniety(QEvent::KeyPress, klawisz, Qt::NoModifier);
    QApplication::sendEvent(w, &wcisniety);
}

// Reads titles in model order and skips hidden columns, so the result shows both which columns are
// visible and what they are called.
std::vector<std::string> Tytuly_Siatki(const QTableView& siatka)
{
    std::vector<std::string> t;
    const QAbstractItemModel* m = siatka.model();
    for (int c = 0; c < m->columnCount(); ++c)
        if (!siatka.isColumnHidden(c))
            t.push_back(m->headerData(c, Qt::Horizontal).toString().toStdString());
    return t;
}

// The 21 titles expected in the grid. The exports test compares with this list again afterwards,
// because the BitBtn9 export writes 13 of them and must not leave the grid reduced.
const std::vector<std::string> Kolumny_Wykazu = {"Data", "M-c",  "Rej",  "Numer", "Pozycja", "Typ",  "Nr Dokumentu",
                                                 "[WN]", "[MA]", "Opis", "knaz",  "kadr",    "terd", "k_do",
                                                 "k_ro", "npoz", "newi", "s_do",  "bylo",    "kont", "koni"};

// Adds a way to open the window directly, without the menu and without a queued step.
class Okno_Wykazu : public Okna_Wykazu {
protected:
    // Uses show and not exec, so control returns to the test at once. The account field starts
    // with 201, which is why tests can start a run without typing anything. The window refers to
    // the fixture's context and must be destroyed before TearDown, as a local pointer is.
    std::unique_ptr<TForm56> Otworz()
    {
        auto okno = std::make_unique<TForm56>(*kontekst);
        okno->show();
        return okno;
    }
};

// Goes through the menu, so the listing opens as a modal window and its checks sit in a queued
// step. That step runs inside the click on BitBtn4 and must close the window itself before the
// menu can return.
TEST_F(Okno_Wykazu, OpensFromTheMenuWithItsControlsAndPicker)
{
    settlements::Zarejestruj_Okna_Rozrachunkow();
    // Registered before the window opens, under the number the window must give as its own when it
    // asks for the chart.
    Wybierak_Planu(TForm56::Numer, "201");
    settlements::TForm54 menu(*kontekst);
    menu.show();
    bool otwarte = false;
    // The step returns an int, so it uses EXPECT and explicit returns: the ASSERT macros return
    // without a value and would not compile here.
    Potem([&](QDialog& d) {
        auto* okno = dynamic_cast<TForm56*>(&d);
        EXPECT_NE(okno, nullptr);
        if (!okno)
            return int(QDialog::Rejected);
        otwarte = true;
        EXPECT_FALSE(menu.isVisible());
        // The window is shown here because the layout check and the later test that Escape hides
        // it both need it visible.
        okno->show();
        tests::Sprawdz_Uklad_Okna(okno);
        // The title is padded to 100 characters before the month, which puts the month at a fixed
        // position.
        EXPECT_EQ(okno->windowTitle().toStdString(), text::fit("Wykaz Zapisów na Kartach", 100) + "Marzec 2024");
        std::vector<std::string> napisy;
        // The order matters, since the captions are gathered in this order and compared as one
        // list. A missing button is reported by name, and the guard then avoids using a null
        // pointer.
        for (const char* n : {"BitBtn1", "BitBtn3", "BitBtn2", "BitBtn4", "BitBtn9", "BitBtn12"}) {
            EXPECT_NE(okno->Przycisk(n), nullptr) << n;
            if (okno->Przycisk(n)) {
                napisy.push_back(okno->Przycisk(n)->text().toStdString());
                EXPECT_TRUE(okno->Przycisk(n)->isEnabled()) << n;
            }
        }
        EXPECT_EQ(napisy, (std::vector<std::string>{"&Start", "&ZPK [F10]", "&Drukuj", "&Export Excel", "E&xcel New",
                                                    "&Wyjście"}));
        EXPECT_EQ(okno->Konto()->text(), "201");
        EXPECT_EQ(okno->Konto()->objectName(), "Edit1");
        EXPECT_EQ(okno->Opis()->objectName(), "Label6");
        EXPECT_EQ(okno->Opis()->text(), "");
        for (const char* etykieta : {"KONTO", "styntetyczne", "np. 201"}) {
            bool jest = false;
            // The labels are looked up by their text, so a caption passes wherever it stands in
            // the window.
            for (auto* l : okno->findChildren<QLabel*>())
                jest = jest || l->text() == QString::fromUtf8(etykieta);
            EXPECT_TRUE(jest) << etykieta;
        }
        auto* typ = okno->findChild<QGroupBox*>("RadioGroup1");
        EXPECT_EQ(typ->title(), "Typ Wydruku");
        auto radio = typ->findChildren<QRadioButton*>();
        EXPECT_EQ(radio.size(), 2);
        EXPECT_EQ(radio[0]->text(), "Portret ciągły");
        EXPECT_EQ(radio[1]->text(), "Pejzaż pojedynczy");
        // Index 1 is the preset choice. The print test relies on it, as its first printout is
        // expected in landscape without choosing a type.
        EXPECT_TRUE(radio[1]->isChecked());
        EXPECT_EQ(okno->findChild<QCheckBox*>("CheckBox3")->text(), "Podgląd wydruku");
        EXPECT_NE(okno->findChild<QWidget*>("DBNavigator1"), nullptr);
        EXPECT_EQ(okno->Siatka()->objectName(), "DBGrid1");
        EXPECT_EQ(okno->Siatka()->selectionBehavior(), QAbstractItemView::SelectRows);
        EXPECT_EQ(Tytuly_Siatki(*okno->Siatka()), Kolumny_Wykazu);
        EXPECT_TRUE(okno->Pasek()->isHidden());
        // The window's own focusWidget is asked, which gives the child holding its focus even when
        // the window is not the active one.
        EXPECT_EQ(okno->focusWidget(), okno->Konto());
        EXPECT_EQ(okno->Wykaz().Tryb(), settlements::Tryb_Wykazu::Siatka);

        // F10: the chart as a picker of caller 56; OK hands the account over.
        okno->Konto()->setText("");
        // The field was emptied just before, so the 201 found afterwards can come only from the
        // picker and not from the starting value.
        Nacisnij(okno->Konto(), Qt::Key_F10);
        EXPECT_EQ(okno->Konto()->text(), "201");
        // The handover must also close the picker and end selection mode; a mode left on would
        // affect the next window that reads stan.
        EXPECT_TRUE(wybierak.zamkniety);
        EXPECT_FALSE(stan.Tryb_Wyboru);
        EXPECT_EQ(okno->focusWidget(), okno->Konto());

        Nacisnij(okno->Konto(), Qt::Key_Escape);
        EXPECT_FALSE(okno->isVisible());
        // Passes on the result the window set when Escape closed it, so the menu receives what a
        // real modal run would have returned.
        return okno->result();
    });
    // The click returns after the step has finished, so otwarte is already settled on the next
    // line.
    menu.Przycisk("BitBtn4")->click();
    EXPECT_TRUE(otwarte);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_TRUE(skrypt.Pokazane().empty());
    // The windows were registered through a free function, outside the fixture, so TearDown does
    // not undo it for the listing's window.
    settlements::Usun_Okno_Rozrachunkow(settlements::Okno_Rozrachunkow::Wydruk_Zapisow);
}

// The checks during the run hang on the progress signal, which arrives while the click on BitBtn1
// is still executing. The state after the run is checked once the click returns.
TEST_F(Okno_Wykazu, ARunHoldsTheControlsAndNeverMovesTheWorkingMonth)
{
    auto okno = Otworz();
    int raporty = 0;
    QObject::connect(okno.get(), &TForm56::postep, okno.get(), [&](int) {
        ++raporty;
        // The run covers months 1 to 3, yet the shared working month must read 3 at each report
        // and not just at the end, since other code may read it meanwhile.
        EXPECT_EQ(stan.Miesiac_Roboczy, 3);
        for (const char* n : {"BitBtn1", "BitBtn2", "BitBtn4", "BitBtn9", "BitBtn12"})
            EXPECT_FALSE(okno->Przycisk(n)->isEnabled()) << n;
        EXPECT_FALSE(okno->Konto()->isEnabled());
        EXPECT_FALSE(okno->Siatka()->isEnabled());
        EXPECT_TRUE(okno->Pasek()->isVisible());
        // On the first report the window is asked to close in three ways: by Escape, close and
        // reject. All must be refused, because the run is still using it. Once is enough, and
        // later reports just repeat the checks on the controls.
        if (raporty == 1) {
            Nacisnij(okno->Konto(), Qt::Key_Escape);
            okno->close();
            okno->reject();
            EXPECT_TRUE(okno->isVisible());
        }
    });
    okno->Przycisk("BitBtn1")->click();
    // Without this check a run that never reported would skip all the expectations inside the slot
    // and still pass.
    EXPECT_GT(raporty, 0);
    EXPECT_TRUE(okno->isVisible());
    EXPECT_EQ(stan.Miesiac_Roboczy, 3);
    EXPECT_EQ(okno->Wykaz().Tabela().count(), 15);
    // The cursor is back on the first row after the run, and the focus has moved from the account
    // field to the grid.
    EXPECT_EQ(okno->Wykaz().Tabela().position(), 0);
    EXPECT_EQ(okno->focusWidget(), okno->Siatka());
    EXPECT_TRUE(okno->Przycisk("BitBtn1")->isEnabled());
    EXPECT_TRUE(okno->Konto()->isEnabled());
    EXPECT_TRUE(okno->Pasek()->isHidden());
    EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"notify.wav"});
    // The grid shows the rows through the listing's display.
    const QAbstractItemModel* m = okno->Siatka()->model();
    // Column 6 is Nr Dokumentu. Row 1 is the second listing row, a balance line, and row 2 is the
    // header of the first contractor, filled with twelve equals signs.
    EXPECT_EQ(m->data(m->index(1, 6)).toString(), "S A L D O");
    EXPECT_EQ(m->data(m->index(2, 0)).toString(), QString(12, '='));
}

// The check only advises: it sets the label and may show a message, but a refused account can
// still be listed. The cases match the fixture's chart, with 201 of kind R, 202 of kind B and 999
// absent.
TEST_F(Okno_Wykazu, TheAccountChecksLabelAndStartListingWhateverTheFieldHolds)
{
    auto okno = Otworz();
    struct Przypadek {
        const char* konto;
        const char* komunikat;
        const char* opis;
    };
    // A null komunikat means that the check must stay silent. 999 comes after 202 on purpose: its
    // empty label shows that the name of the previous account has been cleared.
    const Przypadek przypadki[] = {
        {"201", nullptr, "Rozrachunki z odbiorcami"},
        {"202", "Konto nie jest Kontem Rozrachunkowym ... !!!", "Rozliczenia inne"},
        {"999", "Brak Konta o takim symbolu w Kartotece Zakładowego Planu Kont ... !!!", ""},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.konto);
        // Each refused case expects exactly one message and one sound, so what the previous case
        // left behind must be dropped first.
        skrypt.Wyczysc_Pokazane();
        okno->Konto()->setText(c.konto);
        // Calls the check directly, so the result does not depend on moving the focus.
        okno->Opusc_Konto();
        EXPECT_EQ(okno->Opis()->text().toStdString(), c.opis);
        if (c.komunikat) {
            EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{c.komunikat});
            EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"mail.wav"});
        } else {
            EXPECT_TRUE(skrypt.Pokazane().empty());
        }
    }
    // A refused prefix is still listed.
    okno->Konto()->setText("202");
    okno->Start();
    // The opening-balance item of 10.00 is the sole entry under 202, and the listing made from it
    // has two rows.
    EXPECT_EQ(okno->Wykaz().Tabela().count(), 2);
    EXPECT_EQ(okno->Wykaz().Prefiks(), "202");
}

// The field is changed to 202 after the run and no second run is made. Both printouts must still
// name account 201, because their rows come from the last run and not from the field.
TEST_F(Okno_Wykazu, ThePrintIsLabelledByTheLastStart)
{
    auto okno = Otworz();
    okno->Start();
    okno->Konto()->setText("202");
    // Collects the printouts from here until the end of the test, so it must exist before the
    // first click.
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("wydruki_wykazu"));
    okno->Przycisk("BitBtn2")->click();
    // Type 0 is the portrait choice. Only the template and the orientation change; both printouts
    // carry the same 15 rows.
    okno->Ustaw_Typ_Wydruku(0);
    okno->Przycisk("BitBtn2")->click();
    // ASSERT and not EXPECT, as the two elements are indexed right below.
    ASSERT_EQ(wydruki.Wydruki().size(), 2u);
    const auto& pejzaz = wydruki.Wydruki()[0];
    const auto& portret = wydruki.Wydruki()[1];
    EXPECT_EQ(pejzaz.szablon, "RozWyk");
    EXPECT_EQ(pejzaz.orientacja, platform::report::Orientation::Landscape);
    EXPECT_EQ(portret.szablon, "RozWyk1");
    EXPECT_EQ(portret.orientacja, platform::report::Orientation::Portrait);
    for (const auto& w : wydruki.Wydruki()) {
        EXPECT_EQ(w.wiersze, 15);
        // The period begins with January although the accounting month is March. The two spaces
        // before each year are part of the expected text.
        EXPECT_EQ(w.parametry.at("od"), "od Styczeń  2024  do Marzec  2024");
        EXPECT_EQ(w.parametry.at("kto"), "[dla konta 201]");
        EXPECT_TRUE(w.parametry.count("firma") && w.parametry.count("osoba") && w.parametry.count("logo"));
    }
    // The text belongs to the last printout, the portrait one.
    const std::string tekst = wydruki.Ostatni_Tekst();
    EXPECT_NE(tekst.find("S A L D O"), std::string::npos) << tekst;
    EXPECT_NE(tekst.find("Alfa Sp. z o.o."), std::string::npos) << tekst;
    EXPECT_TRUE(skrypt.Pokazane().empty());
}

// As with the print, the field is set to 202 after the run and the title must still say 201. The
// files are read back from disk, and the opening of each on the desktop is recorded.
TEST_F(Okno_Wykazu, TheTwoExports)
{
    auto okno = Otworz();
    okno->Start();
    okno->Konto()->setText("202");
    platform::os::Recorded_Desktop_Open otwarte;

    okno->Przycisk("BitBtn4")->click();
    ASSERT_EQ(otwarte.opened().size(), 1u);
    // The title is checked twice, in the shared state and in cell A1 of the file, which should
    // agree.
    EXPECT_EQ(stan.Tytul_Eksportu.str(), "Zestawienie Obrotów i Sald dla konta [201] za Marzec  2024");
    {
        const auto a = ss::read_workbook(otwarte.opened()[0]).sheets.at(0);
        ASSERT_NE(a.cell("A1"), nullptr);
        EXPECT_EQ(a.cell("A1")->text, "Zestawienie Obrotów i Sald dla konta [201] za Marzec  2024");
    }

    okno->Przycisk("BitBtn9")->click();
    ASSERT_EQ(otwarte.opened().size(), 2u);
    const auto a = ss::read_workbook(otwarte.opened()[1]).sheets.at(0);
    EXPECT_EQ(a.name, "Wykaz Zapisow");
    EXPECT_EQ(a.cell("A2")->text, "Wykaz Zapisów");
    std::vector<std::string> tytuly;
    // Stops at the first absent cell, so a gap in the title row would cut the list short and fail
    // the comparison. Eight of the grid's columns, such as terd and k_do, are not exported.
    for (int c = 0; a.cell(3, c); ++c)
        tytuly.push_back(a.cell(3, c)->text);
    EXPECT_EQ(tytuly, (std::vector<std::string>{"Data", "M-c", "Rej", "Numer", "Pozycja", "Typ", "Nr Dokumentu",
                                                "[WN]", "[MA]", "Opis", "knaz", "kadr", "kont"}));
    // The header row of 201/00001 (third listing row) and the opening-balance item after it.
    const int naglowek = 4 + 2;
    // An empty field must produce no cell at all, so a null pointer is expected here and not an
    // empty text.
    for (int c : {0, 1, 3, 4})
        EXPECT_EQ(a.cell(naglowek, c), nullptr) << c;
    EXPECT_EQ(a.cell(naglowek, 2)->text, std::string(12, '='));
    // Nine characters of the account and 47 equals signs make a text of 56.
    EXPECT_EQ(a.cell(naglowek, 6)->text, "201/00001" + std::string(47, '='));
    EXPECT_EQ(a.cell(naglowek, 9)->text, "Alfa Sp. z o.o.");
    ASSERT_NE(a.cell(naglowek + 1, 7), nullptr);
    // The amount must be stored as a number, since a text that merely looks like 300.00 could not
    // be summed in the sheet.
    EXPECT_EQ(a.cell(naglowek + 1, 7)->kind, ss::CellInfo::Kind::Number);
    EXPECT_DOUBLE_EQ(a.cell(naglowek + 1, 7)->number, 300.0);
    // Data begins in row 4, so the header is row 6, the opening item 7, FV/1/2024 row 8 and WB/2
    // row 9.
    EXPECT_EQ(a.cell(naglowek + 3, 0)->kind, ss::CellInfo::Kind::Number);  // the WB/2 day
    EXPECT_EQ(Tytuly_Siatki(*okno->Siatka()), Kolumny_Wykazu);
    EXPECT_EQ(okno->Wykaz().Tryb(), settlements::Tryb_Wykazu::Siatka);

    // A failed export leaves the grid as it was.
    const fs::path folder = core::Folder_Eksportu();
    // The folder is replaced by a plain file of the same name, so the export cannot create its
    // file there.
    fs::remove_all(folder);
    { std::ofstream(folder.string()) << "x"; }
    skrypt.Wyczysc_Pokazane();
    okno->Przycisk("BitBtn9")->click();
    // The count stays at two because a failed export must open nothing; the user gets a single
    // message instead.
    EXPECT_EQ(otwarte.opened().size(), 2u);
    EXPECT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_EQ(Tytuly_Siatki(*okno->Siatka()), Kolumny_Wykazu);
    EXPECT_EQ(okno->Wykaz().Tryb(), settlements::Tryb_Wykazu::Siatka);
    EXPECT_TRUE(okno->Przycisk("BitBtn9")->isEnabled());
    // Removes the blocking file, so a later export can have its folder again.
    fs::remove(folder);
}

}  // namespace
}  // namespace settlements_tests
