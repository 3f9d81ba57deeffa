// (db) Money through NUMERIC(18,2), DECIMAL(13,2), DECIMAL(9,2) and NUMERIC(4,2) columns: 64-, 32-
// and 16-bit storage.
#include "platform/db/db.h"
#include "platform/money/money.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Money;
namespace db = platform::db;

// Each value goes in as a parameter and is read back in the same transaction, at the smallest
// steps and at the limits of each storage.
TEST(MoneyDb, RoundTripThroughEveryStorage)
{
    auto database = tests::blank_database();
    {
        db::Transaction tr(*database);
        tr.execute("create table T (ID integer not null primary key, N18 numeric(18,2), "
                   "D13 decimal(13,2), D9 decimal(9,2), N4 numeric(4,2))");
        // Firebird lets a new table be filled only after the transaction that created it has
        // committed.
        tr.commit();
    }
    struct Case {
        const char* column;
        std::int64_t hundredths;
    };
    // Some values exceed the declared precision but fit the storage: 32767 is 327.67 in
    // NUMERIC(4,2), and INT64_MAX has 19 digits in NUMERIC(18,2).
    const std::vector<Case> cases = {
        {"N18", 1}, {"N18", -1}, {"N18", INT64_MAX}, {"N18", INT64_MIN},
        {"D13", 1}, {"D13", -1}, {"D13", 9999999999999}, {"D13", -9999999999999},
        {"D9", 1},  {"D9", -1},  {"D9", 999999999},      {"D9", -999999999},
        // The 32-bit storage of DECIMAL(9,2) holds up to 21474836.47.
        {"D9", 2147483647},     {"D9", -2147483648},
        // NUMERIC(4,2) is stored in 16 bits.
        {"N4", 1}, {"N4", -1}, {"N4", 9999}, {"N4", -9999}, {"N4", 32767}, {"N4", -32768},
    };
    int id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + Money::from_hundredths(c.hundredths).shortest());
        const Money m = Money::from_hundredths(c.hundredths);
        // A new key for each case, so the select finds just the row of this case.
        ++id;
        db::Transaction tr(*database);
        tr.execute(std::string("insert into T (ID, ") + c.column + ") values (?, ?)", {id, m});
        auto row = tr.query(std::string("select ") + c.column + " from T where ID = ?", {id});
        ASSERT_TRUE(row.next());
        EXPECT_EQ(row[0].money(), m);
        row.close();
        tr.commit();
    }
    // Beyond the storage of DECIMAL(9,2): an error, never a wrapped number.
    db::Transaction tr(*database);
    // One hundredth above the largest 32-bit value. The next check uses the same transaction, so a
    // refused insert must leave it usable.
    EXPECT_THROW(tr.execute("insert into T (ID, D9) values (?, ?)",
                            {1000, Money::from_hundredths(2147483648)}),
                 std::exception);
    EXPECT_THROW(tr.execute("insert into T (ID, N4) values (?, ?)", {1001, Money::from_hundredths(32768)}),
                 std::exception);
}
