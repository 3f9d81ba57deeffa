// Files in the two single-byte code pages: any bytes decode to UTF-8 or are refused with
// DecodeError (a byte the code page lacks), and what decodes encodes back to the same bytes.
#include "platform/text/text.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view b(reinterpret_cast<const char*>(data), size);
    for (auto cp : {platform::text::CodePage::Windows1250, platform::text::CodePage::Cp852}) {
        std::string u;
        try {
            u = platform::text::decode(b, cp);
        } catch (const platform::text::DecodeError&) {
            continue;
        }
        if (platform::text::encode(u, cp) != b)
            std::abort();
        (void)platform::text::upper(u);
        (void)platform::text::trim(u);
    }
    return 0;
}
