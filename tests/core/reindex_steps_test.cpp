// The table of the reindexing steps.
#include "core/reindex_steps.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

TEST(ReindexSteps, CaptionsAndStatementsOfTheFixedSteps)
{
    const auto& kroki = core::Kroki_Reindeksacji();
    // Asserted first because the cases index the table up to step 71.
    ASSERT_EQ(kroki.size(), 71u);

    struct Case {
        int step;
        std::string caption;
        std::vector<std::string> statements;
    };
    // The samples sit at the ends of the groups: steps 48 to 59 are the documents of January to
    // December and 60 to 71 the entries of the same months. Captions are compared exactly,
    // including the blank that ends those of steps 1 and 14.
    const Case cases[] = {
        {1, "Reindeksacja Dokumentów za Styczeń ",
         {"ALTER INDEX PO_NEWI INACTIVE", "ALTER INDEX PO_NEWI ACTIVE", "SET STATISTICS INDEX PO_NEWI"}},
        {14, "Reindeksacja Zapisów za Luty ",
         {"ALTER INDEX PO_KONT2 INACTIVE", "ALTER INDEX PO_KONT2 ACTIVE", "SET STATISTICS INDEX PO_KONT2"}},
        {25, "Reindeksacja Kartoteki Kontrahentów", {"SET STATISTICS INDEX FJ_ROZRI"}},
        {26, "Reindeksacja Kartoteki Kontrahentów", {"SET STATISTICS INDEX FJ_ROZRN"}},
        {27, "27. Reindeksacja Kartoteki [FJ_BDOC] Dochodów Budżetowych", {"SET STATISTICS INDEX RDB$PRIMARY9"}},
        {47, "47. Reindeksacja Kartoteki [FJ_ZPUK] Zakladowe Uklady Klakulacyjne",
         {"SET STATISTICS INDEX RDB$PRIMARY4"}},
        {48, "48. Reindeksacja Kartoteki [FJ_DOK1] Dokumenty styczeń klucz glówny",
         {"SET STATISTICS INDEX RDB$PRIMARY18"}},
        {59, "59. Reindeksacja Kartoteki [FJ_DOK12] Dokumenty grudzień klucz glówny",
         {"SET STATISTICS INDEX RDB$PRIMARY32"}},
        {60, "60. Reindeksacja Kartoteki [FJ_ZAP1] Zapisy styczeń klucz glówny", {"SET STATISTICS INDEX RDB$PRIMARY21"}},
        {71, "71. Reindeksacja Kartoteki [FJ_ZAP12] Zapisy grudzień klucz glówny",
         {"SET STATISTICS INDEX RDB$PRIMARY43"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        // Steps are numbered from 1 and the vector from 0, so step 27 is kroki[26].
        EXPECT_EQ(kroki[c.step - 1].opis, c.caption);
        EXPECT_EQ(kroki[c.step - 1].polecenia, c.statements);
    }

    // Every primary key is recomputed once: 45 distinct numbers, none of the unused ones.
    std::set<std::string> keys;
    // Index 26 is step 27, the first primary-key step, and 71 - 26 leaves 45 steps. The set drops
    // repeats, so a size of 45 means that no key occurs twice; at(0) throws if a step has no
    // statement.
    for (std::size_t k = 26; k < kroki.size(); ++k)
        keys.insert(kroki[k].polecenia.at(0));
    EXPECT_EQ(keys.size(), 45u);
    for (int unused : {7, 13, 16})
        EXPECT_FALSE(keys.count("SET STATISTICS INDEX RDB$PRIMARY" + std::to_string(unused))) << unused;
}

}  // namespace
