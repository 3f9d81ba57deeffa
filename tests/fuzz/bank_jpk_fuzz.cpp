// BANK_JPK.TXT, kept by hand: any bytes read as pairs or are refused with Blad (a byte
// Windows-1250 lacks), and pairs written back read again as the same pairs.
#include "core/bank_accounts_jpk.h"
#include "core/routines.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view b(reinterpret_cast<const char*>(data), size);
    std::vector<core::Konto_Bankowe_JPK> pary;
    try {
        pary = core::Konta_Bankowe_JPK::Z_Bajtow(b, "BANK_JPK.TXT");
    } catch (const core::Blad&) {
        return 0;
    }
    if (core::Konta_Bankowe_JPK::Z_Bajtow(core::Konta_Bankowe_JPK::Do_Bajtow(pary), "BANK_JPK.TXT") != pary)
        std::abort();
    return 0;
}
