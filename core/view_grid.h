#pragma once
// The read-only grid of a listing window (DBGrid1) over its in-memory table, with its navigator
// (DBNavigator1: first, previous, next, last). Rows are selected whole and nothing is edited;
// the grid's current row and the table's cursor move together.
#include <QTableView>

namespace platform::memtable {
class Table;
class TableModel;
}  // namespace platform::memtable

namespace core {

class Nawigator_Slownika;

QTableView* Utworz_Siatke(platform::memtable::TableModel* model, QWidget* rodzic);
core::Nawigator_Slownika* Utworz_Nawigator(platform::memtable::Table& tabela, QWidget* rodzic);

}  // namespace core
