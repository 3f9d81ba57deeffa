// The analytic card's own account check, over dictionaries fed from memory.
#include "ledger/card_account_check.h"

#include "platform/text/text.h"

#include <gtest/gtest.h>

namespace {

using namespace ledger;
namespace K = Komunikaty_Karty;

// Each test gets a fresh object, so the dictionaries are refilled and w and r start
// default-constructed, but within one test they pass from one check to the next. The tests on
// left-over results depend on that carry-over.
class Sprawdz_Konto_Karty : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Structures: positions of the chapter, paragraph, position and "/" ("400-75-4010-01").
        s.Dodaj_Strukture("400", {5, 8, 13, 0, "W"});
        s.Dodaj_Strukture("410", {5, 8, 13, 0, "W"});
        s.Dodaj_Strukture("202", {5, 8, 13, 15, "W"});
        // The structure of 401 differs from that of 400 only in the type letter, so the refusal of
        // 401 comes from the type.
        s.Dodaj_Strukture("401", {5, 8, 13, 0, "X"});
        // 405 wants "/" at position 15 but is checked as "405-75-4010-01", which is 14 characters
        // long, so the slash it needs is absent.
        s.Dodaj_Strukture("405", {5, 8, 13, 15, "W"});
        s.Dodaj_Strukture("403", {1, 8, 13, 0, "W"});

        // A row gives the name, the kind, the rejfin and the layout number, where 0 means no
        // layout. Kind and rejfin come back in w: 131 yields "B" and "A".
        s.Dodaj_Konto("130", {"Rachunek bankowy", "B", "Z", 0, ""});
        s.Dodaj_Konto("131", {"Rachunki pomocnicze", "B", "A", 1, ""});
        s.Dodaj_Konto("201", {"Rozrachunki z odbiorcami", "R", "N", 0, ""});
        s.Dodaj_Konto("202", {"Rozrachunki budżetowe", "R", "N", 0, ""});
        s.Dodaj_Konto("240", {"Pozostałe", "B", "N", 0, ""});
        s.Dodaj_Konto("300", {"Zakup", "B", "N", 0, ""});
        s.Dodaj_Konto("400", {"Koszty", "B", "N", 0, ""});
        s.Dodaj_Konto("401", {"Zużycie", "B", "N", 0, ""});
        s.Dodaj_Konto("403", {"Podatki", "B", "N", 0, ""});
        s.Dodaj_Konto("405", {"Wynagrodzenia", "B", "N", 0, ""});
        // 410 has both a structure and layout 1, so an account without a "/" code fails on the
        // layout while its classification can still be described.
        s.Dodaj_Konto("410", {"Inwestycje", "B", "N", 1, ""});
        // Layout 1 stops at position 2, which is why "131/05" is refused.
        s.Dodaj_Uklad(1, 0, "Pozycja zerowa");
        s.Dodaj_Uklad(1, 1, "Bank PKO");
        s.Dodaj_Uklad(1, 2, "Bank BGK");
        // Contractors are keyed by the zero-filled code, so the check has to turn "201/1" into
        // "201/00001" before the lookup.
        s.Dodaj_Kontrahenta("201/00001", "Odbiorca Jeden");
        s.Dodaj_Kontrahenta("202/00001", "Budżet Jeden");
        s.Dodaj_Klasyfikacje(true, "75", "4010", "01", {"Administracja", "Wynagrodzenia"});
    }

    // Tryb_Opisu is written on every call, so a lenient row can't leak into the strict one after
    // it. The message, the description and the parsed account are left in w and r for the caller
    // to compare.
    bool Sprawdz(const std::string& konto, bool lagodnie = false)
    {
        w.Tryb_Opisu = lagodnie;
        return Sprawdz_Konto(s, w, konto, r);
    }

    Slowniki_Karty_W_Pamieci s;
    core::Wyniki_Konta w;
    Rozbior_Karty r;
};

