// The schema (core/schema.sql) on a schema database: names, numbering, defaults and keys, column
// order, declared types, the initial FJ_BAZA row and the Polish order.
#include "core/schema.h"
#include "core/reindex_steps.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using platform::db::Database;
using platform::db::DbError;
using platform::db::ErrorKind;
using platform::db::Transaction;

namespace {

// Strips blanks at both ends and no other white space. Firebird pads CHAR values, catalogue names
// among them, with blanks up to the declared width, so text read from the database goes through
// here before it is compared with a literal.
std::string trimmed(std::string s)
{
    // The tail goes first: a string made up of blanks alone is emptied here, the scan below then
    // stops at once, and substr(0) of an empty string is valid.
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    size_t b = 0;
    while (b < s.size() && s[b] == ' ')
        ++b;
    return s.substr(b);
}

// One text value of a query's first row, trimmed; empty optional when there is no row.
std::optional<std::string> first_text(Database& db, const std::string& sql, const platform::db::Params& params = {})
{
    // Runs in a transaction of its own, so changes another transaction has not yet committed are
    // not seen. Tests that write first commit before they call this.
    Transaction tr(db);
    auto rows = tr.query(sql, params);
    if (!rows.next())
        return std::nullopt;
    // NULL comes back as an empty string, which keeps it apart from the empty optional for "no
    // row". A caller that must tell NULL from blank text has to query by itself.
    std::string value = rows[0].is_null() ? std::string() : trimmed(rows[0].text());
    rows.close();
    tr.commit();
    return value;
}

// Use it with queries that are sure to give a row, such as count(*) or a lookup already known to
// match. The row check records a failure without leaving the function, because the fatal ASSERT
// macros need a void return type.
std::int64_t first_integer(Database& db, const std::string& sql, const platform::db::Params& params = {})
{
    Transaction tr(db);
    auto rows = tr.query(sql, params);
    EXPECT_TRUE(rows.next()) << sql;
    std::int64_t value = rows[0].integer();
    rows.close();
    tr.commit();
    return value;
}

// Lists a table's columns by RDB$FIELD_POSITION, the order "select *" follows. The name is
// compared as stored, so it must be in upper case; an unknown table gives an empty list, which
// then fails the comparison in the caller.
std::vector<std::string> columns_of(Database& db, const std::string& table)
{
    Transaction tr(db);
    auto rows = tr.query("select trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = ? "
                         "order by RDB$FIELD_POSITION",
                         {table});
    std::vector<std::string> names;
    while (rows.next())
        names.push_back(trimmed(rows[0].text()));
    rows.close();
    tr.commit();
    return names;
}

// "TYPREJ KONTOW ..." -> {"TYPREJ", "KONTOW", ...}
std::vector<std::string> words(const std::string& text)
{
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        size_t b = i;
        while (i < text.size() && text[i] != ' ')
            ++i;
        // True when a word was passed over. With trailing blanks the last round ends with i == b,
        // and without this test an empty word would be added.
        if (i > b)
            out.push_back(text.substr(b, i - b));
    }
    return out;
}

// Generators and indices of month 1 go without a number: 1 gives "" (PO_NEWI), 2 gives "2"
// (PO_NEWI2). The tables do not follow this rule, they are FJ_DOK1 and FJ_ZAP1, so their names are
// built with to_string(m).
std::string month_suffix(int m)
{
    return m == 1 ? std::string() : std::to_string(m);
}

// Index name -> table, as the schema names them (with the month tables' keys).
std::map<std::string, std::string> expected_index_tables()
{
    // Builds the list that two tests share: 24 plain month indices, 24 month keys, 4 further plain
    // indices and 21 numbered keys, 73 entries in all.
    std::map<std::string, std::string> t;
    for (int m = 1; m <= 12; ++m) {
        t["PO_NEWI" + month_suffix(m)] = "FJ_DOK" + std::to_string(m);
        t["PO_KONT" + month_suffix(m)] = "FJ_ZAP" + std::to_string(m);
        // January's key stands outside the run: FJ_DOK1 has number 18, while months 2 to 12 have
        // 20 + m, that is 22 to 32.
        t["RDB$PRIMARY" + std::to_string(m == 1 ? 18 : 20 + m)] = "FJ_DOK" + std::to_string(m);
        // The same pattern for the entry tables: FJ_ZAP1 has 21, months 2 to 12 have 31 + m, that
        // is 33 to 43. The two runs meet without overlapping, and the numbers left over go to the
        // tables listed below.
        t["RDB$PRIMARY" + std::to_string(m == 1 ? 21 : 31 + m)] = "FJ_ZAP" + std::to_string(m);
    }
    t["FJ_ROZRI"] = "FJ_ROZR";
    t["FJ_ROZRN"] = "FJ_ROZR";
    t["IMPORT_D_NUMEWI2"] = "IMPORT_D";
    t["IMPORT_Z_NUMEWI2"] = "IMPORT_Z";
    const std::map<int, std::string> keys = {
        {1, "FJ_ZPLK"},   {2, "FJ_STRU"},   {3, "FJ_BILAN"},  {4, "FJ_ZPUK"},  {5, "FJ_ROZR"},
        {6, "FJ_REJV"},   {8, "FJ_BWYD"},   {9, "FJ_BDOC"},   {10, "FJ_VAT7"}, {11, "FJ_TYPD"},
        {12, "FJ_BIL"},   {14, "FJ_DKSI"},  {15, "FJ_OBR"},   {17, "FJ_BILA2"}, {19, "FJ_BILA3"},
        {20, "FJ_STA1"},  {44, "FJ_STA3"},  {45, "FJ_STA5"},  {46, "FJ_STA2"}, {47, "FJ_STA4"},
        {48, "FJ_STA6"},
    };
    // Together with the month keys this fills 1 to 48 except 7, 13 and 16, which makes 45 names.
    for (const auto& [n, table] : keys)
        t["RDB$PRIMARY" + std::to_string(n)] = table;
    return t;
}

// Googletest builds a new fixture object for every test, so SetUp runs before each one. Tests rely
// on this: they expect generators at 0 and tables without rows from other tests.
class SchemaTest : public ::testing::Test {
protected:
    // Passing the address of file gets the database's path back. The operator test needs it to
    // open a second connection to the same database under another user.
    void SetUp() override { db = tests::schema_database(&file); }
    std::unique_ptr<Database> db;
    fs::path file;
};

// ---------------------------------------------------------------------------------------------
// Names

TEST_F(SchemaTest, EveryIndexOfTheReindexListExistsOnItsTable)
{
    const auto expected = expected_index_tables();
    int primary_keys = 0;
    for (const auto& [index, table] : expected) {
        SCOPED_TRACE(index);
        // The map key is the index name and the value its table, so a missing index and an index
        // on the wrong table are reported apart. The missing one stops the test, since the
        // optional is dereferenced next.
        auto on = first_text(*db, "select RDB$RELATION_NAME from RDB$INDICES where RDB$INDEX_NAME = ?", {index});
        ASSERT_TRUE(on.has_value()) << "index missing";
        EXPECT_EQ(*on, table);
        // RDB$INDEX_INACTIVE may be NULL for an active index, hence the coalesce: NULL and 0 both
        // count as active.
        EXPECT_EQ(first_integer(*db, "select coalesce(RDB$INDEX_INACTIVE, 0) from RDB$INDICES where RDB$INDEX_NAME = ?",
                                {index}),
                  0);
        // An index made by "create index" has no row in RDB$RELATION_CONSTRAINTS, so an empty
        // optional here means a plain index.
        auto constraint = first_text(*db,
                                     "select RDB$CONSTRAINT_TYPE from RDB$RELATION_CONSTRAINTS "
                                     "where RDB$INDEX_NAME = ?",
                                     {index});
        // rfind with start position 0 can match at the very beginning and nowhere else, which
        // makes it a "starts with" test.
        if (index.rfind("RDB$PRIMARY", 0) == 0) {
            ++primary_keys;
            // The key and its index carry the name the reindexing expects.
            ASSERT_TRUE(constraint.has_value()) << "no constraint behind the index";
            EXPECT_EQ(*constraint, "PRIMARY KEY");
            // Firebird names the index after a named constraint. For an unnamed one it invents two
            // different names, INTEG_n for the constraint and RDB$PRIMARYn for the index, so equal
            // names prove that the script names the key.
            EXPECT_EQ(first_text(*db,
                                 "select RDB$CONSTRAINT_NAME from RDB$RELATION_CONSTRAINTS where RDB$INDEX_NAME = ?",
                                 {index}),
                      index);
        } else {
            // PO_NEWI<s>, PO_KONT<s>, FJ_ROZRI/N and the staging tables' IMPORT_D/Z_NUMEWI2 are plain indices, never constraint indices (the
            // reindexing switches PO_NEWI<s> and PO_KONT<s> off and on).
            EXPECT_FALSE(constraint.has_value()) << "index is behind a constraint";
        }
    }
    // 24 month keys plus the 21 listed in expected_index_tables. The count keeps the test from
    // passing if the list itself loses entries.
    EXPECT_EQ(primary_keys, 45);
}

