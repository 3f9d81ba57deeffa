/*
 * Presents an in-memory table to Qt views and writes typed cells back into it. The model registers
 * as the table's observer, so row insertions, removals and resets arrive as begin/end pairs and
 * are passed on as Qt's own model signals. Model columns reach table columns through columns_,
 * which is rebuilt at construction and at the end of a reset. An edit runs from setData through
 * convert to the table and then to the save callback. follow_cursor ties a view's current row to
 * the table's cursor and relies on changing_rows to stay quiet while rows shift.
 */
#include "platform/memtable/table_model.h"

#include <QBrush>
#include <QColor>
#include <QAbstractItemDelegate>
#include <QDate>
#include <QMetaObject>

#include <set>

namespace platform::memtable {

TableModel::TableModel(Table& table, QObject* parent) : QAbstractTableModel(parent), table_(&table)
{
    // The map is filled before registering, so the first notification already finds the columns in
    // place.
    map_columns();
    table_->add_observer(this);
}

TableModel::~TableModel()
{
    // table_ is null once table_destroyed has run, so a table that is gone is not asked to drop
    // its observer.
    if (table_)
        table_->remove_observer(this);
}

// Runs only from the constructor and reset_end: a column whose visibility changes at another time
// appears or disappears with the next reset.
void TableModel::map_columns()
{
    columns_.clear();
    if (!table_)
        return;
    // With columns 0, 2 and 3 visible out of four, columns_ becomes {0, 2, 3} and model column 1
    // stands for table column 2.
    for (int c = 0; c < table_->column_count(); ++c)
        if (table_->column(c).visible)
            columns_.push_back(c);
}

int TableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent means a view asks for the children of a cell; a flat table has none.
    return parent.isValid() || !table_ ? 0 : table_->count();
}

int TableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

int TableModel::table_column(int model_column) const
{
    // Callers pass the -1 straight on: data and headerData answer it with an empty value, and
    // editable with false.
    return model_column >= 0 && model_column < int(columns_.size()) ? columns_[std::size_t(model_column)] : -1;
}

int TableModel::model_column(int table_column) const
{
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i] == table_column)
            return int(i);
    return -1;
}

QVariant TableModel::data(const QModelIndex& index, int role) const
{
    if (!table_ || !index.isValid() || index.row() >= table_->count())
        return {};
    const int c = table_column(index.column());
    if (c < 0)
        return {};
    const Column& column = table_->column(c);
    switch (role) {
    // An editor opens with the formatted text of the cell, so that same text comes back to setData
    // when nothing is retyped.
    case Qt::DisplayRole:
    case Qt::EditRole:
        return QString::fromStdString(table_->display_text(index.row(), c));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment((column.numeric() ? Qt::AlignRight : Qt::AlignLeft) |
                                                 Qt::AlignVCenter));
    case ValueRole: {
        const Value& v = table_->value(index.row(), c);
        // The cases are positions in the Value variant and must stay in step with its
        // alternatives, because std::get throws when another type is held. An index without a case
        // gives an invalid QVariant.
        switch (v.index()) {
        case 1: return QString::fromStdString(std::get<std::string>(v));
        case 2: return qlonglong(std::get<std::int64_t>(v));
        case 3: {
            const auto h = std::get<platform::Money>(v).hundredths();
            // The cast comes before the minus so that the lowest 64-bit value does not overflow.
            // The sign is printed apart because the whole part can be zero: -5 gives a = 5 and
            // "-0.05".
            const auto a = h < 0 ? -(unsigned long long)h : (unsigned long long)h;
            return QString::asprintf("%s%llu.%02llu", h < 0 ? "-" : "", a / 100, a % 100);
        }
        case 4: return std::get<double>(v);
        case 5: return std::get<QDate>(v);
        case 6: return std::get<bool>(v);
        default: return {};
        }
    }
    default:
        return {};
    }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && table_) {
        const int c = table_column(section);
        if (c < 0)
            return {};
        if (role == Qt::DisplayRole)
            return QString::fromStdString(table_->column(c).grid_title());
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        if (role == Qt::BackgroundRole && table_->column(c).caption_fill)
            return QBrush(QColor(QRgb(*table_->column(c).caption_fill)));
        return {};
    }
    // Row headers, and column headers once the table is gone, get Qt's default, the section number
    // counted from 1.
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return editable(table_column(index.column())) ? f | Qt::ItemIsEditable : f;
}

