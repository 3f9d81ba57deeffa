// The account mask of the statements and cards.
#include "core/mask_rule.h"

#include <gtest/gtest.h>

namespace {

TEST(Regula_Wzoru, MatchesPositionByPosition)
{
    struct Przypadek {
        const char* wzor;
        const char* konto;
        bool pasuje;
    };
    const Przypadek przypadki[] = {
        {"", "401", true},                            // no positions: everything
        {"*", "401", true},
        {"   ", "999-99", true},                      // blanks match anything
        {"1**", "130-01", true},
        {"1**", "201-01", false},
        {"1**-01", "130-01", true},                   // 1, any two characters, then -01
        {"1**-01", "131-02", false},
        {"1**-01", "13001", false},
        {"*30", "130", true},
        {"*30", "131", false},
        {"4 1", "401", true},
        {"4019", "401", false},                        // the account's blank at place 4 is not "9"
        {"401 ", "401", true},
        {"2**/00001", "201/00001", true},
        {"2**/00001", "201/00002", false},
        {"ż**", "żółw", true},                         // characters, not bytes
        {"*ó", "żó", true},
        {"*ó", "żo", false},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(core::Regula_Wzoru(p.wzor, p.konto), p.pasuje) << p.wzor << " ~ " << p.konto;
}

}  // namespace
