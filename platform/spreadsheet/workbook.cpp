/*
 * Builds an xlsx workbook through libxlsxwriter and puts it in place of the target file only once
 * it is complete. Workbook opens a temporary file beside the target and hands out sheets, whose
 * cell writers get their formats from its shared cache and turn library errors into
 * SpreadsheetError. Cells are held by the library until close() writes them out and renames the
 * temporary file over the target. A workbook destroyed without close() leaves the target as it
 * was. Sheets and formats belong to the workbook, so cells must be written before close().
 */
#include "platform/spreadsheet/workbook.h"
#include "platform/text/text.h"
#include "platform/text/text_width.h"

#include <xlsxwriter.h>

#include <clocale>
#include <cmath>
#include <locale.h>
#include <random>
#include <system_error>

namespace platform::spreadsheet {
namespace {

// libxlsxwriter prints numbers (cell values, column widths) with the C library's printf, which
// follows LC_NUMERIC: under a Polish locale it would write "1234,5" into the XML. Every call into
// the library runs under the C numeric locale of this thread.
class CNumeric {
public:
    // The locale is built once and kept for the life of the program; it changes only LC_NUMERIC,
    // the other categories being copied from the global locale. uselocale() affects the calling
    // thread alone and returns the previous locale, which the destructor puts back, so nested
    // guards unwind correctly.
    CNumeric()
    {
        static locale_t c = newlocale(LC_NUMERIC_MASK, "C", duplocale(LC_GLOBAL_LOCALE));
        old_ = uselocale(c);
    }
    ~CNumeric() { uselocale(old_); }
    CNumeric(const CNumeric&) = delete;
    CNumeric& operator=(const CNumeric&) = delete;

private:
    locale_t old_;
};

lxw_worksheet* ws(void* p)
{
    return static_cast<lxw_worksheet*>(p);
}

// Turns zero-based indexes into a cell name for messages. The letters are a base-26 number without
// a zero digit, hence the c - 1 in both steps: column 27 starts with c = 28, gives B, then c = 1
// gives A, so row 0 becomes "AB1".
std::string cell_ref(int row, int column)
{
    std::string letters;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        letters.insert(letters.begin(), char('A' + (c - 1) % 26));
    return letters + std::to_string(row + 1);
}



// The longest string libxlsxwriter accepts in a cell; beyond it the write returns an error.
constexpr std::size_t kMaxText = 32767;

}  // namespace


// Makes a name the library will accept: forbidden characters become underscores, and apostrophes
// go from both ends, so "'01/2024'" gives "01_2024". Different names can end up equal, which
// add_sheet() then refuses.
std::string safe_sheet_name(std::string_view name)
{
    std::string s;
    for (char c : name)
        s += (c == '[' || c == ']' || c == ':' || c == '*' || c == '?' || c == '/' || c == '\\') ? '_' : c;
    while (!s.empty() && s.front() == '\'')
        s.erase(s.begin());
    // Trailing apostrophes are removed after the cut to the 31-character limit, because the cut
    // itself may leave one at the end.
    s = std::string(platform::text::left_chars(s, 31));
    while (!s.empty() && s.back() == '\'')
        s.pop_back();
    if (s.empty())
        s = "Arkusz1";
    return s;
}

// For 10 characters: 11.5 rounded up to 12, plus 2 of padding, gives 14. The cap is the widest
// column a sheet can have.
double column_width(std::size_t chars)
{
    // Calibri 11 digits are one unit wide; Polish letters and capitals a little wider.
    return std::min(255.0, std::ceil(double(chars) * 1.15) + 2.0);
}

// ---------------------------------------------------------------------------------------------
// Sheet

void Sheet::check(int error, const char* what, int row, int column) const
{
    // A negative row means the error concerns no single cell, so the message leaves out the cell
    // name.
    if (error == LXW_NO_ERROR)
        return;
    std::string where = row >= 0 ? " " + cell_ref(row, column) : std::string();
    throw SpreadsheetError(std::string(what) + where + " (arkusz " + name_ + "): " +
                           lxw_strerror(static_cast<lxw_error>(error)));
}

void Sheet::set_column_width(int column, double width)
{
    CNumeric c;
    check(worksheet_set_column(ws(worksheet_), lxw_col_t(column), lxw_col_t(column), width, nullptr),
          "Szerokość kolumny", -1, -1);
}

void Sheet::set_landscape()
{
    CNumeric c;
    worksheet_set_landscape(ws(worksheet_));
    worksheet_set_paper(ws(worksheet_), 9);  // A4
}

void Sheet::set_print_gridlines(bool on)
{
    CNumeric c;
    // Screen gridlines stay on either way; the flag only decides whether they are printed too.
    worksheet_gridlines(ws(worksheet_), on ? LXW_SHOW_ALL_GRIDLINES : LXW_SHOW_SCREEN_GRIDLINES);
}

void Sheet::write_text(int row, int column, std::string_view text, const CellFormat* format)
{
    // size() counts bytes, and a UTF-8 text never has more characters than bytes, so a text within
    // the limit in bytes needs no character count.
    if (text.size() > kMaxText)
        text = platform::text::left_chars(text, kMaxText);
    // The library needs a NUL-terminated string, which a string_view does not guarantee.
    const std::string s(text);
    CNumeric c;
    lxw_format* f = static_cast<lxw_format*>(book_.format_for(format));
    if (s.empty()) {  // the library writes no empty strings; a formatted blank keeps the format
        if (f)
            check(worksheet_write_blank(ws(worksheet_), lxw_row_t(row), lxw_col_t(column), f), "Zapis komórki", row,
                  column);
        return;
    }
    check(worksheet_write_string(ws(worksheet_), lxw_row_t(row), lxw_col_t(column), s.c_str(), f), "Zapis komórki",
          row, column);
}

void Sheet::write_number(int row, int column, double value, const CellFormat* format)
{
    // A cell cannot hold NaN or infinity, so they are refused before anything reaches the library.
    if (!std::isfinite(value))
        throw SpreadsheetError("Liczba spoza zakresu w komórce " + cell_ref(row, column));
    CNumeric c;
    check(worksheet_write_number(ws(worksheet_), lxw_row_t(row), lxw_col_t(column), value,
                                 static_cast<lxw_format*>(book_.format_for(format))),
          "Zapis komórki", row, column);
}

void Sheet::write_money(int row, int column, platform::Money value, const CellFormat* format)
{
    // Money is kept as whole hundredths and divided only here: 123456 is written as 1234.56.
    write_number(row, column, double(value.hundredths()) / 100.0, format);
}

void Sheet::write_integer(int row, int column, std::int64_t value, const CellFormat* format)
{
    // Cells store doubles, so whole numbers are exact up to 2^53.
    write_number(row, column, double(value), format);
}

void Sheet::write_date(int row, int column, const QDate& date, const CellFormat* format)
{
    // An invalid date leaves the cell empty, but a given format is still applied so that borders
    // and fill stay unbroken.
    if (!date.isValid()) {
        if (format)
            write_blank(row, column, format);
        return;
    }
    // Works on a copy, since the caller's format is const. Without a number format the cell would
    // show the bare day number.
    CellFormat f = format ? *format : CellFormat{};
    if (f.number_format.empty())
        f.number_format = "yyyy-mm-dd";
    // Day numbers count from 1899-12-30 (the spreadsheet's day 0 with its 1900 leap-year quirk).
    const double serial = double(QDate(1899, 12, 30).daysTo(date));
    write_number(row, column, serial, &f);
}

void Sheet::write_blank(int row, int column, const CellFormat* format)
{
    CNumeric c;
    check(worksheet_write_blank(ws(worksheet_), lxw_row_t(row), lxw_col_t(column),
                                static_cast<lxw_format*>(book_.format_for(format))),
          "Zapis komórki", row, column);
}

// ---------------------------------------------------------------------------------------------
// Workbook

namespace {

// The name the library gets when no temporary file could be made in the target's folder.
std::filesystem::path unwritable_name(const std::filesystem::path& file)
{
    return file.parent_path() / ("." + file.filename().string() + ".niezapisany");
}

}  // namespace

Workbook::Workbook(std::filesystem::path file, WorkbookOptions options) : file_(std::move(file))
{
    // A temporary file of a unique name, created exclusively, that the library then fills. When
    // it cannot be made (the folder is missing or read-only), the library is given a name in the
    // same folder, where its write fails as well, and close() reports why.
    std::filesystem::path name;
    try {
        part_ = std::make_unique<platform::os::AtomicFile>(file_);
        name = part_->temporary();
    } catch (const std::system_error& e) {
        // part_ stays null from here on, and that is how close() and discard() recognise this
        // case.
        open_error_ = e.code().message();
        name = unwritable_name(file_);
    }
    lxw_workbook_options o{};
    // In constant memory mode the library flushes a row once a later one is started, so cells must
    // then be written in row order.
    o.constant_memory = options.constant_memory ? LXW_TRUE : LXW_FALSE;
    o.tmpdir = nullptr;
    o.use_zip64 = LXW_FALSE;
    CNumeric c;
    workbook_ = workbook_new_opt(name.c_str(), &o);
    if (!workbook_)
        throw SpreadsheetError("Nie można utworzyć skoroszytu " + file_.string());
}

Workbook::~Workbook()
{
    if (!closed_)
        discard();
}

void Workbook::discard()
{
    if (!workbook_)
        return;
    // The library frees its memory only in workbook_close(), which writes the file: write the
    // temporary file and remove it.
    {
        CNumeric c;
        workbook_close(static_cast<lxw_workbook*>(workbook_));
    }
    workbook_ = nullptr;
    if (part_) {
        part_.reset();  // removes the temporary file
    } else {
        std::error_code ignored;
        std::filesystem::remove(unwritable_name(file_), ignored);
    }
}

Sheet& Workbook::add_sheet(std::string_view name)
{
    if (closed_)
        throw SpreadsheetError("Skoroszyt jest już zamknięty");
    const std::string safe = safe_sheet_name(name);
    // Compared after cleaning and without regard to case, as sheet names must differ by more than
    // case: "a/b" clashes with "A_B".
    for (const auto& s : sheets_)
        if (platform::text::equal_ignoring_case(s->name(), safe))
            throw SpreadsheetError("Arkusz " + safe + " już istnieje");
    CNumeric c;
    auto* book = static_cast<lxw_workbook*>(workbook_);
    const lxw_error valid = workbook_validate_sheet_name(book, safe.c_str());
    if (valid != LXW_NO_ERROR)
        throw SpreadsheetError("Błędna nazwa arkusza " + safe + ": " + lxw_strerror(valid));
    lxw_worksheet* w = workbook_add_worksheet(book, safe.c_str());
    if (!w)
        throw SpreadsheetError("Nie można dodać arkusza " + safe);
    // Sheets are held by pointer, so references returned earlier stay valid when the vector grows.
    sheets_.push_back(std::unique_ptr<Sheet>(new Sheet(*this, w, safe)));
    return *sheets_.back();
}

// Returns null for no format or an all-default one, which the library takes as plain. Equal
// formats share one library object, so a large table adds one style rather than one per cell.
// Callers already hold a CNumeric.
void* Workbook::format_for(const CellFormat* format)
{
    if (!format || *format == CellFormat{})
        return nullptr;
    auto it = formats_.find(*format);
    if (it != formats_.end())
        return it->second;
    lxw_format* f = workbook_add_format(static_cast<lxw_workbook*>(workbook_));
    if (!f)
        throw SpreadsheetError("Brak pamięci na format komórki");
    if (!format->number_format.empty())
        format_set_num_format(f, format->number_format.c_str());
    // Horizontal and vertical alignment are separate properties in the library, so the second call
    // does not undo the first.
    switch (format->align) {
    case HAlign::General: break;
    case HAlign::Left: format_set_align(f, LXW_ALIGN_LEFT); break;
    case HAlign::Center: format_set_align(f, LXW_ALIGN_CENTER); break;
    case HAlign::Right: format_set_align(f, LXW_ALIGN_RIGHT); break;
    }
    switch (format->valign) {
    case VAlign::Default: break;
    case VAlign::Top: format_set_align(f, LXW_ALIGN_VERTICAL_TOP); break;
    case VAlign::Center: format_set_align(f, LXW_ALIGN_VERTICAL_CENTER); break;
    case VAlign::Bottom: format_set_align(f, LXW_ALIGN_VERTICAL_BOTTOM); break;
    }
    if (format->border)
        format_set_border(f, LXW_BORDER_THIN);
    if (format->fill) {
        format_set_pattern(f, LXW_PATTERN_SOLID);
        // Keeps the low 24 bits, the RGB part: 0xFF112233 becomes 0x112233.
        format_set_bg_color(f, lxw_color_t(*format->fill & 0xFFFFFF));
    }
    if (format->bold)
        format_set_bold(f);
    if (format->wrap)
        format_set_text_wrap(f);
    formats_.emplace(*format, f);
    return f;
}

void Workbook::close()
{
    if (closed_)
        return;
    // Set before the library call, because workbook_close() frees the workbook even when it fails;
    // neither the destructor nor a second close() may pass it the pointer again.
    closed_ = true;
    lxw_error error;
    {
        CNumeric c;
        error = workbook_close(static_cast<lxw_workbook*>(workbook_));
    }
    workbook_ = nullptr;
    // Fails whatever the library returned, reporting the error saved by the constructor, and
    // removes anything written under the substitute name.
    if (!part_) {
        std::error_code ignored;
        std::filesystem::remove(unwritable_name(file_), ignored);
        throw SpreadsheetError("Nie można zapisać pliku " + file_.string() + ": " + open_error_);
    }
    if (error != LXW_NO_ERROR) {
        // Dropping the temporary file uncommitted leaves any earlier target file untouched.
        part_.reset();
        throw SpreadsheetError("Nie można zapisać pliku " + file_.string() + ": " + lxw_strerror(error));
    }
    try {
        part_->commit();  // synced to disk, then renamed over the file
        part_.reset();
    } catch (const std::system_error& e) {
        part_.reset();
        throw SpreadsheetError("Nie można zapisać pliku " + file_.string() + ": " + e.code().message());
    }
}

}  // namespace platform::spreadsheet