TEST_F(Sprawdz_Konto_Karty, AnswersMessagesAndDescriptions)
{
    struct Przypadek {
        const char* konto;
        bool lagodnie;
        bool wynik;
        std::string_view komunikat;  // empty for a passed check
        const char* opis;
    };
    // 240 and 300 have the same chart values and no structure, yet "240/01" and "300/01" get
    // different messages, so the account's own number takes part in the choice. The last two rows
    // show a later message replacing an earlier one: the strict check stops at Brak_Analityki, the
    // lenient one goes on to the missing "/" at position 15 and ends with Bledna_Struktura.
    const Przypadek przypadki[] = {
        {"199", false, false, K::Brak_Konta, ""},
        {"240/01", false, false, K::Nie_Rozrachunkowe, "Pozostałe"},
        {"201", false, false, K::Brak_Analityki, "Rozrachunki z odbiorcami"},
        {"201/9", false, false, K::Brak_Kontrahenta, "Rozrachunki z odbiorcami"},
        // Without a structure the contractor is the whole account.
        {"201/1", false, true, "", "Rozrachunki z odbiorcami-Odbiorca Jeden"},
        // With a structure it is the synthetic part, "/" and the five-character code.
        {"202-75-4010-01/1", false, true, "", "Rozrachunki budżetowe-Budżet Jeden-Administracja-Wynagrodzenia"},
        {"400-75-4010-01", false, true, "", "Koszty-Administracja-Wynagrodzenia"},
        {"400-75-4010-02", false, false, K::Bledna_Klasyfikacja, "Koszty"},
        {"401-75-4010-01", false, false, K::Bledna_Klasyfikacja, "Zużycie"},  // structure type "X"
        {"405-75-4010-01", false, false, K::Bledna_Struktura, "Wynagrodzenia"},
        // A mask with "-" where the structure's parts begin: no classification is looked up.
        {"400-**-****-**", false, true, "", "Koszty"},
        {"400-75*4010-01", false, false, K::Zla_Struktura, "Koszty"},
        // A part at position 1 has no character before it.
        {"403-**-****-**", false, false, K::Zla_Struktura, "Podatki"},
        {"300/01", false, false, K::Zbedny_Uklad, "Zakup"},
        {"131", false, false, K::Brak_Ukladu, "Rachunki pomocnicze"},
        {"131/05", false, false, K::Bledny_Uklad, "Rachunki pomocnicze"},
        {"131/01", false, true, "", "Rachunki pomocnicze-Bank PKO"},
        // A code that is not a number reads position 0 of the layout.
        {"131/A1", false, true, "", "Rachunki pomocnicze-Pozycja zerowa"},
        // Lenient: the description goes on being built, the answer stays false.
        {"410-75-4010-01", false, false, K::Brak_Ukladu, "Inwestycje"},
        {"410-75-4010-01", true, false, K::Brak_Ukladu, "Inwestycje-Administracja-Wynagrodzenia"},
        {"202-75-4010-01", false, false, K::Brak_Analityki, "Rozrachunki budżetowe"},
        {"202-75-4010-01", true, false, K::Bledna_Struktura, "Rozrachunki budżetowe-Administracja-Wynagrodzenia"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(std::string(p.konto) + (p.lagodnie ? " (lenient)" : ""));
        EXPECT_EQ(Sprawdz(p.konto, p.lagodnie), p.wynik);
        EXPECT_EQ(w.Komunikat_Konta, p.komunikat);
        EXPECT_EQ(w.Opis_Konta, p.opis);
    }
}

TEST_F(Sprawdz_Konto_Karty, ParsesTheAccountForTheCard)
{
    struct Przypadek {
        const char* konto;
        const char* K;
        const char* S;
        const char* Syn;
        const char* C2;
        const char* C5;
        bool ukosnik;
        int P;
        const char* rejfin;
    };
    // The 4 and the 15 count the slash from 1, in "131/1" and "202-75-4010-01/1"; accounts without
    // a slash expect 0. The "N" in the chart rows of 201 and 202, both of kind "R", does not reach
    // rejfin, while that of 400 does.
    const Przypadek przypadki[] = {
        {"131/1", "131/01", "131", "", "01", "01   ", true, 4, "A"},
        {"201/1", "201/00001", "201", "", "00", "00001", true, 4, ""},
        {"130", "130", "130", "", "  ", "", false, 0, "Z"},
        {"400-75-4010-01", "400-75-4010-01", "400-75-4010-01", "400", "  ", "", false, 0, "N"},
        {"202-75-4010-01/1", "202-75-4010-01/00001", "202-75-4010-01", "202", "00", "00001", true, 15, ""},
        {"1**", "1**", "1**", "", "  ", "", false, 0, ""},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.konto);
        Sprawdz(p.konto);
        EXPECT_TRUE(r.zrobiony);
        // Compared at the full width of 25, so a value returned without its padding fails.
        EXPECT_EQ(r.K, platform::text::fit(p.K, 25));
        EXPECT_EQ(r.S, platform::text::fit(p.S, 25));
        EXPECT_EQ(r.Syn, p.Syn);
        EXPECT_EQ(r.C2, p.C2);
        EXPECT_EQ(r.C5, p.C5);
        EXPECT_EQ(r.ukosnik, p.ukosnik);
        EXPECT_EQ(r.P, p.P);
        EXPECT_EQ(r.rejfin, p.rejfin);
    }
}

