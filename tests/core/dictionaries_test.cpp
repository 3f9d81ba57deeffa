// What the account structures, calculation layouts, document types, journal register and
// contractors share, one table each: the activity-log lines of add, edit and delete, the
// books-closed rule, the pickers, the prints and grid exports, and the windows offscreen.
#include "core/contractors.h"
#include "core/dictionary_menu.h"
#include "core/dictionary_navigator.h"
#include "core/export_file.h"
#include "core/print_service.h"
#include "core/tform10.h"
#include "core/tform11.h"
#include "core/tform12.h"
#include "core/tform2.h"
#include "core/tform20.h"
#include "core/tform21.h"
#include "core/tform25.h"
#include "core/tform26.h"
#include "core/tform4.h"
#include "core/tform5.h"
#include "core/tform9.h"
#include "dictionaries_fixture.h"
#include "platform/os/desktop_open.h"
#include "platform/spreadsheet/xlsx_reader.h"
#include "platform/text/text.h"
#include "test_support.h"
#include "window_helpers.h"
#include "layout_guard.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

namespace txt = platform::text;

namespace {

using tests::Jako;
using tests::Okna;

using Fabryka = std::function<std::unique_ptr<core::Okno_Listy_Slownika>(core::TDataModule1&)>;

// Wraps a window class as a function that builds it later. The case tables need this because a
// window takes the data module, which is made anew in each test's SetUp, while the shared table of
// dictionaries is built once.
template <class T>
Fabryka Okno()
{
    return [](core::TDataModule1& dm) { return std::make_unique<T>(dm); };
}

// Every row of a table as text, to see that nothing changed.
std::string Zrzut(platform::db::Database& db, const std::string& tabela)
{
    // Reads through the connection it is given, so the dump shows what the database holds and not
    // what a list displays. A null prints as "<null>", which keeps it apart from an empty text
    // when two dumps are compared.
    platform::db::Transaction tr(db);
    auto w = tr.query("select * from " + tabela);
    std::string s;
    while (w.next()) {
        for (int c = 0; c < w.column_count(); ++c)
            s += (w[c].is_null() ? std::string("<null>") : w[c].text()) + "|";
        s += "\n";
    }
    return s;
}

// One dictionary as the shared tests see it: the window to open, what to type into its editor and
// what must come of it. A new dictionary joins those tests by a new entry in Przypadki_Slownikow.
struct Slownik {
    const char* nazwa;
    Fabryka otworz;
    std::map<std::string, std::string> nowy;    // typed after Insert
    std::map<std::string, std::string> zmiana;  // typed when the new row is edited
    std::map<std::string, std::string> klucz;   // the new row's key, after both
    // Log lines: after the addition (the insertion and the save), the edit, the deletion. Empty:
    // no line at all.
    std::vector<std::string> po_dodaniu;
    // Both lines carry the values after the edit: layouts add "Materiał", change it to
    // "Materiały", and the edit and deletion lines both name "Materiały".
    std::string po_zmianie;
    std::string po_usunieciu;
    std::string pytanie;
};

const std::vector<Slownik>& Przypadki_Slownikow()
{
    // The keys are ones SetUp does not insert, so each addition makes a new row: layout 12 already
    // has positions 1 and 2, and the case adds 3. The journal case expects TYPR "I" although
    // nothing types it, so that value has to come from the program.
    static const std::vector<Slownik> s = {
        {"structures", Okno<core::TForm4>(), {{"KONTO", "2011234567"}, {"PO_ROZ", "5"}, {"TYPS", "w"}},
         {{"PO_ROZ", "6"}}, {{"KONTO", "2011234567"}},
         {"Dodanie nowego konta w Wykazie Struktur", "Zapis konta [2011234567] w Wykazie Struktur"},
         "Zapis konta [2011234567] w Wykazie Struktur", "Usunięcie konta [2011234567] w Wykazie Struktur",
         "Czy napewno wykasować daną linijkę z Kartoteki ?"},
        {"layouts", Okno<core::TForm9>(), {{"NUMER", "12"}, {"POZYC", "3"}, {"NAZWA", "Materiał"}},
         {{"NAZWA", "Materiały"}}, {{"NUMER", "12"}, {"POZYC", "3"}},
         {"Dodanie nowej pozycji w Zakładowych Układach Kalkulacyjnych",
          "Zapis pozycji [12/3 Materiał] w Zakładowych Układach Kalkulacyjnych"},
         "Zapis pozycji [12/3 Materiały] w Zakładowych Układach Kalkulacyjnych",
         "Usunięcie pozycji [12/3 Materiały] w Zakładowych Układach Kalkulacyjnych",
         "Czy napewno wykasować daną pozycję ?"},
        {"document types", Okno<core::TForm20>(), {{"OZNDO", "WB"}, {"NAZWA", "Wyciąg"}},
         {{"NAZWA", "Wyciąg bankowy"}}, {{"OZNDO", "WB"}},
         {"Dodanie nowej pozycji w Kartotece Oznaczeń Dokumentów",
          "Zapis pozycji [WB Wyciąg] w Kartotece Oznaczeń Dokumentów"},
         "Zapis pozycji [WB Wyciąg bankowy] w Kartotece Oznaczeń Dokumentów",
         "Usunięcie pozycji [WB Wyciąg bankowy] w Kartotece Oznaczeń Dokumemnów",
         "Czy napewno wykasować daną pozycję ?"},
        {"contractors", Okno<core::TForm11>(), {{"KONTO", "201/00001"}, {"NAZWA", "Alfa"}},
         {{"NAZWA", "Alfa S.A."}}, {{"KONTO", "201/00001"}},
         {"Dodanie nowego kontrahenta w Kartotece Kontrahentów",
          "Zapis kontrahenta [201/00001 Alfa] w Kartotece Kontrahentów"},
         "Zapis kontrahenta [201/00001 Alfa S.A.] w Kartotece Kontrahentów",
         "Usunięcie kontrahenta [201/00001 Alfa S.A.] w Kartotece Kontrahentów",
         "Czy napewno wykasować daną pozycję ?"},
        {"journal register", Okno<core::TForm25>(), {{"KONR", "131"}, {"NAZW", "Kasa druga"}},
         {{"NAZW", "Kasa 2"}}, {{"TYPR", "I"}, {"KONR", "131"}}, {}, "", "",
         "Czy napewno wykasować daną pozycję ?"},
    };
    return s;
}

class Slowniki : public tests::Slowniki_Baza {
protected:
    // Counted through the second connection, so a row that exists only in the window's list does
    // not count.
    std::int64_t Wiersze(core::Okno_Listy_Slownika& f)
    {
        return tests::Liczba(*druga, "select count(*) from " + f.Lista().Opis().tabela);
    }
    // Compares trimmed texts, so the padding of stored keys does not matter. With no current row
    // Biezace gives an empty text, which fails against a non-empty expected value.
    void Stoi_Na(core::Lista_Slownika& l, const std::map<std::string, std::string>& klucz)
    {
        for (const auto& [kolumna, wartosc] : klucz)
            EXPECT_EQ(Biezace(l, kolumna), wartosc) << kolumna;
    }
};

// ---- Activity log over add, edit and delete ---------------------------------------------------------

TEST_F(Slowniki, AddEditAndDeleteWriteTheirLinesAndStandOnTheRow)
{
    // All five dictionaries run in turn on one database and one running program. Each case deletes
    // the row it added, so the next one starts from the same data.
    for (const auto& s : Przypadki_Slownikow()) {
        SCOPED_TRACE(s.nazwa);
        // The log and the list of shown messages would otherwise carry over from the previous
        // dictionary, and the exact comparisons below would see its lines and questions too.
        std::filesystem::remove(folder / "Log.txt");
        skrypt.Wyczysc_Pokazane();
        auto f = s.otworz(*dm);
        f->show();
        tests::Sprawdz_Uklad_Okna(f);
        const auto wiersze = Wiersze(*f);
        Okna okna;
        // Insert opens no window of its own here; it is Return that opens the editor. The first
        // step therefore serves the new row, and the second waits for the next Return.
        okna.Potem(tests::Edytor(s.nowy)).Potem(tests::Edytor(s.zmiana));
        tests::Nacisnij(f->Siatka(), Qt::Key_Insert);
        tests::Nacisnij(f->Siatka(), Qt::Key_Return);
        EXPECT_EQ(Wiersze(*f), wiersze + 1);
        Stoi_Na(f->Lista(), s.klucz);
        // The expected log grows with the test and is compared whole after each action, so an
        // extra or repeated line fails as surely as a missing one.
        std::vector<std::string> linie = s.po_dodaniu;
        EXPECT_EQ(Log(), Linie(linie));

        // Return is pressed with no move in between, so it edits the row just added. This works
        // only because the list was left standing on that row after the save, as checked above.
        tests::Nacisnij(f->Siatka(), Qt::Key_Return);
        EXPECT_TRUE(okna.Wszystkie_Uzyte());
        Stoi_Na(f->Lista(), s.klucz);
        if (!s.po_zmianie.empty())
            linie.push_back(s.po_zmianie);
        EXPECT_EQ(Log(), Linie(linie));

        // The refusal comes first, while the row is still there to be kept; the same key is then
        // pressed again with the other answer.
        skrypt.Nie();
        tests::Nacisnij(f->Siatka(), Qt::Key_Delete);
        ASSERT_EQ(skrypt.Pokazane().size(), 1u) << skrypt.Teksty().back();
        EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, core::Rodzaj_Komunikatu::Pytanie);
        EXPECT_EQ(skrypt.Pokazane()[0].tekst, s.pytanie);
        EXPECT_EQ(skrypt.Pokazane()[0].tytul, "Ważne Pytanie");
        // The question alone must change nothing: the row is still counted and the log has no new
        // line.
        EXPECT_EQ(Wiersze(*f), wiersze + 1) << "No keeps the row";
        EXPECT_EQ(Log(), Linie(linie));

        skrypt.Tak();
        tests::Nacisnij(f->Siatka(), Qt::Key_Delete);
        EXPECT_EQ(Wiersze(*f), wiersze);
        if (!s.po_usunieciu.empty())
            linie.push_back(s.po_usunieciu);
        EXPECT_EQ(Log(), Linie(linie));
        // For the journal register all the expected texts are empty, so `linie` stays empty and
        // the file removed at the start of the case must not have come back.
        EXPECT_EQ(Log_Istnieje(), !linie.empty()) << "the journal register writes no log at all";
        // One question for the refused deletion and one for the accepted one; adding and editing
        // show no message.
        EXPECT_EQ(skrypt.Pokazane().size(), 2u);
    }
}

