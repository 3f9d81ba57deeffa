// The calculation layouts (TForm9, its editor TForm10) against a real embedded database: the
// two-integer key found again after an insertion, and the saves the editor refuses.
#include "core/tform10.h"
#include "core/tform9.h"
#include "dictionaries_fixture.h"
#include "window_helpers.h"

#include <QTableView>

#include <gtest/gtest.h>

namespace {

// Gives these tests their own suite name on the shared dictionaries fixture, which supplies the
// program dm, the connection druga and the recorded messages skrypt.
class Uklady : public tests::Slowniki_Baza {};

TEST_F(Uklady, InsertedPositionIsStoodOnAfterOk)
{
    core::TForm9 f(*dm);
    // Starts on another row, 13/1, so that standing on 12/3 later can only come from the save.
    ASSERT_TRUE(f.Lista().Tabela().locate({"NUMER", "POZYC"}, {std::int64_t(13), std::int64_t(1)}));
    tests::Okna okna;
    // The editor's answers are queued before the keys are pressed, because Return opens the editor
    // and needs them at that point.
    okna.Potem(tests::Edytor({{"NUMER", "12"}, {"POZYC", "3"}, {"NAZWA", "Materiały"}}));
    tests::Nacisnij(f.Siatka(), Qt::Key_Insert);
    tests::Nacisnij(f.Siatka(), Qt::Key_Return);
    EXPECT_EQ(Biezace(f.Lista(), "NUMER") + "/" + Biezace(f.Lista(), "POZYC"), "12/3");
    EXPECT_EQ(Pole("select NAZWA from FJ_ZPUK where NUMER = 12 and POZYC = 3"), "Materiały");
    EXPECT_TRUE(skrypt.Pokazane().empty());
}

TEST_F(Uklady, NonIntegerAndDuplicateKeysSaveNothingAndKeepTheEditorOpen)
{
    // Puts the key 12/3 in place for the duplicate case, and with it the fourth row that the count
    // below expects to stay four.
    tests::Wykonaj(*druga, "insert into FJ_ZPUK (NUMER, POZYC, NAZWA) values (12, 3, 'Materiały')");
    struct P {
        const char* nazwa;
        std::map<std::string, std::string> wpisane;
        std::string komunikat;  // empty: the database's error
    } przypadki[] = {
        {"not an integer", {{"NUMER", "1a"}, {"POZYC", "4"}, {"NAZWA", "Zła"}},
         "Pole Numer musi być liczbą całkowitą !!! ..."},
        {"duplicate key", {{"NUMER", "12"}, {"POZYC", "3"}, {"NAZWA", "Druga"}}, ""},
        {"empty number", {{"NUMER", ""}, {"POZYC", "4"}, {"NAZWA", "Bez numeru"}}, ""},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        skrypt.Wyczysc_Pokazane();
        // A new window per case keeps a refused row from reaching the next one.
        core::TForm9 f(*dm);
        tests::Okna okna;
        // Set by the scripted editor when it is still open after OK.
        bool zostal = false;
        okna.Potem(tests::Edytor(p.wpisane, true, &zostal));
        f.Wstaw();
        f.Otworz_Edytor(true);
        EXPECT_TRUE(zostal);
        ASSERT_EQ(skrypt.Pokazane().size(), 1u);
        if (p.komunikat.empty())
            EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, core::Rodzaj_Komunikatu::Blad_Bazy);
        else
            EXPECT_EQ(skrypt.Pokazane()[0].tekst, p.komunikat);
        EXPECT_EQ(tests::Liczba(*druga, "select count(*) from FJ_ZPUK"), 4);
        EXPECT_EQ(Pole("select NAZWA from FJ_ZPUK where NUMER = 12 and POZYC = 3"), "Materiały");
        // A refused save leaves no entry in the log either.
        EXPECT_FALSE(Log_Istnieje());
    }
}

}  // namespace
