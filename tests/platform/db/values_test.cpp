// Values through the database: exact amounts of every storage width, dates, Polish text.
#include "test_support.h"

#include <gtest/gtest.h>

using namespace platform::db;
using platform::Money;

namespace {

// Checks that amounts, dates and Polish text come back from the database as they went in, and that
// values too large for a column are refused. Expected amounts are built from whole hundredths, so
// no rounding can creep in on the test's side. The fixture gives each test a new database with one
// table of differing column widths; the tests write through parameters and read back within the
// same transaction. A test outside the fixture checks how a query describes its columns.
Money m(std::int64_t hundredths) { return Money::from_hundredths(hundredths); }

class ValuesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = tests::blank_database();
        Transaction tr(*db);
        // Firebird keeps the 15 and 18 digit amounts in 64-bit integers and decimal(9,2) in a
        // 32-bit one, so D9 is the narrow column of the three.
        tr.execute("create table T (ID integer not null primary key, N15 numeric(15,2), N18 numeric(18,2), "
                   "D9 decimal(9,2), DT date, V60 varchar(60), C60 char(60))");
        // The table has to be committed before the tests' own transactions can use it.
        tr.commit();
    }
    std::unique_ptr<Database> db;
};

TEST_F(ValuesTest, AmountsRoundTripExactlyInEveryColumn)
{
    struct Case {
        // No value stands for SQL NULL.
        std::optional<std::int64_t> hundredths;
        // Concerns D9 alone; the other two columns must take each amount.
        bool fits_decimal_9_2;
    };
    // The limit of D9 comes from its storage and not from its nine digits: 2147483647 hundredths,
    // or 21474836.47, has ten digits and is still accepted, while one hundredth more no longer
    // fits 32 bits.
    const Case cases[] = {
        {0, true}, {1, true}, {-1, true}, {123450, true}, {-9876543, true}, {std::nullopt, true},
        {2147483647, true}, {2147483648, false}, {999999999999999, false},
    };
    int id = 0;
    for (const auto& c : cases) {
        for (const char* column : {"N15", "N18", "D9"}) {
            SCOPED_TRACE(std::string(column) + " " + (c.hundredths ? std::to_string(*c.hundredths) : "NULL"));
            // Counts refused inserts too, so no key repeats over the 27 pairs of amount and
            // column.
            ++id;
            Param value = c.hundredths ? Param(m(*c.hundredths)) : Param();
            Transaction tr(*db);
            const bool fits = std::string(column) != "D9" || c.fits_decimal_9_2;
            if (!fits) {
                EXPECT_THROW(tr.execute(std::string("insert into T (ID, ") + column + ") values (?, ?)", {id, value}),
                             DbError);
                // Leaves the transaction uncommitted; the next pair starts a new one.
                continue;
            }
            tr.execute(std::string("insert into T (ID, ") + column + ") values (?, ?)", {id, value});
            auto row = tr.query(std::string("select ") + column + " from T where ID = ?", {id});
            ASSERT_TRUE(row.next());
            if (c.hundredths)
                EXPECT_EQ(row[0].money(), m(*c.hundredths));
            else
                EXPECT_TRUE(row[0].is_null());
            tr.commit();
        }
    }
}

TEST_F(ValuesTest, SumsAreExact)
{
    Transaction tr(*db);
    // Prepared once and run 100000 times with new parameters.
    Statement insert(tr, "insert into T (ID, N15) values (?, ?)");
    for (int i = 1; i <= 100000; ++i)
        insert.execute(tr, {i, m(1)});
    auto sum = tr.query("select sum(N15) from T");
    ASSERT_TRUE(sum.next());
    // 100000 times 0.01 is 1000.00. Summed in binary floating point, 0.01 would not be exact and
    // the total could drift.
    EXPECT_EQ(sum[0].money(), m(100000));
    // The same sum in doubles gives 0.30000000000000004.
    auto tenths = tr.query("select cast(0.10 as numeric(15,2)) + cast(0.10 as numeric(15,2)) + "
                           "cast(0.10 as numeric(15,2)) from RDB$DATABASE");
    ASSERT_TRUE(tenths.next());
    EXPECT_EQ(tenths[0].money(), m(30));
}

