/*
 * Fills placeholders in a .docx by editing the parsed tree of its main document part in memory.
 * The constructor opens the package and parses the part; each replace() works on the tree the
 * previous calls left, and save() serialises it into a copy of the package. A match is found in
 * the joined text of a paragraph, mapped back to the text nodes it covers and cut out of them, and
 * the first run is split so that the new run fits in between.
 */
#include "platform/template/word_template.h"

#include "platform/template/xml_part.h"
#include "platform/zip/zip_archive.h"

#include <libxml/tree.h>

#include <vector>

namespace platform::templ {
namespace {

namespace fs = std::filesystem;

const char* const Document = "word/document.xml";

// The text is a copy, so replace() can still read the original after the node has been rewritten.
struct Tekst_Wezla {
    xmlNode* t;
    std::string text;
};

void Set_Text(xmlNode* t, const std::string& s)
{
    // Clearing first and adding by length stores raw characters: a "&" or "<" in a replacement
    // needs no escaping by the caller.
    xmlNodeSetContent(t, nullptr);
    xmlNodeAddContentLen(t, BAD_CAST s.data(), int(s.size()));
    const bool blank = !s.empty() && (s.front() == ' ' || s.back() == ' ');
    if (blank)
        xmlNodeSetSpacePreserve(t, 1);
}

// The run (w:r) that holds a text node.
xmlNode* Run_Of(xmlNode* t)
{
    xmlNode* r = t->parent;
    while (r && !is_element(r, Ns_Word, "r"))
        r = r->parent;
    return r;
}

// The w:t of a paragraph in document order, nested runs (hyperlinks, insertions) included.
std::vector<Tekst_Wezla> Texts(xmlNode* p)
{
    std::vector<Tekst_Wezla> out;
    each(p, Ns_Word, "r", [&out](xmlNode* r) {
        for (xmlNode* c = r->children; c; c = c->next)
            if (is_element(c, Ns_Word, "t"))
                out.push_back({c, text_of(c)});
    });
    return out;
}

// Splits the run after the child `at`: the children following it move into a copy of the run
// placed right after it (dropped when nothing but properties moved). Returns the run.
void Split_After(xmlNode* run, xmlNode* at)
{
    // Listed before anything moves, because unlinking a node clears its next pointer.
    std::vector<xmlNode*> moving;
    for (xmlNode* c = at->next; c; c = c->next)
        moving.push_back(c);
    if (moving.empty())
        return;
    xmlNode* copy = xmlNewNode(run->ns, BAD_CAST "r");
    for (xmlAttr* a = run->properties; a; a = a->next) {
        xmlChar* v = xmlNodeGetContent(reinterpret_cast<xmlNode*>(a));
        xmlSetNsProp(copy, a->ns, a->name, v);
        xmlFree(v);
    }
    if (xmlNode* pr = child(run, Ns_Word, "rPr"))
        xmlAddChild(copy, xmlCopyNode(pr, 1));
    for (xmlNode* c : moving) {
        xmlUnlinkNode(c);
        xmlAddChild(copy, c);
    }
    xmlAddNextSibling(run, copy);
}

// Returns a run not yet linked into the tree; the caller must insert it. The properties of `like`
// are deep-copied, so recolouring leaves the original run alone.
xmlNode* New_Run(xmlNode* like, const std::string& text)
{
    xmlNode* run = xmlNewNode(like->ns, BAD_CAST "r");
    xmlNode* pr = child(like, Ns_Word, "rPr");
    pr = pr ? xmlCopyNode(pr, 1) : xmlNewNode(like->ns, BAD_CAST "rPr");
    xmlAddChild(run, pr);
    xmlNode* color = child(pr, Ns_Word, "color");
    if (!color)
        color = xmlNewChild(pr, like->ns, BAD_CAST "color", nullptr);
    // Only the value stays: a theme colour would override "auto".
    while (color->properties)
        xmlRemoveProp(color->properties);
    xmlSetNsProp(color, like->ns, BAD_CAST "val", BAD_CAST "auto");
    xmlNode* t = xmlNewChild(run, like->ns, BAD_CAST "t", nullptr);
    Set_Text(t, text);
    return run;
}

}  // namespace

struct Word_Template::Impl {
    std::string file;
    std::unique_ptr<zip::Package> package;
    std::unique_ptr<Xml_Part> document;
};

// Zip errors are rethrown as Template_Error; XML errors from Xml_Part already have that type and
// pass through.
Word_Template::Word_Template(const fs::path& file) : impl_(std::make_unique<Impl>())
{
    impl_->file = file.string();
    try {
        impl_->package = std::make_unique<zip::Package>(file);
        impl_->document = std::make_unique<Xml_Part>(impl_->file, Document, impl_->package->read_required(Document));
    } catch (const zip::Zip_Error& e) {
        throw Template_Error(e.what());
    }
}

Word_Template::~Word_Template() = default;

int Word_Template::replace(std::string_view text, const std::string& replacement)
{
    // An empty text would be found at every position and the loop below would never end.
    if (text.empty())
        return 0;
    int count = 0;
    each(impl_->document->root(), Ns_Word, "p", [&](xmlNode* p) {
        std::size_t from = 0;
        for (;;) {
            // Gathered anew in each round, since the previous replacement changed the runs.
            const std::vector<Tekst_Wezla> texts = Texts(p);
            std::string joined;
            std::vector<std::size_t> starts;
            for (const Tekst_Wezla& w : texts) {
                starts.push_back(joined.size());
                joined += w.text;
            }
            const std::size_t at = joined.find(text, from);
            if (at == std::string::npos)
                return;
            const std::size_t end = at + text.size();
            // The text nodes the match begins and ends in.
            std::size_t i = 0;
            // With nodes "Dear <na" and "me>!" and the text "<name>", starts is {0, 8}, at is 5
            // and end is 11, so i is 0 and j is 1. The first node keeps "Dear " and the second,
            // cut at b = 11 - 8 = 3, keeps "!".
            while (i + 1 < texts.size() && starts[i + 1] <= at)
                ++i;
            std::size_t j = i;
            while (j + 1 < texts.size() && starts[j] + texts[j].text.size() < end)
                ++j;
            for (std::size_t k = i; k <= j; ++k) {
                const std::string& s = texts[k].text;
                const std::size_t a = k == i ? at - starts[k] : 0;
                const std::size_t b = k == j ? end - starts[k] : s.size();
                std::string kept = s.substr(0, a);
                if (k != i)
                    kept += s.substr(b);
                if (k == i && i == j) {
                    // The rest of the node goes after the new run: into a split-off copy.
                    Set_Text(texts[k].t, kept);
                    const std::string rest = s.substr(b);
                    xmlNode* run = Run_Of(texts[k].t);
                    // The remainder becomes a sibling node first, so that Split_After carries it,
                    // with whatever followed, into the copied run.
                    if (!rest.empty()) {
                        xmlNode* t2 = xmlNewNode(texts[k].t->ns, BAD_CAST "t");
                        Set_Text(t2, rest);
                        xmlAddNextSibling(texts[k].t, t2);
                    }
                    Split_After(run, texts[k].t);
                } else {
                    Set_Text(texts[k].t, kept);
                    // Only the first run is split. Later nodes of the match may move with it, but
                    // they are moved and not copied, so the pointers in `texts` stay valid.
                    if (k == i)
                        Split_After(Run_Of(texts[k].t), texts[k].t);
                }
            }
            xmlNode* first = Run_Of(texts[i].t);
            xmlAddNextSibling(first, New_Run(first, replacement));
            ++count;
            // Continues behind the inserted text, so a replacement that itself contains `text` is
            // not replaced again.
            from = at + replacement.size();
        }
    });
    return count;
}

void Word_Template::save(const fs::path& target) const
{
    try {
        impl_->package->write_copy(target, {{Document, impl_->document->bytes()}});
    } catch (const zip::Zip_Error& e) {
        throw Template_Error(e.what());
    }
}

}  // namespace platform::templ
