// Amounts typed by users or read from files: parse and parse_typed never crash, and what they
// accept writes back and reads again to the same amount.
#include "platform/money/money.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view t(reinterpret_cast<const char*>(data), size);
    for (auto parse : {&platform::Money::parse, &platform::Money::parse_typed}) {
        const auto m = parse(t);
        if (!m)
            continue;
        const auto again = platform::Money::parse(m->two_decimals());
        if (!again || *again != *m)
            std::abort();
    }
    return 0;
}
