// The VAT register definitions: the list TForm13 and its editor TForm14 on a started program over
// a fresh embedded database: edits with their log lines and positions, the books-closed rule, the
// picker side for the register view, the print, the grid export, the help document and the
// windows offscreen.
#include "core/dictionary_menu.h"
#include "core/dictionary_navigator.h"
#include "core/print_service.h"
#include "core/tform2.h"
#include "dictionaries_fixture.h"
#include "layout_guard.h"
#include "platform/os/desktop_open.h"
#include "platform/os/program_folder.h"
#include "platform/spreadsheet/xlsx_reader.h"
#include "platform/text/text.h"
#include "test_support.h"
#include "vat/tform13.h"
#include "vat/tform14.h"
#include "vat/vat_windows.h"
#include "window_helpers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include <fstream>

#include <gtest/gtest.h>

namespace fs = std::filesystem;
namespace txt = platform::text;

namespace {

using tests::Jako;
using tests::Okna;

// The blank-account step compares the shown messages with this text whole, so its blanks,
// exclamation marks and dots all count.
const std::string Pusty_Klucz = "Pole Konto nie może być puste !!! ...";

// Moves the list onto the register.
bool Stan_Na(core::Lista_Slownika& l, const std::string& konto)
{
    // A plain scan over the rows that are loaded in the list. KONTO is compared trimmed, so the
    // blanks of a padded key do not matter, and the list moves only when a match is found. If
    // there is none the position stays as it was and the caller gets false, which is why the tests
    // wrap the call in ASSERT_TRUE.
    auto& t = l.Tabela();
    for (int w = 0; w < t.count(); ++w)
        if (txt::trim(t.row(w).text("KONTO")) == konto)
            return t.move_to(w);
    return false;
}

// The register view as the picker sees it: caller 63 with Wykonaj_VAT.
struct Widok_Rejestru : tests::Wywolujacy_Testowy {
    // A pick is expected to show up in wybrane as the name given here, a blank and the account:
    // choosing 301 gives "Wykonaj_VAT 301".
    void Wykonaj_VAT() override { Czytaj("Wykonaj_VAT"); }
};

class Rejestry_VAT : public tests::Slowniki_Baza {
protected:
    void SetUp() override
    {
        Slowniki_Baza::SetUp();
        vat::Zarejestruj_Okna_VAT();
    }

    // Goes straight into the table over druga, past the windows, so it leaves no log line; the
    // books-closed test relies on that when it expects no log at all. 901 goes in before 301, so a
    // list, print or export that shows 301 first has sorted by key and not by insertion. The null
    // RODZAJ of 901 covers the register without a kind.
    void Dwa_Rejestry()
    {
        tests::Wykonaj(*druga, "insert into FJ_REJV (KONTO, NAZWA, RODZAJ) values ('901', 'Sprzedaż', null)");
        tests::Wykonaj(*druga, "insert into FJ_REJV (KONTO, NAZWA, RODZAJ) values ('301', 'Zakupy pozostałe', 'Z')");
    }

    // Every row of FJ_REJV as "KONTO/NAZWA/RODZAJ", trimmed, in key order.
    std::vector<std::string> Wiersze()
    {
        // A new transaction for each call, read from the database and not from the grid, so the
        // tests compare what was really stored at that moment.
        platform::db::Transaction tr(*druga);
        auto w = tr.query("select KONTO, NAZWA, RODZAJ from FJ_REJV order by KONTO");
        std::vector<std::string> wiersze;
        while (w.next()) {
            std::string s;
            // A null column becomes an empty text but keeps its slash: the row ('901', 'Sprzedaż',
            // null) reads "901/Sprzedaż/". A null kind and a blank one therefore look the same
            // here.
            for (int c = 0; c < 3; ++c)
                s += (c ? "/" : "") + (w[c].is_null() ? std::string() : txt::trim(w[c].text()));
            wiersze.push_back(s);
        }
        return wiersze;
    }

