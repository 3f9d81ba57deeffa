/*
 * Turns two XML texts into one result string. Both are parsed into libxml2 trees, the stylesheet
 * is compiled and applied, and the result tree is serialised. A failure at any step gives an empty
 * optional, and each exit frees what was built before it.
 */
#include "plugin/host/xsl_transform.h"

#include <libxml/parser.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

namespace eqhost {

namespace {

xmlDoc* czytaj(std::string_view tekst)
{
    // NONET keeps the parser from fetching over the network.
    return xmlReadMemory(tekst.data(), int(tekst.size()), nullptr, "UTF-8",
                         XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
}

void cicho(void*, const char*, ...) {}

}  // namespace

std::optional<std::string> Apply_Stylesheet(std::string_view document, std::string_view stylesheet)
{
    // A failing stylesheet answers null to the script; libxslt's own complaints are not for stderr.
    xsltSetGenericErrorFunc(nullptr, &cicho);
    xmlDoc* dane = czytaj(document);
    if (!dane)
        return std::nullopt;
    xmlDoc* arkusz_doc = czytaj(stylesheet);
    if (!arkusz_doc) {
        xmlFreeDoc(dane);
        return std::nullopt;
    }
    // From here the stylesheet owns its document.
    xsltStylesheet* arkusz = xsltParseStylesheetDoc(arkusz_doc);
    // A failed compile leaves the tree with the caller; after success xsltFreeStylesheet releases
    // it too.
    if (!arkusz) {
        xmlFreeDoc(arkusz_doc);
        xmlFreeDoc(dane);
        return std::nullopt;
    }
    std::optional<std::string> wynik;
    xsltTransformContext* kontekst = xsltNewTransformContext(arkusz, dane);
    xmlDoc* rezultat = kontekst ? xsltApplyStylesheetUser(arkusz, dane, nullptr, nullptr, nullptr, kontekst) : nullptr;
    // A stopped transformation can still return a partial tree, so the context's state is checked
    // as well.
    if (rezultat && kontekst->state == XSLT_STATE_OK) {
        xmlChar* bufor = nullptr;
        int dlugosc = 0;
        if (xsltSaveResultToString(&bufor, &dlugosc, rezultat, arkusz) == 0) {
            // Empty output may leave the buffer null: that is an empty string, not a failure.
            wynik = std::string(bufor ? reinterpret_cast<const char*>(bufor) : "", std::size_t(dlugosc));
            xmlFree(bufor);
        }
    }
    if (rezultat)
        xmlFreeDoc(rezultat);
    if (kontekst)
        xsltFreeTransformContext(kontekst);
    xsltFreeStylesheet(arkusz);
    xmlFreeDoc(dane);
    return wynik;
}

}  // namespace eqhost
