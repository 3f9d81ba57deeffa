// The dictionary list pattern on a dictionary other than the chart of accounts: the calculation
// layouts' table (a key of two integers), described here the way the next dictionaries describe
// themselves. Against a real embedded database.
#include "core/activity_log.h"
#include "core/dictionary_list.h"
#include "core/print_service.h"
#include "platform/text/text.h"
#include "startup_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <fstream>

namespace mt = platform::memtable;

namespace {

// Runs the dictionary list on FJ_ZPUK with a description that Opis_Ukladow builds anew for each
// test. The fixture seeds six rows through druga, starts the module as JAN and gives it a log with
// a fixed clock. The tests open a list on that module, save or print through it, and check its
// rows, the messages gathered in skrypt and, where data could change, the table itself. Messages
// are cleared after start-up, so their counts begin at zero.
core::Opis_Slownika Opis_Ukladow()
{
    core::Opis_Slownika o;
    o.tabela = "FJ_ZPUK";
    o.kolumny = {
        {.nazwa = "NUMER", .tytul = "Numer", .etykieta = "Numer", .typ = mt::Type::Integer, .klucz = true},
        {.nazwa = "POZYC", .tytul = "Pozycja", .etykieta = "Pozycja", .typ = mt::Type::Integer, .klucz = true},
        {.nazwa = "NAZWA", .tytul = "Nazwa", .etykieta = "Nazwa", .szerokosc = 30},
    };
    // The seeded rows come as 1/1, 1/2, 1/5, 12/1, 12/2, 12/5. The log test depends on this order:
    // it edits the row that is current after opening and looks for the change under 1/1.
    o.zapytanie = {"select * from FJ_ZPUK order by NUMER,POZYC", {}};
    o.log_dodanie = "Dodanie nowej pozycji w Zakładowych Układach Kalkulacyjnych";
    // Reads all three columns with at, so it needs the complete row, even when a save passes only
    // NAZWA.
    o.log_zapis = [](const core::Wartosci& w) {
        return "Zapis pozycji [" + w.at("NUMER") + "/" + w.at("POZYC") + " " + w.at("NAZWA") +
               "] w Zakładowych Układach Kalkulacyjnych";
    };
    // Empty text accepts the row; other text is shown and the save answers Popraw. Only new rows
    // need a name.
    o.haki.sprawdz = [](const core::Wartosci& w, bool nowa) {
        return nowa && w.at("NAZWA").empty() ? std::string("Nazwa pozycji jest wymagana ...") : std::string();
    };
    o.haki.nowa_pozycja = [](core::Wartosci& w) { w["NAZWA"] = "nowa pozycja"; };
    // Drukuj takes an index into this list; the second text is the layout's file name under
    // raporty, without .xml.
    o.wydruki = {{"Papier pojedynczy A4", "zplk"}};
    return o;
}

class Wzorzec_Listy : public tests::Start_Wbudowany {
protected:
    void SetUp() override
    {
        Start_Wbudowany::SetUp();
        // Positions 3 and 4 stay free, so 12/3 and 12/4 can be typed as new keys.
        for (int n : {1, 12})
            for (int p : {1, 2, 5})
                tests::Wykonaj(*druga, "insert into FJ_ZPUK (NUMER, POZYC, NAZWA) values (?, ?, ?)",
                               {n, p, "Pozycja " + std::to_string(p)});
        dm = Uruchom("JAN");
        auto& stan = dm->Stan();
        // The fixed clock lets log.Linia rebuild a written line exactly when the file is compared.
        stan.Log_Programu = std::make_unique<core::TPlikRejestrowania>(
            folder / "Log.txt", [&stan] { return stan.Nazwa_Operatora; }, "tester",
            [] { return QDateTime(QDate(2024, 3, 5), QTime(9, 5, 7)); });
        skrypt.Wyczysc_Pokazane();
    }
    void TearDown() override
    {
        // Needs the live connection, so it precedes the release of dm. The null check matters when
        // SetUp stopped before the module existed.
        if (dm && dm->Polaczona())
            dm->Zapisz_Licz_OS(-1);
        dm.reset();
        Start_Wbudowany::TearDown();
    }
    static std::string Biezacy(const core::Lista_Slownika& l)
    {
        return std::to_string(l.Tabela().integer("NUMER")) + "/" + std::to_string(l.Tabela().integer("POZYC"));
    }

