#pragma once
// The form's XML as the commands take it: its extraction from the open document and its text for
// display.
#include <string>

namespace equandel {

// The form's XML into `text`; false when none could be had (the reason has been shown). The
// extraction is not built yet: it gives nothing, and the commands end after their checks.
bool ExtractFormXml(std::string& text);

// The XML indented for display, lines ended by CR LF.
std::string FormatXmlForDisplay(const std::string& xml);

}  // namespace equandel
