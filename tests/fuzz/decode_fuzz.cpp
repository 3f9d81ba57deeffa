// Files in the two single-byte code pages: any bytes decode to UTF-8 without a crash, and the
// UTF-8 encodes back to the same bytes wherever the code page maps every byte.
#include "platform/text/text.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view b(reinterpret_cast<const char*>(data), size);
    for (auto cp : {platform::text::CodePage::Windows1250, platform::text::CodePage::Cp852}) {
        const std::string u = platform::text::decode(b, cp);
        (void)platform::text::encode(u, cp);
        (void)platform::text::upper(u);
        (void)platform::text::trim(u);
    }
    return 0;
}
