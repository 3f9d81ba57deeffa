#pragma once
// Eksport_Excel: the "&Export Excel" button of every list, statement and card. The grid goes into
// a new workbook in eksport/ (export_file.h), which the desktop's spreadsheet program opens:
//
//   row r       the trimmed Tytul_Eksportu (column c)
//   row r + 2   the titles the grid shows over its visible columns (Column::grid_title), in the
//               order the grid shows them
//               (centred, bordered)
//   row r + 3.. one row per record (right-aligned, vertically centred, bordered, "#,##0.00")
//
// The title and caption rows only when the grid shows its column titles; the records then start
// at row r. The grid's first column (when visible) is written as "_" + its text, so that account
// numbers stay texts; integer, floating and amount columns are numbers, every other column text.
// In a grid that allows several selected rows and has some selected, only those are written.
#include "platform/memtable/table.h"
#include "platform/spreadsheet/workbook.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

class QTableView;

namespace core {

struct Stan_Wspolny;

// What the export reads of a grid.
struct Siatka_Eksportu {
    const platform::memtable::Table* tabela = nullptr;
    std::vector<int> kolumny;        // table columns of the grid's visible columns, in the order shown
    bool pierwsza_widoczna = true;   // the grid's first column is visible (its cells get "_")
    bool tytuly = true;              // the grid shows its column titles
    bool wiele_zaznaczen = false;    // the grid allows several selected rows
    std::vector<int> zaznaczone;     // table rows selected, ascending
};

// The description of a QTableView over a platform::memtable::TableModel: the columns it does not
// hide in their visual order, its horizontal header, its selection mode and selected rows.
Siatka_Eksportu Siatka_Z_Widoku(const QTableView& widok);

// The export with Tytul_Eksportu of the shared state; start column and row count from 1 (every
// caller passes 1 and 1). Returns the file written (its failures are shown, see Zapisz_Eksport).
std::optional<std::filesystem::path> Eksport_Excel(const Stan_Wspolny& stan, const QTableView& siatka,
                                                   int kolumna_startowa = 1, int wiersz_startowy = 1);
std::optional<std::filesystem::path> Eksport_Excel(const Stan_Wspolny& stan, const Siatka_Eksportu& siatka,
                                                   int kolumna_startowa = 1, int wiersz_startowy = 1);

// Writes the title, the captions and the records into a sheet from (wiersz_startowy,
// kolumna_startowa), both from 1, fitting the column widths first. With `formaty` the captions
// and records get their alignments, borders and number format. Returns the row after the last
// record.
int Eksport_Siatki(platform::spreadsheet::Sheet& arkusz, const Siatka_Eksportu& siatka, std::string_view tytul,
                   int kolumna_startowa, bool formaty, platform::spreadsheet::HAlign dane,
                   platform::spreadsheet::HAlign tytuly, int wiersz_startowy);

// Writes the record `wiersz_tabeli` at row `wiersz` (from 1) from `kolumna_startowa` and moves
// `wiersz` to the next row.
void Eksport_Wiersz(platform::spreadsheet::Sheet& arkusz, const Siatka_Eksportu& siatka, int wiersz_tabeli,
                    int kolumna_startowa, int& wiersz, const platform::spreadsheet::CellFormat* format);

}  // namespace core