TEST_F(Slowniki, CancelAfterInsertLeavesNoRowAndNoLine)
{
    for (const auto& s : Przypadki_Slownikow()) {
        if (std::string(s.nazwa) == "journal register")
            continue;  // its Insert adds the journal at once (journal_register_test.cpp)
        SCOPED_TRACE(s.nazwa);
        auto f = s.otworz(*dm);
        // The whole table is kept, not just its row count, so a cancelled insertion that altered
        // some other row would be noticed as well.
        const std::string przed = Zrzut(*druga, f->Lista().Opis().tabela);
        Okna okna;
        // With `ok` false the step types the values as usual and then presses "&Anuluj", so it is
        // filled-in data that gets thrown away, not an empty editor.
        okna.Potem(tests::Edytor(s.nowy, false));
        tests::Nacisnij(f->Siatka(), Qt::Key_Insert);
        tests::Nacisnij(f->Siatka(), Qt::Key_Return);
        EXPECT_TRUE(okna.Wszystkie_Uzyte());
        EXPECT_EQ(Zrzut(*druga, f->Lista().Opis().tabela), przed);
        // The list has to agree with the database again: an inserted row still shown in the grid
        // would make its count one higher.
        EXPECT_EQ(f->Lista().Tabela().count(), Wiersze(*f));
        // The mark of a new row must be cleared too, or the list would go on as if an insertion
        // were still open.
        EXPECT_FALSE(f->Lista().Nowa_Pozycja);
        EXPECT_FALSE(Log_Istnieje());
    }
    EXPECT_TRUE(skrypt.Pokazane().empty());
}

