// Report layouts (raporty/*.xml) that a user may have edited: any bytes load as a layout or are
// refused with LayoutError naming the file.
#include "fuzz_folder.h"
#include "platform/report/report.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto plik = fuzz::Zapisz("uklad.xml", std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        const auto uklad = platform::report::Layout::load(plik);
        (void)uklad.width();
    } catch (const platform::report::LayoutError&) {
    }
    return 0;
}