    // The texts of the visible labels of a legend, row by row of its grid.
    static std::vector<std::vector<std::string>> Legenda(QGroupBox* ramka, std::vector<std::string>* ukryte)
    {
        // Labels are taken in the order the layout holds them and sorted into rows by their grid
        // position; within a row the layout order stays. Hidden labels go to ukryte in one flat
        // list without their row, so ukryte must point to a vector. A frame without a grid gives
        // an empty result, which fails the comparison instead of crashing.
        std::vector<std::vector<std::string>> wiersze;
        auto* siatka = ramka->findChild<QGridLayout*>();
        if (!siatka)
            return wiersze;
        for (int i = 0; i < siatka->count(); ++i) {
            auto* l = qobject_cast<QLabel*>(siatka->itemAt(i)->widget());
            // Spacers, nested layouts and widgets that are not labels end up as null here and are
            // passed over.
            if (!l)
                continue;
            int w, k, ws, ks;
            siatka->getItemPosition(i, &w, &k, &ws, &ks);
            if (l->isHidden()) {
                ukryte->push_back(l->text().toStdString());
                continue;
            }
            // Grows the result up to the label's own row: a first label in grid row 2 makes three
            // rows, two of them still empty. The index stays equal to the grid row even when
            // labels arrive out of row order.
            if (int(wiersze.size()) <= w)
                wiersze.resize(std::size_t(w) + 1);
            wiersze[std::size_t(w)].push_back(l->text().toStdString());
        }
        return wiersze;
    }
};

// ---- Edits, log lines and position ----------------------------------------------------------------

TEST_F(Rejestry_VAT, EditsWriteTheirLinesAndLeaveTheListOnTheirRow)
{
    vat::TForm13 f(*dm);
    f.show();
    tests::Sprawdz_Uklad_Okna(&f);
    auto& l = f.Lista();
    auto na = [&](const char* konto) { ASSERT_TRUE(Stan_Na(l, konto)); };
    auto enter = [&] { tests::Nacisnij(f.Siatka(), Qt::Key_Return); };
    // Insert starts the new row and Enter opens the editor on it. The editor runs inside the key
    // press, so each step hands its scripted answer to Okna before calling this.
    auto insert_enter = [&] {
        tests::Nacisnij(f.Siatka(), Qt::Key_Insert);
        enter();
    };
    const std::string bez_zmian = "-";
    struct Krok {
        const char* akcja;
        std::function<void()> wykonaj;
        std::vector<std::string> wiersze;
        std::vector<std::string> nowe_linie;
        std::vector<std::string> komunikaty;
        std::string stoi_na;  // "-": not checked
    };
    // Filled through the pointer given to tests::Edytor, and declared before the table because the
    // lambdas hold it by reference. The two refused entries leave it true, so the false checked in
    // the last step must have been written by that step's own dialog.
    bool zostal = false;
    std::vector<std::string> ostatnie_wiersze;
    // One continuous story on one list and one table: each step starts from the rows the step
    // before it left, so steps cannot be reordered or dropped alone. wiersze is the whole table
    // after the step, while nowe_linie holds only the lines that the step adds to the log.
    const std::vector<Krok> kroki = {
        {"new 301",
         [&] {
             // The kind is typed as "z" and stored as "Z". An insertion logs two lines, the adding
             // and then the saving, while the edits of existing rows further down log only the
             // saving.
             Okna okna;
             okna.Potem(tests::Edytor({{"KONTO", "301"}, {"NAZWA", "Zakupy pozostałe"}, {"RODZAJ", "z"}}));
             insert_enter();
         },
         {"301/Zakupy pozostałe/Z"},
         {"Dodanie nowego konta w Wykazie Rejestrów VAT", "Zapis konta [301 Zakupy pozostałe] w Wykazie Rejestrów VAT"},
         {},
         "301"},
        {"new 901",
         [&] {
             Okna okna;
             okna.Potem(tests::Edytor({{"KONTO", "901"}, {"NAZWA", "Sprzedaż"}}));
             insert_enter();
         },
         {"301/Zakupy pozostałe/Z", "901/Sprzedaż/"},
         {"Dodanie nowego konta w Wykazie Rejestrów VAT", "Zapis konta [901 Sprzedaż] w Wykazie Rejestrów VAT"},
         {},
         "901"},
        {"rename 301",
         [&] {
             na("301");
             Okna okna;
             okna.Potem(tests::Edytor({{"NAZWA", "Zakupy"}}));
             enter();
         },
         {"301/Zakupy/Z", "901/Sprzedaż/"},
         {"Zapis konta [301 Zakupy] w Wykazie Rejestrów VAT"},
         {},
         "301"},
        {"301 becomes 302",
         [&] {
             // Changing the key renames the row in place: 301 is gone, 302 keeps the name and
             // kind, and no second row appears. The log line carries the new key only, and the
             // list must follow the row to 302.
             na("301");
             Okna okna;
             okna.Potem(tests::Edytor({{"KONTO", "302"}}));
             enter();
         },
         {"302/Zakupy/Z", "901/Sprzedaż/"},
         {"Zapis konta [302 Zakupy] w Wykazie Rejestrów VAT"},
         {},
         "302"},
        {"cancelled insertion",
         [&] {
             // Giving up a new row leaves neither a row nor a log line, not even the line about
             // adding, and Nowa_Pozycja must be back to false so that the next Enter edits an
             // existing row.
             Okna okna;
             okna.Potem(tests::Edytor({{"KONTO", "303"}}, false));
             insert_enter();
             EXPECT_FALSE(l.Nowa_Pozycja);
         },
         {"302/Zakupy/Z", "901/Sprzedaż/"},
         {},
         {},
         bez_zmian},
        {"blank account",
         [&] {
             // Three blanks count as an empty key. The refusal comes with the dialog still open,
             // and nothing is stored or logged.
             Okna okna;
             okna.Potem(tests::Edytor({{"KONTO", "   "}, {"NAZWA", "Bez konta"}}, true, &zostal));
             insert_enter();
             EXPECT_TRUE(zostal) << "the dialog stays on what was typed";
         },
         {"302/Zakupy/Z", "901/Sprzedaż/"},
         {},
         {Pusty_Klucz},
         bez_zmian},
        {"account that exists",
         [&] {
             // 901 is already in the table, so the database itself refuses the save. Only the kind
             // of the message is checked, not its text; the shown messages are then cleared, which
             // is why this step expects no komunikaty.
             Okna okna;
             okna.Potem(tests::Edytor({{"KONTO", "901"}}, true, &zostal));
             insert_enter();
             EXPECT_TRUE(zostal) << "the dialog stays on what was typed";
             ASSERT_EQ(skrypt.Pokazane().size(), 1u);
             EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, core::Rodzaj_Komunikatu::Blad_Bazy);
             skrypt.Wyczysc_Pokazane();
         },
         {"302/Zakupy/Z", "901/Sprzedaż/"},
         {},
         {},
         bez_zmian},
        {"delete 302 answered No",
         [&] {
             // The answer has to be lined up before Delete is pressed, because the question is
             // asked during the key press. After No the list stays on 302.
             na("302");
             skrypt.Nie();
             tests::Nacisnij(f.Siatka(), Qt::Key_Delete);
         },
         {"302/Zakupy/Z", "901/Sprzedaż/"},
         {},
         {"Czy napewno wykasować daną pozycję ?"},
         "302"},
        {"delete 302 answered Yes",
         [&] {
             // The log line names the deleted register with its last key and name, and the list
             // moves to the remaining row, 901.
             na("302");
             skrypt.Tak();
             tests::Nacisnij(f.Siatka(), Qt::Key_Delete);
         },
         {"901/Sprzedaż/"},
         {"Usunięcie konta [302 Zakupy] w Wykazie Rejestrów VAT"},
         {"Czy napewno wykasować daną pozycję ?"},
         "901"},
        {"row deleted by another operator",
         [&] {
             // The row goes away over druga while the list still shows it, so Enter opens the
             // editor on a row that no longer exists. OK then shows the message about the deleted
             // position, closes the dialog, and neither brings the row back nor logs a save.
             na("901");
             tests::Wykonaj(*druga, "delete from FJ_REJV");
             Okna okna;
             okna.Potem(tests::Edytor({{"NAZWA", "X"}}, true, &zostal));
             enter();
             EXPECT_FALSE(zostal);
         },
         {},
         {},
         {std::string(core::Komunikat_Pozycja_Usunieta)},
         bez_zmian},
    };
    // Collects the expected lines of the steps so far, since the log is compared whole each time.
    // A step that should log nothing thereby also proves that it added nothing.
    std::vector<std::string> linie;
    for (const auto& k : kroki) {
        SCOPED_TRACE(k.akcja);
        skrypt.Wyczysc_Pokazane();
        k.wykonaj();
        EXPECT_EQ(Wiersze(), k.wiersze);
        linie.insert(linie.end(), k.nowe_linie.begin(), k.nowe_linie.end());
        if (linie.empty())
            EXPECT_FALSE(Log_Istnieje());
        else
            EXPECT_EQ(Log(), Linie(linie));
        EXPECT_EQ(skrypt.Teksty(), k.komunikaty);
        if (k.stoi_na != bez_zmian)
            EXPECT_EQ(Biezace(l, "KONTO"), k.stoi_na);
        EXPECT_FALSE(l.Oczekuje());
    }
}

