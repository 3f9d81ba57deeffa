// The account structures (TForm4, its editor TForm5) against a real embedded database: the
// 10-character key found again after an insertion, and the positions the account check can use.
#include "core/account_structures.h"
#include "core/tform4.h"
#include "core/tform5.h"
#include "dictionaries_fixture.h"
#include "window_helpers.h"

#include <QTableView>

#include <gtest/gtest.h>

namespace {

// Adds nothing to Slowniki_Baza; the name just groups these tests. The data module dm, the message
// script skrypt and the second connection druga come from the base.
class Struktury : public tests::Slowniki_Baza {};

TEST_F(Struktury, TenCharacterAccountIsFoundAgainAfterInsertEnterAndOk)
{
    core::TForm4 f(*dm);
    tests::Okna okna;
    // The typing is queued before the keys are pressed, ready for the editor that Return opens on
    // the row made by Insert. TYPS is typed as "d" and must reach the table as "D".
    okna.Potem(tests::Edytor({{"KONTO", "2011234567"}, {"PO_ROZ", "5"}, {"TYPS", "d"}}));
    tests::Nacisnij(f.Siatka(), Qt::Key_Insert);
    tests::Nacisnij(f.Siatka(), Qt::Key_Return);
    EXPECT_EQ(Biezace(f.Lista(), "KONTO"), "2011234567");
    EXPECT_FALSE(f.Lista().Nowa_Pozycja);
    EXPECT_EQ(Pole("select TYPS from FJ_STRU where KONTO = '2011234567'"), "D");
    EXPECT_TRUE(skrypt.Pokazane().empty());
}

TEST_F(Struktury, PositionsTheAccountCheckCannotUseAreRefusedAndTheEditorStaysOpen)
{
    // The limits keep each piece within 25 characters: a two-character chapter at 24 ends at 24 +
    // 2 - 1 = 25, a four-character paragraph at 22 ends at 22 + 4 - 1 = 25. Position 1 is refused
    // because a piece needs a separator in front of it, and 0 stands for no such piece.
    struct P {
        const char* kolumna;
        const char* wartosc;
        std::string komunikat;  // empty: saved
    } przypadki[] = {
        {"PO_ROZ", "-1", "Pole Poz.Rozdział musi mieć wartość 0 lub od 2 do 24 !!! ..."},
        {"PO_ROZ", "1", "Pole Poz.Rozdział musi mieć wartość 0 lub od 2 do 24 !!! ..."},
        {"PO_ROZ", "25", "Pole Poz.Rozdział musi mieć wartość 0 lub od 2 do 24 !!! ..."},
        {"PO_ROZ", "0", ""},
        {"PO_ROZ", "2", ""},
        {"PO_ROZ", "24", ""},
        {"PO_PAR", "23", "Pole Poz.Paragraf musi mieć wartość 0 lub od 2 do 22 !!! ..."},
        {"PO_PAR", "22", ""},
        {"PO_POZ", "1", "Pole Poz.Pozycja musi mieć wartość 0 lub od 2 do 24 !!! ..."},
        {"PO_POZ", "24", ""},
        {"PO_KRE", "26", "Pole Poz./ musi mieć wartość od 0 do 25 !!! ..."},
        {"PO_KRE", "25", ""},
        {"DLUG", "-1", "Pole Długość musi mieć wartość od 0 do 25 !!! ..."},
        {"DLUG", "0", ""},
        {"DLUG", "", ""},  // no value
        {"PO_PAR", "x", "Pole Poz.Paragraf musi być liczbą całkowitą !!! ..."},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(std::string(p.kolumna) + " = " + p.wartosc);
        // The script outlives the rows, so messages of an earlier refused row must be dropped
        // before this one is judged.
        skrypt.Wyczysc_Pokazane();
        core::TForm4 f(*dm);
        ASSERT_TRUE(f.Lista().Tabela().locate({"KONTO"}, {"400"}, {.partial = true}));
        // Read anew for each row, because values saved by earlier rows stay in the table: after
        // PO_ROZ "24", a refused change would have to leave 24.
        const std::string przed = Pole(std::string("select ") + p.kolumna + " from FJ_STRU where KONTO = '400'");
        tests::Okna okna;
        bool zostal = false;
        okna.Potem(tests::Edytor({{p.kolumna, p.wartosc}}, true, &zostal));
        tests::Nacisnij(f.Siatka(), Qt::Key_Return);
        const std::string po = Pole(std::string("select ") + p.kolumna + " from FJ_STRU where KONTO = '400'");
        if (p.komunikat.empty()) {
            EXPECT_FALSE(zostal);
            // For the empty DLUG this expects Pole to give "" for a column without a value.
            EXPECT_EQ(po, p.wartosc);
            EXPECT_TRUE(skrypt.Pokazane().empty()) << skrypt.Teksty().front();
        } else {
            EXPECT_TRUE(zostal) << "the editor stays open on what was typed";
            EXPECT_EQ(po, przed);
            EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{p.komunikat});
        }
    }
}

TEST(Pozycje_Struktury, FirstWrongPositionIsNamed)
{
    // Both values are out of range, yet just the first is named, so the user gets one message at a
    // time.
    EXPECT_EQ(core::Sprawdz_Pozycje_Struktury({{"PO_ROZ", "1"}, {"DLUG", "30"}}),
              "Pole Poz.Rozdział musi mieć wartość 0 lub od 2 do 24 !!! ...");
    EXPECT_EQ(core::Sprawdz_Pozycje_Struktury({{"PO_ROZ", "5"}, {"PO_PAR", "8"}, {"PO_POZ", "13"}, {"PO_KRE", "16"},
                                              {"DLUG", "30"}}),
              "Pole Długość musi mieć wartość od 0 do 25 !!! ...");
    // Fields that are absent count as correct; the function judges the positions it is given.
    EXPECT_EQ(core::Sprawdz_Pozycje_Struktury({{"KONTO", "400"}, {"TYPS", "W"}}), "");
}

TEST_F(Struktury, EmptyAccountIsRefused)
{
    core::TForm4 f(*dm);
    tests::Okna okna;
    bool zostal = false;
    // An account of spaces counts as empty.
    okna.Potem(tests::Edytor({{"KONTO", "  "}, {"PO_ROZ", "5"}}, true, &zostal));
    f.Wstaw();
    f.Otworz_Edytor(true);
    EXPECT_TRUE(zostal);
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{"Pole Konto nie może być puste !!! ..."});
    // Counted on the second connection, so the row begun by Wstaw must not have been committed:
    // the table still has its two earlier rows.
    EXPECT_EQ(tests::Liczba(*druga, "select count(*) from FJ_STRU"), 2);
}

}  // namespace