// ---- Books closed ---------------------------------------------------------------------------------

TEST_F(Slowniki, BooksClosedRefuseEveryChangeButPrintAndExportsWork)
{
    // The date is set with spaces around it, while the expected message has it without them, so
    // this also checks that the program trims the value.
    dm->Stan().Setup.d2 = " 2024-12-31 ";
    platform::os::Recorded_Desktop_Open otwarte;
    // Prints go to files in a fresh folder. This object and `otwarte` live through all the cases
    // and keep collecting, which is why the counts below are taken as differences.
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("zamkniete"));
    for (const auto& s : Przypadki_Slownikow()) {
        if (std::string(s.nazwa) == "journal register")
            continue;
        SCOPED_TRACE(s.nazwa);
        skrypt.Wyczysc_Pokazane();
        auto f = s.otworz(*dm);
        f->show();
        tests::Sprawdz_Uklad_Okna(f);
        const std::string tabela = f->Lista().Opis().tabela;
        const std::string przed = Zrzut(*druga, tabela);
        EXPECT_TRUE(f->Nawigator()->isHidden());

        // Puts the list on a row, so that Delete and Return have something to act on and a refusal
        // can only come from the closed books.
        f->Lista().Tabela().first();
        tests::Nacisnij(f->Siatka(), Qt::Key_Delete);
        Okna okna;
        // Starts as true so that the false expected below can only have been written by the step
        // itself, after it pressed OK.
        bool zostal = true;
        okna.Potem(tests::Edytor(s.zmiana, true, &zostal));
        tests::Nacisnij(f->Siatka(), Qt::Key_Return);
        EXPECT_FALSE(zostal) << "nothing can be saved: the editor closes";
        // Two messages: one for the refused Delete and one for the refused save in the editor. No
        // question is asked before the deletion is turned down.
        EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>(2, tests::Komunikat_Zamkniecia));
        EXPECT_EQ(Zrzut(*druga, tabela), przed);

        skrypt.Wyczysc_Pokazane();
        // Taken just before the three actions. Drukuj must add one print, and each export button
        // must open one file.
        const auto wydrukow = wydruki.Wydruki().size();
        const auto otwartych = otwarte.opened().size();
        f->Drukuj();
        f->Przycisk("BitBtn3")->click();
        if (auto* nowy = f->Przycisk("BitBtn9"))
            nowy->click();
        EXPECT_EQ(wydruki.Wydruki().size(), wydrukow + 1);
        // A window with BitBtn9 has two exports and so opens two files; the structures window has
        // only BitBtn3 and opens one.
        EXPECT_EQ(otwarte.opened().size(), otwartych + (f->Przycisk("BitBtn9") ? 2u : 1u));
        EXPECT_TRUE(skrypt.Pokazane().empty()) << skrypt.Teksty().front();
        EXPECT_EQ(Zrzut(*druga, tabela), przed) << "the exports change nothing either";
    }
    // Checked after all the cases: neither the refused changes nor the prints and exports may have
    // written a line.
    EXPECT_FALSE(Log_Istnieje());
}