TEST_F(Rejestry_VAT, EnterAfterInsertStandsOnTheKeyAsTyped)
{
    vat::TForm13 f(*dm);
    Okna okna;
    // KONTO is kept as typed, small letter included, while RODZAJ is upper-cased. "ż" takes two
    // bytes in UTF-8, so upper-casing byte by byte as ASCII would leave it small.
    okna.Potem(tests::Edytor({{"KONTO", "9a1"}, {"NAZWA", "Sprzedaż A"}, {"RODZAJ", "ż"}}));
    // Inserted after the list was built and past its own connection to the edits, so Odswiez() has
    // to load it. With 901 present the list has another row it could wrongly stand on after the
    // save.
    tests::Wykonaj(*druga, "insert into FJ_REJV (KONTO, NAZWA) values ('901', 'Sprzedaż')");
    f.Lista().Odswiez();
    tests::Nacisnij(f.Siatka(), Qt::Key_Insert);
    tests::Nacisnij(f.Siatka(), Qt::Key_Return);
    EXPECT_EQ(f.Lista().Klucz_Nowej_Pozycji, std::vector<platform::memtable::Value>{txt::pad("9a1", 25)})
        << "the key as typed, padded to 25";
    EXPECT_EQ(Biezace(f.Lista(), "KONTO"), "9a1");
    EXPECT_FALSE(f.Lista().Nowa_Pozycja);
    EXPECT_EQ(Wiersze(), (std::vector<std::string>{"901/Sprzedaż/", "9a1/Sprzedaż A/Ż"}))
        << "the kind upper-cased, Polish letters included";
}

