// The journal printout TForm35, the journal summary TForm34 and the counter-account summary
// TForm88 on the offscreen screen, opened from the journal menu TForm27.
#include "journal_printout_fixture.h"

#include "core/export_file.h"
#include "core/modal_dialog.h"
#include "core/print_service.h"
#include "platform/spreadsheet/xlsx_reader.h"
#include "platform/text/text.h"
#include "registration/journal_windows.h"
#include "registration/registration_windows.h"
#include "registration/tform27.h"
#include "registration/tform34.h"
#include "registration/tform35.h"
#include "registration/tform88.h"
#include "test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace registration;
namespace fs = std::filesystem;
namespace ss = platform::spreadsheet;
namespace text = platform::text;

namespace {

// Matches the whole caption as Qt stores it, so an accelerator ampersand has to be written in
// `napis` too. With two equal captions the first child found wins. The result is null when no
// button has the caption, and Z_Menu asserts on that before it clicks.
QPushButton* Przycisk(QWidget& w, const char* napis)
{
    for (auto* p : w.findChildren<QPushButton*>())
        if (p->text() == QString::fromUtf8(napis))
            return p;
    return nullptr;
}

// Sends a key press without a release. sendEvent delivers it before returning, so a caller can
// check on the next line whether the window reacted. The event can live on the stack because
// sendEvent does not take ownership of it.
void Klawisz(QWidget* w, int klawisz)
{
    QKeyEvent nacisniety(QEvent::KeyPress, klawisz, Qt::NoModifier);
    QApplication::sendEvent(w, &nacisniety);
}

// Shows the window and lets its activation run.
void Pokaz(QDialog& okno)
{
    okno.show();
    QApplication::processEvents();
}

// The comparison is strict, so of two files with the same write time the one met first stays. An
// empty folder gives an empty path, while a folder that does not exist makes directory_iterator
// throw.
fs::path Najnowszy(const fs::path& folder)
{
    fs::path nowy;
    for (const auto& e : fs::directory_iterator(folder))
        if (nowy.empty() || fs::last_write_time(e.path()) > fs::last_write_time(nowy))
            nowy = e.path();
    return nowy;
}

// The position of a field in the table need not be its position in the grid, so the field's title
// is looked up among the model's headers and the hidden flag is read for the model column found
// there.
bool Kolumna_Ukryta(TForm35& okno, const char* pole)
{
    const auto& t = okno.Wydruk().Wykaz();
    const int c = t.require_column(pole);
    const auto* model = okno.Siatka()->model();
    for (int m = 0; m < model->columnCount(); ++m)
        if (model->headerData(m, Qt::Horizontal).toString().toStdString() == t.column(c).title())
            return okno.Siatka()->isColumnHidden(m);
    // A field whose title has no column in the model cannot be seen either, so it counts as
    // hidden.
    return true;
}

// Each test starts with its own books, a scripted message sink and the sales journal "S" opened. A
// test that needs another journal calls Otworz_Dziennik again on the same `k` and `lista`.
class Okna_Wydruku : public ::testing::Test {
protected:
    void SetUp() override
    {
        tests::Ksiegi_Wydruku(k);
        tests::Dodaj_Wyciagi(k);
        tests::Otworz_Dziennik(k, lista, "S");
        Zarejestruj_Okna_Rejestracji();
    }
    void TearDown() override
    {
        // The windows are registered through free functions, not in a member of the fixture, so
        // they have to be taken out by hand to keep one test's registrations from reaching the
        // next.
        for (auto o : {Okno_Dziennika::Rejestracja, Okno_Dziennika::Wydruk_Dziennika, Okno_Dziennika::Zestawienie_Zbiorcze})
            Usun_Okno_Dziennika(o);
    }

