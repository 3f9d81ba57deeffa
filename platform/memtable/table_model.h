#pragma once
// A Qt model over an in-memory table, for QTableView. Model rows are the table's rows in its
// current order (sort and filter applied); model columns are the table's visible columns in
// column order. Display text follows each column's format; numbers are right-aligned.
//
// Read-only unless the window makes columns editable (set_editable). A typed cell is converted by
// its column's type (amounts in their typed form "1 234,50", integers as whole numbers, dates
// yyyy-mm-dd, flags T/N, texts cut to their width); a text that does not convert is refused
// through edit_refused and the old value stays. A converted value is posted to the table and the
// row handed to the window's save (set_save); a save that fails keeps the typed row.
#ifndef Q_MOC_RUN
// moc of Qt 6.4 cannot parse <compare>/<concepts> in C++20 mode (money.h includes <compare>).
#include "platform/memtable/table.h"
#endif

#include <QAbstractTableModel>
#include <QItemSelectionModel>
#include <QTableView>

#include <functional>
#include <optional>
#include <vector>

namespace platform::memtable {

class TableModel : public QAbstractTableModel, private TableObserver {
    Q_OBJECT
public:
    // Role giving the cell's value: QString for texts (as stored), qlonglong for integers,
    // double for floating values, QString "-1234.50" for amounts, QDate, bool.
    static constexpr int ValueRole = Qt::UserRole + 1;

    explicit TableModel(Table& table, QObject* parent = nullptr);
    ~TableModel() override;

    Table* table() const { return table_; }  // null after the table is destroyed

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Editing in place, column by column (table column numbers).
    void set_editable(int table_column, bool editable = true);
    bool editable(int table_column) const;
    // Called with the table row after a cell of it was posted; false when the save failed (the
    // window has said why; the typed value stays in the table).
    using SaveRow = std::function<bool(int row)>;
    void set_save(SaveRow save) { save_ = std::move(save); }
    // The typed text converted for the column, or nullopt when it does not convert.
    static std::optional<Value> convert(const Column& column, const QString& typed);

    // Model column <-> table column.
    int table_column(int model_column) const;
    int model_column(int table_column) const;  // -1 for a hidden column

    // True between the begin and the end of a row insertion, removal or reset. A view moves its
    // current index during such a change; the table's cursor must not follow it then (moving off
    // a pending row in the middle of its own removal would remove a second row).
    bool changing_rows() const { return changing_ > 0 || resetting_ > 0; }

    // The table rows that are selected in a view over this model, ascending, each once.
    static std::vector<int> selected_rows(const QItemSelectionModel* selection);

signals:
    // The table's cursor moved (a row of this model, -1 when none).
    void current_row_changed(int row);
    // A typed text was refused: it does not convert to the column's type (the old value stays).
    void edit_refused(int row, int table_column, const QString& typed);

private:
    void reset_begin() override;
    void reset_end() override;
    void insert_begin(int row) override;
    void insert_end() override;
    void remove_begin(int row) override;
    void remove_end() override;
    void row_changed(int row) override;
    void current_changed(int row) override;
    void table_destroyed() override;
    void map_columns();

    Table* table_;
    std::vector<int> columns_;  // model column -> table column
    std::vector<bool> editable_;  // by table column
    SaveRow save_;
    int resetting_ = 0;
    int changing_ = 0;
};

// Keeps a view's current row and the table's cursor together: clicking a row moves the cursor,
// moving the cursor (locate, post, delete) selects the row in the view.
void follow_cursor(QTableView* view, TableModel* model);

// Ends the typing in the view's current cell, if a cell editor is open there: `post` hands the
// typed text to the model (and so to the window's save) first, otherwise it is dropped. A button
// that acts on the current row calls it so that what the operator sees typed is what it acts on.
void end_cell_edit(QTableView* view, bool post);

}  // namespace platform::memtable