void TableModel::set_editable(int table_column, bool editable)
{
    if (table_column < 0)
        return;
    // The list grows on demand: column 5 on an empty list makes six entries, the first five false.
    // Being keyed by table column, it stays valid when columns_ is rebuilt.
    if (editable_.size() <= std::size_t(table_column))
        editable_.resize(std::size_t(table_column) + 1, false);
    editable_[std::size_t(table_column)] = editable;
}

bool TableModel::editable(int table_column) const
{
    return table_column >= 0 && std::size_t(table_column) < editable_.size() && editable_[std::size_t(table_column)];
}

std::optional<Value> TableModel::convert(const Column& column, const QString& typed)
{
    const std::string text = typed.toStdString();
    switch (column.type) {
    case Type::Text: {
        // A width of zero or less means no limit. Otherwise the cut counts QString units before
        // the conversion to UTF-8, so "ąbc" at width 2 becomes "ąb", which is three bytes.
        if (column.width <= 0)
            return Value(text);
        return Value(typed.left(column.width).toStdString());
    }
    case Type::Integer: {
        bool ok = false;
        // Empty text, inner blanks and numbers beyond 64 bits all clear ok, so "12 500" is refused
        // here although an amount may be typed that way.
        const qlonglong n = typed.trimmed().toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        return Value(std::int64_t(n));
    }
    case Type::Money: {
        auto m = platform::Money::parse_typed(text);
        if (!m)
            return std::nullopt;
        return Value(*m);
    }
    case Type::Floating: {
        bool ok = false;
        QString t = typed.trimmed();
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        const double d = t.toDouble(&ok);
        if (!ok)
            return std::nullopt;
        return Value(d);
    }
    case Type::Date: {
        // The pattern needs two-digit months and days, and the day must exist: "2024-2-5" and
        // "2024-02-30" are both refused.
        const QDate d = QDate::fromString(typed.trimmed(), QStringLiteral("yyyy-MM-dd"));
        if (!d.isValid())
            return std::nullopt;
        return Value(d);
    }
    case Type::Flag: {
        const QString t = typed.trimmed().toUpper();
        if (t == QLatin1String("T"))
            return Value(true);
        if (t == QLatin1String("N"))
            return Value(false);
        return std::nullopt;
    }
    }
    return std::nullopt;
}

bool TableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!table_ || !index.isValid() || role != Qt::EditRole)
        return false;
    const int c = table_column(index.column());
    if (!editable(c))
        return false;
    const QString typed = value.toString();
    // Conversion comes before the table is touched, so refused text leaves both the row and the
    // cursor as they were.
    auto converted = convert(table_->column(c), typed);
    if (!converted) {
        emit edit_refused(index.row(), c, typed);
        return false;
    }
    // edit, set and post take no row number, so the cursor has to stand on the edited row first.
    table_->move_to(index.row());
    table_->edit();
    table_->set(c, std::move(*converted));
    table_->post();
    // The result of save_ does not change the return value, because the table already holds the
    // new value by then.
    if (save_)
        save_(index.row());
    return true;
}

std::vector<int> TableModel::selected_rows(const QItemSelectionModel* selection)
{
    // The selection lists cells, not rows: three columns selected in rows 4 and 2 give six
    // indexes, which the set reduces to 2, 4.
    std::set<int> rows;
    if (selection) {
        for (const QModelIndex& i : selection->selectedIndexes())
            rows.insert(i.row());
    }
    return {rows.begin(), rows.end()};
}

