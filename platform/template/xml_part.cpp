/*
 * Wraps a libxml2 document in an owning object and adds namespace-aware lookups over its nodes.
 * The constructor parses or throws, callers edit the tree through root(), and bytes() serialises
 * its current state. The node pointers handed out belong to the document and die with the
 * Xml_Part.
 */
#include "platform/template/xml_part.h"

#include "platform/template/template_error.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

namespace platform::templ {

Xml_Part::Xml_Part(const std::string& file, const std::string& name, const std::string& bytes)
{
    doc_ = xmlReadMemory(bytes.data(), int(bytes.size()), name.c_str(), nullptr,
                         XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    // The reason is copied into `why` before the document is freed. Freeing by hand is needed
    // because the destructor does not run when a constructor throws.
    if (!doc_ || !xmlDocGetRootElement(doc_)) {
        const xmlError* e = xmlGetLastError();
        std::string why = e && e->message ? e->message : "niepoprawny XML";
        while (!why.empty() && (why.back() == '\n' || why.back() == ' '))
            why.pop_back();
        if (doc_)
            xmlFreeDoc(doc_);
        throw Template_Error(file + ": " + name + ": " + why);
    }
}

Xml_Part::~Xml_Part() { xmlFreeDoc(doc_); }

xmlNode* Xml_Part::root() const { return xmlDocGetRootElement(doc_); }

std::string Xml_Part::bytes() const
{
    xmlChar* buffer = nullptr;
    int size = 0;
    xmlDocDumpMemoryEnc(doc_, &buffer, &size, "UTF-8");
    std::string s(reinterpret_cast<const char*>(buffer), std::size_t(size));
    xmlFree(buffer);
    return s;
}

bool is_element(const xmlNode* n, const char* ns, const char* local)
{
    // Comparing the URI makes the prefix used in the file irrelevant. A null `ns` matches only
    // elements without a namespace.
    return n && n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST local) &&
           ((!ns && !n->ns) || (ns && n->ns && xmlStrEqual(n->ns->href, BAD_CAST ns)));
}

xmlNode* child(const xmlNode* n, const char* ns, const char* local)
{
    for (xmlNode* c = n ? n->children : nullptr; c; c = c->next)
        if (is_element(c, ns, local))
            return c;
    return nullptr;
}

void each(xmlNode* n, const char* ns, const char* local, const std::function<void(xmlNode*)>& f)
{
    // The next pointer is read after `f` returns, so `f` may change what lies below its node but
    // must not unlink or free the node itself.
    for (xmlNode* c = n ? n->children : nullptr; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        if (is_element(c, ns, local))
            f(c);
        else
            each(c, ns, local, f);
    }
}

std::string attribute(const xmlNode* n, const char* name, const char* ns)
{
    // An absent attribute and an empty one both give "". libxml2 allocates the value, hence the
    // xmlFree.
    xmlChar* v = ns ? xmlGetNsProp(n, BAD_CAST name, BAD_CAST ns) : xmlGetNoNsProp(n, BAD_CAST name);
    if (!v)
        return {};
    std::string s(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return s;
}

std::string text_of(const xmlNode* n)
{
    xmlChar* v = xmlNodeGetContent(n);
    if (!v)
        return {};
    std::string s(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return s;
}

bool equal_ascii_ignoring_case(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    // Bytes outside A-Z are compared as they are, so "Ą" and "ą" count as different.
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = char(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

}  // namespace platform::templ