TEST_F(SchemaTest, IndexColumnsAndUniqueness)
{
    // The columns are written as one blank-separated string in key order; words() splits it for
    // the comparison.
    struct Row {
        std::string index;
        std::string columns;
        bool unique;
    };
    // A sample, not the full list. For the month tables it takes ends of the numbering:
    // RDB$PRIMARY18 and 32 are the keys of FJ_DOK1 and FJ_DOK12, RDB$PRIMARY21 and 43 those of
    // FJ_ZAP1 and FJ_ZAP12.
    const std::vector<Row> rows = {
        {"PO_NEWI", "NUMEWI", true},        {"PO_NEWI7", "NUMEWI", true},       {"PO_NEWI12", "NUMEWI", true},
        {"PO_KONT", "KONTO", false},        {"PO_KONT9", "KONTO", false},       {"FJ_ROZRI", "IDENT", false},
        {"FJ_ROZRN", "NAZWA", false},       {"RDB$PRIMARY18", "TYPREJ KONTOW NUMDOK NUMPOZ", true},
        {"RDB$PRIMARY32", "TYPREJ KONTOW NUMDOK NUMPOZ", true},
        {"RDB$PRIMARY21", "NUMEWI NUMPOZ STRONA", true},
        {"RDB$PRIMARY43", "NUMEWI NUMPOZ STRONA", true},
        {"RDB$PRIMARY17", "AP DZ RO PA PO KONTO STRONA ZNAK JAK", true},
        {"RDB$PRIMARY19", "AP1 DZ1 RO1 PA1 PO1", true},
        {"RDB$PRIMARY46", "LP KONTO STRONA ZNAK JAK", true},
        {"RDB$PRIMARY14", "TYPR KONR", true},
        {"PK_FJ_BAZA", "LP", true},         {"PK_FJ_FLOP", "LP", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.index);
        Transaction tr(*db);
        // The order by matters: segment order decides which leading columns an index can serve, so
        // the same columns in another order must count as a difference.
        auto seg = tr.query("select trim(RDB$FIELD_NAME) from RDB$INDEX_SEGMENTS where RDB$INDEX_NAME = ? "
                            "order by RDB$FIELD_POSITION",
                            {row.index});
        std::vector<std::string> columns;
        while (seg.next())
            columns.push_back(trimmed(seg[0].text()));
        seg.close();
        EXPECT_EQ(columns, words(row.columns));
        // first_integer opens a second transaction on the same connection while tr is still open,
        // so the connection has to allow several at a time.
        EXPECT_EQ(first_integer(*db, "select coalesce(RDB$UNIQUE_FLAG, 0) from RDB$INDICES where RDB$INDEX_NAME = ?",
                                {row.index}),
                  row.unique ? 1 : 0);
    }
}

TEST_F(SchemaTest, JanuaryCarriesNoNumber)
{
    // sql selects the constant 1 for a matching name, so what is checked is whether a row exists,
    // not its value.
    struct Row {
        const char* sql;
        const char* name;
        bool exists;
    };
    // Generators and indices have no form ending in 1, while tables do: PO_NEWI1 must be missing
    // and FJ_DOK1 must exist. FJ_DOK13 guards against a month loop that runs one step too far.
    const std::vector<Row> rows = {
        {"select 1 from RDB$GENERATORS where RDB$GENERATOR_NAME = ?", "NUMEWI_DOK", true},
        {"select 1 from RDB$GENERATORS where RDB$GENERATOR_NAME = ?", "NUMEWI_DOK1", false},
        {"select 1 from RDB$GENERATORS where RDB$GENERATOR_NAME = ?", "NUMEWI_DOK2", true},
        {"select 1 from RDB$GENERATORS where RDB$GENERATOR_NAME = ?", "NUMEWI_DOK12", true},
        {"select 1 from RDB$GENERATORS where RDB$GENERATOR_NAME = ?", "NUMZAP_BIL", true},
        {"select 1 from RDB$GENERATORS where RDB$GENERATOR_NAME = ?", "NUM_OPER", true},
        {"select 1 from RDB$GENERATORS where RDB$GENERATOR_NAME = ?", "NUM_KOMUN", true},
        {"select 1 from RDB$INDICES where RDB$INDEX_NAME = ?", "PO_NEWI", true},
        {"select 1 from RDB$INDICES where RDB$INDEX_NAME = ?", "PO_NEWI1", false},
        {"select 1 from RDB$INDICES where RDB$INDEX_NAME = ?", "PO_KONT", true},
        {"select 1 from RDB$INDICES where RDB$INDEX_NAME = ?", "PO_KONT1", false},
        {"select 1 from RDB$RELATIONS where RDB$RELATION_NAME = ?", "FJ_DOK1", true},
        {"select 1 from RDB$RELATIONS where RDB$RELATION_NAME = ?", "FJ_DOK13", false},
        {"select 1 from RDB$RELATIONS where RDB$RELATION_NAME = ?", "FJ_ZAP12", true},
    };
    for (const auto& row : rows)
        EXPECT_EQ(first_text(*db, row.sql, {row.name}).has_value(), row.exists) << row.name;
}

TEST_F(SchemaTest, EveryKeyIsNamedAndNoNumberIsFirebirds)
{
    // The full set of keys: 45 numbered ones from the shared list and the 8 added below, 53
    // together.
    std::set<std::string> expected;
    for (const auto& [index, table] : expected_index_tables())
        if (index.rfind("RDB$PRIMARY", 0) == 0)
            expected.insert(index);
    for (const char* own : {"PACZKA", "PRZELEWY", "IMPORT_R", "IMPORT_P", "IMPORT_PA", "IMPORT_PP", "PK_FJ_BAZA",
                            "PK_FJ_FLOP"})
        expected.insert(own);

    Transaction tr(*db);
    // The type filter is needed because Firebird also records NOT NULL and CHECK constraints in
    // this table, and unnamed ones among them have generated names. FOREIGN KEY and UNIQUE are let
    // in on purpose of the comparison: the expected set has none, so adding one to the schema
    // fails here.
    auto rows = tr.query("select trim(c.RDB$CONSTRAINT_NAME), trim(c.RDB$RELATION_NAME), trim(c.RDB$INDEX_NAME) "
                         "from RDB$RELATION_CONSTRAINTS c "
                         "join RDB$RELATIONS r on r.RDB$RELATION_NAME = c.RDB$RELATION_NAME "
                         "where coalesce(r.RDB$SYSTEM_FLAG, 0) = 0 "
                         "and c.RDB$CONSTRAINT_TYPE in ('PRIMARY KEY', 'UNIQUE', 'FOREIGN KEY')");
    std::set<std::string> found;
    while (rows.next()) {
        const std::string name = trimmed(rows[0].text());
        found.insert(name);
        // A key left unnamed in the script would show up as a pair such as INTEG_5 and
        // RDB$PRIMARY49 and fail both here and in the set comparison.
        EXPECT_EQ(trimmed(rows[2].text()), name) << "the key's index is named like the key";
    }
    rows.close();
    // Comparing whole sets catches a key that is missing as well as one too many. A new key in the
    // schema has to be entered in the expected list too.
    EXPECT_EQ(found, expected);
    // The keys of the transfer packages and the staging tables are named like their tables.
    for (const char* table : {"PACZKA", "PRZELEWY", "IMPORT_R", "IMPORT_P", "IMPORT_PA", "IMPORT_PP"})
        EXPECT_EQ(first_text(*db, "select RDB$RELATION_NAME from RDB$RELATION_CONSTRAINTS where RDB$CONSTRAINT_NAME = ?",
                             {table}),
                  std::string(table));
    // 7, 13 and 16 stay unused.
    for (const char* unused : {"RDB$PRIMARY7", "RDB$PRIMARY13", "RDB$PRIMARY16", "RDB$PRIMARY49"})
        EXPECT_FALSE(first_text(*db, "select 1 from RDB$INDICES where RDB$INDEX_NAME = ?", {unused}).has_value())
            << unused;
}

