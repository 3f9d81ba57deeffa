// Reading and checking layout files (libxml2), and layouts built from a table.
#include "platform/text/text_width.h"
#include "platform/report/report.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

namespace platform::report {
namespace mt = platform::memtable;

namespace {

// The name shown in messages: the file with its folder only, so /srv/reports/card.xml becomes
// "reports/card.xml". A bare file name, or a file directly under the root, stays alone.
std::string display_name(const std::filesystem::path& file)
{
    const auto parent = file.parent_path().filename();
    return (parent.empty() ? file.filename() : parent / file.filename()).generic_string();
}

// Lets unique_ptr free the tree on every way out of load(), a throw from Reader::fail included.
struct XmlDocFree {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
struct XmlCtxtFree {
    void operator()(xmlParserCtxt* c) const { xmlFreeParserCtxt(c); }
};

// Takes typed values out of the XML nodes of one layout and turns a value it cannot accept into a
// LayoutError. It holds nothing but the layout's display name. The texts it returns are copies, so
// the finished Layout does not point into the tree, which is freed at the end of load().
class Reader {
public:
    explicit Reader(std::string name) : name_(std::move(name)) {}

    // Never returns, which is why align(), boolean() and format() may end with it and have no
    // value to return. The place is left out when there is no node or the node carries no line
    // number.
    [[noreturn]] void fail(const std::string& what, const xmlNode* node = nullptr) const
    {
        std::string where;
        if (node && node->line > 0)
            where = " (wiersz " + std::to_string(node->line) + ")";
        throw LayoutError("Błędny szablon wydruku " + name_ + where + ": " + what);
    }

    static std::string name_of(const xmlNode* n) { return reinterpret_cast<const char*>(n->name); }

    // Keeps a missing attribute (nullopt) apart from an empty one (""): a missing paper leaves the
    // default, while paper="" is refused. xmlGetProp allocates the text it returns, so it is
    // copied and released here.
    std::optional<std::string> attribute(const xmlNode* n, const char* name) const
    {
        xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(name));
        if (!v)
            return std::nullopt;
        std::string s(reinterpret_cast<const char*>(v));
        xmlFree(v);
        return s;
    }

    // Refuses attributes the element does not know: a misspelt attribute is a layout fault.
    void only_attributes(const xmlNode* n, std::initializer_list<const char*> known) const
    {
        // The comparison is exact, case included. With an empty list the first attribute found is
        // a fault, which is how elements that take no attributes are checked.
        for (const xmlAttr* a = n->properties; a; a = a->next) {
            const std::string an = reinterpret_cast<const char*>(a->name);
            if (std::none_of(known.begin(), known.end(), [&](const char* k) { return an == k; }))
                fail("nieznany atrybut \"" + an + "\" elementu <" + name_of(n) + ">", n);
        }
    }

    // Joins the text of the node and everything below it, so line() refuses child elements before
    // it calls this. The text is not trimmed.
    std::string text_of(const xmlNode* n) const
    {
        xmlChar* c = xmlNodeGetContent(n);
        std::string s = c ? reinterpret_cast<const char*>(c) : "";
        xmlFree(c);
        return s;
    }

    // The fallback stands for a missing attribute only; an empty or unknown value is an error.
    Align align(const xmlNode* n, Align fallback) const
    {
        const auto a = attribute(n, "align");
        if (!a)
            return fallback;
        if (*a == "left")
            return Align::Left;
        if (*a == "right")
            return Align::Right;
        if (*a == "center")
            return Align::Center;
        fail("align=\"" + *a + "\" (dozwolone: left, right, center)", n);
    }

    // A missing attribute counts as false. Where the default is true, as for captions, the caller
    // must test for the attribute itself.
    bool boolean(const xmlNode* n, const char* name) const
    {
        const auto a = attribute(n, name);
        if (!a || *a == "false" || *a == "no")
            return false;
        if (*a == "true" || *a == "yes")
            return true;
        fail(std::string(name) + "=\"" + *a + "\" (dozwolone: true, false)", n);
    }

    // The fallback is returned as it is, without the range check; a stated value must lie between
    // low and high, both included.
    double number(const xmlNode* n, const char* name, double fallback, double low, double high) const
    {
        const auto a = attribute(n, name);
        if (!a)
            return fallback;
        std::istringstream in(*a);
        // The classic locale fixes the point as the decimal sign, whatever locale the program runs
        // in.
        in.imbue(std::locale::classic());
        double v = 0;
        // The number must reach the end of the text: "9.5" is read whole, while "9,5" stops at the
        // comma with eof not set and is refused, as is "9pt". An empty text fails in the
        // extraction itself.
        if (!(in >> v) || !in.eof() || !std::isfinite(v) || v < low || v > high)
            fail(std::string(name) + "=\"" + *a + "\" (liczba od " + std::to_string(int(low)) + " do " +
                     std::to_string(int(high)) + ")",
                 n);
        return v;
    }

