// Editing the balance sheet: positions posted and deleted in the grid, and the rule editor's save.
#include "balance_sheet_fixture.h"

#include "core/routines.h"
#include "ledger/balance_sheet_edit.h"

#include <gtest/gtest.h>

namespace ledger_tests {
namespace {

using ledger::Kod_Pozycji;
using ledger::Pozycja_Bilansu;

Pozycja_Bilansu Poz(const std::string& kod, const std::string& tytul)
{
    Pozycja_Bilansu p;
    p.kod = {kod.substr(0, 1), kod.substr(1, 1), kod.substr(2, 1), kod.substr(3, 1), kod.substr(4, 1)};
    p.tytul = tytul;
    return p;
}

TEST_F(Baza_Bilansu, GridEdits)
{
    // "a" typed in the side is kept upper-case.
    EXPECT_EQ(ledger::Znak_Kodu_Wielka("a"), "A");

    // A changed code carries its rule.
    ledger::Zapisz_Pozycje_Bilansu(*baza, Poz("AB100", "Należności"), Poz("AB300", "Należności"));
    EXPECT_EQ(Ile_Regul("AB100"), 0);
    EXPECT_EQ(Ile_Regul("AB300"), 1);
    ledger::Licz_Bilans(*baza, 3);
    EXPECT_EQ(Kwoty("AB300"), "-80.00 / -80.00");

    // A code already taken is refused by the key; nothing moves.
    EXPECT_THROW(ledger::Zapisz_Pozycje_Bilansu(*baza, Poz("AB300", "Należności"), Poz("AB200", "Należności")),
                 platform::db::DbError);
    EXPECT_EQ(Ile_Regul("AB300"), 1);
    EXPECT_EQ(Ile_Regul("AB200"), 1);
    EXPECT_EQ(Kwoty("AB300"), "-80.00 / -80.00");

    // A title change touches only the title.
    ledger::Zapisz_Pozycje_Bilansu(*baza, Poz("AB300", "Należności"), Poz("AB300", "Należności krótkie"));
    EXPECT_EQ(Liczba(*baza, "select count(*) from FJ_BILAN where TYTUL = 'Należności krótkie' and KWP = -80"), 1);

    // A deletion removes the position and its rules.
    ledger::Usun_Pozycje_Bilansu(*baza, Poz("AB211", "").kod);
    EXPECT_EQ(Kwoty("AB211"), "brak");
    EXPECT_EQ(Ile_Regul("AB211"), 0);

    // A new position.
    ledger::Zapisz_Pozycje_Bilansu(*baza, std::nullopt, Poz("PC000", "Rezerwy"));
    EXPECT_EQ(Kwoty("PC000"), "0.00 / 0.00");
}

TEST_F(Baza_Bilansu, RuleEditorSave)
{
    const Kod_Pozycji kod = Poz("AB100", "").kod;
    struct Przypadek {
        const char* opis;
        std::vector<ledger::Regula_Bilansu> reguly;
        std::string blad;  // empty: saved
    };
    const std::vector<Przypadek> przypadki = {
        {"a bad side names its row", {{"201", "W", "+", "S"}, {"130", "X", "+", "S"}}, ledger::Komunikat_Blednej_Reguly(2)},
        {"an empty method is bad", {{"201", "W", "+", ""}}, ledger::Komunikat_Blednej_Reguly(1)},
        {"an exact duplicate is refused by the key", {{"201", "W", "+", "S"}, {"201", "w", "+", "s"}}, "db"},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        try {
            ledger::Zapisz_Konta_Pozycji(*baza, kod, p.reguly);
            ADD_FAILURE() << "saved";
        } catch (const core::Blad& e) {
            EXPECT_EQ(std::string(e.what()), p.blad);
        } catch (const platform::db::DbError&) {
            EXPECT_EQ(p.blad, "db");
        }
        EXPECT_EQ(Ile_Regul("AB100"), 1);
        EXPECT_EQ(Liczba(*baza, "select count(*) from FJ_BILA2 where AP = 'A' and DZ = 'B' and RO = '1' and KONTO = '201'"), 1);
    }

    // Lower-case values are stored upper-case, and the old rules go.
    ledger::Zapisz_Konta_Pozycji(*baza, kod, {{"201-01", "m", "+", "s"}});
    platform::db::Transaction tr(*baza);
    const auto reguly = ledger::Czytaj_Reguly(tr, kod);
    ASSERT_EQ(reguly.size(), 1u);
    EXPECT_EQ(reguly[0].konto + reguly[0].strona + reguly[0].znak + reguly[0].jak, "201-01M+S");
}

}  // namespace
}  // namespace ledger_tests
