#pragma once
// In-memory table: our stand-in for client data sets.
//
//   Table t({Column::text("KONTO", 25, "Konto"), Column::text("NAZWA", 60, "Nazwa"),
//            Column::money("KWOTA", "Kwota")});
//   t.add_index("KEY", {"KONTO"}, /*unique=*/true);
//   t.append_row({"201", "Rozrachunki", Money::from_hundredths(1050)});
//   t.append(); t.set("KONTO", "202"); t.post();          // cursor: browse / edit / insert
//   t.sort({{"NAZWA"}}); t.locate({"KONTO"}, {"20"}, {.partial = true});
//
// Rows are reached two ways: by index 0..count()-1 in the current order (sort applied, filter
// applied), and through the cursor (position()), which editing works on. Nothing here knows a
// database; platform/memtable/db_fill.h fills a table from a query.
//
// Texts are UTF-8. A text column of width n keeps at most n characters (cut, never split a
// letter); values are kept as given (CHAR values of a query stay blank-padded).
#include "platform/money/money.h"

#include <QDate>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace platform::memtable {

enum class Type { Text, Integer, Money, Floating, Date, Flag };

// Display format of a column. Default: amounts for Money, yyyy-mm-dd for dates, plain otherwise.
enum class Format {
    Default,
    Plain,                 // text as stored; numbers without grouping ("-1234,50", "12", "1,5")
    Amount,                // "-1 234,50" (numbers of any type, two decimals)
    AmountEmptyWhenZero,   // as Amount, empty for zero
    Date,                  // yyyy-mm-dd
};

enum class Collation {
    Bytes,    // byte-wise (account numbers, codes)
    Polish,   // ICU pl_PL (names sorted for people)
};

// A cell value. Text in UTF-8; Flag is "T" (true) / "N" (false).
using Value = std::variant<std::monostate, std::string, std::int64_t, platform::Money, double, QDate, bool>;
inline bool is_null(const Value& v) { return std::holds_alternative<std::monostate>(v); }

class RowRef;

struct Column {
    std::string name;          // the database column name where the column comes from a query
    Type type = Type::Text;
    int width = 0;             // text: at most this many characters; 0 = no limit
    std::string caption;       // empty = the name
    // The title a grid shows (and the grid's spreadsheet export writes) where it differs from the
    // caption, which stays the field's label for reports and data-set exports; empty = title().
    std::string grid_caption;
    bool visible = true;       // shown in grids, exports and reports built from the table
    Format format = Format::Default;
    Collation collation = Collation::Bytes;
    std::optional<std::uint32_t> caption_fill;  // 0xRRGGBB behind the grid title; none: the style's
    // A calculated column: its value is what `calculate` gives for the row each time the cell is
    // read (from the row's other columns), so it can never disagree with them. It is never stored
    // or set, and it cannot be indexed or sorted on; grids, exports and reports read it like any
    // other column.
    std::function<Value(const RowRef&)> calculate;
    // Display rule of a row: where it answers true the cell shows empty (the raw value stays
    // what value() gives).
    std::function<bool(const RowRef&)> blank_when;

    static Column text(std::string name, int width, std::string caption = {},
                       Collation collation = Collation::Bytes);
    static Column integer(std::string name, std::string caption = {});
    static Column money(std::string name, std::string caption = {}, Format format = Format::Default);
    static Column floating(std::string name, std::string caption = {});
    static Column date(std::string name, std::string caption = {});
    static Column flag(std::string name, std::string caption = {});
    static Column calculated(std::string name, Type type, std::function<Value(const RowRef&)> calculate,
                             std::string caption = {}, Format format = Format::Default);

    const std::string& title() const { return caption.empty() ? name : caption; }
    const std::string& grid_title() const { return grid_caption.empty() ? title() : grid_caption; }
    bool numeric() const { return type == Type::Integer || type == Type::Money || type == Type::Floating; }
    bool is_calculated() const { return bool(calculate); }
    Format effective_format() const;
};

class TableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// A post or append refused by a unique index; the table is unchanged.
class KeyViolation : public TableError {
public:
    KeyViolation(const std::string& index, const std::string& message)
        : TableError(message), index_(index) {}
    const std::string& index() const { return index_; }

private:
    std::string index_;
};

enum class State { Browse, Edit, Insert };

struct LocateOptions {
    bool case_insensitive = false;  // texts compared case-folded (Polish letters included)
    bool partial = false;           // a text matches when it starts with the given text
};