TEST_F(SchemaTest, TheReindexingStepsRunAsWritten)
{
    const auto& steps = core::Kroki_Reindeksacji();
    // 71 is 24 month indices, 2 indices of FJ_ROZR and 45 numbered keys. It is a fatal check, so a
    // changed list stops the test before any statement runs.
    ASSERT_EQ(steps.size(), 71u);
    size_t statements = 0;
    for (size_t k = 0; k < steps.size(); ++k) {
        for (const auto& sql : steps[k].polecenia) {
            // Steps are counted from 1 in the message, while k counts from 0.
            SCOPED_TRACE("step " + std::to_string(k + 1) + ": " + sql);
            // One transaction for each statement: Firebird carries out much of a metadata change
            // at commit, so an index switched off has to be committed before the next statement
            // can switch it on again.
            Transaction tr(*db);
            // This guards the execution alone. An error raised by the commit below is not
            // absorbed; it leaves the test body and googletest reports it as a failure.
            EXPECT_NO_THROW(tr.execute(sql));
            tr.commit();
            ++statements;
        }
    }
    // Comes to 72 + 2 + 45 = 119: three statements for each of the 24 PO_NEWI and PO_KONT indices,
    // one for each of the other 47.
    EXPECT_EQ(statements, 24u * 3 + 2 + 45);
    // The deactivated indices are active again.
    EXPECT_EQ(first_integer(*db, "select count(*) from RDB$INDICES where RDB$INDEX_INACTIVE = 1"), 0);
}

// ---------------------------------------------------------------------------------------------
// Numbering (rules 1-3 and the message numbering)

struct NumberingStep {
    // With an expected value the statement must return a row. The runner tells a query by its
    // first word "select", in lower case, so write it that way.
    std::string sql;                      // a statement; RETURNING or SELECT gives a value
    // Left empty for statements that give nothing back, such as a delete or "set generator"; these
    // are just executed.
    std::optional<std::int64_t> expected; // the value of its first column
};

// The steps run in order on one database, and a later one may depend on what an earlier one left
// behind, be it a row or the state of a generator.
struct NumberingCase {
    std::string name;
    std::vector<NumberingStep> steps;
};

std::vector<NumberingCase> numbering_cases()
{
    // gen_id with an increment of 0 reads a generator without moving it, so the check does not
    // disturb the numbering it checks.
    auto generator = [](const std::string& name) { return "select gen_id(" + name + ", 0) from RDB$DATABASE"; };
    // numewi goes into the SQL as written, which allows three cases: "" leaves the column out, "0"
    // gives a zero and "NULL" an explicit null. dok(3, 2, "") becomes an insert into FJ_DOK3 with
    // the values 'F', '131-1', 2, 1 and no NUMEWI.
    auto dok = [](int m, int numdok, const std::string& numewi) {
        return "insert into FJ_DOK" + std::to_string(m) + " (TYPREJ, KONTOW, NUMDOK, NUMPOZ" +
               (numewi.empty() ? "" : ", NUMEWI") + ") values ('F', '131-1', " + std::to_string(numdok) + ", 1" +
               (numewi.empty() ? "" : ", " + numewi) + ") returning NUMEWI";
    };
    // A given number does not move the generator, so the generator may later reach a number
    // already held. In the FJ_DOK2 case 1 is given and the generator stays at 0; the next row
    // would draw 1, finds it taken and gets 2, the third gets 3. FJ_BIL is the same over three
    // rows: 1, 2 and 3 are held, so 0 turns into 4. FJ_FLOP differs, there a given 50 gives way to
    // the generator's 1.
    return {
        {"FJ_DOK1 without NUMEWI takes NUMEWI_DOK", {{dok(1, 1, ""), 1}, {generator("NUMEWI_DOK"), 1}}},
        {"FJ_DOK3 takes 1 then 2 from NUMEWI_DOK3; NUMEWI_DOK unchanged",
         {{dok(3, 1, ""), 1},
          {dok(3, 2, ""), 2},
          {generator("NUMEWI_DOK3"), 2},
          {generator("NUMEWI_DOK"), 0}}},
        {"FJ_DOK12 with NUMEWI 0 is numbered", {{dok(12, 1, "0"), 1}, {generator("NUMEWI_DOK12"), 1}}},
        {"FJ_DOK5 with NUMEWI 777 keeps it", {{dok(5, 1, "777"), 777}, {generator("NUMEWI_DOK5"), 0}}},
        {"FJ_DOK2 numbering skips a number already held",
         {{dok(2, 1, "1"), 1}, {dok(2, 2, "NULL"), 2}, {dok(2, 3, ""), 3}}},
        {"FJ_BIL: 1, 2, 3 given with the generator at 0, then 0 gives 4",
         {{"insert into FJ_BIL (NUMZAP, KONTO) values (1, '201') returning NUMZAP", 1},
          {"insert into FJ_BIL (NUMZAP, KONTO) values (2, '201') returning NUMZAP", 2},
          {"insert into FJ_BIL (NUMZAP, KONTO) values (3, '201') returning NUMZAP", 3},
          {generator("NUMZAP_BIL"), 0},
          {"insert into FJ_BIL (NUMZAP, KONTO) values (0, '201') returning NUMZAP", 4},
          {"insert into FJ_BIL (KONTO) values ('202') returning NUMZAP", 5}}},
        {"FJ_FLOP: RETURNING LP gives 1, 2, then 1 after emptying and resetting NUM_OPER",
         {{"insert into FJ_FLOP (NAZWA) values ('Jan Nowak') returning LP", 1},
          {"insert into FJ_FLOP (NAZWA) values ('Anna Kowalska') returning LP", 2},
          {"delete from FJ_FLOP", std::nullopt},
          {"set generator NUM_OPER to 0", std::nullopt},
          {"insert into FJ_FLOP (NAZWA) values ('Jan Nowak') returning LP", 1}}},
        {"FJ_FLOP: a given LP is replaced by the generator's",
         {{"insert into FJ_FLOP (LP, NAZWA) values (50, 'x') returning LP", 1}}},
        {"KOMUN_R: LP from NUM_KOMUN orders the messages",
         {{"insert into KOMUN_R (KONTO, NAZWA) values ('Jan Nowak', 'a') returning LP", 1},
          {"insert into KOMUN_R (KONTO, NAZWA) values ('Jan Nowak', 'b') returning LP", 2},
          {"select max(LP) from KOMUN_R", 2}}},
    };
}

// Adds no state of its own; the parameter is one numbering case.
class NumberingTest : public ::testing::TestWithParam<NumberingCase> {};

TEST_P(NumberingTest, Numbers)
{
    // A database for each case, not for each step: the expected numbers start from 1 and hold only
    // while no other case has used the generators.
    auto db = tests::schema_database();
    for (const auto& step : GetParam().steps) {
        SCOPED_TRACE(step.sql);
        Transaction tr(*db);
        if (!step.expected) {
            tr.execute(step.sql);
        } else {
            // A query and a statement with RETURNING go through different calls, though both give
            // a row to read. Anything that does not begin with "select" is taken for a statement
            // with RETURNING.
            const bool select = step.sql.rfind("select", 0) == 0;
            auto row = select ? tr.query(step.sql) : tr.execute_returning(step.sql);
            ASSERT_TRUE(row.next());
            EXPECT_EQ(row[0].integer(), *step.expected);
            row.close();
        }
        // The next step opens a new transaction and would not see this step's row without the
        // commit.
        tr.commit();
    }
}

