#pragma once
// A small .xlsx reader (libzip + libxml2): sheet names, cell values and types (shared and inline
// strings), each cell's number format code, fill, borders, font weight and alignment, the column
// widths, the page orientation and printed grid lines. Tests read exported workbooks back with
// it; the template filling starts from the same parts.
#include "platform/spreadsheet/workbook.h"

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace platform::spreadsheet {

struct CellInfo {
    enum class Kind { Number, String, Boolean, Error, Blank };
    Kind kind = Kind::Blank;
    std::string text;             // strings: the text; numbers: the stored text of the value
    double number = 0;            // numbers and booleans
    bool inline_string = false;   // t="inlineStr" (rather than the shared string table)
    std::string formula;          // the formula, when the cell has one
    // Style
    std::string number_format = "General";
    std::string fill_rgb;         // solid fill colour "RRGGBB", empty when none
    bool border_all_thin = false; // thin on left, right, top and bottom
    bool bold = false;
    std::string horizontal;       // "right", "center", ... or empty
    std::string vertical;
};

struct SheetInfo {
    std::string name;
    std::map<std::pair<int, int>, CellInfo> cells;  // (row, column) from 0
    std::map<int, double> column_widths;            // column from 0 -> width
    std::string orientation;                        // "landscape", "portrait" or empty
    int paper_size = 0;                             // 9 = A4, 0 = not set
    bool print_gridlines = false;

    const CellInfo* cell(int row, int column) const;
    const CellInfo* cell(const std::string& ref) const;  // "A1"
    int row_count() const;                               // last row holding a cell, plus one
};

struct WorkbookInfo {
    std::vector<SheetInfo> sheets;
    const SheetInfo* sheet(const std::string& name) const;
};

// Throws SpreadsheetError when the file is not a readable workbook.
WorkbookInfo read_workbook(const std::filesystem::path& file);

// "A1" <-> (0, 0)
std::string cell_name(int row, int column);
std::pair<int, int> cell_position(const std::string& ref);

}  // namespace platform::spreadsheet
