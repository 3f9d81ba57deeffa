#pragma once
// Reports: our report templates and their PDF, HTML and text renderers. A layout (one XML file
// per report in raporty/, format in raporty/README.md, or built in code) is filled from an
// in-memory table and named parameters, and rendered as
//   - plain text: UTF-8, LF line ends, no page breaks, trailing blanks removed;
//   - HTML: UTF-8, every value escaped, texts and numbers shown whole;
//   - PDF or a printer (Qt print support), A4 or A3, each page repeating the header and captions,
//     fonts embedded;
//   - a print preview window (preview_dialog.h) that prints and saves in the three formats.
//
//   auto layout = Layout::load(program_folder / "raporty" / "konrob.xml");
//   Report report(layout, table, {{"firma", firma}, {"osoba", osoba}, {"logo", logo_path}});
//   report.write_pdf("/tmp/konrob.pdf");
//
// Text and PDF cut texts to their column's width in characters; a number (or date) that does not
// fit its column shows "#" over the whole width instead of being cut.
#include "platform/memtable/table.h"

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

class QPagedPaintDevice;

namespace platform::report {

enum class Align { Left, Right, Center };
enum class Orientation { Portrait, Landscape };
enum class Paper { A4, A3 };

struct Line {
    std::string text;  // may hold {parameter}, {strona} (page) and {stron} (pages); {{ and }} for braces
    Align align = Align::Left;
    bool bold = false;
};

struct Column {
    std::string field;    // a column of the table
    std::string caption;  // may hold {parameter}; {{ and }} for braces
    int width = 10;       // characters
    Align align = Align::Left;
    std::optional<platform::memtable::Format> format{};  // none: the table column's own
    bool total = false;   // sum shown in the totals line (numeric columns only)
};

// Rows grouped on key fields: the header lines print when the key changes, the footer lines after
// the group's last row. Their placeholders take the key fields' values, then any other field of
// the group's first row (as the table shows it), then the parameters. On paper a group that does
// not fit on the rest of a page starts the next one, unless it is longer than a page; with
// new_page every group starts a page of its own (text and HTML print the groups one after
// another). A layout with a group and no columns prints the group lines alone, once per group
// (one letter per row of a mailing).
struct Group {
    std::vector<std::string> fields;  // columns of the table
    std::vector<Line> header;
    std::vector<Line> footer;
    bool new_page = false;
};

struct Layout {
    std::string name;    // "raporty/konrob.xml" (for messages); empty when built in code
    Orientation orientation = Orientation::Portrait;
    Paper paper = Paper::A4;
    double font_size = 9;           // points; made smaller when the columns are wider than the page
    std::vector<Line> header;
    bool logo = false;              // the image named by the parameter "logo", top right
    double logo_height_mm = 15;
    std::vector<Column> columns;
    // false: no caption line and no rules around the rows, so a text print holds the header, the
    // rows, the totals and the footer alone (a plain listing of lines).
    bool captions = true;
    bool totals = false;
    std::string totals_caption;     // in the first column of the totals line, when it has no total
    std::vector<Line> footer;
    std::optional<Group> group;
    // Parameters the layout uses that a caller may leave unset (a caption that only some prints
    // fill): such a placeholder prints as empty text. Any other placeholder needs its parameter.
    std::vector<std::string> parameters;

    int width() const;  // characters of a row: the column widths and one blank between columns
    // A form (a voucher): lines only, filled from the parameters, with no columns and no rows.
    bool form() const { return columns.empty() && !group; }

    // Reads and checks a layout file. LayoutNotFound when the file does not exist, LayoutError
    // (naming the file) when it is malformed.
    static Layout load(const std::filesystem::path& file);

    // A layout showing the visible columns of a table in column order (or the named fields in
    // the order given) with their captions and formats, each as wide as its caption and longest
    // value (texts at most max_text_width). The captions are shown as they stand, braces included.
    static Layout from_table(const platform::memtable::Table& table, std::vector<Line> header,
                             Orientation orientation = Orientation::Portrait, int max_text_width = 60,
                             const std::vector<std::string>& fields = {});
};

class ReportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// A malformed layout, or one naming an unknown field or parameter; the message names the file.
class LayoutError : public ReportError {
public:
    using ReportError::ReportError;
};
// "Brak szablonu wydruku --> raporty/<base>.xml"
class LayoutNotFound : public LayoutError {
public:
    using LayoutError::LayoutError;
};

using Parameters = std::map<std::string, std::string>;

class Report {
public:
    // Takes what it shows from the table's visible rows (in their order) at once; the table may
    // change or go afterwards. Throws LayoutError for a field the table lacks or a placeholder
    // with no parameter.
    Report(Layout layout, const platform::memtable::Table& table, Parameters parameters);

    const Layout& layout() const { return layout_; }
    int row_count() const { return int(rows_.size()); }
    const Parameters& parameters() const { return parameters_; }

    std::string text() const;
    std::string html() const;

    // Files; ReportError when a file cannot be written (nothing is left behind then).
    void write_text(const std::filesystem::path& file) const;
    void write_html(const std::filesystem::path& file) const;
    void write_pdf(const std::filesystem::path& file) const;

    // Sets the layout's paper (A4 or A3), its orientation and the margins on a printer or PDF writer.
    // On paper the body text is never smaller than 8 points (unless the layout asks for less): a
    // table too wide for that on its sheet cuts its text columns, the widest first, never an amount.
    void apply_page_layout(QPagedPaintDevice& device) const;
    // Paints every page on a device whose painting has not begun; returns the page count.
    int render(QPagedPaintDevice& device) const;

private:
    struct Cell {
        std::string text;   // display text, whole
        bool number = false;
    };
    std::string substitute(const std::string& text, int page, int pages) const;
    template <typename LineOf>
    void table_lines(std::vector<std::string>& lines, const LineOf& line_of, std::size_t width) const;
    std::string fitted(const Cell& cell, const Column& column) const;
    std::vector<std::string> text_cells(const std::vector<Cell>& row) const;
    std::string caption_cell(const Column& column) const;
    std::vector<Cell> totals_row() const;
    // Whether column k holds numbers (amounts, counts): its rows' or its total's cells.
    bool column_is_numeric(std::size_t k) const;
    // One group of consecutive rows with the same key; [first, last) of rows_.
    struct Band {
        int first = 0;
        int last = 0;
        Parameters keys;
        Parameters fields;  // the other fields the group's lines name, from the band's first row
    };
    std::string group_line(const Line& line, const Band& band, int page, int pages) const;

    Layout layout_;
    Parameters parameters_;
    std::vector<std::vector<Cell>> rows_;
    std::vector<Cell> totals_;
    std::vector<Band> bands_;  // one band with no key when the layout has no group
};

}  // namespace platform::report
