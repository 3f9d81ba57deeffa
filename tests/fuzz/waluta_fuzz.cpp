// WALUTA.TXT and KURS.TXT as the registration lists them: any bytes give lists (a file that
// cannot be read gives an empty one). The input is split at its first NUL into the two files.
#include "fuzz_folder.h"
#include "registration/currency_lists.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view b(reinterpret_cast<const char*>(data), size);
    const auto nul = b.find('\0');
    fuzz::Zapisz("WALUTA.TXT", b.substr(0, nul));
    fuzz::Zapisz("KURS.TXT", nul == std::string_view::npos ? std::string_view() : b.substr(nul + 1));
    (void)registration::Czytaj_Listy_Walut(fuzz::Folder());
    return 0;
}
