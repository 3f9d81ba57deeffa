// KURS.TXT, kept by hand: any bytes read (or give their reading error), and a rate written over
// line 1 keeps every byte after the first line end exactly as it was.
#include "core/routines.h"
#include "fuzz_folder.h"
#include "registration/currency_rate.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Zapisz("KURS.TXT", std::string_view(reinterpret_cast<const char*>(data), size));
    const auto plik = registration::Czytaj_Plik_Kursu(fuzz::Folder());
    if (!plik.blad.empty())
        return 0;
    try {
        registration::Zapisz_Kurs(plik, "4,2500");
    } catch (const core::Blad&) {
        return 0;
    }
    const auto znow = registration::Czytaj_Plik_Kursu(fuzz::Folder());
    if (znow.linia1 != "4,2500" || znow.reszta != plik.reszta)
        std::abort();
    return 0;
}