// The counterpart of the test above: with the same closing date the journal register still shows
// its navigator, saves an edit and deletes a row.
TEST_F(Slowniki, BooksClosedDoNotBindTheJournalRegister)
{
    dm->Stan().Setup.d2 = "2024-12-31";
    core::TForm25 f(*dm);
    f.show();
    tests::Sprawdz_Uklad_Okna(&f);
    EXPECT_FALSE(f.Nawigator()->isHidden());
    Okna okna;
    okna.Potem(tests::Edytor({{"NAZW", "Finansowy główny"}}));
    // ASSERT, because the edit and the deletion that follow act on the current row and would hit
    // another journal if this one were not found.
    ASSERT_TRUE(f.Lista().Tabela().locate({"TYPR"}, {"F"}));
    tests::Nacisnij(f.Siatka(), Qt::Key_Return);
    EXPECT_EQ(Pole("select NAZW from FJ_DKSI where TYPR = 'F'"), "Finansowy główny");
    skrypt.Tak();
    tests::Nacisnij(f.Siatka(), Qt::Key_Delete);
    EXPECT_EQ(tests::Liczba(*druga, "select count(*) from FJ_DKSI where TYPR = 'F'"), 0);
    // The deletion question is the only message of the whole test, so the closed-books text did
    // not appear at the save either.
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{"Czy napewno wykasować daną pozycję ?"});
}

// ---- Pickers ------------------------------------------------------------------------------------------

struct Wybor {
    // One way of opening a picker: who calls, what the caller has already typed, what the operator
    // does, and the text the caller must end up with. Empty `stoi_na`, `w_wyborze` or `konto_po`
    // skips that part of the test.
    const char* nazwa;
    int numer;                   // the caller's number
    bool bez_numeru;             // the caller sets only Tryb_Wyboru (the registration's types)
    Fabryka otworz;
    std::vector<std::string> pola;
    bool caly_klucz;
    std::map<core::Slownik, std::string> wpisane;  // the caller's typed text
    std::map<std::string, std::string> stoi_na;    // where the picker opens
    std::function<void(core::Okno_Listy_Slownika&)> w_wyborze;  // what the operator does
    std::string wybrane;                           // what the callback read
    std::string konto_po;                          // passes the account check after the close
};

