// The seven fixed-width exchange files: the first byte picks the layout, the rest is the file.
// Any bytes are read whole or refused whole with Blad, and records that were read, written
// back, read again as the same records.
#include "core/exchange_records.h"
#include "fuzz_folder.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const auto& uklady = core::Wszystkie_Uklady();
    const core::Uklad_Rekordu& uklad = *uklady[data[0] % uklady.size()];
    const auto plik = fuzz::Zapisz("WYMIANA.TXT", std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    std::vector<core::Rekord> rekordy;
    try {
        rekordy = core::Czytaj_Plik_Wymiany(uklad, plik);
    } catch (const core::Blad&) {
        return 0;
    }
    const auto drugi = fuzz::Folder() / "ZNOWU.TXT";
    core::Zapisz_Plik_Wymiany(uklad, drugi, rekordy);
    if (core::Czytaj_Plik_Wymiany(uklad, drugi) != rekordy)
        std::abort();
    return 0;
}