// ---- Books closed ----------------------------------------------------------------------------------

TEST_F(Rejestry_VAT, BooksClosedRefuseChangesButPrintExportAndPickerWork)
{
    Dwa_Rejestry();
    // The closing date has blanks at both ends and must still count. It is set before the list is
    // built, and the list is expected to hide its navigator because of it.
    dm->Stan().Setup.d2 = " 2024-12-31 ";
    platform::os::Recorded_Desktop_Open otwarte;
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("zamkniete"));
    const auto przed = Wiersze();
    {
        vat::TForm13 f(*dm);
        f.show();
        tests::Sprawdz_Uklad_Okna(&f);
        EXPECT_TRUE(f.Nawigator()->isHidden());
        f.Lista().Tabela().first();
        tests::Nacisnij(f.Siatka(), Qt::Key_Delete);
        // Calls the deletion directly, without the key, so the refusal has to sit in the list's
        // logic and not only in the keyboard handling.
        EXPECT_FALSE(f.Lista().Usun()) << "\"usuń\" started from the logic";
        Okna okna;
        // Starts as true so that the false below can only come from the dialog having closed.
        bool zostal = true;
        okna.Potem(tests::Edytor({{"NAZWA", "Zmiana"}}, true, &zostal));
        tests::Nacisnij(f.Siatka(), Qt::Key_Return);
        EXPECT_FALSE(zostal) << "the dialog closes after its refusal";
        // Three attempts, three equal refusals: the Delete key, the direct Usun() and the OK of
        // the editor.
        EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>(3, tests::Komunikat_Zamkniecia));
        EXPECT_EQ(Wiersze(), przed);

        skrypt.Wyczysc_Pokazane();
        f.Drukuj();
        f.Przycisk("BitBtn3")->click();
        EXPECT_EQ(wydruki.Wydruki().size(), 1u);
        EXPECT_EQ(otwarte.opened().size(), 1u);
        EXPECT_TRUE(skrypt.Pokazane().empty()) << skrypt.Teksty().front();
    }
    Widok_Rejestru widok;
    Okna okna;
    // Runs when the list opens inside Otworz_Wybierak. OK is pressed without moving first, so the
    // row taken is the one the list opens on: 301, the first by key.
    okna.Potem([&](QDialog& okno) {
        auto& f = Jako<vat::TForm13>(okno);
        f.show();
        f.Przycisk("BitBtn6")->click();
        return f.result();
    });
    core::Otworz_Wybierak(dm->Stan(), 63, widok, [&] { vat::Otworz_TForm13(*dm, nullptr); });
    EXPECT_EQ(widok.wybrane, std::vector<std::string>{"Wykonaj_VAT 301"});
    EXPECT_EQ(Wiersze(), przed);
    EXPECT_FALSE(Log_Istnieje());
}