void TableModel::reset_begin()
{
    // Resets may nest, and only the outermost pair reaches Qt: begin, begin, end, end gives the
    // views one reset.
    if (resetting_++ == 0)
        beginResetModel();
}

void TableModel::reset_end()
{
    if (resetting_ > 0 && --resetting_ == 0) {
        // The columns are remapped before endResetModel, since views ask for the column count
        // again as soon as that signal arrives.
        map_columns();
        endResetModel();
    }
}

void TableModel::insert_begin(int row)
{
    // The counter goes up before Qt's begin call and comes down after its end call, so
    // changing_rows is true while views react to either signal.
    ++changing_;
    beginInsertRows({}, row, row);
}

void TableModel::insert_end()
{
    endInsertRows();
    --changing_;
}

void TableModel::remove_begin(int row)
{
    // Views choose a new current row inside beginRemoveRows, so the counter must already be raised
    // here.
    ++changing_;
    beginRemoveRows({}, row, row);
}

void TableModel::remove_end()
{
    endRemoveRows();
    --changing_;
}

void TableModel::row_changed(int row)
{
    // Without visible columns there is no valid index to name, so nothing is sent. Otherwise the
    // range covers the whole row.
    if (row >= 0 && !columns_.empty())
        emit dataChanged(index(row, 0), index(row, int(columns_.size()) - 1));
}

void TableModel::current_changed(int row)
{
    emit current_row_changed(row);
}

void TableModel::table_destroyed()
{
    beginResetModel();
    // Cleared between begin and end, so that views asking again after the reset find zero rows and
    // columns.
    table_ = nullptr;
    columns_.clear();
    endResetModel();
}

// The view must already show this model: its selection model is used here, and setting another
// model on the view later would replace it and leave the first connection behind. Each direction
// compares rows before acting, which stops the two from calling each other endlessly.
void follow_cursor(QTableView* view, TableModel* model)
{
    // Start together: the view's current row is the table's.
    if (Table* t = model->table(); t && t->position() >= 0) {
        // The column is kept so that the current cell moves only up or down; column 0 serves when
        // there is no current cell yet.
        const QModelIndex current = view->selectionModel()->currentIndex();
        view->selectionModel()->setCurrentIndex(model->index(t->position(), current.isValid() ? current.column() : 0),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, view,
                     [model](const QModelIndex& current, const QModelIndex&) {
                         Table* t = model->table();
                         if (t && !model->changing_rows() && current.isValid() && current.row() != t->position())
                             t->move_to(current.row());
                     });
    QObject::connect(model, &TableModel::current_row_changed, view, [view, model](int row) {
        // A cursor on no row (-1) leaves the view's selection as it is.
        if (row < 0 || row >= model->rowCount())
            return;
        const QModelIndex current = view->selectionModel()->currentIndex();
        if (current.isValid() && current.row() == row)
            return;
        const int column = current.isValid() ? current.column() : 0;
        view->selectionModel()->setCurrentIndex(model->index(row, column),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    });
}

void end_cell_edit(QTableView* view, bool post)
{
    // commitData and closeEditor are the view's own (protected) slots: calling them is what a
    // focus change would do, without depending on where the focus is.
    QWidget* editor = view->indexWidget(view->currentIndex());
    if (!editor)
        return;
    // Committing must come first, because closing discards the editor and its text. The direct
    // connection makes both calls finish before this function returns, so the caller can use the
    // result at once.
    if (post)
        QMetaObject::invokeMethod(view, "commitData", Qt::DirectConnection, Q_ARG(QWidget*, editor));
    QMetaObject::invokeMethod(view, "closeEditor", Qt::DirectConnection, Q_ARG(QWidget*, editor),
                              Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
}

}  // namespace platform::memtable
