// The bank account of a leading account among the pairs of BANK_JPK.TXT: the first line of the
// input is the account asked for, the rest the file. Any bytes give a number of at most 30
// characters with no spaces around it, or a Blad for a byte Windows-1250 lacks.
#include "core/bank_accounts_jpk.h"
#include "core/routines.h"
#include "platform/text/text.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bajty(reinterpret_cast<const char*>(data), size);
    const std::size_t koniec = bajty.find('\n');
    const std::string_view konto = bajty.substr(0, koniec);
    const std::string_view plik = koniec == std::string_view::npos ? std::string_view() : bajty.substr(koniec + 1);
    std::string numer;
    try {
        numer = core::Rachunek_Z_Par(core::Konta_Bankowe_JPK::Z_Bajtow(plik, "BANK_JPK.TXT"), konto);
    } catch (const core::Blad&) {
        return 0;
    }
    if (platform::text::trim(numer) != numer || platform::text::cut(numer, 30) != numer)
        std::abort();
    return 0;
}