TEST_F(Slowniki, PickersHandTheRowToTheirCallerAndResetTheCallerNumber)
{
    tests::Wykonaj(*druga, "insert into FJ_ZPUK (NUMER, POZYC, NAZWA) values (12, 3, 'Materiały')");
    tests::Wykonaj(*druga, "insert into FJ_TYPD (OZNDO, NAZWA) values ('WB', 'Wyciąg bankowy')");
    // Builds an operator action that adds a row from inside the picker. It runs while the outer
    // Okna is still alive with its queue used up, so the editor must be served by the inner Okna
    // made here; otherwise it would be reported as an unexpected window.
    auto dodaj = [](tests::Okna::Krok edytor) {
        return [edytor](core::Okno_Listy_Slownika& f) {
            Okna okna;
            okna.Potem(edytor);
            f.Wstaw();
            f.Otworz_Edytor(true);
        };
    };
    // The cases run in order on one database, and what one adds stays for the next. Layout 12/7
    // from the first case is there in the second, where the last row is still 13/1.
    const Wybor przypadki[] = {
        {"layouts for the registration", 29, false, Okno<core::TForm9>(), {"NUMER", "POZYC"}, false, {},
         {},
         [&](core::Okno_Listy_Slownika& f) {
             dodaj(tests::Edytor({{"NUMER", "12"}, {"POZYC", "7"}, {"NAZWA", "Opakowania"}}))(f);
             EXPECT_EQ(Biezace(f.Lista(), "POZYC"), "7");
             // Goes back to another row than the one just added, so the callback must read the row
             // current at OK. A failed ASSERT here leaves only this lambda; the picker step goes
             // on and presses OK.
             ASSERT_TRUE(f.Lista().Tabela().locate({"NUMER", "POZYC"}, {std::int64_t(12), std::int64_t(3)}));
         },
         "Wykonaj_ZPUK 12 3", "401/07"},
        {"layouts for the cost card", 76, false, Okno<core::TForm9>(), {"NUMER", "POZYC"}, false, {}, {},
         [](core::Okno_Listy_Slownika& f) { f.Lista().Tabela().last(); }, "Wykonaj_ZPUK 13 1", ""},
        {"document types with \"wb\" typed", 29, false, Okno<core::TForm20>(), {"OZNDO", "NAZWA"}, false,
         {{core::Slownik::Typy_Dokumentow, " wb"}}, {{"OZNDO", "WB"}}, {}, "Wykonaj_Dok WB Wyciąg bankowy", ""},
        {"document types without a caller number", 29, true, Okno<core::TForm20>(), {"OZNDO", "NAZWA"}, false,
         {{core::Slownik::Typy_Dokumentow, "kp"}}, {{"OZNDO", "KP"}}, {}, "Wykonaj_Dok KP Kasa przyjmie", ""},
        {"contractors for the registration", 29, false, Okno<core::TForm11>(), {"KONTO"}, false,
         {{core::Slownik::Kontrahenci, "201/00002"}}, {{"KONTO", "201/00002"}},
         [&](core::Okno_Listy_Slownika& f) {
             dodaj(tests::Edytor({{"KONTO", "201/9"}, {"NAZWA", "Nowy odbiorca"}}))(f);
             // The account typed as "201/9" is stored as "201/00009": the part after the slash is
             // filled with zeros to five digits.
             EXPECT_EQ(Biezace(f.Lista(), "KONTO"), "201/00009");
             // A partial match, because the stored account is padded to 25 characters and the text
             // searched for has only nine.
             ASSERT_TRUE(f.Lista().Tabela().locate({"KONTO"}, {"201/00002"}, {.partial = true}));
         },
         "Wykonaj_Roz 201/00002", "201/9"},
        {"contractors for the settlement card", 58, false, Okno<core::TForm11>(), {"KONTO"}, true,
         {{core::Slownik::Kontrahenci, "201/00002"}}, {{"KONTO", "201/00002"}}, {},
         "Wykonaj_Roz " + txt::pad("201/00002", 25), ""},
    };
    // Each case makes the full round: the caller is prepared, the picker opens on the typed text,
    // the operator acts and presses OK, and the program state is checked once the picker has
    // closed.
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        skrypt.Wyczysc_Pokazane();
        ASSERT_TRUE(dm->Otworz_Zapytania());
        // The account must be refused first, or its acceptance at the end would prove nothing.
        // "401/07" fails while layout 12 has positions 1 to 3 and passes once the picker has added
        // position 7.
        if (!p.konto_po.empty())
            EXPECT_FALSE(dm->Konto_OK(p.konto_po));
        tests::Wywolujacy_Testowy wolajacy;
        wolajacy.pola = p.pola;
        wolajacy.caly_klucz = p.caly_klucz;
        wolajacy.teksty = p.wpisane;
        Okna okna;
        // The step never closes the picker itself. It captures locals by reference, which holds
        // because the window opens and closes inside Otworz_Wybierak below.
        okna.Potem([&](QDialog& okno) {
            auto& f = Jako<core::Okno_Listy_Slownika>(okno);
            f.show();
            tests::Sprawdz_Uklad_Okna(&f);
            EXPECT_FALSE(f.Przycisk("BitBtn6")->isHidden()) << "OK in picker mode";
            // The typed text decides the row the picker opens on, whatever its case and outer
            // spaces: " wb" must lead to WB and "kp" to KP.
            for (const auto& [kolumna, wartosc] : p.stoi_na)
                EXPECT_EQ(Biezace(f.Lista(), kolumna), wartosc);
            if (p.w_wyborze)
                p.w_wyborze(f);
            // This click sets off the whole hand-over: the picker calls the caller's Wykonaj_
            // method, Czytaj reads the columns and then closes the picker, so the window is
            // already gone when the click returns.
            f.Przycisk("BitBtn6")->click();
            EXPECT_FALSE(f.isVisible()) << "the caller closed the picker";
            return f.result();
        });
        core::Otworz_Wybierak(dm->Stan(), p.numer, wolajacy, [&] {
            // Clears the number only after Otworz_Wybierak has set up the choice, so the window
            // finds picker mode on but no caller number, and must still show OK and call back.
            if (p.bez_numeru)
                dm->Stan().Nr_Wywolujacego = 0;
            auto f = p.otworz(*dm);
            core::Pokaz_Modalnie(*f);
        });
        EXPECT_TRUE(okna.Wszystkie_Uzyte());
        // Exactly one entry is expected, so a callback made twice fails as well. In the settlement
        // card case the text ends in 16 padding characters, as the nine-character account is read
        // at its full width of 25.
        EXPECT_EQ(wolajacy.wybrane, std::vector<std::string>{p.wybrane});
        // The focus call belongs to leaving without a choice, so it must not come after OK.
        EXPECT_EQ(wolajacy.fokus, 0);
        // Number and picker mode must both be reset afterwards, or the next dictionary opened from
        // the menu would still behave as a picker.
        EXPECT_EQ(dm->Stan().Nr_Wywolujacego, 0);
        EXPECT_FALSE(dm->Stan().Tryb_Wyboru);
        // The row added in the picker must now be known to the account check without the program
        // being restarted.
        if (!p.konto_po.empty())
            EXPECT_TRUE(dm->Konto_OK(p.konto_po)) << dm->Stan().Wyniki.Komunikat_Konta;
        EXPECT_TRUE(skrypt.Pokazane().empty()) << skrypt.Teksty().front();
    }
}

