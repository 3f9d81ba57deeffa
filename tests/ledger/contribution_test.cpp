// The rate of a document and an entry's contribution to the turnovers, as the save, the rebuild
// and the card all take them.
#include "core/drugi_opis.h"
#include "platform/text/text.h"
#include "registration/turnover_contribution.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using platform::Money;

// A second description: the rate in characters 1-7, "USD" in 97-99 and, for a currency
// document, "$" in 100.
core::Drugi_Opis Opis(const char* kurs, bool walutowy)
{
    return core::Drugi_Opis(platform::text::fit(kurs, 95) + "0USD" + (walutowy ? "$" : " "));
}

TEST(Udzial_W_Obrotach, RateAndContributionOfAnEntry)
{
    struct Przypadek {
        const char* opis;
        const char* kurs;
        bool walutowy;
        const char* kwota;
        const char* udzial;  // nullptr: the rate is refused
    };
    const Przypadek przypadki[] = {
        {"no $: rate 1, the amount exactly", "4,25", false, "100.00", "100.00"},
        {"no $ and no rate", "", false, "33.33", "33.33"},
        {"$ with a comma", "4,25", true, "100.00", "425.00"},
        {"$ with a point", "4.25", true, "100.00", "425.00"},
        {"rounded per entry", "4,2345", true, "33.33", "141.14"},
        {"negative amounts round away from zero", "4,2345", true, "-33.33", "-141.14"},
        {"not a number", "4,2x", true, "100.00", nullptr},
        {"blank rate", "", true, "100.00", nullptr},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        const auto dokument = registration::Dokument_Obrotow_Z("Z", ".", Opis(p.kurs, p.walutowy));
        if (!p.udzial) {
            EXPECT_FALSE(dokument.has_value());
            continue;
        }
        ASSERT_TRUE(dokument.has_value());
        EXPECT_EQ(registration::Przelicz(Money::from_text(p.kwota), dokument->kurs_waluty), Money::from_text(p.udzial));
    }
}

TEST(Udzial_W_Obrotach, TwoEntriesAddTheirRoundedContributions)
{
    const auto dokument = registration::Dokument_Obrotow_Z("Z", ".", Opis("4,2345", true));
    ASSERT_TRUE(dokument.has_value());
    const Money jedna = registration::Przelicz(Money::from_text("33.33"), dokument->kurs_waluty);
    EXPECT_EQ(jedna + jedna, Money::from_text("282.28"));
}

}  // namespace