    Line line(const xmlNode* n) const
    {
        only_attributes(n, {"align", "bold"});
        // Without this check <line>a<b>c</b></line> would quietly become the text "ac".
        for (const xmlNode* c = n->children; c; c = c->next)
            if (c->type == XML_ELEMENT_NODE)
                fail("element <line> zawiera tylko tekst", c);
        Line l;
        l.text = text_of(n);
        l.align = align(n, Align::Left);
        l.bold = boolean(n, "bold");
        return l;
    }

    // A missing attribute gives nullopt and not Plain, so a column that states no format can be
    // told from one that asks for plain.
    std::optional<mt::Format> format(const xmlNode* n) const
    {
        const auto a = attribute(n, "format");
        if (!a)
            return std::nullopt;
        if (*a == "plain")
            return mt::Format::Plain;
        if (*a == "amount")
            return mt::Format::Amount;
        if (*a == "amount-empty-zero")
            return mt::Format::AmountEmptyWhenZero;
        if (*a == "date")
            return mt::Format::Date;
        fail("format=\"" + *a + "\" (dozwolone: plain, amount, amount-empty-zero, date)", n);
    }

private:
    std::string name_;
};

// The child elements in document order. Blank text between them and comments are skipped, but any
// other text is a fault, so words put outside a <line> are not lost unnoticed. The pointers belong
// to the document and hold only as long as it lives.
std::vector<const xmlNode*> elements(const xmlNode* parent, const Reader& r)
{
    std::vector<const xmlNode*> out;
    for (const xmlNode* c = parent->children; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE)
            out.push_back(c);
        else if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) {
            xmlChar* t = xmlNodeGetContent(c);
            const std::string s = t ? reinterpret_cast<const char*>(t) : "";
            xmlFree(t);
            if (s.find_first_not_of(" \t\r\n") != std::string::npos)
                r.fail("tekst poza elementem <line> w <" + Reader::name_of(parent) + ">", c);
        }
    }
    return out;
}

}  // namespace

// The column widths plus one place between neighbours: widths 10, 5 and 8 give 23 + 2 = 25. A
// layout without columns has width 0.
int Layout::width() const
{
    int w = 0;
    for (const auto& c : columns)
        w += c.width;
    if (!columns.empty())
        w += int(columns.size()) - 1;
    return w;
}

