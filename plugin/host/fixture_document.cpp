/*
 * Reads a fixture file with libxml2 into plain strings, so nothing of the parsed tree outlives
 * Parse. Read loads the bytes and leaves the rest to Parse, which walks the root's children:
 * fields are collected in file order, and the data element is written out again as separate XML
 * text. Field and Is_Subform then answer from the collected paths by linear search.
 */
#include "plugin/host/fixture_document.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <fstream>
#include <sstream>

namespace eqhost {

namespace {

constexpr const char* xfa_data_ns = "http://www.xfa.org/schema/xfa-data/1.0/";

std::string atrybut(xmlNode* n, const char* nazwa, bool* jest = nullptr)
{
    // xmlGetProp returns a copy that the caller must release with xmlFree. A missing attribute and
    // an empty one both give the empty string; jest tells them apart.
    xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(nazwa));
    if (jest)
        *jest = v != nullptr;
    if (!v)
        return {};
    std::string s(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return s;
}

bool nazwa_to(const xmlNode* n, const char* nazwa)
{
    return n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, reinterpret_cast<const xmlChar*>(nazwa)) == 0;
}

// The namespace is compared by its URI, so a fixture may bind any prefix to it.
bool w_xfa(const xmlNode* n, const char* nazwa)
{
    return nazwa_to(n, nazwa) && n->ns && xmlStrcmp(n->ns->href, reinterpret_cast<const xmlChar*>(xfa_data_ns)) == 0;
}

xmlNode* pierwszy_element(xmlNode* n)
{
    for (xmlNode* c = n ? n->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            return c;
    return nullptr;
}

// The element as a document of its own, with every namespace in scope at it declared on its root
// (the datasets' namespace comes along though the element itself may not use it).
std::string jako_dokument(xmlDoc* zrodlo, xmlNode* element)
{
    xmlDoc* d = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    // The copy is deep and belongs to d once it is set as root; if copying fails, only the empty d
    // is left to free.
    xmlNode* kopia = xmlDocCopyNode(element, d, 1);
    if (!kopia) {
        xmlFreeDoc(d);
        return {};
    }
    xmlDocSetRootElement(d, kopia);
    // The array is allocated for the caller, but its entries still belong to the source tree, so
    // only the array is freed. A prefix the copy already declares is skipped, as one element
    // cannot declare a prefix twice.
    if (xmlNs** lista = xmlGetNsList(zrodlo, element)) {
        for (xmlNs** ns = lista; *ns; ++ns)
            if (!xmlSearchNs(d, kopia, (*ns)->prefix))
                xmlNewNs(kopia, (*ns)->href, (*ns)->prefix);
        xmlFree(lista);
    }
    xmlChar* bufor = nullptr;
    int dlugosc = 0;
    xmlDocDumpMemoryEnc(d, &bufor, &dlugosc, "UTF-8");
    std::string wynik(reinterpret_cast<const char*>(bufor), std::size_t(dlugosc));
    xmlFree(bufor);
    xmlFreeDoc(d);
    return wynik;
}

}  // namespace

std::unique_ptr<Fixture_Document> Fixture_Document::Parse(std::string_view xml, std::string* error)
{
    auto blad = [&](const char* tekst) {
        if (error)
            *error = tekst;
        return nullptr;
    };
    // A document comes from outside: no network, no external entities.
    xmlDoc* d = xmlReadMemory(xml.data(), int(xml.size()), "dokument.xml", "UTF-8", XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!d)
        return blad("Plik nie jest poprawnym dokumentem XML.");
    // The guard frees the tree on every return from here on.
    std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> straznik(d, xmlFreeDoc);
    xmlNode* korzen = xmlDocGetRootElement(d);
    if (!korzen || !nazwa_to(korzen, "dokument"))
        return blad("Plik nie jest dokumentem: brak elementu dokument.");

    auto wynik = std::make_unique<Fixture_Document>();
    wynik->file_name_ = atrybut(korzen, "plik");
    for (xmlNode* c = korzen->children; c; c = c->next) {
        if (nazwa_to(c, "formularz") && !c->ns) {
            wynik->has_form_ = true;
            wynik->root_ = atrybut(c, "korzen");
            for (xmlNode* p = c->children; p; p = p->next) {
                if (!nazwa_to(p, "pole"))
                    continue;
                Form_Field f;
                f.path = atrybut(p, "sciezka");
                f.required = atrybut(p, "wymagane") == "T";
                xmlChar* tekst = xmlNodeGetContent(p);
                // Empty content leaves the value null, not an empty string.
                if (tekst && *tekst)
                    f.value = std::string(reinterpret_cast<const char*>(tekst));
                xmlFree(tekst);
                wynik->fields_.push_back(std::move(f));
            }
        } else if (w_xfa(c, "datasets")) {
            for (xmlNode* dane = c->children; dane; dane = dane->next)
                if (w_xfa(dane, "data"))
                    if (xmlNode* e = pierwszy_element(dane)) {
                        wynik->data_document_ = jako_dokument(d, e);
                        break;
                    }
        }
    }
    return wynik;
}

std::unique_ptr<Fixture_Document> Fixture_Document::Read(const std::string& path, std::string* error)
{
    std::ifstream plik(path, std::ios::binary);
    if (!plik) {
        if (error)
            *error = "Nie można otworzyć pliku " + path + ".";
        return nullptr;
    }
    std::ostringstream tresc;
    tresc << plik.rdbuf();
    return Parse(tresc.str(), error);
}

Form_Field* Fixture_Document::Field(std::string_view path)
{
    for (Form_Field& f : fields_)
        if (f.path == path)
            return &f;
    return nullptr;
}

bool Fixture_Document::Is_Subform(std::string_view path) const
{
    if (!has_form_)
        return false;
    // The root subform exists even when the form has no fields.
    if (path.empty())
        return true;
    // The dot keeps the match to whole path parts: "Strona1" fits "Strona1.Naglowek.Schema"
    // because a dot stands at index 7, while "Strona" meets "1" at index 6. The size test comes
    // first, so a field's full path is no subform and the index stays in range.
    for (const Form_Field& f : fields_)
        if (f.path.size() > path.size() && f.path.compare(0, path.size(), path) == 0 && f.path[path.size()] == '.')
            return true;
    return false;
}

}  // namespace eqhost