    // Opens the menu's button and hands the window to `obsluga`.
    template <class Okno>
    void Z_Menu(const char* przycisk, const std::function<void(Okno&)>& obsluga)
    {
        // The menu lives on this stack frame, so the window and the references `obsluga` uses are
        // valid only until Z_Menu returns.
        TForm27 menu(k.kontekst, lista);
        menu.show();
        auto* b = Przycisk(menu, przycisk);
        // A failed ASSERT here returns from Z_Menu and not from the calling test, which goes on
        // with its next statement.
        ASSERT_TRUE(b);
        ASSERT_TRUE(b->isEnabled());
        // Without this flag a click that opens nothing would pass unnoticed, because all checks in
        // `obsluga` would simply not run.
        bool otwarte = false;
        core::Przechwytywanie_Okien przechwyt([&](QDialog& d) {
            auto* okno = dynamic_cast<Okno*>(&d);
            // The hook returns an int and the ASSERT macros need a void function, so a window of
            // the wrong type is reported with EXPECT and then skipped by the `if`.
            EXPECT_TRUE(okno);
            if (okno) {
                otwarte = true;
                Pokaz(*okno);
                obsluga(*okno);
            }
            return 0;
        });
        b->click();
        EXPECT_TRUE(otwarte);
        EXPECT_TRUE(menu.isVisible());
    }

    tests::Ksiegi k;
    tests::Skrypt skrypt;
    Lista_Dziennikow lista;
};

}  // namespace

TEST_F(Okna_Wydruku, PrintoutInSalesJournal)
{
    Z_Menu<TForm35>("Wydruk Dziennika za m-c", [&](TForm35& okno) {
        // The sales journal hides nump, whereas the bank journal F/130 in a later test shows it.
        EXPECT_TRUE(Kolumna_Ukryta(okno, "nump"));
        EXPECT_FALSE(Kolumna_Ukryta(okno, "numd"));
        EXPECT_TRUE(Kolumna_Ukryta(okno, "kwown"));
        EXPECT_FALSE(okno.BitBtn5->isVisible());
        EXPECT_EQ(okno.windowTitle().toStdString(), text::pad("Dziennik Sprzedaży", 70) + "Marzec 2024");
        EXPECT_EQ(okno.Edit3->text().toStdString(), "0");
        okno.CheckBox2->click();
        EXPECT_EQ(okno.windowTitle().toStdString(),
                  text::pad("Dziennik Sprzedaży  Konta Bilansowe", 70) + "Marzec 2024");
        // The second click puts the box back, so "&Start" below runs with the settings the window
        // opened with.
        okno.CheckBox2->click();

        // While "&Start" reads, the controls are disabled and Esc leaves the window open.
        auto zrodlo = okno.Wydruk().Zrodlo();
        bool sprawdzone = false;
        // The disabled state exists only during the read, so the checks run from inside the
        // source. The wrapper then calls the copied original, which lets the listing and the
        // totals come out as usual. `sprawdzone` proves that the wrapper was reached.
        okno.Wydruk().Ustaw_Zrodlo([&](int m, const std::function<void()>& postep) {
            EXPECT_FALSE(okno.BitBtn2->isEnabled());
            EXPECT_FALSE(okno.BitBtn6->isEnabled());
            Klawisz(&okno, Qt::Key_Escape);
            EXPECT_TRUE(okno.isVisible());
            sprawdzone = true;
            return zrodlo(m, postep);
        });
        okno.BitBtn1->click();
        EXPECT_TRUE(sprawdzone);
        EXPECT_TRUE(okno.BitBtn2->isEnabled());
        EXPECT_EQ(okno.Edit3->text().toStdString(), "1 420,00");
        EXPECT_EQ(okno.Edit4->text().toStdString(), "1 420,00");
        EXPECT_EQ(skrypt.Dzwieki(), (std::vector<std::string>{"notify.wav"}));

        // Unticking a box after "&Start" prints what "&Start" counted.
        {
            // The collector is scoped to this block, so the printing done by BitBtn2 ends up in
            // its list, and its size shows that one click made one printout.
            core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("okno_dziennika"));
            okno.CheckBox2->click();
            okno.BitBtn2->click();
            okno.CheckBox2->click();
            ASSERT_EQ(wydruki.Wydruki().size(), 1u);
            EXPECT_EQ(wydruki.Wydruki()[0].szablon, "RejeMN");
            EXPECT_EQ(wydruki.Wydruki()[0].parametry.at("own"), "1 420,00");
            EXPECT_EQ(wydruki.Wydruki()[0].parametry.at("nkwn"), "1 730,00");
            EXPECT_EQ(k.stan.Miesiac_Roboczy, 3);
        }

        // "&Export Excel": the caption and the month in A1.
        const auto przed = fs::exists(core::Folder_Eksportu()) ? std::distance(fs::directory_iterator(core::Folder_Eksportu()), {}) : 0;
        // The export folder may hold files from earlier runs, or may not exist yet, so the file
        // count is compared with the count taken before the click.
        okno.BitBtn3->click();
        // The title is the window caption followed by "za  " and the month. "Dziennik Sprzedaży"
        // has 18 characters, so padding to 70 leaves the 52 spaces.
        EXPECT_EQ(k.stan.Tytul_Eksportu.str(),
                  "Dziennik Sprzedaży" + std::string(52, ' ') + "Marzec 2024za  Marzec 2024");
        ASSERT_TRUE(fs::exists(core::Folder_Eksportu()));
        EXPECT_EQ(std::distance(fs::directory_iterator(core::Folder_Eksportu()), {}), przed + 1);
        const auto ksiega = ss::read_workbook(Najnowszy(core::Folder_Eksportu()));
        ASSERT_FALSE(ksiega.sheets.empty());
        ASSERT_TRUE(ksiega.sheets[0].cell("A1"));
        EXPECT_EQ(ksiega.sheets[0].cell("A1")->text, k.stan.Tytul_Eksportu.str());
        Klawisz(&okno, Qt::Key_Escape);
        EXPECT_FALSE(okno.isVisible());
    });
}