// ---- Picker ------------------------------------------------------------------------------------------

TEST_F(Rejestry_VAT, PickerServesTheRegisterViewAndExitEndsTheCallersTurn)
{
    Dwa_Rejestry();
    struct P {
        const char* nazwa;
        int numer;
        std::function<void(vat::TForm13&)> akcja;
        std::vector<std::string> wybrane;
        int fokus;
        int numer_po;
    };
    // OK hands the account over and leaves the caller's number at 63; Exit and Escape pick
    // nothing, set the number to 0 and raise fokus to 1. Caller 42 shows that the number decides:
    // OK closes the list, but Wykonaj_VAT is not called and the number stays 42.
    const P przypadki[] = {
        {"OK on 901 for 63", 63,
         [](vat::TForm13& f) {
             ASSERT_TRUE(Stan_Na(f.Lista(), "901"));
             f.Przycisk("BitBtn6")->click();
         },
         {"Wykonaj_VAT 901"}, 0, 63},
        {"Exit for 63", 63, [](vat::TForm13& f) { f.Przycisk("BitBtn12")->click(); }, {}, 1, 0},
        {"Escape for 63", 63, [](vat::TForm13& f) { tests::Nacisnij(f.Siatka(), Qt::Key_Escape); }, {}, 1, 0},
        {"OK for 42", 42, [](vat::TForm13& f) { f.Przycisk("BitBtn6")->click(); }, {}, 0, 42},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        Widok_Rejestru widok;
        // No case expects -1, so a list that never opened cannot pass. The number is read once
        // with the list just closed and again after Otworz_Wybierak returns; both must agree.
        int numer_po = -1;
        Okna okna;
        okna.Potem([&](QDialog& okno) {
            auto& f = Jako<vat::TForm13>(okno);
            f.show();
            tests::Sprawdz_Uklad_Okna(&f);
            EXPECT_FALSE(f.Przycisk("BitBtn6")->isHidden()) << "OK in picker mode";
            p.akcja(f);
            EXPECT_FALSE(f.isVisible()) << "the list is closed";
            numer_po = dm->Stan().Nr_Wywolujacego;
            return f.result();
        });
        core::Otworz_Wybierak(dm->Stan(), p.numer, widok, [&] { vat::Otworz_TForm13(*dm, nullptr); });
        EXPECT_TRUE(okna.Wszystkie_Uzyte());
        EXPECT_EQ(widok.wybrane, p.wybrane);
        EXPECT_EQ(widok.fokus, p.fokus);
        EXPECT_EQ(numer_po, p.numer_po);
        EXPECT_EQ(dm->Stan().Nr_Wywolujacego, p.numer_po);
        EXPECT_FALSE(dm->Stan().Tryb_Wyboru);
        EXPECT_TRUE(skrypt.Pokazane().empty()) << skrypt.Teksty().front();
    }
    // The register view's picker is this list.
    ASSERT_NE(core::Otwieracz_Wybieraka(core::Slownik::Rejestry_VAT), nullptr);
}

TEST_F(Rejestry_VAT, FromTheDictionaryMenuThereIsNoOkAndTheMenuHidesMeanwhile)
{
    Dwa_Rejestry();
    core::TForm2 menu(*dm);
    menu.show();
    auto* przycisk = menu.Przycisk("BitBtn8");
    ASSERT_NE(przycisk, nullptr);
    EXPECT_EQ(przycisk->text().toStdString(), "Wykaz Rejestrów VAT");
    EXPECT_TRUE(przycisk->isEnabled());
    Okna okna;
    // This runs inside the button's click, while the list is open, so it can see the menu hidden;
    // the checks after the click see it visible again. No caller is set on this path, hence the
    // hidden OK button and the number 0 at the end.
    okna.Potem([&](QDialog& okno) {
        auto& f = Jako<vat::TForm13>(okno);
        EXPECT_TRUE(menu.isHidden()) << "the menu hides meanwhile";
        f.show();
        tests::Sprawdz_Uklad_Okna(&f);
        EXPECT_TRUE(f.Przycisk("BitBtn6")->isHidden());
        EXPECT_EQ(f.Lista().Tabela().count(), 2);
        f.Przycisk("BitBtn12")->click();
        return f.result();
    });
    przycisk->click();
    EXPECT_TRUE(okna.Wszystkie_Uzyte());
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(dm->Stan().Nr_Wywolujacego, 0);
    EXPECT_TRUE(skrypt.Pokazane().empty()) << skrypt.Teksty().front();
}

