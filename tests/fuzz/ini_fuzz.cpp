// Settings files edited by hand: any bytes parse, and what the reader writes back reads again to
// the same keys and values.
#include "core/ini_file.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view b(reinterpret_cast<const char*>(data), size);
    const core::Plik_Ini ini = core::Plik_Ini::Z_Tekstu(b);
    const core::Plik_Ini again = core::Plik_Ini::Z_Tekstu(ini.Do_Bajtow());
    for (const char* sekcja : {"Ogolne", "Programy", ""})
        for (const std::string& klucz : ini.Klucze(sekcja))
            if (ini.Wartosc(sekcja, klucz) != again.Wartosc(sekcja, klucz))
                std::abort();
    return 0;
}