struct SortKey {
    std::string column;
    bool descending = false;
};

// Identifies a row by its key (the columns of the first unique index, or every column when the
// table has none), so it survives sorting, filtering and reloading.
struct Bookmark {
    std::vector<int> columns;
    std::vector<Value> values;
    bool valid() const { return !columns.empty(); }
};

// Receives the changes of a table (the Qt model below is one). Row numbers are positions in the
// current order. Inside begin_update()/end_update() nothing is sent but one reset at the end.
class TableObserver {
public:
    virtual ~TableObserver() = default;
    virtual void reset_begin() {}
    virtual void reset_end() {}
    virtual void insert_begin(int row) {}  // one row will appear at `row`
    virtual void insert_end() {}
    virtual void remove_begin(int row) {}  // the row at `row` will go
    virtual void remove_end() {}
    virtual void row_changed(int row) {}
    virtual void current_changed(int row) {}  // the cursor moved (-1: no row)
    virtual void table_destroyed() {}
};

class Table;

// Read access to one row (filters, cell formatting).
class RowRef {
public:
    const Value& value(int column) const;
    const Value& value(std::string_view column) const;
    std::string text(std::string_view column) const;  // as stored; empty for null
    const Table& table() const { return *table_; }

private:
    friend class Table;
    RowRef(const Table* t, const std::vector<Value>* cells) : table_(t), cells_(cells) {}
    const Table* table_;
    const std::vector<Value>* cells_;
};

class Table {
public:
    using Predicate = std::function<bool(const RowRef&)>;

    Table();
    explicit Table(std::vector<Column> columns);
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // --- columns -------------------------------------------------------------------------
    int add_column(Column column);  // only while the table holds no rows
    int column_count() const { return int(columns_.size()); }
    const Column& column(int index) const { return columns_.at(std::size_t(index)); }
    int column_index(std::string_view name) const;    // case-insensitive; -1 when missing
    int require_column(std::string_view name) const;  // throws TableError when missing
    void set_caption(int column, std::string caption);
    void set_grid_caption(int column, std::string caption);
    void set_visible(int column, bool visible);
    void set_format(int column, Format format);

    // --- indices -------------------------------------------------------------------------
    // Kept up to date on every post and delete. A unique index refuses a second row with the
    // same values (texts compared exactly, blanks included).
    void add_index(std::string name, const std::vector<std::string>& columns, bool unique);
    bool has_index(std::string_view name) const;
    // Row (in the current order) holding the key, -1 when none or hidden by the filter. The
    // key values are converted like set() converts them. Does not move the cursor.
    int find(std::string_view index, const std::vector<Value>& key) const;
    // Moves the cursor onto the row holding the key, appending and posting a row with these
    // values (the rest null) when there is none. Returns the row.
    int find_or_append(std::string_view index, const std::vector<Value>& key);

    // --- rows in the current order ---------------------------------------------------------
    int count() const { return int(view_.size()); }  // rows the filter lets through
    bool empty() const { return view_.empty(); }
    int total_count() const { return int(rows_.size()); }
    const Value& value(int row, int column) const;
    const Value& value(int row, std::string_view column) const;
    RowRef row(int row) const;

    // --- cursor --------------------------------------------------------------------------
    State state() const { return state_; }
    int position() const { return pos_; }  // -1 when there are no rows
    bool bof() const { return bof_; }      // a prior() found no row before
    bool eof() const { return eof_; }      // a next() found no row after
    // Moving off a row that is being inserted drops it; off a row being edited cancels the edit.
    void first();
    void last();
    bool next();
    bool prior();
    bool move_to(int row);

    // The current row (throws TableError when there is none).
    const Value& get(int column) const;
    const Value& get(std::string_view column) const;
    bool is_null(std::string_view column) const;
    std::string text(std::string_view column) const;     // empty for null
    std::int64_t integer(std::string_view column) const; // 0 for null
    platform::Money money(std::string_view column) const;
    double floating(std::string_view column) const;
    QDate date(std::string_view column) const;
    bool flag(std::string_view column) const;

