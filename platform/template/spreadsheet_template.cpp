/*
 * Fills a template workbook by replacing marker texts with numbers. The constructor opens the
 * package, maps sheets to their parts, picks the active sheet and loads the shared strings;
 * find_cell() and set_number() then search that sheet for a cell by its text. Edits stay in the
 * parsed XML trees held by Impl until save() serialises them into a copy of the package. save()
 * also drops stored formula results and asks for recalculation, since they may depend on the
 * replaced numbers.
 */
#include "platform/template/spreadsheet_template.h"

#include "platform/template/xml_part.h"
#include "platform/zip/zip_archive.h"

#include <libxml/tree.h>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace platform::templ {
namespace {

namespace fs = std::filesystem;

// A relationship's target as a part name: relative to the folder of the part that holds the
// relationships ("xl/"), or absolute from the package root.
std::string Part_Name(const std::string& folder, const std::string& target)
{
    if (!target.empty() && target[0] == '/')
        return target.substr(1);
    std::vector<std::string> parts;
    // Resolves the path piece by piece: "xl/" with "../custom/a.xml" gives "custom/a.xml". A ".."
    // with nothing left to remove is ignored, and empty or "." pieces vanish.
    std::string path = folder + target;
    std::size_t start = 0;
    while (start <= path.size()) {
        // With no slash left, find() gives npos and min() turns it into the path's length, so the
        // last piece is handled and the next start ends the loop.
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string piece = path.substr(start, end - start);
        if (piece == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!piece.empty() && piece != ".") {
            parts.push_back(piece);
        }
        start = end + 1;
    }
    std::string name;
    for (const std::string& p : parts)
        name += (name.empty() ? "" : "/") + p;
    return name;
}

// The elements of CT_Workbook that follow calcPr, in their order.
const char* const After_CalcPr[] = {"oleSize",       "customWorkbookViews", "pivotCaches",
                                    "smartTagPr",    "smartTagTypes",       "webPublishing",
                                    "fileRecoveryPr", "webPublishObjects",  "extLst"};

}  // namespace

// The state shared by the methods. Parsed parts stay here for the object's lifetime, so nodes
// found in them remain usable and edits add up.
struct Spreadsheet_Template::Impl {
    std::string file;
    std::unique_ptr<zip::Package> package;
    std::unique_ptr<Xml_Part> workbook;
    std::vector<std::string> sheet_names;  // part names, in the workbook's order
    std::map<std::string, std::unique_ptr<Xml_Part>> sheets;
    std::string active;                    // part name of the active sheet
    std::vector<std::string> shared;       // the shared strings' texts

    Xml_Part& Sheet(const std::string& name)
    {
        // Parsed on first use and then kept. Later calls must get the same tree, because it
        // carries the numbers already set.
        auto& p = sheets[name];
        if (!p)
            p = std::make_unique<Xml_Part>(file, name, package->read_required(name));
        return *p;
    }

    // The text a cell shows as a string, or none for a formula, a number or an empty cell.
    std::optional<std::string> Text(xmlNode* c) const
    {
        // A formula is passed over even when its stored result is text, so set_number() never
        // picks a formula cell.
        if (child(c, Ns_Sheet, "f"))
            return std::nullopt;
        const std::string t = attribute(c, "t");
        if (t == "s") {
            xmlNode* v = child(c, Ns_Sheet, "v");
            if (!v)
                return std::nullopt;
            // stoul throws on text that isn't a number. That, like an index past the table, counts
            // as a cell without text, so one odd cell doesn't stop the search.
            try {
                const std::size_t i = std::stoul(text_of(v));
                if (i < shared.size())
                    return shared[i];
            } catch (const std::exception&) {
            }
            return std::nullopt;
        }
        if (t == "inlineStr") {
            xmlNode* is = child(c, Ns_Sheet, "is");
            if (!is)
                return std::nullopt;
            std::string s;
            each(is, Ns_Sheet, "t", [&s](xmlNode* n) { s += text_of(n); });
            return s;
        }
        return std::nullopt;
    }

