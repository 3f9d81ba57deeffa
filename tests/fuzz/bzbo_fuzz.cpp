// BZBO.TXT from the previous year's books: each line of any bytes becomes a record of the BO
// layout or is refused with Blad, as the load skips it.
#include "core/routines.h"
#include "ledger/opening_balance_import.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view b(reinterpret_cast<const char*>(data), size);
    std::size_t numer = 0;
    while (!b.empty()) {
        const auto koniec = b.find('\n');
        std::string_view wiersz = b.substr(0, koniec);
        b = koniec == std::string_view::npos ? std::string_view() : b.substr(koniec + 1);
        if (!wiersz.empty() && wiersz.back() == '\r')
            wiersz.remove_suffix(1);
        try {
            (void)ledger::Rekord_BO(wiersz, ++numer, "BZBO.TXT");
        } catch (const core::Blad&) {
        }
    }
    return 0;
}