TEST_F(Sprawdz_Konto_Karty, ResultsOfTheAccountBeforeDoNotSurviveAMissingChartRow)
{
    // 130 passes first and fills the results; without non-empty values here, the blanks expected
    // after "199" would prove nothing.
    ASSERT_TRUE(Sprawdz("130"));
    EXPECT_EQ(w.Rejfin_Konta, "Z");
    EXPECT_EQ(w.Konto_Kasowe, "T");
    EXPECT_EQ(w.Opis_Konta, "Rachunek bankowy");

    EXPECT_FALSE(Sprawdz("199"));
    EXPECT_EQ(w.Komunikat_Konta, K::Brak_Konta);
    EXPECT_EQ(w.Rejfin_Konta, "");
    EXPECT_EQ(w.Rodzaj_Konta, "");
    EXPECT_EQ(w.Opis_Konta, "");
    EXPECT_EQ(w.Konto_Syntetyczne, "");
    EXPECT_EQ(w.Konto_Z_Kodem, "");
    EXPECT_EQ(w.Konto_Kasowe, "");
    EXPECT_EQ(r.rejfin, "");
    EXPECT_EQ(r.konto, "199");
}

TEST_F(Sprawdz_Konto_Karty, ABlankAccountChangesOnlyTheMessage)
{
    // A refused account comes first so that there is a message to be cleared. The copies below are
    // needed because the next call writes into the same w and r.
    ASSERT_FALSE(Sprawdz("131"));
    const core::Wyniki_Konta przed = w;
    const Rozbior_Karty rozbior_przed = r;
    EXPECT_TRUE(Sprawdz("    "));
    EXPECT_EQ(w.Komunikat_Konta, "");
    EXPECT_EQ(w.Opis_Konta, przed.Opis_Konta);
    EXPECT_EQ(w.Rodzaj_Konta, przed.Rodzaj_Konta);
    EXPECT_EQ(w.Rejfin_Konta, przed.Rejfin_Konta);
    EXPECT_EQ(w.Konto_Syntetyczne, przed.Konto_Syntetyczne);
    EXPECT_EQ(w.Konto_Z_Kodem, przed.Konto_Z_Kodem);
    EXPECT_EQ(w.Konto_Kasowe, przed.Konto_Kasowe);
    EXPECT_EQ(r.konto, rozbior_przed.konto);
}

TEST_F(Sprawdz_Konto_Karty, WritesTheResultsOfAGroupOneAccount)
{
    // The code 2 is filled up to "02" and found as position 2 of layout 1. The synthetic part
    // comes back padded, hence the trim in its comparison.
    ASSERT_TRUE(Sprawdz("131/2"));
    EXPECT_EQ(platform::text::trim(w.Konto_Syntetyczne), "131");
    EXPECT_EQ(w.Konto_Z_Kodem, "131/02");
    EXPECT_EQ(w.Konto_Kasowe, "T");
    EXPECT_EQ(w.Rodzaj_Konta, "B");
    EXPECT_EQ(w.Rejfin_Konta, "A");
}

}  // namespace
