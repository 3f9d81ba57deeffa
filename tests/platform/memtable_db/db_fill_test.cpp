// Filling an in-memory table from a query (embedded Firebird, a blank database).
#include "platform/memtable/db_fill.h"
#include "platform/memtable/table_model.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace platform::memtable;
using platform::Money;
namespace db = platform::db;

namespace {

// Googletest builds a new fixture object for each test, so every test starts with its own database
// and the row added by the reload test is not seen elsewhere.
class DbFill : public ::testing::Test {
protected:
    void SetUp() override
    {
        database = tests::blank_database();
        // The rows go in out of key order, so "order by KONTO" yields 130, 201, 401 as rows 0, 1,
        // 2; the row numbers in the checks rely on that. Row 130 has nulls in NUMUKL, DATA and X,
        // row 401 in NAZWA and FLAGA.
        db::run_script(*database,
                       "create table T (KONTO char(25) not null primary key, NAZWA varchar(60), NUMUKL integer,"
                       " KWOTA numeric(15,2), DATA date, FLAGA char(1), X double precision, EXTRA integer);"
                       "insert into T values ('201', 'Rozrachunki z dostawcami', 3, -1234.50, '2024-03-31', 'T', 1.5, 9);"
                       "insert into T values ('130', 'Rachunek bieżący', null, 0.10, null, 'N', null, 9);"
                       "insert into T values ('401', null, 12, 12345678.90, '2024-01-02', null, -2.25, 9);");
    }

    // Differs from T in both directions: MISSING has no field in the query, and EXTRA of T has no
    // column here. A load must cope with both.
    static std::vector<Column> chart()
    {
        return {Column::text("KONTO", 25, "Konto"), Column::text("NAZWA", 60, "Nazwa"),
                Column::integer("NUMUKL"), Column::money("KWOTA"), Column::date("DATA"), Column::flag("FLAGA"),
                Column::floating("X"), Column::text("MISSING", 5)};
    }

    std::unique_ptr<db::Database> database;
};

TEST_F(DbFill, ReadsTypedColumnsByName)
{
    // "nazwa" is in lower case while the query returns NAZWA, so the match by name must ignore
    // case.
    Table t({Column::text("KONTO", 25, "Konto"), Column::text("nazwa", 60, "Nazwa"), Column::integer("NUMUKL"),
             Column::money("KWOTA"), Column::date("DATA"), Column::flag("FLAGA"), Column::floating("X"),
             Column::text("MISSING", 5)});
    // Added while the table is still empty, so the find at the end shows that the load also brings
    // the index up to date.
    t.add_index("KEY", {"KONTO"}, true);
    db::Transaction tr(*database);
    auto rows = tr.query("select * from T order by KONTO");
    EXPECT_EQ(load(t, rows), 3);
    // The checks below run after the commit, so the table must hold its own values and not depend
    // on the open query.
    tr.commit();
    ASSERT_EQ(t.count(), 3);
    EXPECT_EQ(t.position(), 0);
    EXPECT_EQ(std::get<std::string>(t.value(0, "KONTO")), "130" + std::string(22, ' '));  // CHAR kept padded
    // The display text drops the 22 padding blanks that the value keeps.
    EXPECT_EQ(t.display_text(0, 0), "130");
    EXPECT_EQ(t.display_text(0, 1), "Rachunek bieżący");
    EXPECT_TRUE(is_null(t.value(0, "NUMUKL")));
    EXPECT_TRUE(is_null(t.value(0, "DATA")));
    EXPECT_TRUE(is_null(t.value(0, "MISSING")));
    EXPECT_EQ(std::get<Money>(t.value(1, "KWOTA")), Money::from_hundredths(-123450));
    EXPECT_EQ(std::get<std::int64_t>(t.value(1, "NUMUKL")), 3);
    EXPECT_EQ(std::get<QDate>(t.value(1, "DATA")), QDate(2024, 3, 31));
    EXPECT_EQ(std::get<bool>(t.value(1, "FLAGA")), true);
    EXPECT_EQ(std::get<bool>(t.value(0, "FLAGA")), false);
    EXPECT_DOUBLE_EQ(std::get<double>(t.value(1, "X")), 1.5);
    EXPECT_TRUE(is_null(t.value(2, "NAZWA")));
    // -1234.50 + 0.10 + 12345678.90 = 12344444.50, added up in whole hundredths.
    EXPECT_EQ(t.sum("KWOTA"), Money::from_hundredths(-123450 + 10 + 1234567890));
    EXPECT_GE(t.find("KEY", {"401" + std::string(22, ' ')}), 0);
}

TEST_F(DbFill, ReloadKeepsPositionAndSendsOneReset)
{
    Table t(chart());
    t.add_index("KEY", {"KONTO"}, true);
    TableModel model(t);
    int resets = 0, inserted = 0;
    // Three rows are loaded, yet a view must hear of one reset and of no single insertions.
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&] { ++inserted; });
    {
        db::Transaction tr(*database);
        auto rows = tr.query("select * from T order by KONTO");
        load(t, rows);
        tr.commit();
    }
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(inserted, 0);
    // The stored key is 401 and 22 blanks; the partial match lets the three characters find it.
    t.locate({"KONTO"}, {"401"}, {.partial = true});
    {
        db::Transaction tr(*database);
        // Key 100 sorts first and moves 401 from row 2 to row 3. Keeping only the row number would
        // land on 201, so the position has to follow the record.
        tr.execute("insert into T (KONTO) values ('100')");
        auto rows = tr.query("select * from T order by KONTO");
        load(t, rows, {.keep_position = true});
        tr.commit();
    }
    EXPECT_EQ(t.count(), 4);
    EXPECT_EQ(t.display_text(t.position(), 0), "401");
}

TEST_F(DbFill, FailedReadLeavesNoPartialRows)
{
    Table t({Column::text("KONTO", 25), Column::integer("KWOTA")});  // an amount read as an integer
    // A row from before the load: the count of 0 below means that neither it nor any row read
    // before the error remains.
    t.append_row({"old"});
    db::Transaction tr(*database);
    auto rows = tr.query("select KONTO, KWOTA from T order by KONTO");
    EXPECT_ANY_THROW(load(t, rows));
    EXPECT_EQ(t.count(), 0);
    EXPECT_EQ(t.state(), State::Browse);
}

}  // namespace

namespace {

TEST_F(DbFill, TakesItsColumnsFromTheQuery)
{
    db::Transaction tr(*database);
    auto rows = tr.query("select KONTO, NAZWA, NUMUKL, KWOTA, DATA, X from T order by KONTO");
    // Columns are taken from the open query before its rows are read. This must not use up a row,
    // as the load from the same query still returns 3.
    Table t(columns_of(rows));
    ASSERT_EQ(t.column_count(), 6);
    EXPECT_EQ(t.column(0).type, Type::Text);
    EXPECT_EQ(t.column(0).width, 25);
    EXPECT_EQ(t.column(1).width, 60);
    EXPECT_EQ(t.column(2).type, Type::Integer);
    EXPECT_EQ(t.column(3).type, Type::Money);
    EXPECT_EQ(t.column(4).type, Type::Date);
    EXPECT_EQ(t.column(5).type, Type::Floating);
    EXPECT_EQ(load(t, rows), 3);
    EXPECT_EQ(std::get<Money>(t.value(2, "KWOTA")), Money::from_hundredths(1234567890));
    EXPECT_EQ(std::get<QDate>(t.value(2, "DATA")), QDate(2024, 1, 2));
}

}  // namespace
