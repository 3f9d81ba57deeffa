#pragma once
// The read-only grid of a listing window (DBGrid1) over its in-memory table, with its navigator
// (DBNavigator1: first, previous, next, last). Rows are selected whole and nothing is edited;
// the grid's current row and the table's cursor move together.
#include <QTableView>

class QStyledItemDelegate;

namespace platform::memtable {
class Table;
class TableModel;
}  // namespace platform::memtable

namespace core {

class Nawigator_Slownika;

QTableView* Utworz_Siatke(platform::memtable::TableModel* model, QWidget* rodzic);
core::Nawigator_Slownika* Utworz_Nawigator(platform::memtable::Table& tabela, QWidget* rodzic);

// The listings of documents line by line (the journal printout, the chronological listing) show a
// document's date, number and position on its first row only, the row whose `poza` is 1. Set on
// each such column; with `puste_zero` a 0 shows empty as well.
QStyledItemDelegate* Utworz_Pole_Pierwszego_Wiersza(const platform::memtable::Table& tabela, QObject* rodzic,
                                                    bool puste_zero = false);

}  // namespace core