// Reads the whole file, parses it, walks the sections under <report> and then checks the rules
// that span several sections. The first fault throws, so a caller never gets a half-filled layout.
// LayoutNotFound is kept for a path that is not a regular file; other faults found here are a
// LayoutError.
Layout Layout::load(const std::filesystem::path& file)
{
    const std::string name = display_name(file);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        throw LayoutNotFound("Brak szablonu wydruku --> " + name);
    // Read as raw bytes: no encoding is passed to the parser below, so it decodes them by the XML
    // declaration or the byte order mark.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in.good() && !in.eof())
        throw LayoutError("Nie można odczytać szablonu wydruku " + name);
    const std::string content = bytes.str();

    Reader r(name);
    std::unique_ptr<xmlParserCtxt, XmlCtxtFree> ctxt(xmlNewParserCtxt());
    if (!ctxt)
        throw LayoutError("Brak pamięci przy czytaniu szablonu wydruku " + name);
    // NONET keeps the parser from fetching anything over the network. NOERROR and NOWARNING stop
    // libxml2 from printing its messages; the error is taken from the context below instead, which
    // is why the parse uses a context of its own.
    std::unique_ptr<xmlDoc, XmlDocFree> doc(xmlCtxtReadMemory(
        ctxt.get(), content.data(), int(content.size()), nullptr, nullptr,
        XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!doc) {
        const xmlError* e = xmlCtxtGetLastError(ctxt.get());
        std::string what = e && e->message ? e->message : "niepoprawny XML";
        // Messages from libxml2 end with a line break, which would split the text of the
        // exception.
        while (!what.empty() && (what.back() == '\n' || what.back() == ' '))
            what.pop_back();
        if (e && e->line > 0)
            what = "wiersz " + std::to_string(e->line) + ": " + what;
        throw LayoutError("Błędny szablon wydruku " + name + ": " + what);
    }
    const xmlNode* root = xmlDocGetRootElement(doc.get());
    if (!root || Reader::name_of(root) != "report")
        r.fail("brak elementu <report>");
    r.only_attributes(root, {"paper", "orientation", "font-size"});

    Layout layout;
    layout.name = name;
    // Paper and orientation are optional: when missing, the field keeps the value a new Layout
    // has.
    if (const auto paper = r.attribute(root, "paper")) {
        if (*paper == "A4")
            layout.paper = Paper::A4;
        else if (*paper == "A3")
            layout.paper = Paper::A3;
        else
            r.fail("paper=\"" + *paper + "\" (dozwolone: A4, A3)", root);
    }
    if (const auto o = r.attribute(root, "orientation")) {
        if (*o == "portrait")
            layout.orientation = Orientation::Portrait;
        else if (*o == "landscape")
            layout.orientation = Orientation::Landscape;
        else
            r.fail("orientation=\"" + *o + "\" (dozwolone: portrait, landscape)", root);
    }
    // 9 when not stated; a stated size must be from 4 to 30.
    layout.font_size = r.number(root, "font-size", 9, 4, 30);

    // Sections may come in any order, but each at most once. Rules between sections can therefore
    // be checked only after the loop.
    std::set<std::string> seen;
    for (const xmlNode* section : elements(root, r)) {
        const std::string sn = Reader::name_of(section);
        if (!seen.insert(sn).second)
            r.fail("element <" + sn + "> powtórzony", section);
        if (sn == "header" || sn == "footer") {
            r.only_attributes(section, {});
            // Header and footer share this code. A <logo> is taken in the header only; in the
            // footer it falls through to the unknown element error.
            auto& lines = sn == "header" ? layout.header : layout.footer;
            for (const xmlNode* e : elements(section, r)) {
                const std::string en = Reader::name_of(e);
                if (en == "line") {
                    lines.push_back(r.line(e));
                } else if (en == "logo" && sn == "header") {
                    if (layout.logo)
                        r.fail("element <logo> powtórzony", e);
                    r.only_attributes(e, {"height"});
                    layout.logo = true;
                    layout.logo_height_mm = r.number(e, "height", 15, 2, 100);
                } else {
                    r.fail("nieznany element <" + en + "> w <" + sn + ">", e);
                }
            }
        } else if (sn == "columns") {
            r.only_attributes(section, {"captions"});
            // Captions are shown unless the attribute says false or no. The first test is needed
            // because boolean() gives false for a missing attribute.
            layout.captions = !r.attribute(section, "captions") || r.boolean(section, "captions");
            for (const xmlNode* e : elements(section, r)) {
                if (Reader::name_of(e) != "column")
                    r.fail("nieznany element <" + Reader::name_of(e) + "> w <columns>", e);
                r.only_attributes(e, {"field", "caption", "width", "align", "format", "total"});
                Column c;
                const auto field = r.attribute(e, "field");
                if (!field || field->empty())
                    r.fail("kolumna bez atrybutu field", e);
                c.field = *field;
                c.caption = r.attribute(e, "caption").value_or("");
                const auto width = r.attribute(e, "width");
                if (!width)
                    r.fail("kolumna " + c.field + " bez atrybutu width", e);
                // Read twice to refuse fractions: "12.5" is cut to 12, which differs from 12.5,
                // while "12.0" passes. The fallback 0 is never used, as a missing width has been
                // refused above.
                c.width = int(r.number(e, "width", 0, 1, 500));
                if (double(c.width) != r.number(e, "width", 0, 1, 500))
                    r.fail("width=\"" + *width + "\" nie jest liczbą całkowitą", e);
                c.align = r.align(e, Align::Left);
                c.format = r.format(e);
                c.total = r.boolean(e, "total");
                layout.columns.push_back(std::move(c));
            }
        } else if (sn == "group") {
            r.only_attributes(section, {"fields", "new-page"});
            Group g;
            g.new_page = r.boolean(section, "new-page");
            const std::string fields = r.attribute(section, "fields").value_or("");
            std::istringstream in(fields);
            // Splits at commas and trims spaces: "a, b" gives "a" and "b". An empty piece in the
            // middle, as in "a,,b", is an error; a comma at the very end adds no piece, because
            // getline finds nothing after it.
            for (std::string f; std::getline(in, f, ',');) {
                const auto a = f.find_first_not_of(' ');
                const auto b = f.find_last_not_of(' ');
                if (a == std::string::npos)
                    r.fail("puste pole w fields=\"" + fields + "\"", section);
                g.fields.push_back(f.substr(a, b - a + 1));
            }
            // An empty or missing attribute yields no pieces at all, so the loop above never runs
            // and the fault is caught here.
            if (g.fields.empty())
                r.fail("grupa bez atrybutu fields", section);
            // The same rule as for sections, within the group: one header and one footer at most,
            // each with any number of lines.
            std::set<std::string> parts;
            for (const xmlNode* e : elements(section, r)) {
                const std::string en = Reader::name_of(e);
                if (en != "header" && en != "footer")
                    r.fail("nieznany element <" + en + "> w <group>", e);
                if (!parts.insert(en).second)
                    r.fail("element <" + en + "> powtórzony", e);
                r.only_attributes(e, {});
                for (const xmlNode* l : elements(e, r)) {
                    if (Reader::name_of(l) != "line")
                        r.fail("nieznany element <" + Reader::name_of(l) + "> w <" + en + ">", l);
                    (en == "header" ? g.header : g.footer).push_back(r.line(l));
                }
            }
            // Overwrites nothing, since a second <group> has been refused as a repeated section.
            layout.group = std::move(g);
        } else if (sn == "parameters") {
            r.only_attributes(section, {});
            for (const xmlNode* e : elements(section, r)) {
                if (Reader::name_of(e) != "parameter")
                    r.fail("nieznany element <" + Reader::name_of(e) + "> w <parameters>", e);
                r.only_attributes(e, {"name"});
                const std::string pn = r.attribute(e, "name").value_or("");
                // Only ASCII letters, digits and the underscore. The ranges are written out, so
                // the locale has no say and a letter such as "ą" is refused.
                if (pn.empty() || !std::all_of(pn.begin(), pn.end(), [](char z) {
                        return (z >= 'a' && z <= 'z') || (z >= 'A' && z <= 'Z') || (z >= '0' && z <= '9') || z == '_';
                    }))
                    r.fail("parametr bez poprawnej nazwy: \"" + pn + "\"", e);
                layout.parameters.push_back(pn);
            }
        } else if (sn == "totals") {
            r.only_attributes(section, {"caption"});
            // elements() itself refuses stray text, so only blanks and comments may stand inside
            // <totals>.
            if (!elements(section, r).empty())
                r.fail("element <totals> jest pusty", section);
            layout.totals = true;
            layout.totals_caption = r.attribute(section, "caption").value_or("");
        } else {
            r.fail("nieznany element <" + sn + ">", section);
        }
    }
    // Without <columns> the layout is a form: its lines alone, filled from the parameters.
    if (layout.columns.empty() && layout.header.empty() && layout.footer.empty() && !layout.group)
        r.fail("brak kolumn (<columns> z elementami <column>) i brak linii", root);
    if (layout.group && layout.columns.empty() && layout.group->header.empty() && layout.group->footer.empty())
        r.fail("<group> bez kolumn i bez linii", root);
    // Must come before the next check: none_of is true for an empty list, so a layout without
    // columns would be reported as lacking a total column.
    if (layout.totals && layout.columns.empty())
        r.fail("<totals> bez kolumn", root);
    if (layout.totals &&
        std::none_of(layout.columns.begin(), layout.columns.end(), [](const Column& c) { return c.total; }))
        r.fail("<totals> bez kolumny z total=\"true\"", root);
    return layout;
}

// Builds a layout in memory, without a file and without the checks of load(). Widths are measured
// on the rows the table holds now, so the table must be filled first.
Layout Layout::from_table(const mt::Table& table, std::vector<Line> header, Orientation orientation,
                          int max_text_width, const std::vector<std::string>& fields)
{
    Layout layout;
    layout.orientation = orientation;
    layout.header = std::move(header);
    std::vector<int> shown;
    // Without a list the visible columns are taken in table order. A given list decides alone: its
    // order is kept, and hidden columns are shown when named.
    if (fields.empty()) {
        for (int c = 0; c < table.column_count(); ++c)
            if (table.column(c).visible)
                shown.push_back(c);
    } else {
        for (const std::string& f : fields)
            shown.push_back(table.require_column(f));
    }
    for (const int c : shown) {
        const mt::Column& tc = table.column(c);
        Column col;
        col.field = tc.name;
        // A caption is a text of its own here, not a place for parameters.
        for (const char z : tc.title()) {
            // Braces are doubled: "Sum {PLN}" is stored as "Sum {{PLN}}".
            col.caption += z;
            if (z == '{' || z == '}')
                col.caption += z;
        }
        col.align = tc.numeric() ? Align::Right : Align::Left;
        // Measured on the title itself, not on the caption with its doubled braces, and in
        // characters, not bytes. Every row is then formatted once, so the cost grows with rows
        // times columns.
        std::size_t w = platform::text::char_count(tc.title());
        for (int r = 0; r < table.count(); ++r)
            w = std::max(w, platform::text::char_count(table.display_text(r, c)));
        // Only text columns are limited: with a title of 5 characters, a longest text of 42 and a
        // limit of 30 the width is 30. Other types keep their full width, so no digits are cut
        // off. A limit of 0 or less means none.
        if (tc.type == mt::Type::Text && max_text_width > 0)
            w = std::min(w, std::size_t(max_text_width));
        // A column with an empty title and no text still gets one place, the same minimum load()
        // demands.
        col.width = int(std::max<std::size_t>(w, 1));
        layout.columns.push_back(std::move(col));
    }
    return layout;
}

}  // namespace platform::report
