// jpk.ini, edited by hand: any bytes give the JPK settings or a Blad naming the file.
#include "core/routines.h"
#include "core/settings.h"
#include "fuzz_folder.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Zapisz(core::Nazwa_Pliku_Ustawien(core::Plik_Ustawien::JPK),
                 std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        (void)core::Czytaj_JPK_Ini(fuzz::Folder());
    } catch (const core::Blad&) {
    }
    return 0;
}
