#pragma once
// A read-only Qt model over an in-memory table, for QTableView. Model rows are the table's rows
// in its current order (sort and filter applied); model columns are the table's visible columns
// in column order. Display text follows each column's format; numbers are right-aligned.
#ifndef Q_MOC_RUN
// moc of Qt 6.4 cannot parse <compare>/<concepts> in C++20 mode (money.h includes <compare>).
#include "platform/memtable/table.h"
#endif

#include <QAbstractTableModel>
#include <QItemSelectionModel>
#include <QTableView>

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
    int resetting_ = 0;
    int changing_ = 0;
};

// Keeps a view's current row and the table's cursor together: clicking a row moves the cursor,
// moving the cursor (locate, post, delete) selects the row in the view.
void follow_cursor(QTableView* view, TableModel* model);

}  // namespace platform::memtable
