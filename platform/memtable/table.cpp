/*
 * Holds rows in memory with a cursor, editing, indices, sorting, filtering and change notices.
 * rows_ owns the records in physical order, view_ points to the visible ones, and pos_ is a
 * position in view_; sorting reorders rows_, and rebuild_view() then derives view_ from it.
 * Editing goes from Browse through append(), insert() or edit() to set(), and ends in post() or
 * cancel(); a new or changed key reaches the indices at post(). Moving the cursor to another row
 * discards unposted changes. Between begin_update() and end_update() observers hear nothing, and
 * one reset covers the whole batch.
 */
#include "platform/memtable/table.h"
#include "platform/text/text.h"

#include "platform/memtable/format.h"
#include "platform/text/text_width.h"

#include <QCollator>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <cstring>

namespace platform::memtable {

// ---------------------------------------------------------------------------------------------
// Columns

namespace {

Column column_of(std::string name, Type type, std::string caption)
{
    Column c;
    c.name = std::move(name);
    c.type = type;
    c.caption = std::move(caption);
    return c;
}

}  // namespace

// The width is applied by convert(), which shortens longer text when it is stored; 0 means no
// limit.
Column Column::text(std::string name, int width, std::string caption, Collation collation)
{
    Column c = column_of(std::move(name), Type::Text, std::move(caption));
    c.width = width;
    c.collation = collation;
    return c;
}

Column Column::integer(std::string name, std::string caption)
{
    return column_of(std::move(name), Type::Integer, std::move(caption));
}

Column Column::money(std::string name, std::string caption, Format format)
{
    Column c = column_of(std::move(name), Type::Money, std::move(caption));
    c.format = format;
    return c;
}

Column Column::floating(std::string name, std::string caption)
{
    return column_of(std::move(name), Type::Floating, std::move(caption));
}

Column Column::date(std::string name, std::string caption)
{
    return column_of(std::move(name), Type::Date, std::move(caption));
}

Column Column::flag(std::string name, std::string caption)
{
    return column_of(std::move(name), Type::Flag, std::move(caption));
}

// A non-empty calculate function is what marks a column as calculated. cell() runs it at each
// read, set() refuses to write the column, and indices and sorting reject it because they read
// stored cells directly.
Column Column::calculated(std::string name, Type type, std::function<Value(const RowRef&)> calculate,
                          std::string caption, Format format)
{
    Column c = column_of(std::move(name), type, std::move(caption));
    c.calculate = std::move(calculate);
    c.format = format;
    return c;
}

Format Column::effective_format() const
{
    // An explicit format wins over the one implied by the type. An Integer column is plain by
    // default: 1234 shows as "1234", but as "1 234,00" with Format::Amount.
    if (format != Format::Default)
        return format;
    switch (type) {
    case Type::Money: return Format::Amount;
    case Type::Date: return Format::Date;
    default: return Format::Plain;
    }
}

// ---------------------------------------------------------------------------------------------
// Internals

struct Table::Record {
    std::uint64_t id = 0;
    // One cell per column, in column order; the slot of a calculated column holds no lasting
    // value.
    std::vector<Value> cells;
    int view_pos = -1;               // place in view_, -1 when hidden
    bool indexed = false;            // its keys are in the indices
    // Kept so that index_remove() can find the old entries after the cells have been edited.
    std::vector<std::string> keys;   // one per index, as registered
};

// Maps the bytes made by append_key() to the records having that key. The record pointers stay
// valid while rows_ is reordered, because sorting moves the owning pointers and not the records. A
// row being inserted is absent until post().
struct Table::Index {
    std::string name;
    std::vector<int> columns;
    bool unique = false;
    std::unordered_map<std::string, std::vector<Record*>> map;
};

struct Table::CollatorHolder {
    QCollator polish{QLocale(QLocale::Polish, QLocale::Poland)};
};

namespace {

// Column names are found as the database reports them, without regard to case.
bool same_name(std::string_view a, std::string_view b)
{
    return platform::text::equal_ignoring_case(a, b);
}

const char* type_name(Type t)
{
    switch (t) {
    case Type::Text: return "tekst";
    case Type::Integer: return "liczba całkowita";
    case Type::Money: return "kwota";
    case Type::Floating: return "liczba";
    case Type::Date: return "data";
    case Type::Flag: return "znacznik";
    }
    return "?";
}

void append_raw(std::string& out, const void* p, std::size_t n)
{
    out.append(static_cast<const char*>(p), n);
}

// A byte string that is equal for equal values (index keys).
void append_key(std::string& out, const Value& v)
{
    // The case numbers are positions of the alternatives in Value; describe_value(),
    // compare_rows() and display_text() depend on the same order. The letter written first keeps
    // values of different types apart.
    switch (v.index()) {
    case 0: out += 'N'; break;
    case 1: {
        const auto& s = std::get<std::string>(v);
        out += 'S';
        // The length keeps neighbouring texts apart in a key of several columns: "aS", "b" and
        // "a", "Sb" could otherwise run together into similar bytes.
        const std::uint32_t n = std::uint32_t(s.size());
        append_raw(out, &n, sizeof n);
        out += s;
        break;
    }
    case 2: {
        const auto i = std::get<std::int64_t>(v);
        out += 'I';
        append_raw(out, &i, sizeof i);
        break;
    }
    case 3: {
        const auto h = std::get<platform::Money>(v).hundredths();
        out += 'M';
        append_raw(out, &h, sizeof h);
        break;
    }
    case 4: {
        double d = std::get<double>(v);
        if (d == 0)
            d = 0;  // -0.0 and 0.0 are one key
        out += 'D';
        append_raw(out, &d, sizeof d);
        break;
    }
    case 5: {
        const qint64 j = std::get<QDate>(v).toJulianDay();
        out += 'T';
        append_raw(out, &j, sizeof j);
        break;
    }
    case 6: out += std::get<bool>(v) ? 'B' : 'b'; break;
    }
}

std::string describe_value(const Value& v)
{
    switch (v.index()) {
    case 0: return "null";
    case 1: return "'" + std::string(platform::text::trim_blanks_right(std::get<std::string>(v))) + "'";
    case 2: return std::to_string(std::get<std::int64_t>(v));
    case 3: return amount_text(std::get<platform::Money>(v));
    case 4: return floating_plain_text(std::get<double>(v));
    case 5: return date_text(std::get<QDate>(v));
    case 6: return std::get<bool>(v) ? "T" : "N";
    }
    return {};
}

template <class T>
int three_way(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// RowRef

const Value& RowRef::value(int column) const
{
    return table_->cell(*cells_, column);
}

const Value& RowRef::value(std::string_view column) const
{
    return value(table_->require_column(column));
}

std::string RowRef::text(std::string_view column) const
{
    const Value& v = value(column);
    // Text is returned as stored, trailing blanks included, whereas display_text() would trim
    // them.
    if (const auto* s = std::get_if<std::string>(&v))
        return *s;
    return is_null(v) ? std::string() : Table::display_text(table_->column(table_->require_column(column)), v);
}

// ---------------------------------------------------------------------------------------------
// Table: construction and columns

Table::Table() : collator_(std::make_unique<CollatorHolder>()) {}

Table::Table(std::vector<Column> columns) : Table()
{
    for (auto& c : columns)
        add_column(std::move(c));
}

Table::~Table()
{
    // Works on a copy, so an observer may unregister itself while being told.
    auto observers = observers_;
    for (auto* o : observers)
        o->table_destroyed();
}

int Table::add_column(Column column)
{
    // Existing records have cells sized for the old column list, and a new column would have no
    // cell in them.
    if (!rows_.empty())
        throw TableError("Nie można dodać kolumny do tabeli zawierającej wiersze");
    if (column.name.empty())
        throw TableError("Kolumna bez nazwy");
    if (column_index(column.name) >= 0)
        throw TableError("Powtórzona nazwa kolumny " + column.name);
    if (column.width < 0)
        column.width = 0;
    notify_reset_begin();
    columns_.push_back(std::move(column));
    notify_reset_end();
    return int(columns_.size()) - 1;
}

int Table::column_index(std::string_view name) const
{
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (same_name(columns_[i].name, name))
            return int(i);
    return -1;
}

int Table::require_column(std::string_view name) const
{
    const int i = column_index(name);
    if (i < 0)
        throw TableError("Brak kolumny " + std::string(name));
    return i;
}

// Like the other column setters below, this announces a full reset although no cell changes; the
// cursor keeps its position.
void Table::set_caption(int column, std::string caption)
{
    notify_reset_begin();
    columns_.at(std::size_t(column)).caption = std::move(caption);
    notify_reset_end();
}

void Table::set_grid_caption(int column, std::string caption)
{
    notify_reset_begin();
    columns_.at(std::size_t(column)).grid_caption = std::move(caption);
    notify_reset_end();
}

void Table::set_visible(int column, bool visible)
{
    notify_reset_begin();
    columns_.at(std::size_t(column)).visible = visible;
    notify_reset_end();
}

void Table::set_format(int column, Format format)
{
    notify_reset_begin();
    columns_.at(std::size_t(column)).format = format;
    notify_reset_end();
}

// Brings a value to the column's type or throws a TableError naming both. set(), key lookups and
// find_row() share it, so a searched value takes the same form as the stored one. Conversion is
// narrow: Money takes no integer, while Floating takes integers and amounts, 1234,50 becoming
// 1234.5.
Value Table::convert(int column, Value value) const
{
    const Column& c = columns_.at(std::size_t(column));
    if (memtable::is_null(value))
        return value;
    // Declared to return Value so that the cases can end in "return refuse()"; it throws and
    // returns nothing.
    auto refuse = [&]() -> Value {
        throw TableError("Wartość " + describe_value(value) + " nie pasuje do kolumny " + c.name + " (" +
                         type_name(c.type) + ")");
    };
    switch (c.type) {
    case Type::Text:
        if (auto* s = std::get_if<std::string>(&value)) {
            if (c.width > 0 && s->size() > std::size_t(c.width))  // bytes >= characters
                *s = std::string(platform::text::left_chars(*s, std::size_t(c.width)));
            return value;
        }
        return refuse();
    case Type::Integer:
        if (std::holds_alternative<std::int64_t>(value))
            return value;
        return refuse();
    case Type::Money:
        if (std::holds_alternative<platform::Money>(value))
            return value;
        return refuse();
    case Type::Floating:
        if (std::holds_alternative<double>(value))
            return value;
        if (auto* i = std::get_if<std::int64_t>(&value))
            return double(*i);
        if (auto* m = std::get_if<platform::Money>(&value))
            return double(m->hundredths()) / 100.0;
        return refuse();
    case Type::Date:
        // An invalid date and a blank text both become null without an error; other text that does
        // not parse as yyyy-MM-dd is refused.
        if (auto* d = std::get_if<QDate>(&value))
            return d->isValid() ? value : Value();
        if (auto* s = std::get_if<std::string>(&value)) {
            const auto t = platform::text::trim_blanks(*s);
            if (t.empty())
                return Value();
            const QDate d = QDate::fromString(QString::fromUtf8(t.data(), qsizetype(t.size())),
                                              QStringLiteral("yyyy-MM-dd"));
            if (d.isValid())
                return d;
        }
        return refuse();
    case Type::Flag:
        if (std::holds_alternative<bool>(value))
            return value;
        if (auto* s = std::get_if<std::string>(&value)) {
            const auto t = platform::text::trim_blanks(*s);
            // Blank text becomes null, which flag() later reads as false.
            if (t.empty())
                return Value();
            if (t == "T" || t == "t")
                return true;
            if (t == "N" || t == "n")
                return false;
        }
        return refuse();
    }
    return refuse();
}

// ---------------------------------------------------------------------------------------------
// Observers

void Table::add_observer(TableObserver* observer)
{
    // Registering twice has no effect, so an observer gets each notice once. The table keeps a
    // bare pointer and does not own the observer, which must unregister before it is destroyed.
    if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void Table::remove_observer(TableObserver* observer)
{
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

// Calls f for the registered observers unless a batch is open. The list is copied first, since an
// observer may add or remove observers during the call; such a change takes effect from the next
// notice.
template <class F>
void Table::notify(F&& f)
{
    if (updating_ > 0)
        return;
    auto observers = observers_;
    for (auto* o : observers)
        f(o);
}

void Table::notify_reset_begin()
{
    notify([](TableObserver* o) { o->reset_begin(); });
}

void Table::notify_reset_end()
{
    notify([](TableObserver* o) { o->reset_end(); });
}

// Calls may nest. The outermost one sends reset_begin() before the counter rises; from then on
// notify() is silent.
void Table::begin_update()
{
    if (updating_ == 0) {
        auto observers = observers_;
        for (auto* o : observers)
            o->reset_begin();
    }
    ++updating_;
}

// Closes one level; the outermost close does the work put off during the batch. It sorts if a
// post() asked for it, rebuilds the view, restores the cursor and then sends reset_end() and
// current_changed(). A call without a matching begin_update() has no effect.
void Table::end_update()
{
    if (updating_ == 0)
        return;
    if (--updating_ > 0)
        return;
    // Remembers the record and not its number, as sorting and filtering change the number.
    const Record* current = pos_ >= 0 && pos_ < count() ? view_[std::size_t(pos_)] : nullptr;
    if (resort_needed_ && !sort_.empty()) {
        std::stable_sort(rows_.begin(), rows_.end(),
                         [this](const auto& a, const auto& b) { return compare_rows(*a, *b) < 0; });
    }
    resort_needed_ = false;
    rebuild_view();
    // If the filter now hides that record, its view position is -1 and the cursor goes to the
    // first row; with no visible rows it stays at -1.
    pos_ = current ? view_position(current) : (empty() ? -1 : 0);
    if (pos_ < 0 && !empty())
        pos_ = 0;
    auto observers = observers_;
    for (auto* o : observers)
        o->reset_end();
    for (auto* o : observers)
        o->current_changed(pos_);
}

// ---------------------------------------------------------------------------------------------
// View

bool Table::passes(const Record& record) const
{
    return !filter_ || filter_(RowRef(this, &record.cells));
}

// Keeps the invariant that view_pos is the record's place in view_, or -1 when hidden. The row
// being inserted is shown even if the filter rejects it, so that it can be filled in before post()
// decides. The cursor is not touched; callers set pos_ afterwards.
void Table::rebuild_view()
{
    view_.clear();
    view_.reserve(rows_.size());
    for (auto& r : rows_) {
        if (r.get() == pending_ || passes(*r)) {
            r->view_pos = int(view_.size());
            view_.push_back(r.get());
        } else {
            r->view_pos = -1;
        }
    }
}

int Table::view_position(const Record* record) const
{
    return record ? record->view_pos : -1;
}

const Value& Table::value(int row, int column) const
{
    if (row < 0 || row >= count())
        throw TableError("Numer wiersza poza tabelą");
    return cell(view_[std::size_t(row)]->cells, column);
}

const Value& Table::cell(const std::vector<Value>& cells, int column) const
{
    const Value& stored = cells.at(std::size_t(column));
    const Column& c = columns_[std::size_t(column)];
    if (!c.calculate)
        return stored;
    // The slot of a calculated column is only scratch space for handing out a reference: it is
    // overwritten on every read and no other routine looks at it.
    Value& slot = const_cast<Value&>(stored);
    // The function may read other columns through RowRef, calculated ones included, but reading
    // its own column would call it again without end. The next read of this cell overwrites the
    // value behind the returned reference, so copy it to keep it.
    Value computed = c.calculate(RowRef(this, &cells));
    slot = memtable::is_null(computed) ? Value() : convert(column, std::move(computed));
    return slot;
}

const Value& Table::value(int row, std::string_view column) const
{
    return value(row, require_column(column));
}

RowRef Table::row(int row) const
{
    if (row < 0 || row >= count())
        throw TableError("Numer wiersza poza tabelą");
    return RowRef(this, &view_[std::size_t(row)]->cells);
}

// ---------------------------------------------------------------------------------------------
// Indices

std::string Table::index_key(const Index& index, const std::vector<Value>& cells) const
{
    // Reads the cells directly: add_index() admits no calculated columns, and set() has already
    // converted the values.
    std::string key;
    for (int c : index.columns)
        append_key(key, cells[std::size_t(c)]);
    return key;
}

// Converts the searched values first, so they produce the same bytes as stored cells: integer 5
// sought in a Floating column becomes 5.0 and matches. The key needs one value per index column; a
// partial key is an error.
std::string Table::index_key_values(const Index& index, const std::vector<Value>& key) const
{
    if (key.size() != index.columns.size())
        throw TableError("Klucz indeksu " + index.name + " ma " + std::to_string(index.columns.size()) +
                         " kolumn");
    std::string out;
    for (std::size_t i = 0; i < key.size(); ++i)
        append_key(out, convert(index.columns[i], key[i]));
    return out;
}

// Expects a record that is not registered yet, as it adds without looking for an earlier entry;
// post() calls index_remove() first for that reason.
void Table::index_add(Record* record)
{
    record->keys.resize(indices_.size());
    for (std::size_t i = 0; i < indices_.size(); ++i) {
        record->keys[i] = index_key(*indices_[i], record->cells);
        indices_[i]->map[record->keys[i]].push_back(record);
    }
    record->indexed = true;
}

// Works from the keys saved at registration, since the cells may already hold edited values. A
// record not yet registered is skipped. Emptied entries are erased, so the map keeps no keys
// without records.
void Table::index_remove(Record* record)
{
    if (!record->indexed)
        return;
    for (std::size_t i = 0; i < indices_.size(); ++i) {
        auto it = indices_[i]->map.find(record->keys[i]);
        if (it == indices_[i]->map.end())
            continue;
        auto& v = it->second;
        v.erase(std::remove(v.begin(), v.end(), record), v.end());
        if (v.empty())
            indices_[i]->map.erase(it);
    }
    record->indexed = false;
}

// Looks up the key made from the record's present cells and throws KeyViolation if another record
// has it. The record's own entry is passed over, so posting an edit with an unchanged key
// succeeds. Null counts as a value here: two rows with a null key collide.
void Table::check_unique(const Record* record) const
{
    for (const auto& index : indices_) {
        if (!index->unique)
            continue;
        auto it = index->map.find(index_key(*index, record->cells));
        if (it == index->map.end())
            continue;
        for (const Record* other : it->second) {
            if (other != record) {
                std::string values;
                for (int c : index->columns) {
                    if (!values.empty())
                        values += ", ";
                    values += describe_value(record->cells[std::size_t(c)]);
                }
                throw KeyViolation(index->name, "Powtórzona wartość klucza " + index->name + ": " + values);
            }
        }
    }
}

void Table::add_index(std::string name, const std::vector<std::string>& columns, bool unique)
{
    if (has_index(name))
        throw TableError("Powtórzona nazwa indeksu " + name);
    if (columns.empty())
        throw TableError("Indeks " + name + " bez kolumn");
    auto index = std::make_unique<Index>();
    index->name = std::move(name);
    index->unique = unique;
    for (const auto& c : columns) {
        index->columns.push_back(require_column(c));
        if (columns_[std::size_t(index->columns.back())].calculate)
            throw TableError("Kolumna wyliczana " + c + " nie może należeć do indeksu");
    }
    // Fills the new map before touching the table, so a duplicate key throws with the existing
    // rows and indices unchanged. A row being inserted is not registered and is skipped; post()
    // will add it.
    for (const auto& r : rows_) {
        if (!r->indexed)
            continue;
        auto& bucket = index->map[index_key(*index, r->cells)];
        if (unique && !bucket.empty())
            throw TableError("Indeks unikalny " + index->name + ": tabela zawiera powtórzone klucze");
        bucket.push_back(r.get());
    }
    // keys[i] belongs to indices_[i], so the new key goes into the slot that push_back() below
    // gives the index.
    const std::size_t slot = indices_.size();
    for (const auto& r : rows_) {
        if (r->indexed) {
            r->keys.resize(slot + 1);
            r->keys[slot] = index_key(*index, r->cells);
        }
    }
    indices_.push_back(std::move(index));
}

bool Table::has_index(std::string_view name) const
{
    for (const auto& i : indices_)
        if (same_name(i->name, name))
            return true;
    return false;
}

// Returns the topmost visible row with the key. -1 means that no visible row has it, which
// includes a match hidden by the filter; an unknown index name throws. A row under edit is still
// found by its old key until post().
int Table::find(std::string_view index_name, const std::vector<Value>& key) const
{
    for (const auto& index : indices_) {
        if (!same_name(index->name, index_name))
            continue;
        auto it = index->map.find(index_key_values(*index, key));
        if (it == index->map.end())
            return -1;
        int best = -1;
        for (const Record* r : it->second)
            if (r->view_pos >= 0 && (best < 0 || r->view_pos < best))
                best = r->view_pos;
        return best;
    }
    throw TableError("Brak indeksu " + std::string(index_name));
}

int Table::find_or_append(std::string_view index_name, const std::vector<Value>& key)
{
    // Done before the search, because dropping an inserted row shifts the positions after it.
    if (state_ != State::Browse)
        leave_pending();
    const int row = find(index_name, key);
    if (row >= 0) {
        move_to(row);
        return pos_;
    }
    // find() has already thrown for an unknown name, so the loop below is sure to set index.
    const Index* index = nullptr;
    for (const auto& i : indices_)
        if (same_name(i->name, index_name))
            index = i.get();
    append();
    try {
        for (std::size_t i = 0; i < key.size(); ++i)
            set(index->columns[i], key[i]);
        post();
    } catch (...) {
        // Removes the half-filled row and returns the cursor to the record that was current before
        // append().
        cancel();
        throw;
    }
    return pos_;
}

// ---------------------------------------------------------------------------------------------
// Cursor

Table::Record& Table::current_record()
{
    if (pos_ < 0 || pos_ >= count())
        throw TableError("Brak bieżącego wiersza");
    return *view_[std::size_t(pos_)];
}

const Table::Record& Table::current_record() const
{
    if (pos_ < 0 || pos_ >= count())
        throw TableError("Brak bieżącego wiersza");
    return *view_[std::size_t(pos_)];
}

// Brings the row into range first: past the end means the last row, negative means the first, and
// an empty view gives -1. notify_change forces the notice when the number stays but another record
// now stands there, as after insert() or remove().
void Table::move_cursor(int row, bool notify_change)
{
    if (row >= count())
        row = count() - 1;
    if (row < 0)
        row = empty() ? -1 : 0;
    const bool changed = row != pos_;
    pos_ = row;
    if (changed || notify_change)
        notify([row](TableObserver* o) { o->current_changed(row); });
}

void Table::move_to_record(const Record* target)
{
    // The position is looked up now, since leave_pending() may have shifted it; a target that is
    // not visible leaves the cursor where it is.
    const int row = view_position(target);
    move_cursor(row >= 0 ? row : pos_);
}

// Drops the row being inserted or undoes the edit, without choosing where the cursor goes.
void Table::leave_pending()
{
    // An edit is undone by restoring the saved cells; the indices need no repair, because set()
    // does not touch them.
    if (state_ == State::Edit) {
        Record& r = current_record();
        r.cells = saved_;
        saved_.clear();
        state_ = State::Browse;
        modified_ = false;
        notify([row = pos_](TableObserver* o) { o->row_changed(row); });
        return;
    }
    if (state_ != State::Insert)
        return;
    Record* r = pending_;
    const int row = r->view_pos;
    notify([row](TableObserver* o) { o->remove_begin(row); });
    view_.erase(view_.begin() + row);
    for (std::size_t i = std::size_t(row); i < view_.size(); ++i)
        view_[i]->view_pos = int(i);
    // This destroys the record, so it comes after view_ has dropped its pointer and the later rows
    // have been renumbered.
    rows_.erase(std::find_if(rows_.begin(), rows_.end(), [r](const auto& p) { return p.get() == r; }));
    pending_ = nullptr;
    state_ = State::Browse;
    modified_ = false;
    // Dropping the last row would leave the cursor past the end: with three rows and pos_ 2, it
    // becomes 1. No current_changed() is sent here.
    if (pos_ >= count())
        pos_ = count() - 1;
    notify([](TableObserver* o) { o->remove_end(); });
}

void Table::first()
{
    if (empty()) {
        bof_ = eof_ = true;
        return;
    }
    const Record* target = view_.front();
    // If the first row is itself being inserted, the insertion goes on. Otherwise unposted changes
    // are dropped, even when an edited row is already the first one. last() follows the same rule
    // at the other end.
    if (target != pending_) {
        leave_pending();
        target = view_.empty() ? nullptr : view_.front();
    }
    move_to_record(target);
    bof_ = true;
    eof_ = empty();
}

void Table::last()
{
    if (empty()) {
        bof_ = eof_ = true;
        return;
    }
    const Record* target = view_.back();
    if (target != pending_) {
        leave_pending();
        target = view_.empty() ? nullptr : view_.back();
    }
    move_to_record(target);
    eof_ = true;
    bof_ = empty();
}

bool Table::next()
{
    // At the end nothing moves and a pending insert or edit is kept; only eof_ changes.
    if (pos_ < 0 || pos_ + 1 >= count()) {
        eof_ = true;
        return false;
    }
    // The target is taken as a record before leave_pending(): with an inserted row at 1, the next
    // row is 2 but becomes 1 once the insert is dropped.
    const Record* target = view_[std::size_t(pos_) + 1];
    leave_pending();
    move_to_record(target);
    bof_ = eof_ = false;
    return true;
}

bool Table::prior()
{
    // An empty view has pos_ -1, so it is treated like standing on the first row.
    if (pos_ <= 0) {
        bof_ = true;
        return false;
    }
    const Record* target = view_[std::size_t(pos_) - 1];
    leave_pending();
    move_to_record(target);
    bof_ = eof_ = false;
    return true;
}

bool Table::move_to(int row)
{
    if (row < 0 || row >= count())
        return false;
    // Moving to the row where the cursor already stands keeps a pending edit or insert.
    if (row != pos_) {
        const Record* target = view_[std::size_t(row)];
        leave_pending();
        move_to_record(target);
    }
    bof_ = eof_ = false;
    return true;
}

const Value& Table::get(int column) const
{
    return cell(current_record().cells, column);
}

const Value& Table::get(std::string_view column) const
{
    return get(require_column(column));
}

bool Table::is_null(std::string_view column) const
{
    return memtable::is_null(get(column));
}

std::string Table::text(std::string_view column) const
{
    const Value& v = get(column);
    if (const auto* s = std::get_if<std::string>(&v))
        return *s;
    return memtable::is_null(v) ? std::string() : display_text(columns_[std::size_t(require_column(column))], v);
}

// The typed readers turn null into zero, false or a null date; use is_null() to tell the
// difference. A value of another type throws, except that floating() also reads integers and
// amounts.
std::int64_t Table::integer(std::string_view column) const
{
    const Value& v = get(column);
    if (memtable::is_null(v))
        return 0;
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return *i;
    throw TableError("Kolumna " + std::string(column) + " nie jest liczbą całkowitą");
}

platform::Money Table::money(std::string_view column) const
{
    const Value& v = get(column);
    if (memtable::is_null(v))
        return {};
    if (const auto* m = std::get_if<platform::Money>(&v))
        return *m;
    throw TableError("Kolumna " + std::string(column) + " nie jest kwotą");
}

double Table::floating(std::string_view column) const
{
    const Value& v = get(column);
    if (memtable::is_null(v))
        return 0;
    if (const auto* d = std::get_if<double>(&v))
        return *d;
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return double(*i);
    if (const auto* m = std::get_if<platform::Money>(&v))
        return double(m->hundredths()) / 100.0;
    throw TableError("Kolumna " + std::string(column) + " nie jest liczbą");
}

QDate Table::date(std::string_view column) const
{
    const Value& v = get(column);
    if (const auto* d = std::get_if<QDate>(&v))
        return *d;
    if (memtable::is_null(v))
        return {};
    throw TableError("Kolumna " + std::string(column) + " nie jest datą");
}

bool Table::flag(std::string_view column) const
{
    const Value& v = get(column);
    if (const auto* b = std::get_if<bool>(&v))
        return *b;
    if (memtable::is_null(v))
        return false;
    throw TableError("Kolumna " + std::string(column) + " nie jest znacznikiem");
}

// ---------------------------------------------------------------------------------------------
// Editing

void Table::set(int column, Value value)
{
    // Writing needs a prior edit(), append() or insert(), which prepares the state that cancel()
    // goes back to.
    if (state_ == State::Browse)
        throw TableError("Tabela nie jest w trybie edycji");
    if (column < 0 || column >= column_count())
        throw TableError("Numer kolumny poza tabelą");
    if (columns_[std::size_t(column)].calculate)
        throw TableError("Kolumna " + columns_[std::size_t(column)].name + " jest wyliczana");
    Record& r = current_record();
    // convert() throws before the cell changes. The indices still hold the old key until post().
    r.cells[std::size_t(column)] = convert(column, std::move(value));
    modified_ = true;
    notify([row = pos_](TableObserver* o) { o->row_changed(row); });
}

void Table::set(std::string_view column, Value value)
{
    set(require_column(column), std::move(value));
}

void Table::append()
{
    leave_pending();
    // Read after leave_pending(), because the row it drops could have been the current one.
    // cancel() puts the cursor back on this record.
    return_to_ = pos_ >= 0 ? view_[std::size_t(pos_)] : nullptr;
    auto record = std::make_unique<Record>();
    record->id = next_id_++;
    record->cells.resize(columns_.size());
    Record* r = record.get();
    // The new row goes to the end of both rows_ and view_ even in a sorted table; post() or
    // end_update() moves it to its place.
    const int row = count();
    // Observers are told before and after the lists change, so at insert_begin() the table still
    // has its old row count.
    notify([row](TableObserver* o) { o->insert_begin(row); });
    rows_.push_back(std::move(record));
    r->view_pos = row;
    view_.push_back(r);
    pending_ = r;
    state_ = State::Insert;
    modified_ = false;
    notify([](TableObserver* o) { o->insert_end(); });
    move_cursor(row);
    bof_ = eof_ = false;
}

void Table::insert()
{
    leave_pending();
    // With no current row there is nothing to insert before.
    if (pos_ < 0) {
        append();
        return;
    }
    Record* before = view_[std::size_t(pos_)];
    return_to_ = before;
    auto record = std::make_unique<Record>();
    record->id = next_id_++;
    record->cells.resize(columns_.size());
    Record* r = record.get();
    const int row = pos_;
    notify([row](TableObserver* o) { o->insert_begin(row); });
    // With a filter the view position differs from the place in rows_, so the current record is
    // searched for by address. The new record goes right before it in both lists.
    auto phys = std::find_if(rows_.begin(), rows_.end(), [before](const auto& p) { return p.get() == before; });
    rows_.insert(phys, std::move(record));
    view_.insert(view_.begin() + row, r);
    for (std::size_t i = std::size_t(row); i < view_.size(); ++i)
        view_[i]->view_pos = int(i);
    pending_ = r;
    state_ = State::Insert;
    modified_ = false;
    notify([](TableObserver* o) { o->insert_end(); });
    // The new row took over the cursor's number, so the notice has to be forced.
    move_cursor(row, true);
    bof_ = eof_ = false;
}

void Table::edit()
{
    // A second call keeps the copy saved first, which is the one cancel() restores. With no
    // current row, current_record() throws before the state changes.
    if (state_ != State::Browse)
        return;
    saved_ = current_record().cells;
    state_ = State::Edit;
    modified_ = false;
}

void Table::post()
{
    if (state_ == State::Browse)
        return;
    Record& r = current_record();
    check_unique(&r);  // throws, leaving everything as it was
    // Old keys go out before new ones come in. For an inserted row the removal does nothing.
    index_remove(&r);
    index_add(&r);
    state_ = State::Browse;
    pending_ = nullptr;
    return_to_ = nullptr;
    saved_.clear();
    modified_ = false;

    // The filter is applied here and not while the row is being filled in; a row that does not
    // pass leaves the view.
    const bool hidden = filter_ && !passes(r);
    // In a batch the row stays where it is, so loading many rows costs one sort instead of a move
    // per row. A row that the filter hides is still taken out of the view at once, and the cursor
    // is kept within range.
    if (updating_ > 0) {
        if (!sort_.empty())
            resort_needed_ = true;  // one stable sort at end_update()
        if (hidden) {
            const int old = pos_;
            rebuild_view();
            pos_ = std::min(old, count() - 1);
        }
        return;
    }
    bool out_of_order = false;
    if (!sort_.empty()) {
        // Without a filter the view is the physical order.
        const std::size_t phys =
            !filter_ ? std::size_t(r.view_pos)
                     : std::size_t(std::find_if(rows_.begin(), rows_.end(),
                                                [&r](const auto& p) { return p.get() == &r; }) -
                                   rows_.begin());
        // The other rows are already in order, so comparing with the two neighbours is enough: in
        // 10, 20, 30, changing 20 to 35 shows up against 30. Equal neighbours count as in order,
        // and the row then stays put.
        out_of_order = (phys > 0 && compare_rows(*rows_[phys - 1], r) > 0) ||
                       (phys + 1 < rows_.size() && compare_rows(r, *rows_[phys + 1]) > 0);
    }
    if (!hidden && !out_of_order) {
        notify([row = pos_](TableObserver* o) { o->row_changed(row); });
        return;
    }
    const int old = pos_;
    notify_reset_begin();
    if (out_of_order) {
        // The record is taken out before sorted_place(), whose binary search needs the remaining
        // rows in order. Moving the owning pointer leaves r valid.
        auto it = std::find_if(rows_.begin(), rows_.end(), [&r](const auto& p) { return p.get() == &r; });
        std::unique_ptr<Record> owned = std::move(*it);
        rows_.erase(it);
        const std::size_t place = sorted_place(owned.get());
        rows_.insert(rows_.begin() + std::ptrdiff_t(place), std::move(owned));
    }
    rebuild_view();
    // The cursor follows the posted row. If the filter hides it, the cursor keeps its number, or
    // takes the last row when that number no longer exists.
    pos_ = hidden ? std::min(old, count() - 1) : view_position(&r);
    notify_reset_end();
    notify([row = pos_](TableObserver* o) { o->current_changed(row); });
}

void Table::cancel()
{
    if (state_ == State::Edit) {
        leave_pending();
        return;
    }
    if (state_ != State::Insert)
        return;
    const Record* back = return_to_;
    return_to_ = nullptr;
    leave_pending();
    // Goes back to the record that was current before the insert, if it is visible; otherwise the
    // cursor stays where leave_pending() left it. The notice is forced, as the number may be
    // unchanged while the record differs.
    if (back && back->view_pos >= 0)
        move_cursor(back->view_pos, true);
    else
        move_cursor(pos_, true);
}

void Table::remove()
{
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    if (state_ == State::Edit)
        leave_pending();
    Record* r = &current_record();
    const int row = pos_;
    notify([row](TableObserver* o) { o->remove_begin(row); });
    // The indices hold pointers to the record, so it must leave them before rows_ destroys it.
    index_remove(r);
    view_.erase(view_.begin() + row);
    for (std::size_t i = std::size_t(row); i < view_.size(); ++i)
        view_[i]->view_pos = int(i);
    rows_.erase(std::find_if(rows_.begin(), rows_.end(), [r](const auto& p) { return p.get() == r; }));
    notify([](TableObserver* o) { o->remove_end(); });
    // The row after the removed one takes its number and becomes current; after removing the last
    // row, the new last one does, and an emptied view gives -1.
    move_cursor(row < count() ? row : count() - 1, true);
}

// Drops the rows and an unposted change but keeps the columns, index definitions, sort and filter,
// so rows added later obey them. The index maps must be emptied along with rows_, since their
// pointers would dangle.
void Table::clear()
{
    notify_reset_begin();
    rows_.clear();
    view_.clear();
    for (auto& index : indices_)
        index->map.clear();
    state_ = State::Browse;
    pending_ = nullptr;
    return_to_ = nullptr;
    saved_.clear();
    modified_ = false;
    pos_ = -1;
    bof_ = eof_ = true;
    notify_reset_end();
    notify([](TableObserver* o) { o->current_changed(-1); });
}

int Table::append_row(std::vector<Value> values)
{
    if (values.size() > columns_.size())
        throw TableError("Więcej wartości niż kolumn tabeli");
    append();
    try {
        // Values go by column position, and missing ones stay null. Nulls are skipped, which lets
        // the caller pass null for a calculated column, where set() would throw.
        for (std::size_t i = 0; i < values.size(); ++i)
            if (!memtable::is_null(values[i]))
                set(int(i), std::move(values[i]));
        post();
    } catch (...) {
        cancel();
        throw;
    }
    return pos_;
}

// ---------------------------------------------------------------------------------------------
// Locate

bool Table::text_matches(const Column& column, const std::string& stored, const std::string& wanted,
                         LocateOptions options) const
{
    // The exact mode compares bytes, trailing blanks included. Partial means a common beginning:
    // "401" matches "401-1" but not "1401". Ignoring case folds Unicode text, so "Ł" equals "ł".
    if (!options.case_insensitive) {
        if (options.partial)
            return stored.compare(0, wanted.size(), wanted) == 0;
        return stored == wanted;
    }
    const QString s = QString::fromUtf8(stored.data(), qsizetype(stored.size())).toCaseFolded();
    const QString w = QString::fromUtf8(wanted.data(), qsizetype(wanted.size())).toCaseFolded();
    return options.partial ? s.startsWith(w) : s == w;
}

int Table::find_row(const std::vector<std::string>& columns, const std::vector<Value>& values,
                    LocateOptions options) const
{
    if (columns.size() != values.size())
        throw TableError("Liczba kolumn i wartości wyszukiwania różna");
    std::vector<int> idx;
    std::vector<Value> wanted;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        idx.push_back(require_column(columns[i]));
        // Converted once to the column types, so that like is compared with like below: the text
        // "2024-03-31" is found in a Date column.
        wanted.push_back(convert(idx.back(), values[i]));
    }
    for (std::size_t row = 0; row < view_.size(); ++row) {
        const Record* r = view_[row];
        // A row being inserted is not yet a stored row and cannot be a result.
        if (r == pending_)
            continue;
        bool all = true;
        for (std::size_t i = 0; i < idx.size() && all; ++i) {
            const Value& have = cell(r->cells, idx[i]);
            const auto* hs = std::get_if<std::string>(&have);
            const auto* ws = std::get_if<std::string>(&wanted[i]);
            // The options apply to text. Other values must be equal, and null equals null, so a
            // search for null finds the first empty cell.
            if (hs && ws)
                all = text_matches(columns_[std::size_t(idx[i])], *hs, *ws, options);
            else
                all = have == wanted[i];
        }
        if (all)
            return int(row);
    }
    return -1;
}

bool Table::locate(const std::vector<std::string>& columns, const std::vector<Value>& values,
                   LocateOptions options)
{
    // Unposted changes are given up before searching, so they are lost even if nothing is found.
    if (state_ != State::Browse)
        leave_pending();
    const int row = find_row(columns, values, options);
    if (row < 0)
        return false;
    move_to(row);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Sort

int Table::compare_rows(const Record& a, const Record& b) const
{
    // Goes through the sort keys in turn and stops at the first difference. It reads the cells
    // directly, hence the ban on calculated columns in sort().
    for (std::size_t k = 0; k < sort_columns_.size(); ++k) {
        const int c = sort_columns_[k];
        const Value& x = a.cells[std::size_t(c)];
        const Value& y = b.cells[std::size_t(c)];
        int r = 0;
        if (x.index() != y.index()) {
            r = three_way(x.index(), y.index());  // null (index 0) first
        } else {
            switch (x.index()) {
            case 0: r = 0; break;
            case 1: {
                const auto& s = std::get<std::string>(x);
                const auto& t = std::get<std::string>(y);
                if (columns_[std::size_t(c)].collation == Collation::Polish) {
                    r = collator_->polish.compare(QString::fromUtf8(s.data(), qsizetype(s.size())),
                                                  QString::fromUtf8(t.data(), qsizetype(t.size())));
                    r = r < 0 ? -1 : (r > 0 ? 1 : 0);
                    // Texts that the Polish rules rank equal are told apart by their bytes, so
                    // that different texts get a fixed order.
                    if (r == 0)
                        r = s.compare(t) < 0 ? -1 : (s.compare(t) > 0 ? 1 : 0);
                } else {
                    const int cmp = s.compare(t);  // char_traits<char>: unsigned bytes, as memcmp
                    r = cmp < 0 ? -1 : (cmp > 0 ? 1 : 0);
                }
                break;
            }
            case 2: r = three_way(std::get<std::int64_t>(x), std::get<std::int64_t>(y)); break;
            case 3: r = three_way(std::get<platform::Money>(x), std::get<platform::Money>(y)); break;
            case 4: r = three_way(std::get<double>(x), std::get<double>(y)); break;
            case 5: r = three_way(std::get<QDate>(x), std::get<QDate>(y)); break;
            case 6: r = three_way(std::get<bool>(x), std::get<bool>(y)); break;
            }
        }
        // Descending order flips the whole result, so nulls come last there.
        if (r != 0)
            return sort_[k].descending ? -r : r;
    }
    return 0;
}

// Needs rows_ sorted by the current keys and without the record itself. For 10, 20, 20, 30 and a
// new 20 the result is 3.
std::size_t Table::sorted_place(const Record* record) const
{
    // upper bound: after the rows that compare equal, as a stable sort would leave it
    auto it = std::upper_bound(rows_.begin(), rows_.end(), record,
                               [this](const Record* r, const auto& p) { return compare_rows(*r, *p) < 0; });
    return std::size_t(it - rows_.begin());
}

void Table::sort(const std::vector<SortKey>& keys)
{
    // The keys are checked before anything changes, so an unknown or calculated column throws with
    // the old sort and a pending edit intact.
    std::vector<int> cols;
    for (const auto& k : keys) {
        cols.push_back(require_column(k.column));
        if (columns_[std::size_t(cols.back())].calculate)
            throw TableError("Tabela nie może być sortowana według kolumny wyliczanej " + k.column);
    }
    leave_pending();
    const Record* current = pos_ >= 0 && pos_ < count() ? view_[std::size_t(pos_)] : nullptr;
    notify_reset_begin();
    sort_ = keys;
    sort_columns_ = cols;
    // An empty key list ends sorting but leaves the rows in their present order.
    if (!sort_.empty())
        std::stable_sort(rows_.begin(), rows_.end(),
                         [this](const auto& a, const auto& b) { return compare_rows(*a, *b) < 0; });
    rebuild_view();
    pos_ = current ? view_position(current) : (empty() ? -1 : 0);
    notify_reset_end();
    notify([row = pos_](TableObserver* o) { o->current_changed(row); });
}

// The rows keep their order and observers are not told; later posts simply stop moving rows.
void Table::clear_sort()
{
    sort_.clear();
    sort_columns_.clear();
}

// ---------------------------------------------------------------------------------------------
// Filter

void Table::set_filter(Predicate predicate)
{
    leave_pending();
    // The cursor stays on this record if it passes the new filter, else it goes to the first
    // visible row. Order in rows_ and index entries do not change, and an empty predicate shows
    // all rows.
    const Record* current = pos_ >= 0 && pos_ < count() ? view_[std::size_t(pos_)] : nullptr;
    notify_reset_begin();
    filter_ = std::move(predicate);
    rebuild_view();
    pos_ = current && current->view_pos >= 0 ? current->view_pos : (empty() ? -1 : 0);
    notify_reset_end();
    notify([row = pos_](TableObserver* o) { o->current_changed(row); });
}

void Table::clear_filter()
{
    set_filter({});
}

// ---------------------------------------------------------------------------------------------
// Sums, bookmarks, display

platform::Money Table::sum(std::string_view column) const
{
    // Adds up the view: rows hidden by the filter are left out, while a row being inserted is
    // counted. Nulls add nothing, and a calculated Money column is computed row by row.
    const int c = require_column(column);
    if (columns_[std::size_t(c)].type != Type::Money)
        throw TableError("Kolumna " + std::string(column) + " nie jest kwotą");
    platform::Money total;
    for (const Record* r : view_)
        if (const auto* m = std::get_if<platform::Money>(&cell(r->cells, c)))
            total += *m;
    return total;
}

std::int64_t Table::integer_sum(std::string_view column) const
{
    const int c = require_column(column);
    if (columns_[std::size_t(c)].type != Type::Integer)
        throw TableError("Kolumna " + std::string(column) + " nie jest liczbą całkowitą");
    // Follows the same rules as sum(), but a total beyond int64 throws instead of wrapping round.
    std::int64_t total = 0;
    for (const Record* r : view_)
        if (const auto* i = std::get_if<std::int64_t>(&cell(r->cells, c)))
            if (__builtin_add_overflow(total, *i, &total))
                throw TableError("Przekroczenie zakresu sumy kolumny " + std::string(column));
    return total;
}

// Returns a position in indices_, not a column number: that of the first unique index, or -1 if
// there is none.
int Table::key_column_index() const
{
    for (std::size_t i = 0; i < indices_.size(); ++i)
        if (indices_[i]->unique)
            return int(i);
    return -1;
}

// Copies values instead of a row number or pointer, so that the mark survives clear() and a
// reload. With a unique index its key columns are enough; without one the stored columns are all
// taken, and go_to() then finds the first row equal in them.
Bookmark Table::bookmark() const
{
    Bookmark b;
    if (pos_ < 0 || pos_ >= count())
        return b;
    const Record& r = *view_[std::size_t(pos_)];
    const int k = key_column_index();
    if (k >= 0) {
        b.columns = indices_[std::size_t(k)]->columns;
    } else {
        for (int c = 0; c < column_count(); ++c)
            if (!columns_[std::size_t(c)].calculate)
                b.columns.push_back(c);
    }
    for (int c : b.columns)
        b.values.push_back(r.cells[std::size_t(c)]);
    return b;
}

bool Table::go_to(const Bookmark& bookmark)
{
    if (!bookmark.valid())
        return false;
    // A mark taken from a table with more columns is refused before its numbers are used.
    for (int c : bookmark.columns)
        if (c < 0 || c >= column_count())
            return false;
    const int k = key_column_index();
    int row = -1;
    // The index serves if the mark was made with the same key columns; otherwise, for example when
    // a unique index was added since, the rows are scanned.
    if (k >= 0 && indices_[std::size_t(k)]->columns == bookmark.columns) {
        if (state_ != State::Browse)
            leave_pending();
        row = find(indices_[std::size_t(k)]->name, bookmark.values);
    } else {
        std::vector<std::string> names;
        for (int c : bookmark.columns)
            names.push_back(columns_[std::size_t(c)].name);
        if (state_ != State::Browse)
            leave_pending();
        row = find_row(names, bookmark.values);
    }
    if (row < 0)
        return false;
    return move_to(row);
}

std::string Table::display_text(int row, int column) const
{
    const Column& c = columns_.at(std::size_t(column));
    // blank_when sees the whole row, so a cell can be left blank because of another column.
    if (c.blank_when && c.blank_when(this->row(row)))
        return {};
    return display_text(c, value(row, column));
}

std::string Table::display_text(const Column& column, const Value& value)
{
    const Format f = column.effective_format();
    switch (value.index()) {
    case 0: return {};
    case 1: return std::string(platform::text::trim_blanks_right(std::get<std::string>(value)));
    case 2: {
        const auto i = std::get<std::int64_t>(value);
        if (f == Format::AmountEmptyWhenZero && i == 0)
            return {};
        if (f == Format::Amount || f == Format::AmountEmptyWhenZero)
            return grouped_integer_text(i) + ",00";
        return std::to_string(i);
    }
    case 3: {
        const auto m = std::get<platform::Money>(value);
        if (f == Format::AmountEmptyWhenZero && m.is_zero())
            return {};
        if (f == Format::Plain)
            return plain_amount_text(m);
        return amount_text(m);
    }
    case 4: {
        const double d = std::get<double>(value);
        if (f == Format::Amount || f == Format::AmountEmptyWhenZero) {
            std::string s = floating_amount_text(d);
            // Zero is judged after rounding: 0.004 gives "0,00" and so comes out blank, though the
            // value is not zero.
            if (f == Format::AmountEmptyWhenZero && (s == "0,00" || s == "-0,00"))
                return {};
            return s == "-0,00" ? "0,00" : s;
        }
        return floating_plain_text(d);
    }
    case 5: return date_text(std::get<QDate>(value));
    case 6: return std::get<bool>(value) ? "T" : "N";
    }
    return {};
}

}  // namespace platform::memtable