TEST_F(Slowniki, PickerExitMovesTheFocusExceptForTheDocumentTypes)
{
    // `fokus` is how many times the caller is told to move its focus after an exit: once for
    // layouts and contractors, not at all for document types.
    struct P {
        const char* nazwa;
        Fabryka otworz;
        int fokus;
    } przypadki[] = {
        {"layouts", Okno<core::TForm9>(), 1},
        {"contractors", Okno<core::TForm11>(), 1},
        {"document types", Okno<core::TForm20>(), 0},
    };
    // Both ways out are tried for each window, since the Escape key and the Exit button must have
    // the same effect on the caller.
    for (const auto& p : przypadki)
        for (bool escape : {false, true}) {
            SCOPED_TRACE(std::string(p.nazwa) + (escape ? " Escape" : " Exit"));
            tests::Wywolujacy_Testowy wolajacy;
            Okna okna;
            okna.Potem([&](QDialog& okno) {
                auto& f = Jako<core::Okno_Listy_Slownika>(okno);
                f.show();
                tests::Sprawdz_Uklad_Okna(&f);
                if (escape)
                    tests::Nacisnij(f.Siatka(), Qt::Key_Escape);
                else
                    f.Przycisk("BitBtn12")->click();
                return f.result();
            });
            // No text was typed and no row is chosen, so the exit must leave `wybrane` empty and
            // yet reset the caller number, just as a choice does.
            core::Otworz_Wybierak(dm->Stan(), 29, wolajacy, [&] {
                auto f = p.otworz(*dm);
                core::Pokaz_Modalnie(*f);
            });
            EXPECT_TRUE(wolajacy.wybrane.empty());
            EXPECT_EQ(wolajacy.fokus, p.fokus);
            EXPECT_EQ(dm->Stan().Nr_Wywolujacego, 0);
        }
}

TEST_F(Slowniki, OpenedFromTheMenuNoneShowsOkAndExitMovesNoFocus)
{
    // Stands for a caller whose choice is still under way while the menu is used. Nothing done in
    // the menu's dictionaries may reach it, so its records must be empty at the end.
    tests::Wywolujacy_Testowy inny;
    core::Wybierz(dm->Stan(), 29, inny, [&] {
        // The menu opens its dictionaries without the picker variables.
        dm->Stan().Tryb_Wyboru = false;
        dm->Stan().Nr_Wywolujacego = 0;
        core::TForm2 menu(*dm);
        menu.show();
        tests::Sprawdz_Uklad_Okna(&menu);
        struct P {
            const char* przycisk;
            const char* okno;
        } przyciski[] = {{"BitBtn2", "TForm9"}, {"BitBtn4", "TForm11"}, {"BitBtn7", "TForm4"}, {"BitBtn6", "TForm20"}};
        // Pairs each menu button with the window it must open. The menu stays alive through the
        // loop, so each button is pressed on a menu that has already come back from the previous
        // dictionary.
        for (const auto& p : przyciski) {
            SCOPED_TRACE(p.przycisk);
            Okna okna;
            okna.Potem([&](QDialog& okno) {
                auto& f = Jako<core::Okno_Listy_Slownika>(okno);
                EXPECT_EQ(f.objectName().toStdString(), p.okno);
                // Checked inside the step, as only then is the dictionary open; once the click
                // returns, the menu may be visible again.
                EXPECT_TRUE(menu.isHidden()) << "the menu hides meanwhile";
                f.show();
                auto* ok = f.Przycisk("BitBtn6");
                // Two cases count as no OK button: the structures window has none at all, and the
                // other three have one but keep it hidden outside picker mode.
                EXPECT_TRUE(!ok || ok->isHidden());
                f.Przycisk("BitBtn12")->click();
                return f.result();
            });
            ASSERT_NE(menu.Przycisk(p.przycisk), nullptr);
            EXPECT_TRUE(menu.Przycisk(p.przycisk)->isEnabled());
            menu.Przycisk(p.przycisk)->click();
            EXPECT_TRUE(okna.Wszystkie_Uzyte());
        }
    });
    EXPECT_TRUE(inny.wybrane.empty());
    EXPECT_EQ(inny.fokus, 0);
    EXPECT_TRUE(skrypt.Pokazane().empty()) << skrypt.Teksty().front();
}