TEST_F(ValuesTest, DatesAndPolishTextRoundTrip)
{
    // 27 characters in 45 bytes, as each Polish letter takes two bytes in UTF-8. That keeps apart
    // the counts of bytes and of characters.
    const std::string polish = "ąćęłńóśźż ZAŻÓŁĆ GĘŚLĄ JAŹŃ";
    Transaction tr(*db);
    int id = 0;
    // A leap day, a year's end and a null date, which must come back as a null date.
    for (QDate d : {QDate(2024, 2, 29), QDate(2023, 12, 31), QDate()}) {
        tr.execute("insert into T (ID, DT, V60, C60) values (?, ?, ?, ?)", {++id, d, polish, polish});
        auto row = tr.query("select DT, V60, C60 from T where ID = ?", {id});
        ASSERT_TRUE(row.next());
        // The column was selected as DT, so finding it as "dt" shows that names are matched
        // without regard to case.
        EXPECT_EQ(row["dt"].date(), d);
        EXPECT_EQ(row["V60"].text(), polish);
        const std::string padded = row["C60"].text();
        // CHAR(60) is filled with blanks up to 60 characters. The 33 blanks make 78 bytes here, so
        // the length is taken after conversion to QString.
        EXPECT_EQ(QString::fromStdString(padded).size(), 60);
        EXPECT_EQ(padded.substr(0, polish.size()), polish);
    }
    // 61 letters: Firebird would drop trailing blanks silently, so the text has none.
    std::string too_long(30, 'a');  // built by appends: GCC 12 warns falsely on a chain of +
    // Two bytes but one character: 30 + 1 + 30 gives 61 characters, one more than the column
    // takes.
    too_long += "ą";
    too_long.append(30, 'b');
    try {
        tr.execute("insert into T (ID, V60) values (?, ?)", {999, too_long});
        FAIL() << "61 characters went into VARCHAR(60)";
    } catch (const DbError& e) {
        EXPECT_NE(std::string(e.what()).find("string right truncation"), std::string::npos) << e.what();
    }
}

TEST_F(ValuesTest, NumbersDoNotWrap)
{
    Transaction tr(*db);
    tr.execute("create table S (A smallint, B integer)");
    // The new table must be committed before tr2 can insert into it.
    tr.commit();
    Transaction tr2(*db);
    // 40000 is above the smallint limit of 32767; cut to 16 bits it would be stored as -25536.
    EXPECT_THROW(tr2.execute("insert into S (A) values (?)", {40000}), DbError);
    // The low 32 bits of this number are all zero, so a silent cut would store 0.
    EXPECT_THROW(tr2.execute("insert into S (B) values (?)", {std::int64_t(1) << 40}), DbError);
    // The lowest smallint and the highest integer still fit. The two refused inserts have left the
    // transaction usable.
    tr2.execute("insert into S (A, B) values (?, ?)", {-32768, 2147483647});
    auto row = tr2.query("select A, B from S");
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row[0].integer(), -32768);
    EXPECT_EQ(row[1].integer(), 2147483647);
}

}  // namespace

namespace {

TEST(ColumnInfo, DescribesEveryKindOfColumn)
{
    auto db = tests::blank_database();
    {
        Transaction tr(*db);
        tr.execute("create table K (T char(25), V varchar(60), I integer, S smallint, M numeric(18,2), "
                   "D9 decimal(9,2), F double precision, DT date, TS timestamp, R numeric(9,3))");
        tr.commit();
    }
    Transaction tr(*db);
    // The table is empty and next() is not called: the descriptions come from the query itself.
    // The alias RATE must be reported in place of R.
    auto c = tr.query("select T, V, I, S, M, D9, F, DT, TS, R as RATE from K");
    struct Want {
        const char* name;
        ColumnKind kind;
        // 0 means that the length is not checked.
        int length;
    };
    // Two decimals make a column Money whether it is stored in 32 or 64 bits; R has three and
    // counts as Scaled.
    const Want want[] = {{"T", ColumnKind::Text, 25},      {"V", ColumnKind::Text, 60},
                         {"I", ColumnKind::Integer, 0},    {"S", ColumnKind::Integer, 0},
                         {"M", ColumnKind::Money, 0},      {"D9", ColumnKind::Money, 0},
                         {"F", ColumnKind::Floating, 0},   {"DT", ColumnKind::Date, 0},
                         {"TS", ColumnKind::Timestamp, 0}, {"RATE", ColumnKind::Scaled, 0}};
    // Must stop the test on a mismatch, as the loop uses the same index for want.
    ASSERT_EQ(c.column_count(), int(std::size(want)));
    for (int i = 0; i < c.column_count(); ++i) {
        const ColumnInfo info = c.column_info(i);
        EXPECT_EQ(info.name, want[i].name);
        EXPECT_EQ(info.kind, want[i].kind) << want[i].name;
        if (want[i].length)
            EXPECT_EQ(info.length, want[i].length) << want[i].name;
    }
}

}  // namespace
