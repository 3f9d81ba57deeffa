// XML from outside (a declaration form's data): any bytes give a document in canonical form, in
// indented form, or a refusal, never a crash or a fetch; what the canonical form writes parses
// again and is its own canonical form.
#include "platform/xml/xml_reader.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view b(reinterpret_cast<const char*>(data), size);
    platform::xml::indented_form(b);
    const platform::xml::Read_Result c = platform::xml::canonical_form(b);
    if (!c.text)
        return 0;
    if (!platform::xml::well_formed(*c.text))
        std::abort();
    const platform::xml::Read_Result again = platform::xml::canonical_form(*c.text);
    if (again.text != c.text)
        std::abort();
    return 0;
}