// ---- Prints and grid exports ---------------------------------------------------------------------

TEST_F(Slowniki, EveryPrintRendersItsRowsAndEveryGridExportItsTitle)
{
    struct P {
        const char* nazwa;
        Fabryka otworz;
        std::vector<std::string> szablony;  // by radio item
        std::string kolumna;                // shown in every printed row
        std::string tytul;                  // "&Export Excel"
    } przypadki[] = {
        {"structures", Okno<core::TForm4>(), {"stru"}, "KONTO", "Wykaz Struktur Kont"},
        {"layouts", Okno<core::TForm9>(), {"zplk1", "zplk"}, "NAZWA", "Zakładowe Układy Kalkulacyjne"},
        {"document types", Okno<core::TForm20>(), {"oznacz1", "oznacz"}, "NAZWA", "Kartoteka Oznaczeń Dokumentów"},
        {"contractors", Okno<core::TForm11>(), {"kontr1", "kontr"}, "KONTO", "Kartoteka Kontrahentów"},
    };
    platform::os::Recorded_Desktop_Open otwarte;
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("wydruki"));
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        auto f = p.otworz(*dm);
        // Items count from zero, so two layouts give 1 and the single one of structures gives 0.
        EXPECT_EQ(f->Wybrany_Wydruk(), int(p.szablony.size()) - 1) << "the last layout when the window opens";
        const auto& t = f->Lista().Tabela();
        // Each layout is printed by its index, which must also pick the template at the same place
        // in `szablony`: for contractors 0 gives "kontr1" and 1 gives "kontr".
        for (int uklad = 0; uklad < int(p.szablony.size()); ++uklad) {
            ASSERT_TRUE(f->Lista().Drukuj(uklad)) << (skrypt.Teksty().empty() ? "" : skrypt.Teksty().back());
            EXPECT_EQ(wydruki.Wydruki().back().szablon, p.szablony[std::size_t(uklad)]);
            // The reported number of rows is compared with the list, and the loop below then looks
            // for each row's own text, so neither a short print nor one with wrong contents
            // passes.
            EXPECT_EQ(wydruki.Wydruki().back().wiersze, t.count());
            // The rendered text must also carry the office name set in SetUp and the operator who
            // printed it, which shows that the program state reaches the template.
            const std::string tekst = wydruki.Ostatni_Tekst();
            EXPECT_NE(tekst.find("Urząd Testowy"), std::string::npos) << tekst;
            EXPECT_NE(tekst.find("Wydrukował: Jan Nowak"), std::string::npos) << tekst;
            for (int w = 0; w < t.count(); ++w)
                EXPECT_NE(tekst.find(txt::trim(t.row(w).text(p.kolumna))), std::string::npos) << tekst;
        }
        // The export is read back from the file it opened, the last one recorded, so the title is
        // checked in the workbook itself and then in the program state.
        f->Przycisk("BitBtn3")->click();
        ASSERT_FALSE(otwarte.opened().empty());
        const auto arkusz = platform::spreadsheet::read_workbook(otwarte.opened().back()).sheets.at(0);
        ASSERT_NE(arkusz.cell("A1"), nullptr);
        EXPECT_EQ(arkusz.cell("A1")->text, p.tytul);
        EXPECT_EQ(dm->Stan().Tytul_Eksportu.str(), p.tytul);
    }
    EXPECT_TRUE(skrypt.Pokazane().empty());
}

// ---- Windows offscreen ------------------------------------------------------------------------------

