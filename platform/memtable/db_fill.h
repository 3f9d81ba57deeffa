#pragma once
// Filling an in-memory table from a query (platform/db). Kept apart from the table, in the
// library platform_memtable_db, so that the table itself needs no database.
//
//   Table t({Column::text("KONTO", 25, "Konto"), Column::text("NAZWA", 60, "Nazwa")});
//   auto rows = tr.query("select * from FJ_ZPLK order by KONTO");
//   platform::memtable::load(t, rows);
#include "platform/db/db.h"
#include "platform/memtable/table.h"

namespace platform::memtable {

struct LoadOptions {
    // Put the cursor back on the row it stood on (by bookmark) when that row is still there;
    // otherwise the cursor stands on the first row.
    bool keep_position = false;
};

// Replaces the table's rows by the rows of the query. Each table column takes the query column
// of the same name (case-insensitive), read as the table column's type (text, integer, amount,
// floating, date; a flag from "T"/"N"); query columns the table lacks are skipped, table columns
// the query lacks stay null. CHAR values are kept as stored, blank-padded. Observers see one
// reset. When reading fails the table is left empty (no partial rows) and the error passes on.
// Returns the number of rows read.
int load(Table& table, platform::db::Cursor& cursor, LoadOptions options = {});

// The columns a query describes, for a table that takes its layout from the query itself: CHAR
// and VARCHAR as text of their width, exact numerics of scale 0 as integers, of scale -2 as
// amounts, other scales and floating values as floating, dates (and timestamps) as dates; the
// caption is the column name. Blobs and other kinds come as text of unlimited width.
std::vector<Column> columns_of(const platform::db::Cursor& cursor);

}  // namespace platform::memtable
