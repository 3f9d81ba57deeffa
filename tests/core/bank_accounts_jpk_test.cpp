// BANK_JPK.TXT and its window: what each action leaves in the file, byte for byte.
#include "core/bank_accounts_jpk.h"
#include "core/tform99.h"
#include "message_script.h"
#include "platform/memtable/table_model.h"
#include "test_support.h"
#include "layout_guard.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

namespace fs = std::filesystem;

namespace tests {
namespace {

// Key 130 stands twice and the second key ends in a space, so a window that joined equal keys,
// sorted them or trimmed them would change these bytes.
const std::string Plik_Wzorcowy =
    "130=61109010140000071219812874\r\n"
    "131/01 =PL 12 1020 3040\r\n"
    "130=99999999999999999999999999\r\n";

// Read in binary, so that line ends and single bytes can be compared as they are.
std::string bajty(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void zapisz(const fs::path& p, const std::string& b)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << b;
}

TEST(KontaBankoweJPK, ReadingKeepsKeysAndValuesAsTheyStand)
{
    // The first "=" splits a line, so "PL 12=3" stays whole as a value. The empty line is dropped,
    // "bez" is marked as having no "=", and the last line counts although it has no line end. Byte
    // B3 is "ł" in Windows-1250.
    const auto pary = core::Konta_Bankowe_JPK::Z_Bajtow("130=611\r\n\r\n 131/01 =PL 12=3\r\nbez\r\nKasa \xb3=1", "x");
    const std::vector<core::Konto_Bankowe_JPK> oczekiwane = {
        {"130", "611", false}, {" 131/01 ", "PL 12=3", false}, {"bez", "", true}, {"Kasa ł", "1", false}};
    EXPECT_EQ(pary, oczekiwane);
    // Written back, every line ends in CR LF; a line read without "=" stays without it.
    EXPECT_EQ(core::Konta_Bankowe_JPK::Do_Bajtow(pary), "130=611\r\n 131/01 =PL 12=3\r\nbez\r\nKasa \xb3=1\r\n");
    // Such a key would not survive the file: "13=0" with the value 5 would be written as "13=0=5"
    // and read back as key "13" with the value "0=5".
    EXPECT_EQ(core::Konta_Bankowe_JPK::Sprawdz_Konto("13=0"), core::Komunikat_Konto_Z_Rownoscia);
    EXPECT_EQ(core::Konta_Bankowe_JPK::Sprawdz_Konto("  140 "), "");
}

// One session with the window: przygotuj sets up the folder, akcja works in the open window, and
// the remaining fields say what must be found after it has closed.
struct Przypadek {
    std::string nazwa;
    std::function<void(const fs::path& folder)> przygotuj;  // the folder before the window
    std::function<void(core::TForm99& okno)> akcja;
    std::optional<std::string> po;  // the file afterwards; none: no file of that name
    std::vector<std::string> komunikaty = {};
    std::string plik = "BANK_JPK.TXT";
};

void Wzorzec(const fs::path& f)
{
    zapisz(f / "BANK_JPK.TXT", Plik_Wzorcowy);
}

// Rows count from 0; column 0 is the account and column 1 its bank number.
QModelIndex komorka(core::TForm99& o, int wiersz, int kolumna)
{
    auto* widok = o.findChild<QTableView*>("ValueListEditor1");
    return widok->model()->index(wiersz, kolumna);
}

// Goes through the real fields and button. Qt ignores click() on a disabled button, so after a
// failed reading this changes nothing.
void dodaj(core::TForm99& o, const char* konto, const char* rachunek)
{
    o.findChild<QLineEdit*>("Edit1")->setText(QString::fromUtf8(konto));
    o.findChild<QLineEdit*>("Edit2")->setText(QString::fromUtf8(rachunek));
    o.findChild<QPushButton*>("Button1")->click();
}

TEST(KontaBankoweJPK, EachActionLeavesTheFileAsExpected)
{
    // Byte 98 has no character in Windows-1250. It stands in the second line, which the expected
    // message names.
    const std::string niezdefiniowany = "130=1\r\n131=\x98\r\n";
    // An empty string and no value differ in the expected file: "no file" expects closing the
    // window to create an empty BANK_JPK.TXT, not to leave the folder as it was.
    const std::vector<Przypadek> przypadki = {
        {"unchanged", Wzorzec, [](core::TForm99&) {}, Plik_Wzorcowy},
        {"no file", [](const fs::path&) {},
         [](core::TForm99& o) { EXPECT_EQ(o.Tabela().count(), 0); }, std::string()},
        {"add as typed", Wzorzec, [](core::TForm99& o) { dodaj(o, "  140 ", "12 3456=7"); },
         Plik_Wzorcowy + "  140 =12 3456=7\r\n"},
        {"delete row 2", Wzorzec,
         [](core::TForm99& o) {
             // Button2 deletes the current row, so the row is chosen first; index 1 is the second
             // line of the sample.
             o.findChild<QTableView*>("ValueListEditor1")->setCurrentIndex(komorka(o, 1, 0));
             o.findChild<QPushButton*>("Button2")->click();
         },
         "130=61109010140000071219812874\r\n130=99999999999999999999999999\r\n"},
        {"value edited in place, key not", Wzorzec,
         [](core::TForm99& o) {
             auto* m = o.findChild<QTableView*>("ValueListEditor1")->model();
             // The key is guarded twice: the view is told that it cannot be edited, and the model
             // refuses the change even when asked directly.
             EXPECT_FALSE(m->flags(komorka(o, 0, 0)) & Qt::ItemIsEditable);
             EXPECT_FALSE(m->setData(komorka(o, 0, 0), "999"));
             EXPECT_TRUE(m->setData(komorka(o, 0, 1), "PL 00 1111"));
         },
         "130=PL 00 1111\r\n131/01 =PL 12 1020 3040\r\n130=99999999999999999999999999\r\n"},
        {"Polish letter in Windows-1250", [](const fs::path&) {},
         [](core::TForm99& o) { dodaj(o, "Kasa ł", "1"); }, std::string("Kasa \xb3=1\r\n")},
        {"key with =", Wzorzec, [](core::TForm99& o) { dodaj(o, "13=0", "5"); }, Plik_Wzorcowy,
         {std::string(core::Komunikat_Konto_Z_Rownoscia)}},
        {"undefined byte", [&](const fs::path& f) { zapisz(f / "BANK_JPK.TXT", niezdefiniowany); },
         [](core::TForm99& o) {
             // Saving a list that was not fully read would lose lines, so both buttons are off and
             // the file must come out byte for byte the same.
             EXPECT_FALSE(o.Wczytano());
             EXPECT_FALSE(o.findChild<QPushButton*>("Button1")->isEnabled());
             EXPECT_FALSE(o.findChild<QPushButton*>("Button2")->isEnabled());
             dodaj(o, "140", "1");
         },
         niezdefiniowany},
        {"lower-case name", [](const fs::path& f) { zapisz(f / "bank_jpk.txt", Plik_Wzorcowy); },
         [](core::TForm99& o) { EXPECT_EQ(o.Tabela().count(), 3); }, Plik_Wzorcowy, {}, "bank_jpk.txt"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const fs::path folder = fresh_folder("bank_jpk");
        p.przygotuj(folder);
        // The script must exist before the window, whose constructor reads the file and may
        // already show a message.
        Skrypt s;
        {
            core::TForm99 okno(folder, nullptr);
            p.akcja(okno);
            // Button3 ends the session in each case, and the block then destroys the window before
            // the file is examined.
            okno.findChild<QPushButton*>("Button3")->click();
        }
        if (p.nazwa == "undefined byte") {
            ASSERT_EQ(s.Teksty().size(), 1u);
            EXPECT_NE(s.Teksty()[0].find("BANK_JPK.TXT, wiersz 2"), std::string::npos) << s.Teksty()[0];
        } else {
            EXPECT_EQ(s.Teksty(), p.komunikaty);
        }
        // An assertion, because the next step reads the file and must not run when its presence is
        // not as expected.
        ASSERT_EQ(fs::exists(folder / p.plik), p.po.has_value());
        if (p.po)
            EXPECT_EQ(bajty(folder / p.plik), *p.po);
        // A file found under a lower-case name is written back under that name; a second file in
        // capitals would leave two lists side by side.
        if (p.plik != "BANK_JPK.TXT")
            EXPECT_FALSE(fs::exists(folder / "BANK_JPK.TXT"));
    }
}

TEST(KontaBankoweJPK, AFolderInPlaceOfTheFileIsAnErrorAndNothingIsWritten)
{
    const fs::path folder = fresh_folder("bank_jpk");
    // A folder of this name exists but cannot be read as a file, so the window must tell this case
    // from a missing file, which opens as an empty list without a message.
    fs::create_directory(folder / "BANK_JPK.TXT");
    Skrypt s;
    {
        core::TForm99 okno(folder, nullptr);
        EXPECT_FALSE(okno.Wczytano());
        EXPECT_FALSE(okno.findChild<QTableView*>("ValueListEditor1")->model()->flags(komorka(okno, 0, 1)) &
                     Qt::ItemIsEditable);
        okno.show();  // offscreen, the window comes up like any other
        tests::Sprawdz_Uklad_Okna(&okno);
        EXPECT_TRUE(okno.isVisible());
        okno.close();  // the close box ends as Esc and "Zakończ" do
        EXPECT_FALSE(okno.isVisible());
    }
    // The single message comes from the reading; closing the window must not try to save and raise
    // another.
    ASSERT_EQ(s.Pokazane().size(), 1u);
    EXPECT_NE(s.Teksty()[0].find("BANK_JPK.TXT"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(folder / "BANK_JPK.TXT"));
}

}  // namespace
}  // namespace tests