    // Editing. set() needs the edit or insert state. Values are converted to the column type:
    // text (cut to the width), integer, Money, double (an integer is accepted), QDate, bool or
    // "T"/"N" for flags; std::monostate is null. Anything else throws TableError.
    void set(int column, Value value);
    void set(std::string_view column, Value value);
    void set(std::string_view column, const char* text) { set(column, Value(std::string(text))); }
    void set(std::string_view column, int number) { set(column, Value(std::int64_t(number))); }
    void append();  // a pending row at the end
    void insert();  // a pending row before the current row
    void edit();
    void post();    // KeyViolation leaves the state and the row as they were
    void cancel();
    void remove();  // the cursor then stands on the next row, or on the new last row
    void clear();   // every row goes; columns, indices, sort and filter stay
    bool modified() const { return modified_; }

    // Appends and posts one row (values in column order, fewer are padded with nulls). On a
    // failure the row is dropped and the error passed on. Returns the row's place.
    int append_row(std::vector<Value> values);

    // --- locate, sort, filter ------------------------------------------------------------
    // First row in the current order whose columns match the values; moves the cursor there.
    // Non-text columns compare equal values; the options apply to texts.
    bool locate(const std::vector<std::string>& columns, const std::vector<Value>& values,
                LocateOptions options = {});
    int find_row(const std::vector<std::string>& columns, const std::vector<Value>& values,
                 LocateOptions options = {}) const;

    // Stable sort; the order is kept afterwards (a posted row moves to its place). Null sorts
    // first. Texts by their column's collation.
    void sort(const std::vector<SortKey>& keys);
    void clear_sort();  // keeps the present order
    const std::vector<SortKey>& sort_keys() const { return sort_; }

    // Hides the rows the predicate refuses from count, rows, navigation, the model and
    // everything built from the table, until clear_filter().
    void set_filter(Predicate predicate);
    void clear_filter();
    bool filtered() const { return bool(filter_); }

    // Exact sum of an amount (or integer, as hundredths ×100) column over the visible rows.
    platform::Money sum(std::string_view column) const;
    std::int64_t integer_sum(std::string_view column) const;

    // Batches: observers get one reset at the outermost end_update(), nothing in between.
    void begin_update();
    void end_update();
    bool updating() const { return updating_ > 0; }

    Bookmark bookmark() const;                 // of the current row; invalid when none
    bool go_to(const Bookmark& bookmark);      // false (cursor unchanged) when the row is gone

    // Cell text through the column's display format; trailing blanks of texts dropped.
    std::string display_text(int row, int column) const;
    static std::string display_text(const Column& column, const Value& value);

    void add_observer(TableObserver* observer);
    void remove_observer(TableObserver* observer);

    // Converts a value to a column's type as set() does (throws TableError).
    Value convert(int column, Value value) const;

private:
    struct Record;
    struct Index;
    friend class RowRef;

    void rebuild_view();
    int view_position(const Record* record) const;
    void leave_pending();
    void move_cursor(int row, bool notify = true);
    void move_to_record(const Record* target);
    int key_column_index() const;
    std::string index_key(const Index& index, const std::vector<Value>& cells) const;
    std::string index_key_values(const Index& index, const std::vector<Value>& key) const;
    void index_add(Record* record);
    void index_remove(Record* record);
    void check_unique(const Record* record) const;
    int compare_rows(const Record& a, const Record& b) const;
    std::size_t sorted_place(const Record* record) const;
    bool passes(const Record& record) const;
    bool text_matches(const Column& column, const std::string& stored, const std::string& wanted,
                      LocateOptions options) const;
    // A cell as read: stored, or computed now for a calculated column.
    const Value& cell(const std::vector<Value>& cells, int column) const;
    Record& current_record();
    const Record& current_record() const;

    void notify_reset_begin();
    void notify_reset_end();
    template <class F>
    void notify(F&& f);

    std::vector<Column> columns_;
    std::vector<std::unique_ptr<Record>> rows_;  // every row, in the current order
    std::vector<Record*> view_;                  // rows_ that the filter lets through
    std::vector<std::unique_ptr<Index>> indices_;
    std::vector<SortKey> sort_;
    std::vector<int> sort_columns_;
    Predicate filter_;
    std::vector<TableObserver*> observers_;

    State state_ = State::Browse;
    int pos_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    bool modified_ = false;
    Record* pending_ = nullptr;                  // the row being inserted
    std::vector<Value> saved_;                   // the row before edit()
    const Record* return_to_ = nullptr;          // where cancel() of an insert goes back to
    int updating_ = 0;
    bool resort_needed_ = false;
    std::uint64_t next_id_ = 1;

    struct CollatorHolder;
    std::unique_ptr<CollatorHolder> collator_;
};

}  // namespace platform::memtable