    xmlNode* Find(std::string_view text)
    {
        // Searches the active sheet in document order and stops at the first cell whose whole text
        // equals the wanted one, ignoring ASCII case. The node belongs to the cached tree and must
        // not be freed by the caller.
        xmlNode* found = nullptr;
        xmlNode* data = child(Sheet(active).root(), Ns_Sheet, "sheetData");
        for (xmlNode* row = data ? data->children : nullptr; row && !found; row = row->next) {
            if (!is_element(row, Ns_Sheet, "row"))
                continue;
            for (xmlNode* c = row->children; c && !found; c = c->next)
                if (is_element(c, Ns_Sheet, "c")) {
                    const auto t = Text(c);
                    if (t && equal_ascii_ignoring_case(*t, text))
                        found = c;
                }
        }
        return found;
    }
};

Spreadsheet_Template::Spreadsheet_Template(const fs::path& file) : impl_(std::make_unique<Impl>())
{
    Impl& m = *impl_;
    m.file = file.string();
    try {
        m.package = std::make_unique<zip::Package>(file);
        m.workbook = std::make_unique<Xml_Part>(m.file, "xl/workbook.xml", m.package->read_required("xl/workbook.xml"));
        Xml_Part rels(m.file, "xl/_rels/workbook.xml.rels", m.package->read_required("xl/_rels/workbook.xml.rels"));
        std::map<std::string, std::string> targets;
        // The usual name, used unless a relationship of the shared strings type names another
        // part.
        std::string shared_name = "xl/sharedStrings.xml";
        each(rels.root(), Ns_Package_Rel, "Relationship", [&](xmlNode* r) {
            const std::string target = Part_Name("xl/", attribute(r, "Target"));
            targets[attribute(r, "Id")] = target;
            const std::string type = attribute(r, "Type");
            // Only the last 14 characters, "/sharedStrings", are compared, so the differing URI
            // prefixes of the transitional and strict formats both match.
            if (type.size() >= 14 && type.compare(type.size() - 14, 14, "/sharedStrings") == 0)
                shared_name = target;
        });
        xmlNode* sheets = child(m.workbook->root(), Ns_Sheet, "sheets");
        each(sheets, Ns_Sheet, "sheet", [&](xmlNode* s) {
            const auto t = targets.find(attribute(s, "id", Ns_Rel));
            if (t == targets.end())
                throw Template_Error(m.file + ": xl/workbook.xml: arkusz " + attribute(s, "name") +
                                     " bez części w xl/_rels/workbook.xml.rels");
            // The order follows the workbook's sheet list, which is what activeTab counts in.
            m.sheet_names.push_back(t->second);
        });
        if (m.sheet_names.empty())
            throw Template_Error(m.file + ": xl/workbook.xml: brak arkuszy");
        // activeTab counts from 0. A missing, unreadable or too large value selects the first
        // sheet: with three sheets, activeTab="3" becomes 0.
        std::size_t active = 0;
        if (xmlNode* views = child(m.workbook->root(), Ns_Sheet, "bookViews"))
            if (xmlNode* view = child(views, Ns_Sheet, "workbookView")) {
                const std::string tab = attribute(view, "activeTab");
                if (!tab.empty()) {
                    try {
                        active = std::stoul(tab);
                    } catch (const std::exception&) {
                        active = 0;
                    }
                }
            }
        if (active >= m.sheet_names.size())
            active = 0;
        m.active = m.sheet_names[active];
        // A workbook may have no shared strings; the list then stays empty and inline strings can
        // still be found.
        if (const auto bytes = m.package->read(shared_name)) {
            Xml_Part shared(m.file, shared_name, *bytes);
            each(shared.root(), Ns_Sheet, "si", [&](xmlNode* si) {
                std::string s;
                // Phonetic hints (rPh) are not part of the text.
                for (xmlNode* c = si->children; c; c = c->next) {
                    if (is_element(c, Ns_Sheet, "t"))
                        s += text_of(c);
                    else if (is_element(c, Ns_Sheet, "r"))
                        if (xmlNode* t = child(c, Ns_Sheet, "t"))
                            s += text_of(t);
                }
                // Added even when empty, because cells refer to these texts by position.
                m.shared.push_back(std::move(s));
            });
        }
        // Parses the active sheet now, so a damaged one is reported here and not at the first
        // search.
        m.Sheet(m.active);
    } catch (const zip::Zip_Error& e) {
        throw Template_Error(e.what());
    }
}