    std::unique_ptr<core::TDataModule1> dm;
};

TEST_F(Wzorzec_Listy, NewRowOfATwoIntegerKeyIsFoundAfterOk)
{
    core::Lista_Slownika l(*dm, Opis_Ukladow());
    ASSERT_TRUE(l.Otworz());
    l.Wstaw();
    EXPECT_EQ(l.Wartosci_Biezace().at("NAZWA"), "nowa pozycja") << "the dictionary's new-row values";
    // The callback plays the editor. Once it has saved, the list must stand on the new row, which
    // the query sorts between 12/2 and 12/5; NUMER alone would not single it out.
    l.Edytuj(true, [&] {
        EXPECT_EQ(l.Zapisz({{"NUMER", "12"}, {"POZYC", "3"}, {"NAZWA", "Koszty wydziałowe"}}), core::Wynik_Zapisu::Zapisano);
    });
    EXPECT_EQ(Biezacy(l), "12/3");
    EXPECT_EQ(l.Tabela().count(), 7);
    EXPECT_TRUE(skrypt.Pokazane().empty());
    EXPECT_EQ(tests::Liczba(*druga, "select count(*) from FJ_ZPUK where NUMER = 12 and POZYC = 3"), 1);
    const auto& log = *dm->Stan().Log_Programu;
    std::ifstream in(folder / "Log.txt", std::ios::binary);
    const std::string zapisany((std::istreambuf_iterator<char>(in)), {});
    // The log is Windows-1250 with CR LF, hence the binary read above and the decoding before the
    // comparison.
    EXPECT_EQ(platform::text::decode(zapisany, platform::text::CodePage::Windows1250),
              log.Linia("Dodanie nowej pozycji w Zakładowych Układach Kalkulacyjnych") + "\r\n" +
                  log.Linia("Zapis pozycji [12/3 Koszty wydziałowe] w Zakładowych Układach Kalkulacyjnych") + "\r\n");
}

TEST_F(Wzorzec_Listy, HookRefusalAndIntegerKeysKeepTheEditorOpen)
{
    core::Lista_Slownika l(*dm, Opis_Ukladow());
    ASSERT_TRUE(l.Otworz());
    l.Wstaw();
    EXPECT_EQ(l.Zapisz({{"NUMER", "12"}, {"POZYC", "4"}, {"NAZWA", ""}}), core::Wynik_Zapisu::Popraw);
    EXPECT_EQ(l.Zapisz({{"NUMER", "12"}, {"POZYC", "4x"}, {"NAZWA", "x"}}), core::Wynik_Zapisu::Popraw);
    // No key typed: the database refuses the row, its error is shown.
    EXPECT_EQ(l.Zapisz({{"NUMER", ""}, {"POZYC", ""}, {"NAZWA", "x"}}), core::Wynik_Zapisu::Popraw);
    // One message for each refused save, in order; stopping here on a wrong count keeps the
    // indexing below in range.
    ASSERT_EQ(skrypt.Pokazane().size(), 3u);
    EXPECT_EQ(skrypt.Pokazane()[0].tekst, "Nazwa pozycji jest wymagana ...");
    EXPECT_EQ(skrypt.Pokazane()[1].tekst, "Pole Pozycja musi być liczbą całkowitą !!! ...");
    EXPECT_EQ(skrypt.Pokazane()[2].rodzaj, core::Rodzaj_Komunikatu::Blad_Bazy);
    EXPECT_EQ(tests::Liczba(*druga, "select count(*) from FJ_ZPUK"), 6);
}

TEST_F(Wzorzec_Listy, FailedOpeningShowsTheErrorAndKeepsNoRows)
{
    auto opis = Opis_Ukladow();
    core::Lista_Slownika l(*dm, opis);
    ASSERT_TRUE(l.Otworz());
    EXPECT_EQ(l.Tabela().count(), 6);
    // The second table does not exist, so the whole query fails. Its first half alone would give
    // three rows, which is why a count of 0 shows that no partial result is kept.
    opis.zapytanie = {"select * from FJ_ZPUK where NUMER = 1 union all select * from NIE_MA_TAKIEJ", {}};
    core::Lista_Slownika zla(*dm, opis);
    EXPECT_FALSE(zla.Otworz());
    EXPECT_EQ(zla.Tabela().count(), 0);
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, core::Rodzaj_Komunikatu::Blad_Bazy);
}

TEST_F(Wzorzec_Listy, LogLinesAreWrittenOnlyAfterTheCommitAndFailureKeepsTheChange)
{
    core::Lista_Slownika l(*dm, Opis_Ukladow());
    ASSERT_TRUE(l.Otworz());
    // A log that cannot be written: its folder is a file.
    dm->Stan().Log_Programu->nazwaPliku = folder / "setup.ini" / "Log.txt";
    // Only NAZWA is passed, so the key stays 1/1. The save must answer Zapisano and the new name
    // must reach the table although the log line cannot be written.
    l.Edytuj(true, [&] {
        EXPECT_EQ(l.Zapisz({{"NAZWA", "Zmieniona"}}), core::Wynik_Zapisu::Zapisano);
    });
    EXPECT_EQ(platform::text::trim(tests::Tekst(*druga, "select NAZWA from FJ_ZPUK where NUMER = 1 and POZYC = 1")),
              "Zmieniona");
    ASSERT_EQ(skrypt.Pokazane().size(), 1u) << "the log's failure is shown";
    EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, core::Rodzaj_Komunikatu::Blad);
}

TEST_F(Wzorzec_Listy, MissingLayoutPrintsNothing)
{
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("brak"));
    auto opis = Opis_Ukladow();
    opis.wydruki = {{"Papier pojedynczy A4", "brak_szablonu"}};
    core::Lista_Slownika l(*dm, opis);
    ASSERT_TRUE(l.Otworz());
    EXPECT_FALSE(l.Drukuj(0));
    EXPECT_TRUE(wydruki.Wydruki().empty());
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{"Brak szablonu wydruku --> raporty/brak_szablonu.xml"});
}

}  // namespace
