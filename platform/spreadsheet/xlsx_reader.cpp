/*
 * Turns an .xlsx package into plain structs: read_workbook() opens the zip, loads shared strings,
 * styles and relationships, then walks the sheets and fills a CellInfo for a cell element. The
 * lookup tables come first because a cell stores only indexes into them. The XML helpers accept a
 * null node and answer with nothing, so a missing optional element falls through to defaults
 * without a check at the call. Zip and XML failures surface as SpreadsheetError. The result holds
 * copies of its strings, so it outlives the package and the XML trees.
 */
#include "platform/spreadsheet/xlsx_reader.h"

#include "platform/zip/zip_archive.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <clocale>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>

namespace platform::spreadsheet {
namespace {

// Frees the whole tree at scope end. An xmlNode* taken from the document dangles after that, so
// keep the Doc alive while its nodes are in use.
struct DocFree {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using Doc = std::unique_ptr<xmlDoc, DocFree>;

// Entries come through the package layer, the one door to libzip.
std::optional<std::string> read_entry(const zip::Package& package, const std::string& name)
{
    // An absent entry comes back as an empty optional, and the caller decides whether that
    // matters: styles may be missing, workbook.xml may not. Only a failed read throws.
    try {
        return package.read(name);
    } catch (const zip::Zip_Error&) {
        throw SpreadsheetError("Błąd odczytu " + name + " ze skoroszytu");
    }
}

Doc parse(const std::string& xml, const std::string& name)
{
    // NONET keeps libxml2 from fetching anything over the network, HUGE lifts its built-in size
    // limits for big sheets, and the other two flags silence its console messages. Without a
    // recovery flag, malformed XML gives null and ends in the exception below.
    Doc d(xmlReadMemory(xml.data(), int(xml.size()), name.c_str(), nullptr,
                        XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE));
    if (!d)
        throw SpreadsheetError("Niepoprawny XML " + name + " w skoroszycie");
    return d;
}

bool is(const xmlNode* n, const char* local)
{
    // Compares the local name only and ignores the namespace, so <x:row> matches "row" as well as
    // <row> does.
    return n && n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, reinterpret_cast<const xmlChar*>(local)) == 0;
}

std::vector<xmlNode*> children(const xmlNode* n, const char* local)
{
    // Direct children only, in document order. Order matters to the callers, since fonts, fills,
    // borders and shared strings are addressed by position.
    std::vector<xmlNode*> out;
    if (!n)
        return out;
    for (xmlNode* c = n->children; c; c = c->next)
        if (is(c, local))
            out.push_back(c);
    return out;
}

xmlNode* child(const xmlNode* n, const char* local)
{
    auto v = children(n, local);
    return v.empty() ? nullptr : v.front();
}

std::string attr(const xmlNode* n, const char* name)
{
    // A missing attribute and an empty one both give an empty string; callers can't tell them
    // apart.
    if (!n)
        return {};
    xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(name));  // any namespace (r:id too)
    if (!v)
        return {};
    // libxml2 hands over an allocated copy, so it is copied into the string and released with
    // xmlFree.
    std::string s(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return s;
}

std::string content(const xmlNode* n)
{
    if (!n)
        return {};
    xmlChar* c = xmlNodeGetContent(n);
    std::string s = c ? reinterpret_cast<const char*>(c) : "";
    xmlFree(c);
    return s;
}

// The text of a shared or inline string: <t>, or the <t> of each rich-text run <r>.
std::string string_item(const xmlNode* si)
{
    std::string s;
    // Runs are joined in order: <r><t>Ab</t></r><r><t>cd</t></r> gives "Abcd". Phonetic elements
    // (rPh) are neither t nor r, so their text stays out.
    for (xmlNode* c = si ? si->children : nullptr; c; c = c->next) {
        if (is(c, "t"))
            s += content(c);
        else if (is(c, "r"))
            s += content(child(c, "t"));
    }
    return s;
}

double to_double(const std::string& s)
{
    // The classic locale fixes the decimal point: "1234.5" reads as 1234.5 even where the process
    // locale uses a comma. Empty or non-numeric text gives 0.
    std::istringstream in(s);
    in.imbue(std::locale::classic());
    double d = 0;
    in >> d;
    return d;
}

int to_int(const std::string& s, int fallback = 0)
{
    // The fallback serves only empty text, that is, a missing attribute or value. Text that
    // doesn't start with a number gives 0 through atoi.
    if (s.empty())
        return fallback;
    return std::atoi(s.c_str());
}

std::string builtin_format(int id)
{
    // Formats with these ids are implied by the file format and have no numFmt entry in the file.
    // Format 13 is written in pieces because two question marks followed by a slash would form a
    // trigraph, which a compiler may turn into a backslash. An id not listed reads as "General".
    static const std::map<int, std::string> formats = {
        {0, "General"},   {1, "0"},           {2, "0.00"},     {3, "#,##0"},     {4, "#,##0.00"},
        {9, "0%"},        {10, "0.00%"},      {11, "0.00E+00"}, {12, "# ?/?"},    {13, "# ?" "?/?" "?"},
        {14, "mm-dd-yy"}, {15, "d-mmm-yy"},   {16, "d-mmm"},   {17, "mmm-yy"},   {18, "h:mm AM/PM"},
        {19, "h:mm:ss AM/PM"}, {20, "h:mm"}, {21, "h:mm:ss"}, {22, "m/d/yy h:mm"}, {37, "#,##0 ;(#,##0)"},
        {38, "#,##0 ;[Red](#,##0)"}, {39, "#,##0.00;(#,##0.00)"}, {40, "#,##0.00;[Red](#,##0.00)"},
        {45, "mm:ss"},    {46, "[h]:mm:ss"},  {47, "mmss.0"},  {48, "##0.0E+0"}, {49, "@"},
    };
    auto it = formats.find(id);
    return it == formats.end() ? "General" : it->second;
}

// A cell format with its font, fill and border indexes already resolved, ready to be copied into a
// CellInfo.
struct Style {
    std::string number_format = "General";
    std::string fill_rgb;
    bool border_all_thin = false;
    bool bold = false;
    std::string horizontal, vertical;
};

std::vector<Style> read_styles(const std::optional<std::string>& xml)
{
    // The position in this vector is the number a cell carries in its s attribute, so xf entries
    // must be neither skipped nor reordered. Without a styles part the list is empty and cells
    // keep the CellInfo defaults.
    std::vector<Style> styles;
    if (!xml)
        return styles;
    Doc doc = parse(*xml, "xl/styles.xml");
    const xmlNode* root = xmlDocGetRootElement(doc.get());
    std::map<int, std::string> custom;
    for (xmlNode* f : children(child(root, "numFmts"), "numFmt"))
        custom[to_int(attr(f, "numFmtId"))] = attr(f, "formatCode");
    std::vector<bool> bold;
    for (xmlNode* f : children(child(root, "fonts"), "font"))
        bold.push_back(child(f, "b") && attr(child(f, "b"), "val") != "0");
    std::vector<std::string> fills;
    for (xmlNode* f : children(child(root, "fills"), "fill")) {
        const xmlNode* p = child(f, "patternFill");
        std::string rgb;
        if (p && attr(p, "patternType") == "solid") {
            rgb = attr(child(p, "fgColor"), "rgb");
            // Colours are stored as ARGB, so "FFFFFF00" becomes "FFFF00". A fill given by theme or
            // palette index has no rgb attribute and stays empty.
            if (rgb.size() == 8)
                rgb = rgb.substr(2);  // drop the alpha
        }
        // Pushed even when empty, so that fillId still points at the right entry.
        fills.push_back(rgb);
    }
    std::vector<bool> borders;
    for (xmlNode* b : children(child(root, "borders"), "border")) {
        bool all = true;
        for (const char* side : {"left", "right", "top", "bottom"})
            all = all && attr(child(b, side), "style") == "thin";
        borders.push_back(all);
    }
    for (xmlNode* xf : children(child(root, "cellXfs"), "xf")) {
        Style s;
        const int nf = to_int(attr(xf, "numFmtId"));
        // A format defined in the file wins over a built-in one with the same id.
        s.number_format = custom.count(nf) ? custom[nf] : builtin_format(nf);
        const int font = to_int(attr(xf, "fontId"));
        const int fill = to_int(attr(xf, "fillId"));
        const int border = to_int(attr(xf, "borderId"));
        s.bold = font >= 0 && std::size_t(font) < bold.size() && bold[std::size_t(font)];
        if (fill >= 0 && std::size_t(fill) < fills.size())
            s.fill_rgb = fills[std::size_t(fill)];
        s.border_all_thin = border >= 0 && std::size_t(border) < borders.size() && borders[std::size_t(border)];
        if (const xmlNode* a = child(xf, "alignment")) {
            s.horizontal = attr(a, "horizontal");
            s.vertical = attr(a, "vertical");
        }
        styles.push_back(std::move(s));
    }
    return styles;
}

std::string resolve_target(const std::string& target)
{
    // A leading slash means the path starts at the package root: "/xl/worksheets/sheet1.xml" loses
    // the slash, while "worksheets/sheet1.xml" gets "xl/" in front.
    if (!target.empty() && target.front() == '/')
        return target.substr(1);
    return "xl/" + target;
}

}  // namespace

std::string cell_name(int row, int column)
{
    std::string letters;
    // Column letters are base 26 without a zero digit, hence the c - 1. Column 27 starts as c =
    // 28: 27 % 26 = 1 gives B, then c = 27 / 26 = 1 gives A, so the result is "AB".
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        letters.insert(letters.begin(), char('A' + (c - 1) % 26));
    return letters + std::to_string(row + 1);
}

std::pair<int, int> cell_position(const std::string& ref)
{
    int column = 0;
    std::size_t i = 0;
    // The reverse of cell_name(): "AB12" gives 1 * 26 + 2 = 28 and row 12, returned as (11, 27).
    // Only capital letters count, and an empty reference gives (-1, -1).
    while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z')
        column = column * 26 + (ref[i++] - 'A' + 1);
    const int row = std::atoi(ref.c_str() + i);
    return {row - 1, column - 1};
}

const CellInfo* SheetInfo::cell(int row, int column) const
{
    // Null means the sheet has no such cell element; a cell that is present without a value is
    // returned with Kind::Blank. The pointer refers into the map and lives as long as its entry.
    auto it = cells.find({row, column});
    return it == cells.end() ? nullptr : &it->second;
}

const CellInfo* SheetInfo::cell(const std::string& ref) const
{
    const auto [row, column] = cell_position(ref);
    return cell(row, column);
}

int SheetInfo::row_count() const
{
    // Starting at -1 makes an empty sheet give 0. Blank formatted cells count too: cells on rows 0
    // and 4 give 5.
    int last = -1;
    for (const auto& [pos, info] : cells)
        last = std::max(last, pos.first);
    return last + 1;
}

const SheetInfo* WorkbookInfo::sheet(const std::string& name) const
{
    // The name must match exactly, including case. The pointer refers into the sheets vector, so
    // changing that vector can invalidate it.
    for (const auto& s : sheets)
        if (s.name == name)
            return &s;
    return nullptr;
}

WorkbookInfo read_workbook(const std::filesystem::path& file)
{
    // Held by pointer so that it can be built inside the try block and used after it.
    std::unique_ptr<zip::Package> package;
    try {
        package = std::make_unique<zip::Package>(file);
    } catch (const zip::Zip_Error& e) {
        throw SpreadsheetError(std::string("Nie można otworzyć skoroszytu ") + e.what());
    }
    const auto workbook_xml = read_entry(*package, "xl/workbook.xml");
    const auto rels_xml = read_entry(*package, "xl/_rels/workbook.xml.rels");
    if (!workbook_xml || !rels_xml)
        throw SpreadsheetError("Plik " + file.string() + " nie jest skoroszytem xlsx");

    std::vector<std::string> shared;
    if (const auto sst = read_entry(*package, "xl/sharedStrings.xml")) {
        Doc doc = parse(*sst, "xl/sharedStrings.xml");
        for (xmlNode* si : children(xmlDocGetRootElement(doc.get()), "si"))
            shared.push_back(string_item(si));
    }
    const std::vector<Style> styles = read_styles(read_entry(*package, "xl/styles.xml"));

    std::map<std::string, std::string> targets;
    {
        Doc doc = parse(*rels_xml, "xl/_rels/workbook.xml.rels");
        for (xmlNode* r : children(xmlDocGetRootElement(doc.get()), "Relationship"))
            targets[attr(r, "Id")] = attr(r, "Target");
    }

    WorkbookInfo info;
    Doc wb = parse(*workbook_xml, "xl/workbook.xml");
    for (xmlNode* s : children(child(xmlDocGetRootElement(wb.get()), "sheets"), "sheet")) {
        SheetInfo sheet;
        sheet.name = attr(s, "name");
        // The sheet's r:id, not its sheetId, leads to the part that holds its cells.
        const std::string path = resolve_target(targets[attr(s, "id")]);
        const auto xml = read_entry(*package, path);
        if (!xml)
            throw SpreadsheetError("Brak arkusza " + path + " w skoroszycie");
        Doc doc = parse(*xml, path);
        const xmlNode* root = xmlDocGetRootElement(doc.get());
        for (xmlNode* col : children(child(root, "cols"), "col")) {
            // min and max count from 1 and are inclusive: min=2, max=4 fills keys 1, 2 and 3.
            // Without max the element covers a single column. The cap keeps an oversized range
            // from filling the map endlessly.
            const int first = to_int(attr(col, "min"), 1), last = to_int(attr(col, "max"), first);
            for (int c = first; c <= last && c - first < 16384; ++c)
                sheet.column_widths[c - 1] = to_double(attr(col, "width"));
        }
        if (const xmlNode* ps = child(root, "pageSetup")) {
            sheet.orientation = attr(ps, "orientation");
            sheet.paper_size = to_int(attr(ps, "paperSize"));
        }
        if (const xmlNode* po = child(root, "printOptions"))
            sheet.print_gridlines = attr(po, "gridLines") == "1" || attr(po, "gridLines") == "true";
        for (xmlNode* row : children(child(root, "sheetData"), "row")) {
            for (xmlNode* c : children(row, "c")) {
                CellInfo cell;
                const auto pos = cell_position(attr(c, "r"));
                const std::string s = attr(c, "s");
                if (!s.empty()) {
                    const int si = to_int(s);
                    // An index outside the style table leaves the cell with its defaults.
                    if (si >= 0 && std::size_t(si) < styles.size()) {
                        const Style& st = styles[std::size_t(si)];
                        cell.number_format = st.number_format;
                        cell.fill_rgb = st.fill_rgb;
                        cell.border_all_thin = st.border_all_thin;
                        cell.bold = st.bold;
                        cell.horizontal = st.horizontal;
                        cell.vertical = st.vertical;
                    }
                } else if (!styles.empty()) {
                    cell.number_format = styles.front().number_format;
                }
                const std::string t = attr(c, "t");
                const xmlNode* v = child(c, "v");
                // Kept apart from the value: the kind below describes the stored result, so a
                // formula cell with no stored result is Blank with a formula.
                if (const xmlNode* f = child(c, "f"))
                    cell.formula = content(f);
                if (t == "s") {
                    cell.kind = CellInfo::Kind::String;
                    // The -1 matters: a cell without <v> must not fall back to shared string 0. A
                    // bad index leaves the text empty, and the kind is still String.
                    const int i = to_int(content(v), -1);
                    if (i >= 0 && std::size_t(i) < shared.size())
                        cell.text = shared[std::size_t(i)];
                } else if (t == "inlineStr") {
                    cell.kind = CellInfo::Kind::String;
                    cell.inline_string = true;
                    cell.text = string_item(child(c, "is"));
                } else if (t == "str") {
                    cell.kind = CellInfo::Kind::String;
                    cell.text = content(v);
                } else if (t == "b") {
                    cell.kind = CellInfo::Kind::Boolean;
                    cell.text = content(v);
                    cell.number = to_double(cell.text);
                } else if (t == "e") {
                    cell.kind = CellInfo::Kind::Error;
                    cell.text = content(v);
                } else if (v) {
                    // With no recognised type, a present value means a number. The stored text is
                    // kept beside the double, so its exact digits are not lost.
                    cell.kind = CellInfo::Kind::Number;
                    cell.text = content(v);
                    cell.number = to_double(cell.text);
                } else {
                    cell.kind = CellInfo::Kind::Blank;
                }
                sheet.cells[pos] = std::move(cell);
            }
        }
        info.sheets.push_back(std::move(sheet));
    }
    return info;
}

}  // namespace platform::spreadsheet
