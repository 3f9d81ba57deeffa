// The in-memory table: one table-driven suite of its behaviours, no database.
#include "platform/memtable/table.h"
#include "platform/memtable/table_model.h"
#include "platform/text/text_width.h"
using platform::text::char_count;
using platform::text::fit_chars;

#include <gtest/gtest.h>

#include <QStandardItemModel>
#include <QTableView>

#include <functional>
#include <string>
#include <vector>

using namespace platform::memtable;
using platform::Money;

namespace {

// Runs a list of named cases against the in-memory table: its cursor, indexes, order, filter,
// editing and the Qt model laid over it. Each case builds its own table, so none depends on
// another, and the parameterised test at the end turns each entry into a test of its own. The
// small helpers here fit keys to a column's width, make amounts from hundredths, build a sample
// chart of accounts and read a column back as displayed.
std::string pad(const std::string& s, std::size_t n)
{
    return fit_chars(s, n);
}

// Takes whole hundredths, so zl(123450) is 1234,50.
Money zl(std::int64_t hundredths)
{
    return Money::from_hundredths(hundredths);
}

// The chart of accounts as the list shows it.
std::unique_ptr<Table> accounts()
{
    // NAZWA is ordered by the Polish alphabet, while KONTO keeps the default order, which compares
    // bytes.
    auto t = std::make_unique<Table>(std::vector<Column>{
        Column::text("KONTO", 25, "Konto"),
        Column::text("NAZWA", 60, "Nazwa", Collation::Polish),
        Column::text("POZIOM", 1, "Poziom"),
        Column::integer("NUMUKL", "Num.Ukł."),
        Column::money("KWOTA", "Kwota"),
    });
    // KEY is unique, so the rows of a case need different KONTO values.
    t->add_index("KEY", {"KONTO"}, true);
    return t;
}

// Goes through the rows as the user sees them: hidden ones are left out, the current order is
// kept, and the texts are formatted.
std::vector<std::string> column_texts(const Table& t, const std::string& column)
{
    std::vector<std::string> out;
    for (int r = 0; r < t.count(); ++r)
        out.push_back(t.display_text(r, t.require_column(column)));
    return out;
}

// Counts the notices that a table sends to its observers, for comparison with the signals of the
// model.
struct Counter : TableObserver {
    int resets = 0, inserts = 0, removes = 0, changes = 0;
    void reset_end() override { ++resets; }
    void insert_end() override { ++inserts; }
    void remove_end() override { ++removes; }
    void row_changed(int) override { ++changes; }
};

struct Case {
    // Becomes part of the test's name, so it must be unique and hold just letters, digits and
    // underscores.
    const char* name;
    // A failed ASSERT leaves just this function, which is enough as nothing runs after it.
    std::function<void()> body;
};

const std::vector<Case> cases = {
    {"width_in_characters", [] {
         Table t({Column::text("NAZWA", 5)});
         t.append_row({"Zażółć gęślą jaźń"});
         // The width counts characters: "Zażół" is 5 characters but 8 bytes, and a cut after 5
         // bytes would split the ó.
         EXPECT_EQ(std::get<std::string>(t.value(0, 0)), "Zażół");
         EXPECT_EQ(char_count(std::get<std::string>(t.value(0, 0))), 5u);
     }},
    {"exact_amounts", [] {
         Table t({Column::money("KWOTA")});
         for (int i = 0; i < 10; ++i)
             t.append_row({zl(10)});
         // Ten times 0,10 must give exactly 1,00.
         EXPECT_EQ(t.sum("KWOTA"), zl(100));
         EXPECT_EQ(t.sum("KWOTA").hundredths(), 100);
     }},
    {"unique_index_refuses", [] {
         auto t = accounts();
         t->append_row({"201", "Rozrachunki"});
         // append_row is all or nothing: the refused row is gone, and the table is back in Browse
         // with its one row.
         EXPECT_THROW(t->append_row({"201", "Drugi"}), KeyViolation);
         EXPECT_EQ(t->count(), 1);
         EXPECT_EQ(t->state(), State::Browse);
         EXPECT_EQ(t->display_text(0, 1), "Rozrachunki");
         // through the cursor: refused, the row stays pending and can be mended
         t->append();
         t->set("KONTO", "201");
         // Unlike append_row, post() leaves the refused row pending in Insert, so a new key can be
         // set and posted without typing the rest again.
         EXPECT_THROW(t->post(), KeyViolation);
         EXPECT_EQ(t->state(), State::Insert);
         t->set("KONTO", "202");
         t->post();
         EXPECT_EQ(t->count(), 2);
     }},
    {"index_follows_edit_and_delete", [] {
         auto t = accounts();
         t->append_row({"201"});
         t->append_row({"202"});
         // The appends left the cursor on the last row, so it has to go back to 201 before the
         // edit.
         t->first();
         t->edit();
         t->set("KONTO", "209");
         t->post();
         // -1 means not found: posting the edit must also take the old key out of the index.
         EXPECT_EQ(t->find("KEY", {"201"}), -1);
         EXPECT_GE(t->find("KEY", {"209"}), 0);
         t->append_row({"201"});  // the old key is free again
         t->move_to(t->find("KEY", {"209"}));
         t->remove();
         EXPECT_EQ(t->find("KEY", {"209"}), -1);
         t->append_row({"209"});
         // The rows go 201, 202, then 209, 202, then 201 is added, 209 removed and added again,
         // which leaves 3.
         EXPECT_EQ(t->count(), 3);
     }},
    {"locate_exact_padded", [] {
         auto t = accounts();
         // The longer account comes first on purpose: a match by prefix would stop here at
         // position 0 instead of going on to 201.
         t->append_row({pad("2010", 25)});
         t->append_row({pad("201", 25)});
         ASSERT_TRUE(t->locate({"KONTO"}, {pad("201", 25)}));
         EXPECT_EQ(t->text("KONTO"), pad("201", 25));
         EXPECT_EQ(t->position(), 1);
     }},
    {"locate_case_insensitive", [] {
         Table t({Column::text("OZNDO", 2), Column::text("NAZWA", 20)});
         t.append_row({"KP", "Kasa przyjmie"});
         t.append_row({"WB", "Wyciąg bankowy"});
         // Upper and lower case differ unless asked otherwise, and a failed search leaves the
         // cursor where it was.
         EXPECT_FALSE(t.locate({"OZNDO"}, {"wb"}));
         EXPECT_EQ(t.position(), 1);  // unchanged (the cursor stands on the last appended row)
         // Moves away from the WB row, so the next search has to move the cursor itself.
         t.first();
         ASSERT_TRUE(t.locate({"OZNDO"}, {"wb"}, {.case_insensitive = true}));
         EXPECT_EQ(t.text("OZNDO"), "WB");
         // The text holds Ą where the row has ą, so letters outside ASCII must be folded too.
         ASSERT_TRUE(t.locate({"NAZWA"}, {"WYCIĄG BANKOWY"}, {.case_insensitive = true}));
     }},
    {"locate_partial_in_current_order", [] {
         auto t = accounts();
         for (const char* k : {"100", "2010", "201", "300"})
             t->append_row({pad(k, 25)});
         // In the order of appending, 2010 is the first row that starts with 20.
         ASSERT_TRUE(t->locate({"KONTO"}, {"20"}, {.partial = true}));
         EXPECT_EQ(t->text("KONTO"), pad("2010", 25));
         t->sort({{"KONTO"}});
         ASSERT_TRUE(t->locate({"KONTO"}, {"20"}, {.partial = true}));
         // Padded with blanks, 201 sorts before 2010, as a blank is lower than 0. The same search
         // now stops on another row.
         EXPECT_EQ(t->text("KONTO"), pad("201", 25));
         EXPECT_FALSE(t->locate({"KONTO"}, {"5"}, {.partial = true}));
         EXPECT_EQ(t->text("KONTO"), pad("201", 25));
     }},
    {"find_or_append", [] {
         Table t({Column::text("KONTO", 25), Column::text("FLAGA", 1), Column::money("KWOTA")});
         t.add_index("KF", {"KONTO", "FLAGA"}, true);
         // The returned position is also where the cursor stands, so edit() below works on the new
         // row.
         const int a = t.find_or_append("KF", {"201", "W"});
         t.edit();
         t.set("KWOTA", zl(500));
         t.post();
         // The pair is there already, so its row is returned with the amount of 5,00 intact.
         const int b = t.find_or_append("KF", {"201", "W"});
         EXPECT_EQ(a, b);
         EXPECT_EQ(t.count(), 1);
         EXPECT_EQ(t.money("KWOTA"), zl(500));
         // The key is the pair: the same KONTO with another FLAGA makes a second row.
         t.find_or_append("KF", {"201", "M"});
         EXPECT_EQ(t.count(), 2);
     }},
    {"sort_polish", [] {
         Table t({Column::text("NAZWA", 20, "Nazwa", Collation::Polish)});
         for (const char* n : {"Żaba", "Zebra", "Łódź", "Lis", "Ćma", "Cyna"})
             t.append_row({n});
         t.sort({{"NAZWA"}});
         // Ć follows C, Ł follows L and Ż follows Z. By bytes the three accented capitals would
         // all come after Zebra.
         EXPECT_EQ(column_texts(t, "NAZWA"),
                   (std::vector<std::string>{"Cyna", "Ćma", "Lis", "Łódź", "Zebra", "Żaba"}));
         // The second member of a sort key turns the order around.
         t.sort({{"NAZWA", true}});
         EXPECT_EQ(column_texts(t, "NAZWA"),
                   (std::vector<std::string>{"Żaba", "Zebra", "Łódź", "Lis", "Ćma", "Cyna"}));
     }},
    {"sort_bytewise", [] {
         auto t = accounts();
         for (const char* k : {"2010", "201/00012", "201-01"})
             t->append_row({k});
         t->sort({{"KONTO"}});
         // The fourth byte decides: '-' is lower than '/', and '/' is lower than '0'.
         EXPECT_EQ(column_texts(*t, "KONTO"), (std::vector<std::string>{"201-01", "201/00012", "2010"}));
     }},
    {"sort_stable_and_kept", [] {
         Table t({Column::text("NAZWA", 20, "", Collation::Polish), Column::integer("NR")});
         t.append_row({"Kowalski", 1});
         t.append_row({"Adamski", 2});
         t.append_row({"Kowalski", 3});
         t.append_row({"Adamski", 4});
         t.sort({{"NAZWA"}});
         EXPECT_EQ(column_texts(t, "NR"), (std::vector<std::string>{"2", "4", "1", "3"}));
         t.sort({{"NAZWA", true}});
         // Equal names keep the order in which they were appended even when sorting down. Simply
         // reversing the list above would give 3, 1, 4, 2.
         EXPECT_EQ(column_texts(t, "NR"), (std::vector<std::string>{"1", "3", "2", "4"}));
         // a posted row takes its place in the order, after its equals
         t.append_row({"Kowalski", 5});
         EXPECT_EQ(column_texts(t, "NR"), (std::vector<std::string>{"1", "3", "5", "2", "4"}));
         // The cursor stays on the appended row, though the order has put it third and not last.
         EXPECT_EQ(t.integer("NR"), 5);
         // several keys
         t.sort({{"NAZWA"}, {"NR", true}});
         // Names go up and numbers go down within a name: Adamski 4, 2, then Kowalski 5, 3, 1.
         EXPECT_EQ(column_texts(t, "NR"), (std::vector<std::string>{"4", "2", "5", "3", "1"}));
     }},
    {"filter_hides_and_clears", [] {
         auto t = accounts();
         for (const char* k : {"130", "401", "402", "201", "403"})
             t->append_row({k, "x", "", 0, zl(100)});
         // Created before the filter is set, so its row count has to follow the change.
         TableModel model(*t);
         t->set_filter([](const RowRef& r) { return r.text("KONTO").starts_with("4"); });
         EXPECT_EQ(t->count(), 3);
         // count() gives the rows shown, total_count() the hidden ones as well.
         EXPECT_EQ(t->total_count(), 5);
         EXPECT_EQ(model.rowCount(), 3);
         EXPECT_EQ(column_texts(*t, "KONTO"), (std::vector<std::string>{"401", "402", "403"}));
         // Sums take in the visible rows alone: three of the five at 1,00 each.
         EXPECT_EQ(t->sum("KWOTA"), zl(300));
         t->first();
         EXPECT_EQ(t->text("KONTO"), "401");
         t->last();
         EXPECT_EQ(t->text("KONTO"), "403");
         // Moving past the last visible row fails and sets eof.
         EXPECT_FALSE(t->next());
         EXPECT_TRUE(t->eof());
         EXPECT_FALSE(t->locate({"KONTO"}, {"130"}));
         // Neither a search nor the index reaches a row that the filter hides.
         EXPECT_EQ(t->find("KEY", {"130"}), -1);
         // a posted row the filter refuses leaves the view
         t->first();
         t->edit();
         t->set("KONTO", "501");
         t->post();
         EXPECT_EQ(t->count(), 2);
         t->clear_filter();
         EXPECT_EQ(t->count(), 5);
         EXPECT_EQ(model.rowCount(), 5);
         // Row 401, now 501, was hidden and not deleted, so all five amounts count again.
         EXPECT_EQ(t->sum("KWOTA"), zl(500));
     }},
    {"delete_moves_to_next_or_last", [] {
         auto t = accounts();
         for (const char* k : {"1", "2", "3", "4"})
             t->append_row({k});
         t->move_to(1);
         t->remove();
         // The position stays 1, and the row after the deleted one moves up into it.
         EXPECT_EQ(t->position(), 1);
         EXPECT_EQ(t->text("KONTO"), "3");
         t->last();
         t->remove();
         // There is no next row after the last, so the cursor falls back to the new last one.
         EXPECT_EQ(t->position(), 1);
         EXPECT_EQ(t->text("KONTO"), "3");
         EXPECT_EQ(t->count(), 2);
         t->remove();
         t->remove();
         // -1 means that there is no current row.
         EXPECT_EQ(t->position(), -1);
         EXPECT_TRUE(t->empty());
     }},
    {"edit_cancel_restores", [] {
         auto t = accounts();
         t->append_row({"201", "Stara"});
         t->edit();
         t->set("NAZWA", "Nowa");
         // Reading during an edit gives the value that is not posted yet.
         EXPECT_EQ(t->text("NAZWA"), "Nowa");
         EXPECT_TRUE(t->modified());
         t->cancel();
         EXPECT_EQ(t->text("NAZWA"), "Stara");
         EXPECT_EQ(t->state(), State::Browse);
         EXPECT_THROW(t->set("NAZWA", "x"), TableError);  // not editing
     }},
    {"pending_insert_dropped_when_left", [] {
         auto t = accounts();
         for (const char* k : {"1", "2", "3"})
             t->append_row({k});
         t->move_to(1);
         // The pending row goes in before the current one and counts as a visible row until it is
         // posted or dropped.
         t->insert();
         EXPECT_EQ(t->state(), State::Insert);
         EXPECT_EQ(t->count(), 4);
         EXPECT_EQ(t->position(), 1);
         t->set("KONTO", "15");
         t->next();  // leaves the unposted row
         EXPECT_EQ(t->state(), State::Browse);
         EXPECT_EQ(t->count(), 3);
         // Dropping the unposted row closes the gap at position 1, so the cursor lands on "2", the
         // row that followed it.
         EXPECT_EQ(t->text("KONTO"), "2");
         EXPECT_EQ(t->find("KEY", {"15"}), -1);
         // cancel goes back to the row it started from
         t->first();
         // Starts from the first row, while the pending row stands at the end, so cancel has to
         // remember where it came from.
         t->append();
         t->cancel();
         EXPECT_EQ(t->count(), 3);
         EXPECT_EQ(t->text("KONTO"), "1");
         // delete of a pending row drops it
         t->append();
         t->remove();
         // A count of 2 would mean that a stored row was deleted as well.
         EXPECT_EQ(t->count(), 3);
     }},
    {"bookmark_survives_sort_and_reload", [] {
         auto t = accounts();
         for (const char* k : {"300", "100", "200"})
             t->append_row({k, std::string("n") + k});
         t->move_to(0);
         const Bookmark b = t->bookmark();
         t->sort({{"KONTO"}});
         // Moves to 100, so go_to has to move the cursor.
         t->first();
         ASSERT_TRUE(t->go_to(b));
         EXPECT_EQ(t->text("KONTO"), "300");
         t->clear();
         for (const char* k : {"100", "200", "300"})
             t->append_row({k});
         t->first();
         // The rows are new, stand in another order and no longer have a NAZWA, so neither the
         // position nor the whole row could lead back. The KONTO value does.
         ASSERT_TRUE(t->go_to(b));
         EXPECT_EQ(t->text("KONTO"), "300");
         t->clear();
         t->append_row({"100"});
         // With 300 gone, the bookmark has no row to return to, and go_to says so.
         EXPECT_FALSE(t->go_to(b));
     }},
    {"model_display_and_alignment", [] {
         Table t({Column::text("KONTO", 25, "Konto"), Column::money("KWOTA", "Kwota"),
                  Column::money("ZERO", "Zero", Format::AmountEmptyWhenZero), Column::integer("NR", "Nr"),
                  Column::date("DATA", "Data")});
         t.append_row({"201   ", zl(-123450), zl(0), 7, QDate(2024, 3, 1)});
         TableModel m(t);
         // The thousands are grouped and the decimals follow a comma.
         EXPECT_EQ(m.data(m.index(0, 1)).toString(), "-1 234,50");
         EXPECT_EQ(m.data(m.index(0, 2)).toString(), "");
         // The trailing blanks of a padded key are not shown.
         EXPECT_EQ(m.data(m.index(0, 0)).toString(), "201");
         EXPECT_EQ(m.data(m.index(0, 4)).toString(), "2024-03-01");
         const auto align = [&](int c) {
             return m.data(m.index(0, c), Qt::TextAlignmentRole).value<Qt::Alignment>();
         };
         EXPECT_TRUE(align(1) & Qt::AlignRight);
         EXPECT_TRUE(align(3) & Qt::AlignRight);
         EXPECT_TRUE(align(0) & Qt::AlignLeft);
         EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), "Kwota");
         // This role gives the bare value with a decimal point and no grouping, whatever the
         // display format is.
         EXPECT_EQ(m.data(m.index(0, 1), TableModel::ValueRole).toString(), "-1234.50");
         // hidden columns are not in the model
         t.set_visible(0, false);
         EXPECT_EQ(m.columnCount(), 4);
         EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), "Kwota");
         // Model columns count the visible ones alone, so after hiding column 0 the two numberings
         // differ by one. table_column() leads back to the table's own number.
         EXPECT_EQ(m.table_column(0), 1);
         EXPECT_EQ(t.display_text(0, t.require_column("KWOTA")), "-1 234,50");
         // Takes the table's column 1, which is column 0 of the model in the next check. Plain
         // drops the grouping.
         t.set_format(1, Format::Plain);
         EXPECT_EQ(m.data(m.index(0, 0)).toString(), "-1234,50");
     }},
    {"model_edits_chosen_columns_in_place", [] {
         Table t({Column::text("KONTO", 25, "Konto"), Column::money("KWOTA", "Kwota"), Column::integer("NR", "Nr")});
         t.append_row({"201", zl(100), 7});
         TableModel m(t);
         m.set_editable(1);
         m.set_editable(2);
         std::vector<int> saved;
         bool save_ok = true;
         // Called with the row once a typed value has been taken over; the result tells whether
         // the save worked.
         m.set_save([&](int row) {
             saved.push_back(row);
             return save_ok;
         });
         std::vector<QString> refused;
         QObject::connect(&m, &TableModel::edit_refused,
                          [&](int, int, const QString& typed) { refused.push_back(typed); });
         // the key column is not editable
         EXPECT_FALSE(m.flags(m.index(0, 0)) & Qt::ItemIsEditable);
         // Refused because the column was not made editable. This sends no edit_refused, as the
         // list checked below holds just the three bad texts.
         EXPECT_FALSE(m.setData(m.index(0, 0), "999"));
         EXPECT_EQ(t.text("KONTO"), "201");
         // an amount in its typed form
         EXPECT_TRUE(m.flags(m.index(0, 1)) & Qt::ItemIsEditable);
         EXPECT_TRUE(m.setData(m.index(0, 1), "1 234,50"));
         EXPECT_EQ(t.money("KWOTA"), zl(123450));
         EXPECT_EQ(saved, std::vector<int>{0});
         // a text that does not convert leaves the old value and reaches no save
         for (const char* bad : {"12a", ""}) {
             // An empty text does not count as zero for an amount.
             EXPECT_FALSE(m.setData(m.index(0, 1), bad));
             EXPECT_EQ(t.money("KWOTA"), zl(123450));
         }
         EXPECT_FALSE(m.setData(m.index(0, 2), "3.5"));
         EXPECT_EQ(refused, (std::vector<QString>{"12a", "", "3.5"}));
         // Still the one save from the good amount: refused texts do not reach the callback.
         EXPECT_EQ(saved.size(), 1u);
         // a failed save keeps what was typed
         save_ok = false;
         // The blanks are trimmed and the 12 is stored. The failed save turns neither the result
         // to false nor the value back to 7.
         EXPECT_TRUE(m.setData(m.index(0, 2), " 12 "));
         EXPECT_EQ(t.integer("NR"), 12);
         // The editor starts from the same grouped form that setData accepts.
         EXPECT_EQ(m.data(m.index(0, 1), Qt::EditRole).toString(), "1 234,50");
     }},
    {"model_follows_sort_and_selection_maps_back", [] {
         auto t = accounts();
         for (const char* k : {"300", "100", "200"})
             t->append_row({k});
         TableModel m(*t);
         QTableView view;
         view.setModel(&m);
         view.setSelectionBehavior(QAbstractItemView::SelectRows);
         // In this mode selectRow adds to the selection, so rows 0 and 2 end up selected together.
         view.setSelectionMode(QAbstractItemView::MultiSelection);
         t->sort({{"KONTO"}});
         EXPECT_EQ(m.data(m.index(0, 0)).toString(), "100");
         view.selectRow(0);
         view.selectRow(2);
         const auto rows = TableModel::selected_rows(view.selectionModel());
         ASSERT_EQ(rows, (std::vector<int>{0, 2}));
         // The selected rows are positions in the current order, so they can be used on the table
         // directly.
         EXPECT_EQ(t->display_text(rows[1], 0), "300");
         // cursor and view current row follow each other
         follow_cursor(&view, &m);
         // From the table to the view: the cursor goes to 200, which is row 1 after the sort.
         t->locate({"KONTO"}, {"200"});
         EXPECT_EQ(view.currentIndex().row(), 1);
         // The other way: choosing a row in the view moves the table's cursor.
         view.setCurrentIndex(m.index(2, 0));
         EXPECT_EQ(t->position(), 2);
     }},
    {"model_signals_per_row", [] {
         auto t = accounts();
         TableModel m(*t);
         int inserted = 0, removed = 0, changed = 0, resets = 0;
         QObject::connect(&m, &QAbstractItemModel::rowsInserted, [&] { ++inserted; });
         QObject::connect(&m, &QAbstractItemModel::rowsRemoved, [&] { ++removed; });
         QObject::connect(&m, &QAbstractItemModel::dataChanged, [&] { ++changed; });
         QObject::connect(&m, &QAbstractItemModel::modelReset, [&] { ++resets; });
         t->append_row({"1"});
         EXPECT_EQ(inserted, 1);
         t->append();
         t->cancel();
         // A pending row is shown while it is edited, so cancelling it must take it out of the
         // model too.
         EXPECT_EQ(removed, 1);
         t->first();
         t->edit();
         t->set("NAZWA", "x");
         t->post();
         EXPECT_GE(changed, 2);
         // A reset would make a view lose its selection and scroll position, so single changes
         // must be reported row by row.
         EXPECT_EQ(resets, 0);
         EXPECT_EQ(m.rowCount(), 1);
     }},
    {"batch_one_reset", [] {
         auto t = accounts();
         TableModel m(*t);
         int inserted = 0, resets = 0, changed = 0;
         QObject::connect(&m, &QAbstractItemModel::rowsInserted, [&] { ++inserted; });
         QObject::connect(&m, &QAbstractItemModel::dataChanged, [&] { ++changed; });
         QObject::connect(&m, &QAbstractItemModel::modelReset, [&] { ++resets; });
         Counter counter;
         t->add_observer(&counter);
         t->sort({{"KONTO", true}});
         // The sort above sends a reset of its own, so the counts start again from zero before the
         // batch.
         resets = 0;
         counter.resets = 0;
         t->begin_update();
         for (int i = 0; i < 1000; ++i)
             t->append_row({pad(std::to_string(1000 + i), 25), "nazwa", "1", i, zl(i)});
         t->end_update();
         // A thousand rows reach the view as one reset, with no signal for single rows.
         EXPECT_EQ(resets, 1);
         EXPECT_EQ(inserted, 0);
         EXPECT_EQ(changed, 0);
         EXPECT_EQ(counter.resets, 1);
         EXPECT_EQ(counter.inserts + counter.changes, 0);
         EXPECT_EQ(m.rowCount(), 1000);
         // the kept order was applied at the end
         EXPECT_EQ(t->display_text(0, 0), "1999");
         EXPECT_EQ(t->display_text(999, 0), "1000");
         // The keys run from 1999 down to 1000, so 1500 stands at 1999 - 1500 = 499. The index
         // must be right after the batch too.
         EXPECT_EQ(t->find("KEY", {pad("1500", 25)}), 499);
         // The counter is destroyed before the table, because it was declared later, so it must be
         // taken off the list first.
         t->remove_observer(&counter);
     }},
    {"types_and_conversions", [] {
         Table t({Column::flag("F"), Column::floating("X"), Column::date("D"), Column::integer("I")});
         // Texts are converted to the type of their column: "T" to a flag, the ISO date to a date.
         t.append_row({"T", 1.5, "2024-12-31", 3});
         EXPECT_TRUE(t.flag("F"));
         EXPECT_EQ(t.display_text(0, 0), "T");
         EXPECT_EQ(t.display_text(0, 1), "1,5");
         EXPECT_EQ(t.date("D"), QDate(2024, 12, 31));
         EXPECT_THROW(t.append_row({"X"}), TableError);
         // The first three cells are empty, so "abc" in the integer column is what gets refused.
         EXPECT_THROW(t.append_row({std::monostate(), std::monostate(), std::monostate(), "abc"}), TableError);
         EXPECT_EQ(t.count(), 1);
         t.set_format(1, Format::Amount);
         // The format belongs to the display and not to the type: a floating 1.5 and an integer 3
         // both get two decimals.
         EXPECT_EQ(t.display_text(0, 1), "1,50");
         t.set_format(3, Format::Amount);
         EXPECT_EQ(t.display_text(0, 3), "3,00");
     }},
    {"calculated_columns", [] {
         // A remaining amount computed from two stored ones, and a row rule blanking a cell.
         Table t;
         t.add_column(Column::money("DO"));
         t.add_column(Column::money("RO"));
         // The function reads DO and RO from the row at hand. Both must hold an amount there, as
         // std::get throws on an empty cell.
         t.add_column(Column::calculated(
             "RESZTA", Type::Money,
             [](const RowRef& r) -> Value { return std::get<Money>(r.value("DO")) - std::get<Money>(r.value("RO")); },
             "Reszta", Format::AmountEmptyWhenZero));
         Column dzien = Column::integer("DZIEN");
         // Affects the displayed text alone: the cell shows nothing, while its value is still 0
         // below.
         dzien.blank_when = [](const RowRef& r) { return std::get<std::int64_t>(r.value("DZIEN")) == 0; };
         t.add_column(dzien);
         // The calculated column keeps its place in the list, so an empty value has to stand in
         // for it.
         t.append_row({zl(10000), zl(4000), std::monostate(), std::int64_t(0)});
         t.append_row({zl(500), zl(500), std::monostate(), std::int64_t(7)});
         EXPECT_EQ(t.value(0, "RESZTA"), Value(zl(6000)));
         // 100,00 - 40,00 leaves 60,00. 5,00 - 5,00 is zero, which this format shows as an empty
         // text.
         EXPECT_EQ(column_texts(t, "RESZTA"), (std::vector<std::string>{"60,00", ""}));
         EXPECT_EQ(column_texts(t, "DZIEN"), (std::vector<std::string>{"", "7"}));
         EXPECT_EQ(t.value(0, "DZIEN"), Value(std::int64_t(0)));
         // Read anew after each change of the stored columns, never set.
         t.first();
         t.edit();
         t.set("RO", zl(10000));
         EXPECT_THROW(t.set("RESZTA", zl(1)), TableError);
         t.post();
         // 100,00 - 100,00: the new RO shows at once, without any call to recalculate.
         EXPECT_EQ(t.get("RESZTA"), Value(zl(0)));
         EXPECT_EQ(t.sum("RESZTA"), zl(0));
         // Both rows are at zero now, and the first match is returned.
         EXPECT_EQ(t.find_row({"RESZTA"}, {zl(0)}), 0);
         // An index or an order on a calculated column is refused, although searching and summing
         // it work.
         EXPECT_THROW(t.add_index("R", {"RESZTA"}, false), TableError);
         EXPECT_THROW(t.sort({{"RESZTA"}}), TableError);
         EXPECT_TRUE(t.column(2).is_calculated());
     }},
    {"navigation_flags", [] {
         auto t = accounts();
         EXPECT_EQ(t->position(), -1);
         for (const char* k : {"1", "2", "3"})
             t->append_row({k});
         std::vector<std::string> seen;
         // The usual way through all rows: next() on the last row sets eof and ends the loop.
         for (t->first(); !t->eof(); t->next())
             seen.push_back(t->text("KONTO"));
         EXPECT_EQ(seen, (std::vector<std::string>{"1", "2", "3"}));
         // The loop ended on the last of three rows, so two steps back succeed and the third fails
         // at the first row, which sets bof.
         EXPECT_FALSE(t->prior() && t->prior() && t->prior());
         EXPECT_TRUE(t->bof());
     }},
};

class Memtable : public ::testing::TestWithParam<Case> {};

TEST_P(Memtable, Behaves)
{
    GetParam().body();
}

// Names each test after its entry, so a failure shows the behaviour and not a number.
INSTANTIATE_TEST_SUITE_P(Behaviours, Memtable, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
