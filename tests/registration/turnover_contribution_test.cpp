// What one entry adds to the turnovers, and the turnover columns it may name.
#include "books_fixture.h"
#include "core/drugi_opis.h"
#include "core/routines.h"
#include "platform/text/text.h"
#include "registration/turnover_contribution.h"
#include "registration/turnover_update.h"

#include <gtest/gtest.h>

using registration::Dokument_Obrotow;
using tests::Zl;

namespace {

// Each case passes one entry to Udzial_W_Obrotach. An empty result means the entry adds nothing to
// the turnovers, which is different from adding zero.
TEST(Udzial_W_Obrotach, Wpisy)
{
    tests::Ksiegi k;
    // The fields are the journal letter, the leading account ("." where the journal has none) and
    // the rate. With nullopt as the rate the amount is expected back unchanged.
    const Dokument_Obrotow S{"S", ".", std::nullopt};
    const Dokument_Obrotow F101{"F", "101", std::nullopt};
    const Dokument_Obrotow F130{"F", "130", std::nullopt};
    const Dokument_Obrotow F135{"F", "135/02", std::nullopt};
    const Dokument_Obrotow Waluta45{"Z", ".", 4.5L};
    const Dokument_Obrotow Waluta42345{"Z", ".", 4.2345L};
    struct Przypadek {
        const char* nazwa;
        Dokument_Obrotow dokument;
        const char* poprzednie;  // account checked just before (a stale result must not leak)
        const char *strona, *konto, *kwota;
        std::optional<const char*> udzial;
    };
    // With 101 leading, an entry on 130 gives nothing, while 139 and 101 itself count. With 135/02
    // leading, 135/01 is left out, so the whole account is compared and not only its first three
    // digits. For the rate rows, 100.01 * 4.2345 = 423.492345, expected as 423.49.
    const std::vector<Przypadek> przypadki = {
        {"zwykly wpis", S, "", "W", "401", "100.00", "100.00"},
        {"linia VAT", S, "", "V", "300/01", "100.00", std::nullopt},
        {"puste konto", S, "", "M", "   ", "100.00", std::nullopt},
        {"kasa w dzienniku S liczy sie", S, "", "W", "101", "100.00", "100.00"},
        {"wlasne konto wiodace", F101, "", "M", "101", "100.00", "100.00"},
        {"cudzy bank w dzienniku kasy", F101, "", "W", "130", "100.00", std::nullopt},
        {"konto grupy 1 bez rejestru", F101, "", "W", "139", "100.00", "100.00"},
        {"inna pozycja ukladu", F135, "", "W", "135/01", "20.00", std::nullopt},
        {"wlasna pozycja ukladu", F135, "", "M", "135/02", "20.00", "20.00"},
        {"nieznane konto po koncie kasowym", F130, "101", "M", "1999", "100.00", "100.00"},
        {"kurs 4,5", Waluta45, "", "W", "401", "100.00", "450.00"},
        {"kurs 4,2345 zaokraglony", Waluta42345, "", "M", "201/00001", "100.01", "423.49"},
        {"ujemna kwota zaokraglona od zera", Waluta42345, "", "M", "201/00001", "-100.01", "-423.49"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // Konto_OK runs on the same k.sprawdzanie that the tested call uses, so the row for 1999
        // would lose its 100.00 if the answer for 101 were still taken as current. An empty string
        // skips this step.
        if (*p.poprzednie)
            k.sprawdzanie.Konto_OK(p.poprzednie);
        const auto u = registration::Udzial_W_Obrotach(k.sprawdzanie, p.dokument, p.strona, p.konto, Zl(p.kwota));
        // Comparing presence first keeps the dereference of p.udzial below valid. A mismatch ends
        // the whole test, so later rows are not run.
        ASSERT_EQ(u.has_value(), p.udzial.has_value());
        if (u) {
            EXPECT_EQ(*u, Zl(*p.udzial));
        }
    }
}

// A second description: the rate in characters 1-7, "USD" in 97-99 and, for a currency
// document, "$" in 100.
core::Drugi_Opis Opis_Walutowy(const char* kurs, bool walutowy)
{
    // The rate is padded to 95 characters, "0" takes position 96 and "USD" 97-99. Without the
    // currency mark a space still fills position 100, so both variants have the same length.
    return core::Drugi_Opis(platform::text::fit(kurs, 95) + "0USD" + (walutowy ? "$" : " "));
}

// The document's rate as the save, the rebuild and the card take it, and one entry converted.
TEST(Udzial_W_Obrotach, Kurs_Dokumentu)
{
    struct Przypadek {
        const char* opis;
        core::Drugi_Opis drugi_opis;
        std::optional<long double> kurs;  // nullopt: a document in złoty
        const char* kwota;
        const char* udzial;  // nullptr: the rate is refused
    };
    // This description is filled by Zaznacz_Walute instead of by hand, so the table also checks
    // that a rate written by that method is read back as 4.25.
    core::Drugi_Opis przez_okno;
    przez_okno.Zaznacz_Walute("4,25", 0, "EUR");
    // The rounded row works out as 33.33 * 4.2345 = 141.135885, expected as 141.14, and the
    // negative row mirrors it. Without "$" the rate text is ignored even when it is a valid
    // number.
    const std::vector<Przypadek> przypadki = {
        {"plain description", core::Drugi_Opis("opis"), std::nullopt, "0.01", "0.01"},
        {"no $: rate 1, the amount exactly", Opis_Walutowy("4,25", false), std::nullopt, "100.00", "100.00"},
        {"no $ and no rate", Opis_Walutowy("", false), std::nullopt, "33.33", "33.33"},
        {"marked by the registration", przez_okno, 4.25L, "100.00", "425.00"},
        {"$ with a comma", Opis_Walutowy("4,25", true), 4.25L, "100.00", "425.00"},
        {"$ with a point", Opis_Walutowy("4.25", true), 4.25L, "100.00", "425.00"},
        {"rounded per entry", Opis_Walutowy("4,2345", true), 4.2345L, "33.33", "141.14"},
        {"negative amounts round away from zero", Opis_Walutowy("4,2345", true), 4.2345L, "-33.33", "-141.14"},
        {"not a number", Opis_Walutowy("4,2x", true), std::nullopt, "100.00", nullptr},
        {"blank rate", Opis_Walutowy("", true), std::nullopt, "100.00", nullptr},
        {"blank rate, currency code only", core::Drugi_Opis(std::string(95, ' ').append("0EUR$")), std::nullopt, "1.00", nullptr},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        const auto dokument = registration::Dokument_Obrotow_Z("Z", ".", p.drugi_opis);
        // A refused rate must give no document at all, rather than one counted at rate 1. The kurs
        // column is not compared for these rows.
        if (!p.udzial) {
            EXPECT_FALSE(dokument.has_value());
            continue;
        }
        ASSERT_TRUE(dokument.has_value());
        // Two empty optionals compare equal, so a document in złoty must carry no rate, not a rate
        // of 1. Present rates are compared exactly, so the parsed text has to give the same long
        // double as the literal.
        EXPECT_EQ(dokument->kurs_waluty, p.kurs);
        EXPECT_EQ(registration::Przelicz(Zl(p.kwota), dokument->kurs_waluty), Zl(p.udzial));
    }
    // Each entry is rounded on its own, so two entries add their rounded values.
    const auto dokument = registration::Dokument_Obrotow_Z("Z", ".", Opis_Walutowy("4,2345", true));
    ASSERT_TRUE(dokument.has_value());
    const auto jedna = registration::Przelicz(Zl("33.33"), dokument->kurs_waluty);
    // 141.14 + 141.14 = 282.28, whereas converting the sum 66.66 at once would give 282.27177,
    // that is 282.27.
    EXPECT_EQ(jedna + jedna, Zl("282.28"));
}

// The name is SUMOB, the month without a leading zero, then 1 for side W or 2 for side M. A column
// name cannot be bound as an SQL parameter, so only checked values may form it.
TEST(Udzial_W_Obrotach, Kolumny_Tylko_Ze_Sprawdzonych_Wartosci)
{
    EXPECT_EQ(registration::Kolumna_Obrotow(3, "W"), "SUMOB31");
    EXPECT_EQ(registration::Kolumna_Obrotow(12, "M"), "SUMOB122");
    // Month 0 is accepted and has its own pair of columns; the valid range is 0 to 12.
    EXPECT_EQ(registration::Kolumna_Obrotow(0, "W"), "SUMOB01");
    EXPECT_EQ(registration::Kolumna_Obrotow(0, "M"), "SUMOB02");
    EXPECT_THROW(registration::Kolumna_Obrotow(-1, "W"), core::Blad);
    EXPECT_THROW(registration::Kolumna_Obrotow(13, "M"), core::Blad);
    // Side V has no turnover column, in line with the VAT row of the first test, which contributes
    // nothing.
    EXPECT_THROW(registration::Kolumna_Obrotow(3, "V"), core::Blad);
    // The text begins with a valid W, so the side must be compared whole; a test of its first
    // character alone would let the rest into the statement.
    EXPECT_THROW(registration::Kolumna_Obrotow(3, "W'; drop table FJ_OBR; --"), core::Blad);
}

}  // namespace
