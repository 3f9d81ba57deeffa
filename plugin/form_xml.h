#pragma once
// The form's data taken out as XML: the form's own scripting engine applies an XSL stylesheet to
// the first node of its data model, and the answer is brought into canonical form.
#include <optional>
#include <string>

namespace equandel {

// The stylesheet copies every element that has a child node, with its attributes in name order,
// and leaves out the empty ones; the marker it puts first into each copy keeps the copy from being
// written as an empty-element tag and is removed from the answer.
inline constexpr const char* FormXmlScript =
    "var xsl = '<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
    "<xsl:output method=\"xml\" version=\"1.0\" omit-xml-declaration=\"yes\"/><xsl:template match=\"*\">"
    "<xsl:if test=\"child::node()\"><xsl:copy><xsl:for-each select=\"@*\"><xsl:sort select=\"name()\"/>"
    "<xsl:copy/></xsl:for-each><xsl:text disable-output-escaping=\"yes\">R_E_M_O_V_E__M_E</xsl:text>"
    "<xsl:apply-templates/></xsl:copy></xsl:if></xsl:template></xsl:stylesheet>'; "
    "var rc = xfa.data.nodes.item(0).applyXSL(xsl); if(rc!=null) event.value=rc.replace(/R_E_M_O_V_E__M_E/g,'')";

// The form's XML of ActiveDocument in canonical form; nothing when the script gave no answer (no
// box) or the answer could not be brought into canonical form (its box has been shown).
std::optional<std::string> ExtractFormXml();

}  // namespace equandel
