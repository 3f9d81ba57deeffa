#include "plugin/form_xml.h"

namespace equandel {

bool ExtractFormXml(std::string& text)
{
    text.clear();
    return false;
}

std::string FormatXmlForDisplay(const std::string& xml)
{
    return xml;
}

}  // namespace equandel
