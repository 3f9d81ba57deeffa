// Settings files edited by hand: any bytes parse or are refused with DecodeError (neither UTF-8
// nor Windows-1250; the file reader turns it into the message naming the file), and what the
// reader writes back reads again to the same keys and values.
#include "core/ini_file.h"
#include "platform/text/text.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view b(reinterpret_cast<const char*>(data), size);
    core::Plik_Ini ini;
    try {
        ini = core::Plik_Ini::Z_Tekstu(b);
    } catch (const platform::text::DecodeError&) {
        return 0;
    }
    const core::Plik_Ini again = core::Plik_Ini::Z_Tekstu(ini.Do_Bajtow());
    for (const char* sekcja : {"Ogolne", "Programy", ""})
        for (const std::string& klucz : ini.Klucze(sekcja))
            if (ini.Wartosc(sekcja, klucz) != again.Wartosc(sekcja, klucz))
                std::abort();
    return 0;
}
