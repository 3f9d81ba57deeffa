#pragma once
// New .xlsx workbooks through libxlsxwriter: sheets, text and number cells, cell formats (number
// format code, alignment, thin borders, fill colour, bold), column widths, landscape A4 page
// setup and printed grid lines.
//
//   Workbook book("/home/u/.local/share/moxu/eksport/Plan_kont.xlsx");   // constant memory
//   Sheet& s = book.add_sheet("Wykaz Kont Roboczych");
//   s.set_column_width(0, column_width(25));                            // before any row
//   const auto amount = CellFormat().number("#,##0.00").right().bordered();
//   s.write_text(0, 0, "Zakładowy Plan Kont");
//   s.write_money(3, 1, Money::from_hundredths(-123450), &amount);
//   book.close();                                                       // the file appears here
//
// Rows and columns count from 0 (A1 is 0, 0). In constant-memory mode (the default, for large
// grids) rows must be written top to bottom; a row above one already written is refused.
// Column widths are ours to compute (column_width()); no library autofit is used.
// Nothing is on disk until close() succeeds: the workbook is written beside the target under a
// temporary name and renamed, so a failure leaves no half file. A workbook destroyed without
// close() leaves nothing.
#include "platform/money/money.h"
#include "platform/os/atomic_file.h"

#include <QDate>

#include <cstdint>
#include <compare>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform::spreadsheet {

class SpreadsheetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class HAlign { General, Left, Center, Right };
enum class VAlign { Default, Top, Center, Bottom };

struct CellFormat {
    std::string number_format;           // e.g. "#,##0.00", "###0.00", "@", "yyyy-mm-dd"; empty = General
    HAlign align = HAlign::General;
    VAlign valign = VAlign::Default;
    bool border = false;                 // thin border on all four sides
    std::optional<std::uint32_t> fill;   // solid fill, RGB (0xFFFF00 = yellow)
    bool bold = false;
    bool wrap = false;

    // Chained setters: CellFormat().number("#,##0.00").right().middle().bordered()
    // (designated initializers work too, but GCC 12 warns about the members they leave out).
    CellFormat& number(std::string code) { number_format = std::move(code); return *this; }
    CellFormat& left() { align = HAlign::Left; return *this; }
    CellFormat& center() { align = HAlign::Center; return *this; }
    CellFormat& right() { align = HAlign::Right; return *this; }
    CellFormat& middle() { valign = VAlign::Center; return *this; }
    CellFormat& bordered(bool on = true) { border = on; return *this; }
    CellFormat& filled(std::uint32_t rgb) { fill = rgb; return *this; }
    CellFormat& bolded(bool on = true) { bold = on; return *this; }
    CellFormat& wrapped(bool on = true) { wrap = on; return *this; }

    auto operator<=>(const CellFormat&) const = default;
};

struct WorkbookOptions {
    bool constant_memory = true;
};

class Workbook;

class Sheet {
public:
    const std::string& name() const { return name_; }

    // Width in the spreadsheet's character units; see column_width().
    void set_column_width(int column, double width);
    void set_landscape();            // also A4
    void set_print_gridlines(bool on = true);

    // A text cell, never a formula ("=1+1" stays text). Longer than 32 767 characters: cut.
    void write_text(int row, int column, std::string_view text, const CellFormat* format = nullptr);
    void write_number(int row, int column, double value, const CellFormat* format = nullptr);
    // Amounts and whole numbers as numbers (an amount is hundredths / 100).
    void write_money(int row, int column, platform::Money value, const CellFormat* format = nullptr);
    void write_integer(int row, int column, std::int64_t value, const CellFormat* format = nullptr);
    // A date as a date number; without a number format in `format`, shown as yyyy-mm-dd.
    void write_date(int row, int column, const QDate& date, const CellFormat* format = nullptr);
    // A formatted cell without value (borders, fills).
    void write_blank(int row, int column, const CellFormat* format);

private:
    friend class Workbook;
    Sheet(Workbook& book, void* worksheet, std::string name)
        : book_(book), worksheet_(worksheet), name_(std::move(name)) {}
    void check(int error, const char* what, int row, int column) const;

    Workbook& book_;
    void* worksheet_;  // lxw_worksheet
    std::string name_;
};

class Workbook {
public:
    explicit Workbook(std::filesystem::path file, WorkbookOptions options = {});
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // A new sheet; the name is made valid with safe_sheet_name(). Throws SpreadsheetError for a
    // second sheet of the same name (compared without regard to case).
    Sheet& add_sheet(std::string_view name);

    // Writes the file. Throws SpreadsheetError (with the library's reason) when it cannot be
    // written; no file is left then.
    void close();
    const std::filesystem::path& file() const { return file_; }

private:
    friend class Sheet;
    void* format_for(const CellFormat* format);  // lxw_format, null for none
    void discard();

    std::filesystem::path file_;
    std::unique_ptr<platform::os::AtomicFile> part_;  // the file written, renamed over file_ on close
    std::string open_error_;  // why part_ could not be made; reported by close(), as a failed write is
    void* workbook_ = nullptr;  // lxw_workbook
    std::vector<std::unique_ptr<Sheet>> sheets_;
    std::map<CellFormat, void*> formats_;
    bool closed_ = false;
};

// A valid sheet name: the characters []:*?/\ become "_", cut to 31 characters (never
// splitting a letter), an apostrophe at either end dropped; empty gives "Arkusz1".
std::string safe_sheet_name(std::string_view name);

// Column width (in the spreadsheet's character units) that shows `chars` characters of text
// without cutting: a little more than one unit per character.
double column_width(std::size_t chars);

}  // namespace platform::spreadsheet