// The tests are called case0 to case8 by position, since googletest allows no blanks or
// punctuation in a test name and the cases' own names have both. Inserting a case in the middle
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Schema, NumberingTest, ::testing::ValuesIn(numbering_cases()),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(SchemaTest, AnOperatorWithTableRightsOnlyIsNumberedToo)
{
    // Operators are not the database's owner; the administration tool grants them table rights
    // only. Each numbering trigger holds the usage of its generator itself.
    {
        // The grants are made by the fixture's connection and committed before the second one is
        // opened, as another connection cannot use rights that are still uncommitted.
        Transaction tr(*db);
        // The rights are on tables alone, none on a generator. If a numbering trigger drew its
        // number with the caller's rights, the inserts below would be refused.
        for (const char* table : {"FJ_DOK1", "FJ_DOK12", "FJ_BIL", "FJ_FLOP", "KOMUN_R"})
            tr.execute(std::string("grant select, insert on ") + table + " to user JAN");
        tr.commit();
    }
    platform::db::ConnectParams as_jan;
    as_jan.name = file.string();
    as_jan.user = "JAN";
    auto jan = Database::attach(as_jan);
    // Five tables with five separate generators in a new database, so the first insert into each
    // gives 1. A shared generator would show as a 2.
    const std::vector<NumberingStep> steps = {
        {"insert into FJ_DOK1 (TYPREJ, KONTOW, NUMDOK, NUMPOZ) values ('F', '131-1', 1, 1) returning NUMEWI", 1},
        {"insert into FJ_DOK12 (TYPREJ, KONTOW, NUMDOK, NUMPOZ) values ('F', '131-1', 1, 1) returning NUMEWI", 1},
        {"insert into FJ_BIL (KONTO) values ('201') returning NUMZAP", 1},
        {"insert into FJ_FLOP (NAZWA) values ('Jan Nowak') returning LP", 1},
        {"insert into KOMUN_R (KONTO, NAZWA) values ('Jan Nowak', 'Test') returning LP", 1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.sql);
        Transaction tr(*jan);
        auto row = tr.execute_returning(step.sql);
        ASSERT_TRUE(row.next());
        EXPECT_EQ(row[0].integer(), *step.expected);
        row.close();
        tr.commit();
    }
    // Rights stay the tool's: a table not granted is refused.
    Transaction tr(*jan);
    // The values are the same kind that FJ_DOK1 accepted above, and FJ_DOK2 differs in having no
    // grant, so the error comes from the missing right and not from the data.
    EXPECT_THROW(tr.execute("insert into FJ_DOK2 (TYPREJ, KONTOW, NUMDOK, NUMPOZ) values ('F', '131-1', 1, 1)"),
                 DbError);
}

// ---------------------------------------------------------------------------------------------
// Defaults and keys

TEST_F(SchemaTest, TurnoverRowWithKontoAloneReadsZeros)
{
    Transaction tr(*db);
    // KONTO is the sole column given, which leaves the other 26 to their defaults. The whole test
    // stays in one transaction, which sees its own changes, so nothing is committed.
    tr.execute("insert into FJ_OBR (KONTO) values (?)", {"201-1"});
    auto row = tr.query("select * from FJ_OBR where KONTO = ?", {"201-1"});
    ASSERT_TRUE(row.next());
    // KONTO, SUMOB01 and SUMOB02, then two columns for each of 12 months: 3 + 24 = 27.
    ASSERT_EQ(row.column_count(), 27);
    // Starts at 1 to pass over KONTO, which is text and not an amount.
    for (int i = 1; i < 27; ++i) {
        SCOPED_TRACE(row.column_name(i));
        ASSERT_FALSE(row[i].is_null());
        EXPECT_EQ(row[i].money().hundredths(), 0);
    }
    row.close();
    // SUMOB.. + x never meets NULL.
    tr.execute("update FJ_OBR set SUMOB31 = SUMOB31 + ? where KONTO = ?",
               {platform::Money::from_hundredths(1234), "201-1"});
    auto sum = tr.query("select SUMOB31 from FJ_OBR where KONTO = ?", {"201-1"});
    ASSERT_TRUE(sum.next());
    EXPECT_EQ(sum[0].money().hundredths(), 1234);
}

TEST_F(SchemaTest, PackageDefaults)
{
    // The client's date, to be compared with the default 'TODAY' that the server fills in when the
    // row is inserted.
    const QDate today = QDate::currentDate();
    struct Row {
        std::string table;
        std::string insert;
    };
    const std::vector<Row> packages = {{"PACZKA", "insert into PACZKA (KOD) values (1)"},
                                       {"IMPORT_PA", "insert into IMPORT_PA (KOD) values (1)"}};
    for (const auto& p : packages) {
        SCOPED_TRACE(p.table);
        Transaction tr(*db);
        tr.execute(p.insert);
        // Unquoted names are stored in upper case, so numer is the column NUMER. The reads below
        // use both NUMER and dataP, which relies on the row finding a column regardless of letter
        // case.
        auto row = tr.query("select NAZWA, numer, dataP, termin, zmiana, OPIS1 from " + p.table + " where KOD = 1");
        ASSERT_TRUE(row.next());
        EXPECT_EQ(trimmed(row["NAZWA"].text()), "Nazwa Paczki Przelewów");
        // Read without trimming on purpose: "1" and 14 blanks show that the column is a CHAR of 15
        // characters.
        EXPECT_EQ(row["NUMER"].text(), "1" + std::string(14, ' '));
        EXPECT_EQ(row["dataP"].date(), today);
        EXPECT_EQ(row["termin"].date(), today);
        EXPECT_EQ(row["zmiana"].text(), "N");
        // A column without a default must stay NULL, as opposed to the blank text a default of ''
        // would give.
        EXPECT_TRUE(row["OPIS1"].is_null());
        row.close();
        tr.commit();
    }
    const std::vector<Row> transfers = {{"PRZELEWY", "insert into PRZELEWY (KODP, KODPP) values (1, 1)"},
                                        {"IMPORT_PP", "insert into IMPORT_PP (KODP, KODPP) values (1, 1)"}};
    for (const auto& p : transfers) {
        SCOPED_TRACE(p.table);
        Transaction tr(*db);
        tr.execute(p.insert);
        // No where clause is needed, the row just inserted is the one the table holds.
        auto row = tr.query("select dataPP from " + p.table);
        ASSERT_TRUE(row.next());
        EXPECT_EQ(row["DATAPP"].date(), today);
        row.close();
        tr.commit();
    }
}

// When accepted is false the statement must fail with a unique violation; any other database error
// counts as a failure of the test.
struct KeyCase {
    std::string name;
    std::string sql;
    platform::db::Params params;
    bool accepted;
};