// ---- Print and export --------------------------------------------------------------------------

TEST_F(Rejestry_VAT, PrintListsTheRegistersAndTheExportKeepsTheProgramsTitle)
{
    Dwa_Rejestry();
    dm->Stan().logo = "C:\\LOGO\\herb.png";
    // The blanks around the title test two things: cell A1 gets it trimmed, while the stored title
    // keeps its blanks after the export.
    dm->Stan().Tytul_Eksportu = "  Tytuł z innego okna ";
    platform::os::Recorded_Desktop_Open otwarte;
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("wydruki"));
    vat::TForm13 f(*dm);
    f.Przycisk("BitBtn1")->click();
    ASSERT_EQ(wydruki.Wydruki().size(), 1u) << (skrypt.Teksty().empty() ? "" : skrypt.Teksty().back());
    const auto& w = wydruki.Wydruki().back();
    EXPECT_EQ(w.szablon, "Vat");
    EXPECT_EQ(w.wiersze, 2);
    EXPECT_FALSE(w.parametry.at("logo").empty());
    EXPECT_NE(w.parametry.at("logo").find("herb.png"), std::string::npos);
    const std::string tekst = wydruki.Ostatni_Tekst();
    EXPECT_NE(tekst.find("Urząd Testowy"), std::string::npos) << tekst;
    EXPECT_NE(tekst.find("Wydrukował: Jan Nowak"), std::string::npos) << tekst;
    const auto z301 = tekst.find("301");
    const auto z901 = tekst.find("901");
    ASSERT_NE(z301, std::string::npos) << tekst;
    ASSERT_NE(z901, std::string::npos) << tekst;
    EXPECT_LT(z301, z901);
    EXPECT_NE(tekst.find("Zakupy pozostałe", z301), std::string::npos);
    // Cuts the printed line from the account up to the line break. The kind is the last column, so
    // the line must end in a blank and "Z"; looking for "Z" alone would already be met by
    // "Zakupy".
    const auto wiersz301 = txt::trim(tekst.substr(z301, tekst.find('\n', z301) - z301));
    EXPECT_TRUE(wiersz301.ends_with(" Z")) << wiersz301;
    EXPECT_NE(tekst.find("Sprzedaż", z901), std::string::npos);
    for (const char* tytul : {"Konto", "Nazwa", "Rodzaj"})
        EXPECT_NE(tekst.find(tytul), std::string::npos) << tytul;

    f.Przycisk("BitBtn3")->click();
    ASSERT_EQ(otwarte.opened().size(), 1u);
    const auto arkusz = platform::spreadsheet::read_workbook(otwarte.opened().back()).sheets.at(0);
    auto komorka = [&](const char* adres) {
        const auto* c = arkusz.cell(adres);
        return c ? c->text : std::string("<none>");
    };
    EXPECT_EQ(komorka("A1"), "Tytuł z innego okna");
    EXPECT_EQ(komorka("A3"), "Konto");
    EXPECT_EQ(komorka("B3"), "Nazwa");
    EXPECT_EQ(komorka("C3"), "Rodzaj");
    // Title in row 1, headings in row 3, registers from row 4 in key order. The export puts an
    // underscore before the account, so 301 is written as "_301".
    EXPECT_EQ(komorka("A4"), "_301");
    EXPECT_EQ(komorka("A5"), "_901");
    EXPECT_EQ(dm->Stan().Tytul_Eksportu.str(), "  Tytuł z innego okna ") << "the list sets no title";
    EXPECT_TRUE(skrypt.Pokazane().empty()) << skrypt.Teksty().front();
}

// ---- Help ----------------------------------------------------------------------------------------

