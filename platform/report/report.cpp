/*
 * Checks a report layout against a table and its parameters, then turns them into plain text,
 * HTML, PDF or printed pages. The constructor does all the reading of the table: it formats cells
 * into rows_, splits the rows into bands_ by their group keys and computes totals_, so the output
 * methods no longer need the table. text() and html() give one unpaged stream where the page
 * number and page count are both 1, while render() measures the device, plans the pages and then
 * paints them. The device needs apply_page_layout() before render(), as write_pdf() shows.
 */
#include "platform/report/report.h"

#include "platform/memtable/format.h"
#include "platform/text/text_width.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <set>

namespace platform::report {
namespace mt = platform::memtable;

namespace {

constexpr const char* kFontFamily = "DejaVu Sans Mono";
// Applied on all four sides, so A4 portrait, 210 by 297 mm, leaves 186 by 273 mm for printing.
constexpr double kMarginMm = 12;

bool name_char(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Calls f(name) for each {name} of the text; writes the text with the replacements into out.
template <class F>
std::string expand(const std::string& text, F&& f)
{
    // One pass from left to right, so a replacement is never scanned again and braces inside a
    // parameter value stay as they are.
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        // Doubled braces stand for one literal brace and must be tested first: "{{x}} {strona}" on
        // page 3 becomes "{x} 3".
        if (text.compare(i, 2, "{{") == 0 || text.compare(i, 2, "}}") == 0) {
            out += text[i];
            i += 2;
            continue;
        }
        if (text[i] == '{') {
            std::size_t j = i + 1;
            while (j < text.size() && name_char(text[j]))
                ++j;
            // A placeholder needs at least one name character and a closing brace. "{}", "{a b}"
            // and an unclosed "{a" fail this test and are copied as ordinary text.
            if (j > i + 1 && j < text.size() && text[j] == '}') {
                out += f(text.substr(i + 1, j - i - 1));
                i = j + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

std::string rstrip(std::string s)
{
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// Returns text cut or padded to width, counted in characters because a UTF-8 letter can take
// several bytes. When centring leaves an odd number of spaces, the extra one goes to the right: a
// pad of 5 gives 2 before and 3 after.
std::string align_in(const std::string& text, std::size_t width, Align align)
{
    const std::size_t n = platform::text::char_count(text);
    if (n >= width)
        return std::string(platform::text::left_chars(text, width));
    const std::size_t pad = width - n;
    switch (align) {
    case Align::Left: return text + std::string(pad, ' ');
    case Align::Right: return std::string(pad, ' ') + text;
    case Align::Center: return std::string(pad / 2, ' ') + text + std::string(pad - pad / 2, ' ');
    }
    return text;
}

QString qs(const std::string& s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

QString esc(const std::string& s)
{
    return qs(s).toHtmlEscaped();
}

const char* css_align(Align a)
{
    switch (a) {
    case Align::Left: return "left";
    case Align::Right: return "right";
    case Align::Center: return "center";
    }
    return "left";
}

Qt::Alignment qt_align(Align a)
{
    switch (a) {
    case Align::Left: return Qt::AlignLeft;
    case Align::Right: return Qt::AlignRight;
    case Align::Center: return Qt::AlignHCenter;
    }
    return Qt::AlignLeft;
}

// The logo, or a null image when the parameter is empty or the file cannot be read.
QImage load_logo(const Parameters& p)
{
    const auto it = p.find("logo");
    if (it == p.end() || platform::text::trim_blanks(it->second).empty())
        return {};
    QImageReader reader(qs(std::string(platform::text::trim_blanks(it->second))));
    return reader.read();
}

void save_bytes(const std::filesystem::path& file, const QByteArray& bytes)
{
    // QSaveFile writes to a temporary file and replaces the target at commit(), so a failed open
    // or write leaves an existing file as it was. A short write counts as a failure too.
    QSaveFile out(QString::fromStdString(file.string()));
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw ReportError("Nie można zapisać pliku " + file.string() + ": " + out.errorString().toStdString());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction: check the layout against the table and parameters, take the rows.

Report::Report(Layout layout, const mt::Table& table, Parameters parameters)
    : layout_(std::move(layout)), parameters_(std::move(parameters))
{
    const std::string where = layout_.name.empty() ? std::string("(układ w programie)") : layout_.name;
    // Throws, so the code after a failed check can rely on the check, for instance on a column
    // index that is not negative.
    auto fail = [&](const std::string& what) {
        throw LayoutError("Błędny szablon wydruku " + where + ": " + what);
    };
    // A layout without columns is accepted when it still has some header, footer or group line to
    // print.
    if (layout_.columns.empty() && layout_.header.empty() && layout_.footer.empty() &&
        (!layout_.group || (layout_.group->header.empty() && layout_.group->footer.empty())))
        fail("brak kolumn");
    std::vector<int> source;
    for (const Column& c : layout_.columns) {
        const int i = table.column_index(c.field);
        if (i < 0)
            fail("nieznane pole " + c.field);
        if (c.width < 1)
            fail("kolumna " + c.field + " bez szerokości");
        if (c.total && !table.column(i).numeric())
            fail("suma kolumny " + c.field + ", która nie jest liczbą");
        // Stays parallel to layout_.columns: source[k] is the table index of layout column k. The
        // loops over cells and totals below depend on that.
        source.push_back(i);
    }
    std::vector<int> key_source;
    if (layout_.group)
        for (const std::string& f : layout_.group->fields) {
            const int i = table.column_index(f);
            if (i < 0)
                fail("nieznane pole grupy " + f);
            key_source.push_back(i);
        }
    auto declared = [&](const std::string& name) {
        return std::find(layout_.parameters.begin(), layout_.parameters.end(), name) != layout_.parameters.end();
    };
    // Fields of the group's first row that its lines name besides the keys.
    std::map<std::string, int> row_fields;
    // Uses expand() just to visit the names, so the returned text is dropped. Checking here means
    // an unknown name stops the construction instead of printing as an empty string later.
    auto check_lines = [&](const std::vector<Line>& lines, bool keys) {
        for (const Line& l : lines)
            expand(l.text, [&](const std::string& name) {
                // The keys flag is tested first because layout_.group may be dereferenced only
                // when there is a group; the calls for the page header and footer pass false.
                const bool key = keys && std::any_of(layout_.group->fields.begin(), layout_.group->fields.end(),
                                                     [&](const std::string& f) { return f == name; });
                if (name == "strona" || name == "stron" || key)
                    return std::string();
                // A supplied parameter wins over a table column of the same name. Only names left
                // over after that are recorded as row fields, whose values are taken from the
                // first row of each band.
                if (keys && !parameters_.count(name))
                    if (const int i = table.column_index(name); i >= 0) {
                        row_fields.emplace(name, i);
                        return std::string();
                    }
                // A declared parameter without a value passes the check; substitute() then prints
                // it as nothing.
                if (!parameters_.count(name) && !declared(name))
                    fail("nieznany parametr {" + name + "}");
                return std::string();
            });
    };
    check_lines(layout_.header, false);
    check_lines(layout_.footer, false);
    if (layout_.group) {
        check_lines(layout_.group->header, true);
        check_lines(layout_.group->footer, true);
    }
    // Captions are filled once: they are the same on every page.
    for (Column& c : layout_.columns) {
        expand(c.caption, [&](const std::string& name) {
            if (name != "strona" && name != "stron" && !parameters_.count(name) && !declared(name))
                fail("nieznany parametr {" + name + "} w kolumnie " + c.field);
            return std::string();
        });
        // The caption is stored already expanded, so the output code uses it directly and must not
        // substitute it again. Page placeholders in a caption become 1.
        c.caption = substitute(c.caption, 1, 1);
    }

    std::vector<mt::Column> formats;
    // Works on copies of the table's columns, so a format given by the layout changes this report
    // and not the table. The copies also carry the type and the blank_when rule used below.
    for (std::size_t k = 0; k < source.size(); ++k) {
        mt::Column c = table.column(source[k]);
        if (layout_.columns[k].format)
            c.format = *layout_.columns[k].format;
        formats.push_back(std::move(c));
    }
    // A form prints no table rows, so none are read and bands_ stays empty.
    const int taken = layout_.form() ? 0 : table.count();
    rows_.reserve(std::size_t(taken));
    for (int r = 0; r < taken; ++r) {
        std::vector<Cell> row;
        for (std::size_t k = 0; k < source.size(); ++k) {
            const mt::Value& v = table.value(r, source[k]);
            // A cell the table's display rule shows empty prints empty as well.
            const bool blank = formats[k].blank_when && formats[k].blank_when(table.row(r));
            row.push_back({blank ? std::string() : mt::Table::display_text(formats[k], v),
                           formats[k].type != mt::Type::Text});
        }
        rows_.push_back(std::move(row));
        // Keys are compared as displayed text, so two values that display alike fall into the same
        // group.
        Parameters keys;
        for (std::size_t k = 0; k < key_source.size(); ++k)
            keys[layout_.group->fields[k]] = table.display_text(r, key_source[k]);
        // Only neighbouring rows are compared, so the table must come in group order. Keys A, A, B
        // give the bands [0,2) and [2,3), while A, B, A give three bands. Without a group the
        // first row opens a single band that takes in all the rows.
        if (bands_.empty() || (layout_.group && bands_.back().keys != keys)) {
            Parameters fields;
            for (const auto& [name, i] : row_fields)
                fields[name] = table.display_text(r, i);
            bands_.push_back({r, r, std::move(keys), std::move(fields)});
        }
        // last is one past the band's final row, as the loops in the output methods expect.
        bands_.back().last = r + 1;
    }
    // Builds one cell per column, empty ones included, because text_cells() and html() pair
    // totals_ with the columns by index. The caption goes into the first column, and only if that
    // column is not summed itself.
    if (layout_.totals) {
        for (std::size_t k = 0; k < source.size(); ++k) {
            const Column& c = layout_.columns[k];
            if (!c.total) {
                totals_.push_back({k == 0 ? layout_.totals_caption : std::string(), false});
                continue;
            }
            const mt::Column& tc = formats[k];
            mt::Value sum;
            switch (tc.type) {
            case mt::Type::Money: sum = table.sum(tc.name); break;
            case mt::Type::Integer: sum = table.integer_sum(tc.name); break;
            default: {
                // Sums the stored values and not the displayed texts, so rounding for display does
                // not add up. A cell that holds no double is skipped.
                double d = 0;
                for (int r = 0; r < table.count(); ++r)
                    if (const auto* x = std::get_if<double>(&table.value(r, source[k])))
                        d += *x;
                sum = d;
            }
            }
            // A total is never left blank: a column that hides its zero amounts shows a zero sum.
            mt::Column shown = tc;
            if (shown.format == mt::Format::AmountEmptyWhenZero)
                shown.format = mt::Format::Amount;
            totals_.push_back({mt::Table::display_text(shown, sum), true});
        }
    }
}

// Page names are tested before the parameters, so a parameter called "strona" or "stron" never
// shows. A name without a value gives an empty string, and blanks at the end of a value are
// dropped.
std::string Report::substitute(const std::string& text, int page, int pages) const
{
    return expand(text, [&](const std::string& name) -> std::string {
        if (name == "strona")
            return std::to_string(page);
        if (name == "stron")
            return std::to_string(pages);
        const auto it = parameters_.find(name);
        return it == parameters_.end() ? std::string() : std::string(platform::text::trim_blanks_right(it->second));
    });
}

std::string Report::group_line(const Line& line, const Band& band, int page, int pages) const
{
    // Looks a name up in the band's keys, then in its first-row fields, and last among the page
    // numbers and parameters.
    return expand(line.text, [&](const std::string& name) -> std::string {
        if (const auto it = band.keys.find(name); it != band.keys.end())
            return std::string(platform::text::trim_blanks_right(it->second));
        if (const auto it = band.fields.find(name); it != band.fields.end())
            return std::string(platform::text::trim_blanks_right(it->second));
        // The braces are put back so that substitute() sees a placeholder again; the bare name
        // would be returned as plain text.
        return substitute("{" + name + "}", page, pages);
    });
}

// A cell cut or padded to its column: texts are cut; a number that does not fit shows "#".
std::string Report::fitted(const Cell& cell, const Column& column) const
{
    // A cut number would read as a different amount, so 12345 in a width of 4 gives "####", while
    // the text "abcdef" gives "abcd".
    const std::size_t w = std::size_t(column.width);
    if (cell.number && platform::text::char_count(cell.text) > w)
        return std::string(w, '#');
    return align_in(cell.text, w, column.align);
}

std::string Report::caption_cell(const Column& column) const
{
    return align_in(column.caption, std::size_t(column.width), column.align);
}

// The row must not have more cells than the layout has columns. Rows and totals_ both meet this,
// as they are built column by column.
std::vector<std::string> Report::text_cells(const std::vector<Cell>& row) const
{
    std::vector<std::string> out;
    for (std::size_t k = 0; k < row.size(); ++k)
        out.push_back(fitted(row[k], layout_.columns[k]));
    return out;
}

std::vector<Report::Cell> Report::totals_row() const
{
    return totals_;
}

// Decides which columns render() may narrow. Cells carry the flag from their column's type, so the
// first row settles it for a numeric column; without rows only a summed column counts as numeric.
bool Report::column_is_numeric(std::size_t k) const
{
    if (k < layout_.columns.size() && layout_.columns[k].total)
        return true;
    for (const auto& row : rows_)
        if (k < row.size() && row[k].number)
            return true;
    return false;
}

// ---------------------------------------------------------------------------------------------
// Plain text

std::string Report::text() const
{
    // Width of the whole table in characters, used for the rules and for placing centred and
    // right-aligned lines.
    const std::size_t width = std::size_t(layout_.width());
    auto line_of = [](const std::vector<std::string>& cells) {
        std::string s;
        for (std::size_t k = 0; k < cells.size(); ++k) {
            if (k)
                s += ' ';
            s += cells[k];
        }
        return s;
    };
    auto free_line = [&](const Line& l) {
        const std::string t = substitute(l.text, 1, 1);
        // The larger of the two widths keeps align_in() from cutting a line longer than the table.
        // Left-aligned lines need no padding and pass unchanged.
        return l.align == Align::Left ? t : align_in(t, std::max(width, platform::text::char_count(t)), l.align);
    };
    std::vector<std::string> lines;
    for (const Line& l : layout_.header)
        lines.push_back(free_line(l));
    if (!layout_.form())
        table_lines(lines, line_of, width);
    for (const Line& l : layout_.footer)
        lines.push_back(free_line(l));
    std::string out;
    for (auto& l : lines) {
        // Padding of the last column is removed here, after the cells have been joined, so the
        // columns inside the line still line up.
        out += rstrip(std::move(l));
        out += '\n';
    }
    return out;
}

// Appends the part between header and footer: captions, bands with their group lines, the closing
// rule and the totals. The caller passes line_of so that captions, rows and totals are joined in
// the same way and stay in line.
template <typename LineOf>
void Report::table_lines(std::vector<std::string>& lines, const LineOf& line_of, std::size_t width) const
{
    const std::string rule(width, '-');
    const bool with_columns = !layout_.columns.empty();
    const bool captions = layout_.captions && with_columns;
    if (captions) {
        lines.emplace_back();
        // This list hides the flag of the same name inside the block; the test before the closing
        // rule reads the flag again.
        std::vector<std::string> captions;
        for (const Column& c : layout_.columns)
            captions.push_back(caption_cell(c));
        lines.push_back(line_of(captions));
        lines.push_back(rule);
    }
    auto group_lines = [&](const std::vector<Line>& group, const Band& band) {
        for (const Line& l : group) {
            const std::string t = group_line(l, band, 1, 1);
            lines.push_back(l.align == Align::Left ? t
                                                   : align_in(t, std::max(width, platform::text::char_count(t)), l.align));
        }
    };
    for (const Band& band : bands_) {
        if (layout_.group)
            group_lines(layout_.group->header, band);
        // Without columns the rows are skipped but the bands still count, so a layout can print
        // group lines alone.
        for (int r = band.first; with_columns && r < band.last; ++r)
            lines.push_back(line_of(text_cells(rows_[std::size_t(r)])));
        if (layout_.group)
            group_lines(layout_.group->footer, band);
    }
    if (captions)
        lines.push_back(rule);
    if (layout_.totals)
        lines.push_back(line_of(text_cells(totals_)));
}

void Report::write_text(const std::filesystem::path& file) const
{
    save_bytes(file, QByteArray::fromStdString(text()));
}

// ---------------------------------------------------------------------------------------------
// HTML

std::string Report::html() const
{
    // Table texts, captions and parameter values pass through esc() before they join the markup,
    // so a "<" in the data shows as a character.
    QString h;
    const QString title = layout_.header.empty() ? QString() : esc(substitute(layout_.header.front().text, 1, 1));
    h += "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + title + "</title>\n";
    h += "<style>\n"
         "body { font-family: \"DejaVu Sans Mono\", monospace; font-size: 9pt; }\n"
         "table { border-collapse: collapse; }\n"
         "th { border-bottom: 1px solid black; padding: 1px 6px; }\n"
         "td { padding: 1px 6px; white-space: pre; }\n"
         "tfoot td { border-top: 1px solid black; }\n"
         ".left { text-align: left; } .right { text-align: right; } .center { text-align: center; }\n"
         ".bold { font-weight: bold; }\n"
         "p { margin: 0; white-space: pre; }\n"
         ".logo { float: right; }\n"
         "</style>\n</head>\n<body>\n";
    auto paragraph = [&](const Line& l) {
        QString cls = css_align(l.align);
        if (l.bold)
            cls += " bold";
        h += "<p class=\"" + cls + "\">" + esc(substitute(l.text, 1, 1)) + "</p>\n";
    };
    h += "<div class=\"header\">\n";
    if (layout_.logo) {
        const QImage logo = load_logo(parameters_);
        if (!logo.isNull()) {
            // The picture is re-encoded as PNG and embedded in the page, so the HTML needs no
            // second file. Only the height is set, and the browser keeps the proportions.
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            logo.save(&buffer, "PNG");
            h += "<img class=\"logo\" alt=\"logo\" style=\"height: " + QString::number(layout_.logo_height_mm) +
                 "mm\" src=\"data:image/png;base64," + QString::fromLatin1(png.toBase64()) + "\">\n";
        }
    }
    for (const Line& l : layout_.header)
        paragraph(l);
    h += "</div>\n<br>\n";
    // A form has no table, so its footer lines follow the header and the document is closed here.
    if (layout_.form()) {
        h += "<div class=\"footer\">\n";
        for (const Line& l : layout_.footer)
            paragraph(l);
        h += "</div>\n</body>\n</html>\n";
        return h.toStdString();
    }
    h += "<table>\n";
    if (layout_.captions && !layout_.columns.empty()) {
        h += "<thead>\n<tr>";
        for (const Column& c : layout_.columns)
            h += QString("<th class=\"") + css_align(c.align) + "\">" + esc(c.caption) + "</th>";
        h += "</tr>\n</thead>\n";
    }
    h += "<tbody>\n";
    auto group_rows = [&](const std::vector<Line>& group, const Band& band) {
        // A group line spans the full table. The span is at least 1, since a layout with group
        // lines may have no columns.
        for (const Line& l : group)
            h += QString("<tr><td colspan=\"") + QString::number(std::max<std::size_t>(layout_.columns.size(), 1)) +
                 "\" class=\"" +
                 css_align(l.align) + (l.bold ? " bold" : "") + "\">" + esc(group_line(l, band, 1, 1)) +
                 "</td></tr>\n";
    };
    for (const Band& band : bands_) {
        if (layout_.group)
            group_rows(layout_.group->header, band);
        for (int r = band.first; !layout_.columns.empty() && r < band.last; ++r) {
            const auto& row = rows_[std::size_t(r)];
            h += "<tr>";
            // Cells are written whole, without fitted(): the browser sizes the columns, so nothing
            // is cut and no number turns into "#".
            for (std::size_t k = 0; k < row.size(); ++k)
                h += QString("<td class=\"") + css_align(layout_.columns[k].align) + "\">" + esc(row[k].text) +
                     "</td>";
            h += "</tr>\n";
        }
        if (layout_.group)
            group_rows(layout_.group->footer, band);
    }
    h += "</tbody>\n";
    if (layout_.totals) {
        h += "<tfoot>\n<tr>";
        for (std::size_t k = 0; k < totals_.size(); ++k)
            h += QString("<td class=\"") + css_align(layout_.columns[k].align) + "\">" + esc(totals_[k].text) +
                 "</td>";
        h += "</tr>\n</tfoot>\n";
    }
    h += "</table>\n<br>\n<div class=\"footer\">\n";
    for (const Line& l : layout_.footer)
        paragraph(l);
    h += "</div>\n</body>\n</html>\n";
    return h.toStdString();
}

void Report::write_html(const std::filesystem::path& file) const
{
    save_bytes(file, QByteArray::fromStdString(html()));
}

// ---------------------------------------------------------------------------------------------
// Pages: PDF and printers

namespace {

// The smallest body text printed on paper, in points. A layout that asks for less itself (the small
// prints) keeps its own size.
constexpr double kMinimumPoints = 8;

}  // namespace

// Must run before render(), which takes the printable width and height from the device.
void Report::apply_page_layout(QPagedPaintDevice& device) const
{
    const bool landscape = layout_.orientation == Orientation::Landscape;
    device.setPageLayout(QPageLayout(QPageSize(layout_.paper == Paper::A3 ? QPageSize::A3 : QPageSize::A4),
                                     landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter));
}

// Works in two stages: first it fits the font and plans the pages, then it paints. The order
// matters because header lines may name the total page count, which must be known before the first
// page is drawn. Returns the number of pages.
int Report::render(QPagedPaintDevice& device) const
{
    // Device units: the painter's origin is the top left of the printable area.
    const double dpi = device.logicalDpiY();
    const double page_w = device.width();
    const double page_h = device.height();
    // Device units per millimetre; at 600 dpi this is about 23.6.
    const double mm = dpi / 25.4;

    QFont font(kFontFamily);
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(layout_.font_size);
    const int chars = std::max(layout_.width(), 1);
    // The columns as drawn, in characters: the layout's, unless the page is too narrow for them at
    // the smallest readable size; then the text columns give up characters (their texts are cut),
    // the widest first, and amounts and numbers keep theirs.
    std::vector<int> widths;
    for (const Column& c : layout_.columns)
        widths.push_back(c.width);
    {
        // Metrics are taken for the device, so they share the units of page_w. One "M" can stand
        // for any character because the font is monospaced.
        QFontMetricsF fm(font, &device);
        const double needed = chars * fm.horizontalAdvance(QLatin1Char('M'));
        if (needed > page_w) {
            // A layout set at 10 points may shrink to 8, while one set at 7 stays at 7 and goes
            // straight to narrower columns.
            const double smallest = std::min(kMinimumPoints, layout_.font_size);
            // If 10-point text needs 1.1 times the page width, this gives 10 / 1.1 * 0.99 = 9
            // points. If it needs 1.25 times, the result is 7.92, so 8 is used and the columns
            // must give up characters. The one percent is slack, as glyph widths need not scale
            // exactly.
            const double fitted = layout_.font_size * page_w / needed * 0.99;
            font.setPointSizeF(std::max(smallest, fitted));
            if (fitted < smallest) {
                const double cw = QFontMetricsF(font, &device).horizontalAdvance(QLatin1Char('M'));
                // Rounded down, so that a character which would fit only in part is not counted.
                int room = int(std::floor(page_w / cw));
                int total = chars;
                while (total > room) {
                    // Takes one character per round from the widest text column, the first one on
                    // a tie, and none goes below 8. Text columns of 20 and 19 that must give up 3
                    // end at 18 and 18.
                    int widest = -1;
                    for (std::size_t k = 0; k < widths.size(); ++k)
                        if (!column_is_numeric(k) && widths[k] > 8 && (widest < 0 || widths[k] > widths[std::size_t(widest)]))
                            widest = int(k);
                    if (widest < 0)
                        break;  // nothing more to give: the right edge is cut
                    --widths[std::size_t(widest)];
                    --total;
                }
            }
        }
    }
    QFont bold = font;
    bold.setBold(true);
    const QFontMetricsF fm(font, &device);
    const double cw = fm.horizontalAdvance(QLatin1Char('M'));
    const double lh = fm.lineSpacing();
    double table_w = 0;
    for (int w : widths)
        table_w += (w + 1) * cw;
    // Each column was counted with a one-character gap after it, and the last gap is taken off.
    // Without columns the result is negative, but draw_rule() is then not used.
    table_w -= cw;

    const QImage logo = layout_.logo ? load_logo(parameters_) : QImage();
    double logo_h = 0, logo_w = 0;
    if (!logo.isNull()) {
        // The height comes from the layout and the width follows the picture's proportions. On A4
        // portrait the limit is 62 mm, so a 400 by 100 picture asked for at 20 mm is reduced from
        // 80 by 20 to 62 by 15.5 mm.
        logo_h = layout_.logo_height_mm * mm;
        logo_w = logo_h * logo.width() / std::max(1, logo.height());
        if (logo_w > page_w / 3) {
            logo_w = page_w / 3;
            logo_h = logo_w * logo.height() / std::max(1, logo.width());
        }
    }
    // The header takes the taller of its text and the logo, so the table starts below both.
    const double header_h = std::max(double(layout_.header.size()) * lh, logo_h);
    const double rule_gap = lh * 0.5;
    const bool captions = layout_.captions && !layout_.columns.empty();
    const double caption_h = captions ? lh /* blank */ + lh /* captions */ + rule_gap : 0;
    const double top_h = header_h + caption_h;
    // Space for what follows the last row: rule, totals and footer. It is kept apart from top_h
    // because it is needed on the last page only, while top_h is taken from each page.
    const double closing_h =
        (captions ? rule_gap : 0) + (layout_.totals ? lh : 0) + double(layout_.footer.size()) * lh;
    const double body_h = page_h - top_h;
    // At least 1, so that a very low page still takes a row and the planning moves forward.
    const int per_page = std::max(1, int(std::floor(body_h / lh)));

    // What is printed between the captions and the closing rule: rows and group lines, in blocks
    // kept together on a page (a group, or a row when the layout has no group).
    struct Item {
        int row = -1;             // a row, or
        const Line* line = nullptr;  // a group line of
        const Band* band = nullptr;
    };
    // Items point into layout_ and bands_, which do not change while this const method runs.
    // block_ends holds the index one past the end of each block.
    std::vector<Item> items;
    std::vector<std::size_t> block_ends;
    for (const Band& band : bands_) {
        if (layout_.group)
            for (const Line& l : layout_.group->header)
                items.push_back({-1, &l, &band});
        for (int r = band.first; !layout_.columns.empty() && r < band.last; ++r) {
            items.push_back({r, nullptr, &band});
            if (!layout_.group)
                block_ends.push_back(items.size());
        }
        if (layout_.group) {
            for (const Line& l : layout_.group->footer)
                items.push_back({-1, &l, &band});
            block_ends.push_back(items.size());
        }
    }
    // Pages as item ranges; the closing block goes on the last page, or on a page of its own.
    std::vector<std::pair<int, int>> pages;
    {
        int start = 0, used = 0;
        std::size_t block_start = 0;
        const bool page_per_group = layout_.group && layout_.group->new_page;
        for (const std::size_t end : block_ends) {
            // Packs whole blocks while they fit. With 40 lines a page and groups of 25, 10 and 20,
            // the first two share a page and the third opens the next one.
            const int size = int(end - block_start);
            // Closes the current page before each new group; used is 0 at the first group, so no
            // empty page comes first.
            if (page_per_group && used > 0) {
                pages.emplace_back(start, int(block_start));
                start = int(block_start);
                used = 0;
            }
            if (used + size <= per_page) {
                used += size;
            } else if (size <= per_page) {
                if (used > 0)
                    pages.emplace_back(start, int(block_start));
                start = int(block_start);
                used = size;
            } else {
                // A block longer than a page cannot be kept together, so it starts in the space
                // that is left. With 20 of 40 lines used, a block of 100 fills 20 lines here and
                // then two full pages.
                for (std::size_t i = block_start; i < end; ++i) {
                    if (used == per_page) {
                        pages.emplace_back(start, int(i));
                        start = int(i);
                        used = 0;
                    }
                    ++used;
                }
            }
            block_start = end;
        }
        // An empty table still gets one page with an empty range, on which header, captions,
        // totals and footer are printed.
        if (used > 0 || pages.empty())
            pages.emplace_back(start, int(items.size()));
    }
    const int n = int(items.size());
    {
        // If a page holds 40.5 lines and the closing part needs 2.5, then 38 rows still fit with
        // it, while 39 rows push it to an extra page with an empty range. A page that already has
        // no rows gains nothing from moving, so it is left alone.
        const int last_rows = pages.back().second - pages.back().first;
        if (last_rows * lh + closing_h > body_h && last_rows > 0)
            pages.emplace_back(n, n);
    }
    const int page_count = int(pages.size());

    QPainter p;
    if (!p.begin(&device))
        throw ReportError("Nie można rozpocząć wydruku");
    p.setPen(Qt::black);

    // right_limit is the right edge for alignment: header lines stop short of the logo, and footer
    // lines use the full width.
    auto draw_line = [&](const Line& l, double y, int page, double right_limit) {
        p.setFont(l.bold ? bold : font);
        const QString t = qs(substitute(l.text, page, page_count));
        p.drawText(QRectF(0, y, right_limit, lh), int(qt_align(l.align) | Qt::AlignVCenter), t);
    };
    // The padding from text_cells() is trimmed because the rectangle does the aligning. Text wider
    // than a narrowed column is clipped by its rectangle, and x advances for empty cells too, so
    // later columns keep their place.
    auto draw_cells = [&](const std::vector<std::string>& cells, double y, const QFont& f) {
        p.setFont(f);
        double x = 0;
        for (std::size_t k = 0; k < cells.size(); ++k) {
            const Column& c = layout_.columns[k];
            const QString t = qs(std::string(platform::text::trim_blanks(cells[k])));
            if (!t.isEmpty())
                p.drawText(QRectF(x, y, widths[k] * cw, lh), int(qt_align(c.align) | Qt::AlignVCenter), t);
            x += (widths[k] + 1) * cw;
        }
    };
    // Column titles: a title that fills its column is drawn a little narrower, centred, so that
    // two neighbouring titles never read as one ("Num.Ukł. Rej.Fin.").
    auto draw_captions = [&](double y) {
        p.setFont(bold);
        const QFontMetricsF bfm(bold, &device);
        double x = 0;
        for (std::size_t k = 0; k < layout_.columns.size(); ++k) {
            const Column& c = layout_.columns[k];
            const QString t = qs(c.caption);
            const double room = widths[k] * cw;
            if (!t.isEmpty()) {
                QFont f = bold;
                const double w = bfm.horizontalAdvance(t);
                // Half a character is kept free. In a column of 10 characters, a title 12 wide is
                // scaled by 9.5 / 12 = 0.79. The factor stops at 0.6, and whatever is still too
                // wide is clipped.
                if (w > room - cw / 2)
                    f.setPointSizeF(bold.pointSizeF() * std::max(0.6, (room - cw / 2) / w));
                p.setFont(f);
                p.drawText(QRectF(x, y, room, lh), int(qt_align(c.align) | Qt::AlignVCenter), t);
            }
            x += (widths[k] + 1) * cw;
        }
        // A thin rule between the titles.
        QPen pen(Qt::gray);
        // At least one device unit, so the line stays visible at low resolutions. The pen is set
        // back to black afterwards because text is drawn with it too.
        pen.setWidthF(std::max(1.0, 0.1 * mm));
        p.setPen(pen);
        x = 0;
        // Draws one line fewer than there are columns, each in the middle of the gap between two
        // neighbours.
        for (std::size_t k = 0; k + 1 < layout_.columns.size(); ++k) {
            x += (widths[k] + 1) * cw;
            p.drawLine(QPointF(x - cw / 2, y + lh * 0.1), QPointF(x - cw / 2, y + lh * 0.9));
        }
        p.setPen(Qt::black);
    };
    auto draw_rule = [&](double y) {
        QPen pen(Qt::black);
        pen.setWidthF(std::max(1.0, 0.2 * mm));
        p.setPen(pen);
        p.drawLine(QPointF(0, y), QPointF(table_w, y));
        p.setPen(Qt::black);
    };

    // No rows were taken, so the plan above holds one empty page and page_count is 1. The footer
    // lines follow directly below the header lines.
    if (layout_.form()) {
        double y = 0;
        if (!logo.isNull())
            p.drawImage(QRectF(page_w - logo_w, 0, logo_w, logo_h), logo);
        const double text_limit = logo.isNull() ? page_w : page_w - logo_w - 2 * mm;
        for (const Line& l : layout_.header) {
            draw_line(l, y, 1, text_limit);
            y += lh;
        }
        for (const Line& l : layout_.footer) {
            draw_line(l, y, 1, page_w);
            y += lh;
        }
        p.end();
        return 1;
    }

    for (int page = 0; page < page_count; ++page) {
        // The painter begins on the first page by itself, so a new page is asked for only from the
        // second one on.
        if (page > 0)
            device.newPage();
        double y = 0;
        if (!logo.isNull())
            p.drawImage(QRectF(page_w - logo_w, 0, logo_w, logo_h), logo);
        const double text_limit = logo.isNull() ? page_w : page_w - logo_w - 2 * mm;
        for (const Line& l : layout_.header) {
            draw_line(l, y, page + 1, text_limit);
            y += lh;
        }
        // Set from the planned height and not from the lines drawn, because the logo may reach
        // lower than the text.
        y = header_h;
        if (captions) {
            y += lh;
            draw_captions(y);
            y += lh;
            draw_rule(y + rule_gap / 2);
            y += rule_gap;
        }
        for (int i = pages[std::size_t(page)].first; i < pages[std::size_t(page)].second; ++i) {
            const Item& item = items[std::size_t(i)];
            if (item.row >= 0) {
                draw_cells(text_cells(rows_[std::size_t(item.row)]), y, font);
            } else {
                p.setFont(item.line->bold ? bold : font);
                // Group lines are expanded at this point, when the page they fall on is known.
                p.drawText(QRectF(0, y, page_w, lh),
                           int(qt_align(item.line->align) | Qt::AlignVCenter),
                           qs(group_line(*item.line, *item.band, page + 1, page_count)));
            }
            y += lh;
        }
        // The spacing here must match closing_h, and the spacing above the rows must match top_h;
        // otherwise the page plan no longer agrees with what is drawn.
        if (page == page_count - 1) {
            if (captions) {
                draw_rule(y + rule_gap / 2);
                y += rule_gap;
            }
            if (layout_.totals) {
                draw_cells(text_cells(totals_), y, bold);
                y += lh;
            }
            for (const Line& l : layout_.footer) {
                draw_line(l, y, page + 1, page_w);
                y += lh;
            }
        }
    }
    p.end();
    return page_count;
}

void Report::write_pdf(const std::filesystem::path& file) const
{
    // Painted into memory first, so that a failure leaves no half file behind.
    QByteArray bytes;
    {
        // The inner block ends the writer and the buffer before the bytes are saved.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(600);
        writer.setCreator(QStringLiteral("MOXU"));
        if (!layout_.header.empty())
            writer.setTitle(qs(substitute(layout_.header.front().text, 1, 1)));
        // Follows the resolution and comes before render(), which reads the size of the page in
        // device units.
        apply_page_layout(writer);
        render(writer);
    }
    save_bytes(file, bytes);
}

}  // namespace platform::report