TEST_F(SchemaTest, KeysRefuseAndAcceptAsDecided)
{
    {
        // The rows the cases start from. The header gives no NUMEWI and so takes number 1 from its
        // generator, which the case "a duplicate NUMEWI" relies on.
        Transaction tr(*db);
        tr.execute("insert into FJ_DOK4 (TYPREJ, KONTOW, NUMDOK, NUMPOZ) values (?, ?, ?, ?)", {"F", "131-1", 7, 1});
        tr.execute("insert into IMPORT_D (TYPREJ, NUMDOK) values ('F', 1)");
        tr.commit();
    }
    const std::string dok = "insert into FJ_DOK4 (TYPREJ, KONTOW, NUMDOK, NUMPOZ) values (?, ?, ?, ?)";
    // The order matters, because accepted rows are committed and later cases collide with them:
    // "the entry key again" needs "an entry line" before it. The duplicate NUMEWI case uses NUMDOK
    // 8, so its primary key is new and the unique index on NUMEWI is what refuses it. IMPORT_P
    // refuses a second '201' although NUMUKL differs.
    const std::vector<KeyCase> cases = {
        {"a second FJ_DOK4 header with the same key", dok, {"F", "131-1", 7, 1}, false},
        {"the same number in journal S", dok, {"S", "131-1", 7, 1}, true},
        {"the same number in FJ_DOK5", "insert into FJ_DOK5 (TYPREJ, KONTOW, NUMDOK, NUMPOZ) values (?, ?, ?, ?)",
         {"F", "131-1", 7, 1}, true},
        {"another position of the same number", dok, {"F", "131-1", 7, 2}, true},
        {"a duplicate NUMEWI",
         "insert into FJ_DOK4 (TYPREJ, KONTOW, NUMDOK, NUMPOZ, NUMEWI) values (?, ?, ?, ?, ?)",
         {"F", "131-1", 8, 1, 1}, false},
        {"an entry line", "insert into FJ_ZAP4 (NUMEWI, NUMPOZ, STRONA) values (1, 1, 'W')", {}, true},
        {"the entry key again", "insert into FJ_ZAP4 (NUMEWI, NUMPOZ, STRONA) values (1, 1, 'W')", {}, false},
        {"the other side of the line", "insert into FJ_ZAP4 (NUMEWI, NUMPOZ, STRONA) values (1, 1, 'M')", {}, true},
        {"IMPORT_D takes a second identical row", "insert into IMPORT_D (TYPREJ, NUMDOK) values ('F', 1)", {}, true},
        {"IMPORT_P takes NUMUKL 12", "insert into IMPORT_P (KONTO, NUMUKL) values ('201', '12')", {}, true},
        {"IMPORT_P takes NUMUKL 999", "insert into IMPORT_P (KONTO, NUMUKL) values ('202', '999')", {}, true},
        {"IMPORT_P key", "insert into IMPORT_P (KONTO, NUMUKL) values ('201', '1')", {}, false},
        {"PACZKA key", "insert into PACZKA (KOD) values (5)", {}, true},
        {"PACZKA key again", "insert into PACZKA (KOD) values (5)", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Transaction tr(*db);
        if (c.accepted) {
            // The parameters may be empty, as in the cases whose values are written into the SQL.
            EXPECT_NO_THROW(tr.execute(c.sql, c.params));
            tr.commit();
        } else {
            // Written out instead of EXPECT_THROW because the kind of the error has to be checked
            // as well as its type. ADD_FAILURE is reached when the insert went through.
            try {
                tr.execute(c.sql, c.params);
                ADD_FAILURE() << "accepted";
            } catch (const DbError& e) {
                EXPECT_EQ(e.kind(), ErrorKind::UniqueViolation) << e.what();
            }
            // Ends the transaction whose statement was refused, so nothing of it carries over into
            // the next case.
            tr.rollback();
        }
    }
    // One header from the start, one in journal S and one with position 2. The two refused headers
    // must have left nothing.
    EXPECT_EQ(first_integer(*db, "select count(*) from FJ_DOK4"), 3);
    EXPECT_EQ(first_integer(*db, "select count(*) from IMPORT_D"), 2);
    // Still 12, so the refused insert with NUMUKL '1' did not overwrite the first row.
    EXPECT_EQ(first_text(*db, "select NUMUKL from IMPORT_P where KONTO = '201'"), "12");
    // NUMUKL is CHAR(3) in IMPORT_P, so three digits are the most it holds; the cast shows that
    // the stored text can be read as a number.
    EXPECT_EQ(first_integer(*db, "select cast(NUMUKL as decimal(3,0)) from IMPORT_P where KONTO = '202'"), 999);
}

// ---------------------------------------------------------------------------------------------
// Column order

std::vector<std::string> repeated(const std::string& head, const std::function<void(std::vector<std::string>&)>& add)
{
    // Starts with the fixed names in head and lets add append the numbered ones in place. The
    // order of the loops in add is therefore the column order being tested.
    std::vector<std::string> out = words(head);
    add(out);
    return out;
}

TEST_F(SchemaTest, ColumnOrderIsThePartsOrder)
{
    // Written once and used for two tables each, the transfer tables and their staging copies, so
    // a column added to one must be added to the other in the same place.
    const std::string paczka = "KOD NAZWA OPIS1 OPIS2 NUMER AUTOR DATAP TERMIN ZMIANA";
    const std::string przelewy =
        "KODP KODPP NAZWA1 ADR11 ADR12 BANK11 BANK12 NAZWA2 ADR21 ADR22 BANK21 BANK22 KWOTA OPIS DATAPP";
    // The BIL columns alternate, BIL_WN1, BIL_MA1, BIL_WN2 and so on, while the GR columns follow
    // month by month, GR10 to GR19, then GR20 to GR29, up to GR129. The last digit is the group
    // and what precedes it the month, so GR110 is month 11, group 0.
    auto budget = repeated("ROZDZ PARAG ANAL KONTO NAZWA1 NAZWA2", [](auto& v) {
        for (int m = 1; m <= 12; ++m) {
            v.push_back("BIL_WN" + std::to_string(m));
            v.push_back("BIL_MA" + std::to_string(m));
        }
        for (int m = 1; m <= 12; ++m)
            for (int g = 0; g <= 9; ++g)
                v.push_back("GR" + std::to_string(m) + std::to_string(g));
    });
    // Tables that look alike differ in detail: IMPORT_D has NUMEWI before KTO and a NUMEWI2 at the
    // end, FJ_DOK1 has KTO before NUMEWI and no NUMEWI2. Copying rows between them without naming
    // the columns would put values in the wrong place.
    const std::map<std::string, std::vector<std::string>> expected = {
        {"FJ_BAZA",
         words("LP NZWSKR NZWPE1 NZWPE2 ADR1 ADR2 NIP REGON LOGO BANK1 BANK2 BANK3 BANK4 BANK5 BANK6 BANK7 "
               "ROK MIE KWY KDO KSS ILL Z4I5 RFIN RSPR RHAN RZAK RUSL RROZ RPOZ RDET STAT "
               "SGLO SROZ SVAT SKOS SPOZ SWYD SDOC ZAANG WYMAG GRUPA TECH ZAPI OBRO MIEJSC DOKU BILO BILA FTECH ILE")},
        {"FJ_TYPD", repeated("OZNDO NAZWA PRVAT TERMZ NUMDO",
                             [](auto& v) {
                                 // Three columns for each number, kept together: WZORWN1, WZORMA1,
                                 // WZORRV1, then WZORWN2 and so on, 21 in all.
                                 for (int i = 1; i <= 7; ++i)
                                     for (const char* c : {"WZORWN", "WZORMA", "WZORRV"})
                                         v.push_back(c + std::to_string(i));
                             })},
        {"FJ_ROZR", words("KONTO IDENT NAZWA ADR_1 ADR_2 BANK_1 BANK_2")},
        {"FJ_BIL", words("NUMZAP KONTO KWOWN KWOMA KWORO OPIS TERDAT NAZWA1 NAZWA2 NAZWA3")},
        {"FJ_OBR", repeated("KONTO SUMOB01 SUMOB02",
                            [](auto& v) {
                                // Gives SUMOB11, SUMOB12, SUMOB21 up to SUMOB122, where the last
                                // digit is the side. SUMOB01 and SUMOB02 come from the fixed part
                                // in front of them.
                                for (int m = 1; m <= 12; ++m)
                                    for (int side = 1; side <= 2; ++side)
                                        v.push_back("SUMOB" + std::to_string(m) + std::to_string(side));
                            })},
        {"FJ_VAT7", repeated("ROCZ MIES",
                             [](auto& v) {
                                 // 52 columns, DANE19 to DANE70; the numbering does not start at
                                 // 1.
                                 for (int n = 19; n <= 70; ++n)
                                     v.push_back("DANE" + std::to_string(n));
                             })},
        {"FJ_BWYD", budget},
        {"FJ_BDOC", budget},
        {"PACZKA", words(paczka)},
        {"IMPORT_PA", words(paczka)},
        {"PRZELEWY", words(przelewy)},
        {"IMPORT_PP", words(przelewy)},
        {"IMPORT_D", words("TYPREJ KONTOW NUMDOK NUMPOZ DATDOK DOKTYP DOKNUM DOKDAT K_KOD K_IDN K_NAZ K_AD1 K_AD2 "
                           "TERDNI TERDAT OPIS1 OPIS2 NUMEWI KTO NUMEWI2")},
        {"IMPORT_Z", words("NUMEWI NUMPOZ STRONA KONTO KWOTA KWORO NUMEWI2")},
        {"IMPORT_R", words("KONTO IDENT NAZWA ADR_1 ADR_2 BANK_1 BANK_2")},
        {"IMPORT_P", words("KONTO NAZWA POZIOM RODZAJ NUMUKL REJFIN")},
        {"FJ_DOK1", words("TYPREJ KONTOW NUMDOK NUMPOZ DATDOK DOKTYP DOKNUM DOKDAT K_KOD K_IDN K_NAZ K_AD1 K_AD2 "
                          "TERDNI TERDAT OPIS1 OPIS2 KTO NUMEWI")},
        {"FJ_ZAP12", words("NUMEWI NUMPOZ STRONA KONTO KWOTA KWORO")},
        {"FJ_ZPLK", words("KONTO NAZWA POZIOM RODZAJ NUMUKL REJFIN")},
        {"FJ_FLOP", words("LP NAZWA")},
        {"KOMUN_R", words("KONTO NAZWA LP")},
    };
    for (const auto& [table, columns] : expected) {
        SCOPED_TRACE(table);
        // Compares the full ordered lists, so an extra column, a missing one and two swapped ones
        // all fail.
        EXPECT_EQ(columns_of(*db, table), columns);
    }
    // These sizes check the lists above and not the database: 51 names typed by hand, then 6 + 24
    // + 120 = 150 and 3 + 24 = 27 built by loops.
    EXPECT_EQ(expected.at("FJ_BAZA").size(), 51u);
    EXPECT_EQ(expected.at("FJ_BDOC").size(), 150u);
    EXPECT_EQ(expected.at("FJ_OBR").size(), 27u);
}

// The declared type of a column as "CHAR(25)", "NUMERIC(18,2)", "INTEGER", ... with " NOT NULL".
std::string declared_type(Database& db, const std::string& table, const std::string& column)
{
    Transaction tr(db);
    // A column's type sits in RDB$FIELDS, under the domain its RDB$FIELD_SOURCE names; the rest
    // belongs to the column itself. NOT NULL and the default are read from the column alone, so a
    // default that comes with a domain would not appear in the result.
    auto r = tr.query(
        "select f.RDB$FIELD_TYPE, coalesce(f.RDB$FIELD_SUB_TYPE, 0), coalesce(f.RDB$FIELD_PRECISION, 0), "
        "coalesce(f.RDB$FIELD_SCALE, 0), coalesce(f.RDB$CHARACTER_LENGTH, 0), coalesce(rf.RDB$NULL_FLAG, 0), "
        "coalesce(rf.RDB$COLLATION_ID, f.RDB$COLLATION_ID, 0), trim(rf.RDB$FIELD_SOURCE), "
        "rf.RDB$DEFAULT_SOURCE "
        "from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
        "where rf.RDB$RELATION_NAME = ? and rf.RDB$FIELD_NAME = ?",
        {table, column});
    if (!r.next())
        return "missing";
    const int type = int(r[0].integer()), sub = int(r[1].integer()), precision = int(r[2].integer()),
              scale = int(r[3].integer()), length = int(r[4].integer());
    std::string out;
    const std::string source = trimmed(r[7].text());
    // Firebird makes a domain named RDB$n for a column declared with a plain type. Any other name
    // is a domain from the script and is put in front, as in "D_KONTO CHAR(25)".
    if (source.rfind("RDB$", 0) != 0)
        out = source + " ";  // a domain
    switch (type) {
    case 14: out += "CHAR(" + std::to_string(length) + ")"; break;
    case 37: out += "VARCHAR(" + std::to_string(length) + ")"; break;
    case 12: out += "DATE"; break;
    case 7:
    case 8:
    case 16:
        // NUMERIC and DECIMAL are stored as scaled integers and share the type codes of SMALLINT,
        // INTEGER and BIGINT. The subtype tells them apart even at scale 0, so DECIMAL(5,0) is not
        // reported as an integer. The scale is stored negative: precision 18 and scale -2 give
        // "NUMERIC(18,2)".
        if (scale == 0 && sub == 0)
            out += type == 7 ? "SMALLINT" : type == 8 ? "INTEGER" : "BIGINT";
        else
            out += std::string(sub == 2 ? "DECIMAL(" : "NUMERIC(") + std::to_string(precision) + "," +
                   std::to_string(-scale) + ")";
        break;
    default: out += "type " + std::to_string(type);
    }
    // Collation 0 is the character set's own default and is left out. Its number has a meaning
    // only within one character set, so the lookup joins on both ids. It runs in a second
    // transaction while r is still open.
    if (r[6].integer() != 0 && (type == 14 || type == 37))
        out += " COLLATE " + *first_text(db,
                                         "select c.RDB$COLLATION_NAME from RDB$RELATION_FIELDS rf "
                                         "join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                                         "join RDB$COLLATIONS c on c.RDB$CHARACTER_SET_ID = f.RDB$CHARACTER_SET_ID "
                                         "and c.RDB$COLLATION_ID = rf.RDB$COLLATION_ID "
                                         "where rf.RDB$RELATION_NAME = ? and rf.RDB$FIELD_NAME = ?",
                                         {table, column});
    // The parts are added in a fixed order, collation, NOT NULL, default, and the expected strings
    // have to follow it.
    if (r[5].integer() != 0)
        out += " NOT NULL";
    if (!r[8].is_null()) {
        std::string source = trimmed(r[8].text());  // "default 'TODAY'" as the script writes it
        // Raises just the seven letters of the word "default". The value behind it keeps its case,
        // which matters for texts such as 'Nazwa Paczki Przelewów'.
        for (size_t i = 0; i < 7 && i < source.size(); ++i)
            source[i] = char(std::toupper((unsigned char)source[i]));
        out += " " + source;
    }
    return out;
}

TEST_F(SchemaTest, DeclaredTypesHoldEveryWidth)
{
    struct Row {
        const char* table;
        const char* column;
        const char* type;
    };
    // Columns of the same name are listed where their types differ: KONTO is CHAR(10), CHAR(25) or
    // CHAR(100) depending on the table, and NUMUKL is INTEGER in FJ_ZPLK but CHAR(3) in IMPORT_P.
    // SUMOB122, DANE70 and GR129 are the last columns of their numbered runs.
    const std::vector<Row> rows = {
        {"FJ_BAZA", "LP", "INTEGER NOT NULL"},
        {"FJ_BAZA", "NZWPE1", "CHAR(80)"},
        {"FJ_BAZA", "REGON", "CHAR(14)"},
        {"FJ_BAZA", "MIEJSC", "CHAR(50)"},
        {"FJ_BAZA", "ROK", "INTEGER"},
        {"FJ_BAZA", "ILE", "INTEGER NOT NULL DEFAULT 0"},
        {"FJ_FLOP", "NAZWA", "CHAR(56)"},
        {"KOMUN_R", "KONTO", "CHAR(100)"},
        {"KOMUN_R", "NAZWA", "CHAR(200)"},
        {"KOMUN_R", "LP", "BIGINT NOT NULL"},
        {"FJ_ZPLK", "POZIOM", "CHAR(10)"},
        {"FJ_ZPLK", "RODZAJ", "CHAR(10)"},
        {"FJ_ZPLK", "REJFIN", "CHAR(10)"},
        {"FJ_ZPLK", "NUMUKL", "INTEGER"},
        {"FJ_STRU", "KONTO", "CHAR(10) NOT NULL"},
        {"FJ_ROZR", "KONTO", "CHAR(25) NOT NULL"},
        {"FJ_ROZR", "NAZWA", "VARCHAR(60) COLLATE PL_CS"},
        {"FJ_BIL", "KWORO", "NUMERIC(18,2)"},
        {"FJ_OBR", "SUMOB01", "NUMERIC(18,2) NOT NULL DEFAULT 0"},
        {"FJ_OBR", "SUMOB122", "NUMERIC(18,2) NOT NULL DEFAULT 0"},
        {"FJ_DOK1", "NUMDOK", "INTEGER NOT NULL"},
        {"FJ_DOK7", "NUMEWI", "INTEGER NOT NULL"},
        {"FJ_DOK12", "OPIS2", "CHAR(100)"},
        {"FJ_DOK12", "DOKDAT", "DATE"},
        {"FJ_ZAP1", "KWOTA", "NUMERIC(15,2)"},
        {"FJ_ZAP9", "STRONA", "CHAR(1) NOT NULL"},
        {"FJ_VAT7", "DANE70", "NUMERIC(18,2)"},
        {"FJ_BDOC", "GR129", "NUMERIC(18,2)"},
        {"FJ_BILA3", "TYTUL2", "CHAR(70)"},
        {"FJ_STA6", "JAK", "CHAR(1) NOT NULL"},
        {"PACZKA", "KOD", "DECIMAL(5,0) NOT NULL"},
        {"PACZKA", "DATAP", "DATE DEFAULT 'TODAY'"},
        {"PACZKA", "NAZWA", "CHAR(40) DEFAULT 'Nazwa Paczki Przelewów'"},
        {"PRZELEWY", "KWOTA", "DECIMAL(9,2)"},
        {"PRZELEWY", "KODPP", "DECIMAL(3,0) NOT NULL"},
        {"IMPORT_D", "NUMDOK", "DECIMAL(6,0)"},
        {"IMPORT_Z", "KWOTA", "DECIMAL(13,2)"},
        {"IMPORT_R", "KONTO", "D_KONTO CHAR(25) NOT NULL"},
        {"IMPORT_P", "KONTO", "D_KONTO CHAR(25) NOT NULL"},
        {"IMPORT_P", "NUMUKL", "CHAR(3)"},
        {"IMPORT_PP", "DATAPP", "DATE DEFAULT 'TODAY'"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(declared_type(*db, row.table, row.column), row.type) << row.table << "." << row.column;
}

TEST_F(SchemaTest, TheDatabaseIsUtf8AndHasNoExternalTablesOrLibraryFunctions)
{
    EXPECT_EQ(first_text(*db, "select RDB$CHARACTER_SET_NAME from RDB$DATABASE"), "UTF8");
    EXPECT_EQ(first_integer(*db, "select count(*) from RDB$RELATIONS where RDB$EXTERNAL_FILE is not null"), 0);
    EXPECT_EQ(first_integer(*db, "select count(*) from RDB$RELATIONS where RDB$RELATION_NAME starting with 'TA_'"), 0);
    // Firebird lists its own functions here too in some setups, so those marked as system ones are
    // left out of the count.
    EXPECT_EQ(first_integer(*db, "select count(*) from RDB$FUNCTIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0"), 0);
    // Exactly the schema's tables (with the transfer packages and their staging copies).
    std::set<std::string> expected = {"FJ_BAZA", "FJ_FLOP", "KOMUN_R", "FJ_ZPLK", "FJ_STRU", "FJ_ZPUK", "FJ_TYPD",
                                      "FJ_DKSI", "FJ_ROZR", "FJ_BIL", "FJ_OBR", "FJ_REJV", "FJ_VAT7", "FJ_BWYD",
                                      "FJ_BDOC", "FJ_BILAN", "FJ_BILA2", "FJ_BILA3", "PACZKA", "PRZELEWY",
                                      "IMPORT_D", "IMPORT_Z", "IMPORT_R", "IMPORT_P", "IMPORT_PA", "IMPORT_PP"};
    // Adds 24 month tables to the 26 named above; with the six FJ_STA tables below that makes 56.
    for (int m = 1; m <= 12; ++m) {
        expected.insert("FJ_DOK" + std::to_string(m));
        expected.insert("FJ_ZAP" + std::to_string(m));
    }
    for (int n = 1; n <= 6; ++n)
        expected.insert("FJ_STA" + std::to_string(n));
    Transaction tr(*db);
    // RDB$RELATIONS holds views as well as tables, so a view added to the schema would also break
    // the comparison.
    auto rows = tr.query("select RDB$RELATION_NAME from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0");
    std::set<std::string> found;
    while (rows.next())
        found.insert(trimmed(rows[0].text()));
    EXPECT_EQ(found, expected);
    EXPECT_EQ(found.size(), 56u);
}

// ---------------------------------------------------------------------------------------------
// The initial FJ_BAZA row

TEST_F(SchemaTest, InitialParameterRowHoldsTheStartingValues)
{
    EXPECT_EQ(first_integer(*db, "select count(*) from FJ_BAZA"), 1);
    const std::set<std::string> integers = {"LP", "ROK", "MIE", "ILL", "GRUPA", "ILE"};
    // ROK is the year in two digits, 2031 being stored as 31. It depends on the day the database
    // is made, so it is worked out here and not written as a constant.
    const std::map<std::string, std::int64_t> numbers = {{"LP", 1},  {"ROK", QDate::currentDate().year() % 100},
                                                         {"MIE", 1}, {"ILL", 10},
                                                         {"GRUPA", 0}, {"ILE", 0}};
    const std::set<std::string> switched_on = {"RFIN", "RSPR", "RHAN", "RZAK", "RUSL", "RROZ", "RPOZ", "RDET",
                                               "STAT", "SGLO", "SROZ", "SVAT", "SKOS", "SPOZ", "SWYD", "SDOC"};
    const std::set<std::string> flags_off = {"Z4I5", "ZAANG", "WYMAG", "ZAPI", "OBRO", "DOKU", "BILO", "BILA", "FTECH"};

    Transaction tr(*db);
    auto row = tr.query("select * from FJ_BAZA where LP = 1");
    ASSERT_TRUE(row.next());
    ASSERT_EQ(row.column_count(), 51);
    int checked = 0;
    for (int i = 0; i < row.column_count(); ++i) {
        const std::string name = row.column_name(i);
        SCOPED_TRACE(name);
        // Comes before the typed reads: a NULL in any column of the row ends the test here.
        ASSERT_FALSE(row[i].is_null());
        if (numbers.count(name)) {
            EXPECT_EQ(row[i].integer(), numbers.at(name));
        } else if (name == "TECH") {
            // TECH is text even though it holds a digit, so it has a branch of its own outside the
            // table of numbers.
            EXPECT_EQ(row[i].text(), "0");
        } else if (switched_on.count(name)) {
            EXPECT_EQ(row[i].text(), "T");
        } else if (flags_off.count(name)) {
            EXPECT_EQ(row[i].text(), "N");
        } else {
            // Takes whatever the lists above do not name. A column added to the schema with a
            // blank start value lands here, and the column count is what reveals it.
            EXPECT_EQ(trimmed(row[i].text()), "") << "a text, blank";
        }
        ++checked;
    }
    EXPECT_EQ(checked, 51);
    // 16 + 9 + 6 + 1 + 19 = 51. The sum ties the sizes of the lists to the column count, so a name
    // dropped from a list does not pass unnoticed.
    EXPECT_EQ(switched_on.size() + flags_off.size() + numbers.size() + 1 + 19, 51u);  // + Tech + 19 texts
}

// The yearly VAT-7 card comes with its 17 rows, every amount 0, in the card's order: the five
// months of the previous year ("A", 15 .. 19) right before the year's twelve ("B", 1 .. 12).
TEST_F(SchemaTest, YearlyVatCardHoldsItsSeventeenRowsOfZeros)
{
    Transaction tr(*db);
    // "A" sorts before "B", which puts the previous year first. MIES is compared as a number, so
    // B2 comes before B10.
    auto row = tr.query("select * from FJ_VAT7 order by ROCZ, MIES");
    std::vector<std::string> keys;
    while (row.next()) {
        // Joins both key columns into one label such as "A15" or "B3", used for the final
        // comparison and in the failure messages.
        keys.push_back(row["ROCZ"].text() + std::to_string(row["MIES"].integer()));
        for (int n = 19; n <= 70; ++n) {
            const std::string column = "DANE" + std::to_string(n);
            ASSERT_FALSE(row[column].is_null()) << keys.back() << " " << column;
            EXPECT_EQ(row[column].money(), platform::Money()) << keys.back() << " " << column;
        }
    }
    const std::vector<std::string> expected = {"A15", "A16", "A17", "A18", "A19", "B1", "B2", "B3", "B4",
                                               "B5",  "B6",  "B7",  "B8",  "B9",  "B10", "B11", "B12"};
    // Checks number, content and order of the rows at once; an empty table, for which the loop
    // above checks nothing, fails here.
    EXPECT_EQ(keys, expected);
}

// ---------------------------------------------------------------------------------------------
// Polish order

TEST_F(SchemaTest, ContractorNamesSortInPolishOrder)
{
    // Chosen so that plain byte order gives another result: in UTF-8 the accented letters come
    // after z, which would yield az, lz, zz, ąb, łb, źa, ża.
    const std::vector<std::string> shuffled = {"ża", "zz", "źa", "az", "ąb", "łb", "lz"};
    {
        Transaction tr(*db);
        int n = 0;
        // KONTO differs from row to row, 201/00001 to 201/00007, because a key on FJ_ROZR stands
        // in the way of equal ones. The names are inserted out of order so that insertion order
        // cannot pass for sorting.
        for (const auto& name : shuffled)
            tr.execute("insert into FJ_ROZR (KONTO, NAZWA) values (?, ?)", {"201/0000" + std::to_string(++n), name});
        tr.commit();
    }
    Transaction tr(*db);
    // No collation is named in the query; the order has to come from the one declared on the NAZWA
    // column.
    auto rows = tr.query("select NAZWA from FJ_ROZR order by NAZWA");
    std::vector<std::string> sorted;
    while (rows.next())
        sorted.push_back(rows[0].text());
    // Polish letters stand after their base letter: every name in a comes before any in ą, so "az"
    // precedes "ąb", and ź comes before ż.
    EXPECT_EQ(sorted, (std::vector<std::string>{"az", "ąb", "lz", "łb", "zz", "źa", "ża"}));
}

// ---------------------------------------------------------------------------------------------
// The script itself

TEST(SchemaScript, IsOneScriptWithLoopsAndNoRepeatedMonths)
{
    // The statements as the runner sees them (comments left out).
    std::string script;
    // Splitting and joining again drops the comments, so a table name mentioned in a comment
    // cannot fail the searches below.
    for (const auto& statement : platform::db::split_script(core::schema_script()))
        script += statement + "\n";
    ASSERT_FALSE(script.empty());
    // Month tables come from a loop: no month table or month index is written out by name.
    for (const char* typed : {"FJ_DOK2", "FJ_ZAP2", "FJ_DOK12", "PO_NEWI2", "NUMEWI_DOK2", "RDB$PRIMARY22",
                              "SUMOB11", "BIL_WN1", "GR10", "DANE19", "WZORWN1", "create table TA_",
                              "external file", "external function"})
        EXPECT_EQ(script.find(typed), std::string::npos) << typed;
    // The searches are literal and mind letter case and spacing. Rewriting "execute block" or the
    // collation statement in another style fails the test even if it means the same.
    EXPECT_NE(script.find("execute block"), std::string::npos);
    EXPECT_NE(script.find("create collation PL_CS for utf8 from unicode 'LOCALE=pl_PL'"), std::string::npos);
}

struct BadScript {
    std::string name;
    std::string script;
    // Counted from 1 over the statements as split_script divides them; comments and "set term"
    // lines are not counted.
    int statement;           // number of the failing statement
    std::string first_line;  // its first line
};

TEST(SchemaScript, BadStatementLeavesNoFileAndIsNamed)
{
    // Taken from the schema itself, so the second case stays right when statements are added to
    // it.
    const auto schema_statements = int(platform::db::split_script(core::schema_script()).size());
    // The first case has a semicolon inside a comment, which must not end a statement or shift the
    // count. In the third, "set term" lets the block contain semicolons: table A is statement 1
    // and the block is 2. The inner statement fails because A already exists, and the error must
    // name the enclosing block.
    const std::vector<BadScript> cases = {
        {"a misspelt statement",
         "create table A (X integer);\n-- a comment; with a semicolon\ncreate tabel B (Y integer);\n"
         "create table C (Z integer);\n",
         2, "create tabel B (Y integer)"},
        {"the schema followed by a bad statement",
         std::string(core::schema_script()) + "\ninsert into NO_SUCH_TABLE\n  values (1);\n",
         schema_statements + 1, "insert into NO_SUCH_TABLE"},
        {"a bad statement inside a loop", "create table A (X integer);\nset term ^ ;\nexecute block as\nbegin\n"
                                          "  execute statement 'create table A (Y integer)';\nend^\nset term ; ^\n",
         2, "execute block as"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case, so that the check for leftovers at the end sees just what this
        // run created.
        const fs::path file = tests::fresh_folder("bad") / "Bazamoxo.adb";
        platform::db::ConnectParams params;
        params.name = file.string();
        params.force_writes = false;
        try {
            core::create_database(params, c.script);
            ADD_FAILURE() << "the script was applied";
        } catch (const platform::db::ScriptError& e) {
            EXPECT_EQ(e.statement_number(), c.statement);
            // Compared exactly: for a statement over several lines the rest is left out, as in
            // "insert into NO_SUCH_TABLE" without its values line.
            EXPECT_EQ(e.first_line(), c.first_line);
            const std::string message = e.what();
            EXPECT_NE(message.find(c.first_line), std::string::npos) << message;
            EXPECT_NE(message.find(std::to_string(c.statement)), std::string::npos) << message;
        }
        EXPECT_FALSE(fs::exists(file)) << "a half-made database remained";
        // Looks at the folder and not just the file, which catches temporary files too. The folder
        // itself must survive, since is_empty throws when the path does not exist.
        EXPECT_TRUE(fs::is_empty(file.parent_path())) << "something remained beside it";
    }
}

TEST(SchemaScript, IsqlAppliesTheSameScript)
{
    // "Runnable by isql-fb too": isql-fb (a separate process sharing this process's Firebird root
    // and lock folder) creates a database and applies core/schema.sql; it then matches the program's.
    const fs::path folder = tests::fresh_folder("isql");
    const fs::path file = folder / "isql.fdb";
    const fs::path script = folder / "schema.sql";
    {
        // Binary mode keeps the script's bytes as they are. The enclosing block closes the stream,
        // so the file is complete on disk before isql-fb reads it.
        std::ofstream out(script, std::ios::binary);
        out << core::schema_script();
    }
    // Runs isql-fb to its end and returns what it wrote to both output streams. The checks inside
    // are non-fatal, because a lambda that returns a value cannot use the ASSERT macros.
    auto run = [](const QStringList& args, const QByteArray& input) {
        QProcess p;
        p.start("isql-fb", args);
        EXPECT_TRUE(p.waitForStarted(10000)) << "isql-fb (package firebird3.0-utils) did not start";
        p.write(input);
        // Closing the input tells isql-fb that there is nothing more to read; otherwise it would
        // wait for further statements until the time limit.
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(60000));
        const QByteArray out = p.readAllStandardOutput() + p.readAllStandardError();
        EXPECT_EQ(p.exitCode(), 0) << out.toStdString();
        return out;
    };
    // The character set has to be given here, since the script runs in a database that already
    // exists.
    const QByteArray create = "create database '" + QByteArray::fromStdString(file.string()) +
                              "' page_size 8192 default character set UTF8;\n";
    run({"-q", "-user", "SYSDBA"}, create);
    // The second run attaches to the file the first one created. With -bail isql-fb stops at the
    // first error and returns a nonzero exit code, which run checks.
    const QByteArray out =
        run({"-q", "-user", "SYSDBA", "-bail", "-i", QString::fromStdString(script.string()),
             QString::fromStdString(file.string())},
            {});
    // A successful script under -q prints nothing, so any text left over is a warning or an error.
    EXPECT_TRUE(out.trimmed().isEmpty()) << out.toStdString();

    platform::db::ConnectParams params;
    params.name = file.string();
    auto isql_db = Database::attach(params);
    auto program_db = tests::schema_database();
    // Compares how many objects of each kind there are, not their definitions. The first five
    // leave out Firebird's system objects; the last confirms that the script's data rows arrived
    // too.
    const std::vector<std::string> counts = {
        "select count(*) from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0",
        "select count(*) from RDB$RELATION_FIELDS where coalesce(RDB$SYSTEM_FLAG, 0) = 0",
        "select count(*) from RDB$INDICES where coalesce(RDB$SYSTEM_FLAG, 0) = 0",
        "select count(*) from RDB$TRIGGERS where coalesce(RDB$SYSTEM_FLAG, 0) = 0",
        "select count(*) from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0",
        "select count(*) from FJ_BAZA",
    };
    for (const auto& sql : counts)
        EXPECT_EQ(first_integer(*isql_db, sql), first_integer(*program_db, sql)) << sql;
}

}  // namespace