TEST_F(Rejestry_VAT, HelpOpensTheDocumentOfTheProgramFolderWhateverItsCase)
{
    vat::TForm13 f(*dm);
    Okna okna;
    // Written in another case than the JPK_VAT2.doc of the message. The path passed on for opening
    // must be that of the file as it is really named.
    const fs::path plik = platform::os::program_folder() / "jpk_vat2.DOC";
    auto pomoc = [&](QDialog& okno) {
        auto& e = Jako<vat::TForm14>(okno);
        e.show();
        e.findChild<QPushButton*>("BitBtn3")->click();
        EXPECT_TRUE(e.isVisible()) << "the dialog stays";
        e.reject();
        return e.result();
    };
    {
        // The stream is a temporary, so the file is written and closed at the end of this
        // statement, before the help button looks for it.
        std::ofstream(plik) << "doc";
        platform::os::Recorded_Desktop_Open otwarte;
        okna.Potem(pomoc);
        f.Wstaw();
        f.Otworz_Edytor(true);
        EXPECT_EQ(otwarte.opened(), std::vector<fs::path>{plik});
        EXPECT_TRUE(skrypt.Pokazane().empty()) << skrypt.Teksty().front();
    }
    // The second half needs the document gone: the button must then open nothing and show the
    // message, with the dialog still open.
    fs::remove(plik);
    platform::os::Recorded_Desktop_Open otwarte;
    okna.Potem(pomoc);
    f.Wstaw();
    f.Otworz_Edytor(true);
    EXPECT_TRUE(otwarte.opened().empty());
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{"Brak pliku JPK_VAT2.doc ... !!!"});
}

// ---- Windows offscreen ----------------------------------------------------------------------------

