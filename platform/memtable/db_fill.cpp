/*
 * Copies query rows into an in-memory table and derives table columns from a query's description.
 * load() matches columns by name once, then appends, fills and posts one record per fetched row
 * within a single update batch, while read_field() picks the accessor by the table column's type.
 * A failure while fetching empties the table and is rethrown.
 */
#include "platform/memtable/db_fill.h"

#include <string>
#include <vector>

namespace platform::memtable {
namespace {

Value read_field(const Column& column, const platform::db::Field& field)
{
    if (field.is_null())
        return Value();
    switch (column.type) {
    case Type::Text: return field.text();
    case Type::Integer: return field.integer();
    case Type::Money: return field.money();
    case Type::Floating: return field.floating();
    case Type::Date: {
        const QDate d = field.date();
        return d.isValid() ? Value(d) : Value();
    }
    case Type::Flag: return field.text();  // "T"/"N", converted by the table
    }
    return Value();
}

// Ends the batch however the load ends.
struct UpdateGuard {
    Table& table;
    explicit UpdateGuard(Table& t) : table(t) { table.begin_update(); }
    ~UpdateGuard() { table.end_update(); }
};

}  // namespace

int load(Table& table, platform::db::Cursor& cursor, LoadOptions options)
{
    // Taken before clear(), as a bookmark holds values copied from the current row and can find
    // the reloaded row by them.
    const Bookmark mark = options.keep_position ? table.bookmark() : Bookmark();
    int rows = 0;
    {
        UpdateGuard batch(table);
        table.clear();
        // table column -> query column
        std::vector<int> source(std::size_t(table.column_count()), -1);
        for (int q = 0; q < cursor.column_count(); ++q) {
            const int c = table.column_index(cursor.column_name(q));
            // If two query columns share a name, the first one is used; -1 marks a table column
            // without a source.
            if (c >= 0 && source[std::size_t(c)] < 0)
                source[std::size_t(c)] = q;
        }
        try {
            while (cursor.next()) {
                table.append();
                for (int c = 0; c < table.column_count(); ++c) {
                    const int q = source[std::size_t(c)];
                    if (q < 0)
                        continue;
                    Value v = read_field(table.column(c), cursor[q]);
                    // append() leaves the cells null, so a null needs no set().
                    if (!is_null(v))
                        table.set(c, std::move(v));
                }
                table.post();
                ++rows;
            }
        } catch (...) {
            // cancel() drops the row being filled and clear() the ones already posted; the guard
            // then closes the batch as the exception leaves the block.
            table.cancel();
            table.clear();
            throw;
        }
        table.first();
    }
    // Runs after the guard has sorted and filtered the rows, so the search works on the final
    // view.
    if (mark.valid())
        table.go_to(mark);
    return rows;
}

std::vector<Column> columns_of(const platform::db::Cursor& cursor)
{
    using platform::db::ColumnKind;
    std::vector<Column> columns;
    for (int i = 0; i < cursor.column_count(); ++i) {
        const auto info = cursor.column_info(i);
        switch (info.kind) {
        case ColumnKind::Text:
            columns.push_back(Column::text(info.name, info.length, info.name));
            break;
        case ColumnKind::Integer:
        case ColumnKind::Boolean:
            columns.push_back(Column::integer(info.name, info.name));
            break;
        case ColumnKind::Money:
            columns.push_back(Column::money(info.name, info.name));
            break;
        case ColumnKind::Scaled:
        case ColumnKind::Floating:
            columns.push_back(Column::floating(info.name, info.name));
            break;
        case ColumnKind::Date:
        case ColumnKind::Timestamp:
            columns.push_back(Column::date(info.name, info.name));
            break;
        default:
            // Width 0 means that the table does not cut the text.
            columns.push_back(Column::text(info.name, 0, info.name));
            break;
        }
    }
    return columns;
}

}  // namespace platform::memtable