// Defined here, where Impl is complete, as unique_ptr needs that to delete it.
Spreadsheet_Template::~Spreadsheet_Template() = default;

std::string Spreadsheet_Template::find_cell(std::string_view text) const
{
    // Gives the cell's own reference, such as "B7", or an empty string when no cell matches.
    xmlNode* c = impl_->Find(text);
    return c ? attribute(c, "r") : std::string();
}

bool Spreadsheet_Template::set_number(std::string_view text, const std::string& decimal)
{
    // One call fills one cell. The filled cell no longer counts as text, so repeating the call
    // with the same marker moves on to its next occurrence; false means none is left.
    xmlNode* c = impl_->Find(text);
    if (!c)
        return false;
    // Without t the cell is numeric. Its s attribute stays, so the number appears in the format
    // the template gave the marker.
    xmlUnsetProp(c, BAD_CAST "t");
    for (xmlNode* k = c->children; k;) {
        // Taken before the node may be freed, since its next pointer is gone afterwards.
        xmlNode* next = k->next;
        if (is_element(k, Ns_Sheet, "v") || is_element(k, Ns_Sheet, "is")) {
            xmlUnlinkNode(k);
            xmlFreeNode(k);
        }
        k = next;
    }
    // The text goes into the XML as given, so it must be a plain number with a decimal point, such
    // as "1234.50".
    xmlNewChild(c, c->ns, BAD_CAST "v", BAD_CAST decimal.c_str());
    return true;
}

void Spreadsheet_Template::save(const fs::path& target) const
{
    Impl& m = *impl_;
    try {
        std::map<std::string, std::string> replaced;
        xmlNode* root = m.workbook->root();
        xmlNode* calc = child(root, Ns_Sheet, "calcPr");
        // The schema fixes the order of the workbook's children, so a new calcPr goes before the
        // first element that must follow it, or at the end when there is none. A second save()
        // finds the element already there.
        if (!calc) {
            calc = xmlNewNode(root->ns, BAD_CAST "calcPr");
            xmlNode* before = nullptr;
            for (xmlNode* k = root->children; k && !before; k = k->next)
                for (const char* name : After_CalcPr)
                    if (is_element(k, Ns_Sheet, name)) {
                        before = k;
                        break;
                    }
            if (before)
                xmlAddPrevSibling(before, calc);
            else
                xmlAddChild(root, calc);
        }
        // Makes the spreadsheet program recalculate all formulas on opening. It has to be set
        // before bytes() is taken below.
        xmlSetProp(calc, BAD_CAST "fullCalcOnLoad", BAD_CAST "1");
        replaced["xl/workbook.xml"] = m.workbook->bytes();
        // Goes through all sheets, not just the active one, because formulas elsewhere may refer
        // to a replaced cell. Sheets not yet used are parsed here.
        for (const std::string& name : m.sheet_names) {
            Xml_Part& sheet = m.Sheet(name);
            each(sheet.root(), Ns_Sheet, "c", [](xmlNode* c) {
                if (!child(c, Ns_Sheet, "f"))
                    return;
                // Removes the stored result but keeps the formula, so a program that doesn't
                // recalculate can't show an outdated number.
                if (xmlNode* v = child(c, Ns_Sheet, "v")) {
                    xmlUnlinkNode(v);
                    xmlFreeNode(v);
                }
            });
            replaced[name] = sheet.bytes();
        }
        // The shared strings are not among the replaced parts: set_number() detaches the cell from
        // its text and leaves the table as it was.
        m.package->write_copy(target, replaced);
    } catch (const zip::Zip_Error& e) {
        throw Template_Error(e.what());
    }
}

}  // namespace platform::templ