TEST_F(Slowniki, ListsAndEditorsShowTheirTitlesColumnsAndControls)
{
    // What one list and its editor must look like. Captions are given with their "&", so a changed
    // shortcut key fails the test too.
    struct P {
        const char* okno;
        Fabryka otworz;
        const char* tytul;
        std::vector<std::string> kolumny;     // grid titles in the order shown
        std::vector<std::string> przyciski;   // objectName=caption of the list's buttons
        std::vector<std::string> bez;         // buttons the list must not have
        const char* edytor;
        const char* tytul_edytora;
        // Counts every QLineEdit below the editor, at any depth, so an edit added inside a nested
        // panel changes the number as well.
        int pola;                             // edits of the editor
    } przypadki[] = {
        {"TForm4", Okno<core::TForm4>(), "Struktury Kont",
         {"Konto", "Poz.Rozdział", "Poz.Paragraf", "Poz.Pozycja", "Poz./", "długość", "Typ"},
         {"BitBtn1=&Drukuj", "BitBtn3=&Export Excel", "BitBtn12=&Wyjście"}, {"BitBtn6", "BitBtn9", "BitBtn2"},
         "TForm5", "Korekta Struktur Kont", 7},
        {"TForm9", Okno<core::TForm9>(), "Zakładowe Układy Kalkulacyjne", {"Numer", "Pozycja", "Nazwa"},
         {"BitBtn1=&Drukuj", "BitBtn3=&Export Excel", "BitBtn9=E&xcel New", "BitBtn6=O&K", "BitBtn12=&Wyjście"}, {},
         "TForm10", "Korekta Zakladowego Układu Kalkulacyjnego", 3},
        {"TForm20", Okno<core::TForm20>(), "Kartoteka Oznaczeń Dokumentów",
         {"Oznacz", "Nazwa Typu Dokumentu", "Numer", "Termin", "VAT"},
         {"BitBtn1=&Drukuj", "BitBtn3=&Export Excel", "BitBtn9=E&xcel New", "BitBtn6=O&K", "BitBtn12=&Wyjście"}, {},
         "TForm21", "Korekta Typu Dokumentu", 5 + 18 + 1},
        {"TForm25", Okno<core::TForm25>(), "Kartoteka Dzienników",
         {"Typ Dziennika", "Nazwa Dziennika", "Konto wiodące", "Blokada"}, {"BitBtn1=&Nowy", "BitBtn12=&Wyjście"},
         {"BitBtn3", "BitBtn6", "BitBtn9"}, "TForm26", "Korekta Dziennika", 4},
        {"TForm11", Okno<core::TForm11>(), "Kartoteka Kontrahentów",
         {"Konto", "Nazwa Kontrahenta", "Adres(2)", "Adres(1)", "NIP", "Nazwa banku", "Konto bankowe"},
         {"BitBtn2=&Szukaj", "BitBtn4=S&zukaj", "BitBtn5=Sz&ukaj", "BitBtn7=&Index wg Konta [F5]", "BitBtn1=&Drukuj",
          "BitBtn3=&Export Excel", "BitBtn9=E&xcel New", "BitBtn6=O&K", "BitBtn12=&Wyjście"},
         {}, "TForm12", "Korekta Kartoteki Kontrahentów", 7},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.okno);
        auto f = p.otworz(*dm);
        f->show();
        tests::Sprawdz_Uklad_Okna(f);
        EXPECT_EQ(f->objectName().toStdString(), p.okno);
        EXPECT_EQ(f->windowTitle().toStdString(), p.tytul);
        auto* siatka = f->Siatka();
        auto* naglowek = siatka->horizontalHeader();
        std::vector<std::string> tytuly;
        // `v` is the place on screen and logicalIndex turns it into the model's column, so the
        // titles come in the order the operator sees. For contractors this is "Adres(2)" before
        // "Adres(1)".
        for (int v = 0; v < naglowek->count(); ++v)
            tytuly.push_back(
                siatka->model()->headerData(naglowek->logicalIndex(v), Qt::Horizontal).toString().toStdString());
        EXPECT_EQ(tytuly, p.kolumny);
        for (const auto& b : p.przyciski) {
            // Splits at the first "=": "BitBtn9=E&xcel New" gives the object name "BitBtn9" and
            // the caption "E&xcel New".
            const auto rowne = b.find('=');
            auto* przycisk = f->Przycisk(b.substr(0, rowne));
            ASSERT_NE(przycisk, nullptr) << b;
            EXPECT_EQ(przycisk->text().toStdString(), b.substr(rowne + 1));
        }
        for (const auto& b : p.bez)
            EXPECT_EQ(f->Przycisk(b), nullptr) << b;
        // These windows are opened without a caller, so an OK button, where there is one, must be
        // hidden.
        if (auto* ok = f->Przycisk("BitBtn6"))
            EXPECT_TRUE(ok->isHidden());

        Okna okna;
        // A step of its own in place of tests::Edytor, since it looks at the editor and types
        // nothing. It rejects the window at the end so that the modal call can return.
        okna.Potem([&](QDialog& okno) {
            okno.show();
            EXPECT_EQ(okno.objectName().toStdString(), p.edytor);
            EXPECT_EQ(okno.windowTitle().toStdString(), p.tytul_edytora);
            EXPECT_EQ(int(okno.findChildren<QLineEdit*>().size()), p.pola);
            okno.reject();
            return okno.result();
        });
        f->Otworz_Edytor(false);
        EXPECT_TRUE(okna.Wszystkie_Uzyte());
        // Escape must close the list outside picker mode too, and the check after the loop shows
        // that neither window asked or reported anything on the way.
        tests::Nacisnij(f->Siatka(), Qt::Key_Escape);
        EXPECT_FALSE(f->isVisible());
    }
    EXPECT_TRUE(skrypt.Pokazane().empty());
}

}  // namespace
