#pragma once
// Eksport_Zbioru: the "E&xcel New" button of many windows. The window's in-memory table goes into
// a new workbook in eksport/ (export_file.h), which the desktop's spreadsheet program opens:
//
//   row 2..     the header line(s), column A
//   row 4       the captions of the table's visible columns, in column order, on a yellow fill
//               with thin borders (below the header when it has more than two lines)
//   row 5..     one row per visible row of the table; numbers as numbers, everything else as text;
//               a cell the table's display rule shows empty stays empty
//   after them  optionally a summary line of sums
//
// Column widths are fitted to the longest text of each column. With "Podgląd wydruku" ticked the
// sheet is set to landscape A4 and a print preview of the same rows opens as well.
#include "platform/memtable/table.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

class QWidget;

namespace core {

// A cell a window adds to a data row (a split address, a counter).
struct Komorka_Dodatkowa {
    int kolumna = 0;                // from 0 (A)
    std::string tekst;              // the text, when `liczba` is empty
    std::optional<double> liczba;
};

struct Opcje_Eksportu_Zbioru {
    std::string arkusz;                   // sheet name; made valid for the workbook (31 characters, no []:*?/\)
    std::vector<std::string> naglowek;    // header line(s), from row 2
    // Number format of the numeric columns where the window gives one; empty: "0.00" for amounts,
    // the spreadsheet's general format for other numbers.
    std::string format_liczb;
    std::set<std::string> jako_tekst;     // columns written as their display text
    bool wszystko_jako_tekst = false;
    // A line of sums under the data: every numeric column not written as text, in this format,
    // on a yellow fill with thin borders.
    bool podsumowanie = false;
    // The columns that line sums; empty: every numeric column. The others get an empty cell in
    // the same format.
    std::set<std::string> kolumny_podsumowania;
    std::string format_podsumowania = "###0.00";
    // A column's sum as the window gives it, in place of the sum of its cells (a card whose
    // figures convert currency rows into złoty).
    std::map<std::string, platform::Money> sumy_podsumowania;
    // Cells the window computes for a data row (table row, sheet row from 1) before it is written.
    std::function<std::vector<Komorka_Dodatkowa>(int wiersz_tabeli, int wiersz_arkusza)> dodatkowe;
    // The table columns to write, in this order, whatever the grid shows; empty: the visible
    // columns in column order.
    std::vector<std::string> kolumny;
    bool podglad = false;                 // "Podgląd wydruku": landscape page and a print preview
    bool linie_siatki = false;            // with printed grid lines (with the preview only)
};

// Returns the file written; failures are shown (see Zapisz_Eksport).
std::optional<std::filesystem::path> Eksport_Zbioru(const platform::memtable::Table& tabela,
                                                    const Opcje_Eksportu_Zbioru& opcje, QWidget* rodzic = nullptr);

}  // namespace core