TEST_F(Rejestry_VAT, ListAndEditorShowTheirColumnsControlsAndLegend)
{
    Dwa_Rejestry();
    vat::TForm13 f(*dm);
    f.show();
    tests::Sprawdz_Uklad_Okna(&f);
    EXPECT_EQ(f.objectName().toStdString(), "TForm13");
    EXPECT_EQ(f.windowTitle().toStdString(), "Kartoteka Rejestr VAT");
    std::vector<std::string> tytuly;
    for (int k = 0; k < f.Siatka()->model()->columnCount(); ++k)
        tytuly.push_back(f.Siatka()->model()->headerData(k, Qt::Horizontal).toString().toStdString());
    EXPECT_EQ(tytuly, (std::vector<std::string>{"Konto", "Nazwa", "Rodzaj"}));
    EXPECT_EQ(f.Siatka()->selectionBehavior(), QAbstractItemView::SelectRows);
    const auto komorka = f.Siatka()->model()->index(0, 1);
    EXPECT_FALSE(f.Siatka()->model()->flags(komorka) & Qt::ItemIsEditable) << "the grid is not edited";
    for (const auto& [nazwa, napis] : std::vector<std::pair<const char*, const char*>>{
             {"BitBtn1", "&Drukuj"}, {"BitBtn3", "&Export Excel"}, {"BitBtn6", "O&K"}, {"BitBtn12", "&Wyjście"}}) {
        ASSERT_NE(f.Przycisk(nazwa), nullptr) << nazwa;
        EXPECT_EQ(f.Przycisk(nazwa)->text().toStdString(), napis);
    }
    // Przycisk() gives null for a button that the window does not have.
    EXPECT_EQ(f.Przycisk("BitBtn9"), nullptr);
    EXPECT_TRUE(f.Przycisk("BitBtn6")->isHidden());
    EXPECT_FALSE(f.Nawigator()->isHidden());
    std::vector<std::string> podpowiedzi;
    for (auto a : {core::Akcja_Nawigatora::Pierwszy, core::Akcja_Nawigatora::Poprzedni,
                   core::Akcja_Nawigatora::Nastepny, core::Akcja_Nawigatora::Ostatni, core::Akcja_Nawigatora::Dodaj,
                   core::Akcja_Nawigatora::Usun, core::Akcja_Nawigatora::Edycja, core::Akcja_Nawigatora::Zapisz,
                   core::Akcja_Nawigatora::Cofnij, core::Akcja_Nawigatora::Odswiez}) {
        auto* b = f.Nawigator()->Przycisk(a);
        ASSERT_NE(b, nullptr);
        podpowiedzi.push_back(b->toolTip().toStdString());
    }
    EXPECT_EQ(podpowiedzi, (std::vector<std::string>{"pierwszy", "poprzedni", "następny", "ostatni", "dodaj", "usuń",
                                                     "edycja", "zapisz", "cofnij", "odśwież"}));

    // The heading row has no caption of its own, so it is one shorter than the rows below it: 7
    // rates against a caption and 7 codes. The rate 23% thus belongs to 01 in the second row and
    // 11 in the third.
    const std::vector<std::vector<std::string>> zakup = {
        {"23%", "8%", "0%", "ZW", "5%", "12%", "VAT"},
        {"do odliczenia", "01", "02", "03", "04", "05", "06", "00"},
        {"do rozliczenia", "11", "12", "13", "14", "15", "16", "10"},
    };
    const std::vector<std::vector<std::string>> sprzedaz = {
        {"23%", "8%", "0%", "0E", "ZW", "5%", "12%", "VAT7(31)", "VAT7(29)", "VAT7(23)"},
        {"NETTO", "01", "02", "03", "13", "04", "05", "06", "07", "08", "10"},
        {"VAT", "11", "12", "--", "--", "--", "15", "16", "17", "18", "20"},
        {"VAT7(32)", "VAT7(30)", "VAT7(24)"},
    };
    struct Wiersz {
        const char* nazwa;
        std::function<void()> przygotuj;
        std::map<std::string, std::string> pola;
    };
    // Both cases use the same list in this order. Cancelling the editor has to end the new row, or
    // the second case would not start from a plain move to 301.
    const Wiersz wiersze[] = {
        {"new row", [&] { f.Wstaw(); }, {{"KONTO", ""}, {"NAZWA", ""}, {"RODZAJ", ""}}},
        {"existing row",
         [&] { ASSERT_TRUE(Stan_Na(f.Lista(), "301")); },
         {{"KONTO", "301"}, {"NAZWA", "Zakupy pozostałe"}, {"RODZAJ", "Z"}}},
    };
    for (const auto& w : wiersze) {
        SCOPED_TRACE(w.nazwa);
        w.przygotuj();
        Okna okna;
        okna.Potem([&](QDialog& okno) {
            auto& e = Jako<vat::TForm14>(okno);
            e.show();
            tests::Sprawdz_Uklad_Okna(&e);
            EXPECT_EQ(e.objectName().toStdString(), "TForm14");
            EXPECT_EQ(e.windowTitle().toStdString(), "Korekta Rejestru VAT");
            for (const auto& [kolumna, tekst] : w.pola) {
                // ASSERT_NE cannot be used here: it returns without a value, and this lambda
                // returns the dialog's result. The failure is recorded by hand and the missing
                // edit skipped.
                if (!e.Pole(kolumna)) {
                    ADD_FAILURE() << "no edit " << kolumna;
                    continue;
                }
                EXPECT_EQ(e.Pole(kolumna)->text().toStdString(), tekst) << kolumna;
            }
            EXPECT_EQ(e.Pole("KONTO")->maxLength(), 25);
            EXPECT_EQ(e.Pole("NAZWA")->maxLength(), 35);
            EXPECT_EQ(e.Pole("RODZAJ")->maxLength(), 1);
            EXPECT_EQ(e.findChild<QPushButton*>("BitBtn3")->text().toStdString(), "Pomoc");
            EXPECT_EQ(e.Przycisk_OK()->text().toStdString(), "O&K");
            EXPECT_EQ(e.Przycisk_Anuluj()->text().toStdString(), "&Anuluj");

            EXPECT_EQ(e.Legenda_Zakupu()->title().toStdString(), "Rejestr Zakupu [301]");
            EXPECT_EQ(e.Legenda_Sprzedazy()->title().toStdString(), "Rejestr Sprzedaży [901]");
            std::vector<std::string> ukryte_zakupu, ukryte;
            EXPECT_EQ(Legenda(e.Legenda_Zakupu(), &ukryte_zakupu), zakup);
            EXPECT_TRUE(ukryte_zakupu.empty());
            EXPECT_EQ(Legenda(e.Legenda_Sprzedazy(), &ukryte), sprzedaz);
            EXPECT_EQ(ukryte, (std::vector<std::string>{"VAT7(34)", "09", "19", "VAT7(35)"}));
            // Picks out the explanatory lines by a dash with blanks on both sides, as in "99 -
            // utargi"; the "--" cells of the sales legend do not match.
            auto linie = [](QGroupBox* g) {
                std::vector<std::string> l;
                for (auto* e : g->findChildren<QLabel*>())
                    if (e->text().contains(" - "))
                        l.push_back(e->text().toStdString());
                return l;
            };
            EXPECT_EQ(linie(e.Legenda_Zakupu()), (std::vector<std::string>{"99 - nie podlega", "30 - korekta VAT"}));
            EXPECT_EQ(linie(e.Legenda_Sprzedazy()), std::vector<std::string>{"99 - utargi"});
            e.Przycisk_Anuluj()->click();
            return e.result();
        });
        f.Otworz_Edytor(true);
        EXPECT_TRUE(okna.Wszystkie_Uzyte());
    }
    tests::Nacisnij(f.Siatka(), Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(skrypt.Pokazane().empty()) << skrypt.Teksty().front();
}

}  // namespace