TEST_F(Okna_Wydruku, FailedReadLeavesTheListingEmpty)
{
    TForm35 okno(k.kontekst, lista);
    Pokaz(okno);
    auto zrodlo = okno.Wydruk().Zrodlo();
    // The first progress call goes through and the second throws, so the read breaks off when it
    // is already under way. The totals must then stay at "0" and no finishing sound may be played.
    okno.Wydruk().Ustaw_Zrodlo([&](int m, const std::function<void()>& postep) {
        int n = 0;
        return zrodlo(m, [&] {
            if (++n == 2)
                throw platform::db::DbError(platform::db::ErrorKind::Other, "odczyt przerwany");
            postep();
        });
    });
    okno.BitBtn1->click();
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, core::Rodzaj_Komunikatu::Blad_Bazy);
    EXPECT_EQ(okno.Wydruk().Wykaz().count(), 0);
    EXPECT_EQ(okno.Edit3->text().toStdString(), "0");
    EXPECT_EQ(okno.Edit4->text().toStdString(), "0");
    EXPECT_TRUE(skrypt.Dzwieki().empty());
    skrypt.Wyczysc_Pokazane();
}

TEST_F(Okna_Wydruku, PrintoutInBankJournalOpensTheCounterAccountSummary)
{
    // A cash account such as 101 gets no counter-account button; the bank account 130 below gets
    // one with the account in its caption.
    tests::Otworz_Dziennik(k, lista, "F", "101");
    Z_Menu<TForm35>("Wydruk Dziennika za m-c", [&](TForm35& okno) { EXPECT_FALSE(okno.BitBtn5->isVisible()); });

    tests::Otworz_Dziennik(k, lista, "F", "130");
    Z_Menu<TForm35>("Wydruk Dziennika za m-c", [&](TForm35& okno) {
        EXPECT_FALSE(Kolumna_Ukryta(okno, "nump"));
        EXPECT_TRUE(okno.BitBtn5->isVisible());
        EXPECT_EQ(okno.BitBtn5->text().toStdString(), "&Zbiorówka 130");
        okno.Edit1->setText("5");
        okno.Edit2->setText("5");
        okno.BitBtn1->click();
        // Numbers typed after "&Start" do not rename the statements listed.
        okno.Edit1->setText("6");
        okno.Edit2->setText("6");
        // The cursor is moved off the first row so that the check after the summary closes can
        // tell a kept position from a reset one.
        okno.Wydruk().Wykaz().move_to(2);

        bool otwarte = false;
        // Z_Menu's hook is still in force here. The summary has to reach this inner hook, since
        // the outer one accepts nothing but a TForm35.
        core::Przechwytywanie_Okien przechwyt([&](QDialog& d) {
            auto* z = dynamic_cast<TForm88*>(&d);
            EXPECT_TRUE(z);
            if (!z)
                return 0;
            otwarte = true;
            Pokaz(*z);
            EXPECT_EQ(z->windowTitle().toStdString(), "Zestawienie Zbiorcze 130 WB Nr 5     z dnia 12-03-2024");
            EXPECT_EQ(z->Zestawienie().Tabela().count(), 4);
            Klawisz(z, Qt::Key_Escape);
            EXPECT_FALSE(z->isVisible());
            return 0;
        });
        okno.BitBtn5->click();
        EXPECT_TRUE(otwarte);
        EXPECT_EQ(okno.Wydruk().Wykaz().position(), 2);

        // "E&xcel New": the sheet, the caption in A2, the titles in row 4 without the hidden
        // fields, a zero amount as the number 0; the grid shows zero as empty again.
        const auto plik_przed = fs::exists(core::Folder_Eksportu()) ? std::distance(fs::directory_iterator(core::Folder_Eksportu()), {}) : 0;
        okno.BitBtn4->click();
        EXPECT_EQ(std::distance(fs::directory_iterator(core::Folder_Eksportu()), {}), plik_przed + 1);
        const auto ksiega = ss::read_workbook(Najnowszy(core::Folder_Eksportu()));
        const ss::SheetInfo* arkusz = ksiega.sheet("Wydruk Dziennika");
        ASSERT_TRUE(arkusz);
        EXPECT_EQ(arkusz->cell("A2")->text, okno.windowTitle().toStdString());
        std::vector<std::string> tytuly;
        // Cell indexes count from zero, so index 3 is row 4 of the sheet. The loop stops at the
        // first absent cell, so a gap between titles would shorten the list and fail the
        // comparison.
        for (int c = 0; arkusz->cell(3, c); ++c)
            tytuly.push_back(arkusz->cell(3, c)->text);
        EXPECT_EQ(tytuly, (std::vector<std::string>{"Data", "Numer", "Pozycja", "Kwota", "konto [WN]", "konto [MA]",
                                                    "konto [VAT]", "Opis Zapisu/Dokumentu"}));
        bool zero = false;
        // Column index 3 is "Kwota" in the titles above. The kind is checked as well as the value,
        // so an empty cell or a text "0" does not count as the number 0.
        for (int r = 4; arkusz->cell(r, 3); ++r)
            if (arkusz->cell(r, 3)->kind == ss::CellInfo::Kind::Number && arkusz->cell(r, 3)->number == 0)
                zero = true;
        EXPECT_TRUE(zero);
        const auto& t = okno.Wydruk().Wykaz();
        EXPECT_EQ(t.display_text(3, t.require_column("kwota")), "");

        // With eksport a plain file the export fails with its message; zeros show empty again.
        const fs::path folder = core::Folder_Eksportu();
        const fs::path odlozony = folder.string() + ".odlozony";
        fs::rename(folder, odlozony);
        // The temporary stream is closed at the end of this statement, so the plain file is
        // complete before the export is tried.
        std::ofstream(folder) << "plik";
        okno.BitBtn4->click();
        // The real folder is put back before the assertions, so a failed ASSERT cannot leave the
        // plain file in its place for later tests.
        fs::remove(folder);
        fs::rename(odlozony, folder);
        ASSERT_FALSE(skrypt.Pokazane().empty());
        EXPECT_TRUE(skrypt.Pokazane().back().tekst.starts_with("Błąd podczas eksportowania danych"))
            << skrypt.Pokazane().back().tekst;
        skrypt.Wyczysc_Pokazane();
        EXPECT_EQ(t.display_text(3, t.require_column("kwota")), "");
    });
}

TEST_F(Okna_Wydruku, SummaryOpensAndClosesWithEsc)
{
    Z_Menu<TForm34>("Zestawienie Zbiorcze", [&](TForm34& okno) {
        EXPECT_EQ(okno.windowTitle().toStdString(), text::pad("Dziennik Sprzedaży", 55) + " Marzec 2024");
        // Before "&Start" the field holds 25 asterisks, the same width as a padded account number.
        EXPECT_EQ(okno.Edit1->text().toStdString(), std::string(25, '*'));
        okno.BitBtn1->click();
        EXPECT_EQ(okno.Zestawienie().Tabela().count(), 6);
        EXPECT_EQ(skrypt.Dzwieki(), (std::vector<std::string>{"notify.wav"}));
        Klawisz(&okno, Qt::Key_Escape);
        EXPECT_FALSE(okno.isVisible());
    });
}
