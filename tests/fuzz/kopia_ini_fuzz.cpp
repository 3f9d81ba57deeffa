// kopia.ini, edited by hand: any bytes give the two folders or a Blad naming the file.
#include "core/kw_folders.h"
#include "core/routines.h"
#include "fuzz_folder.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Zapisz(core::Nazwa_Pliku_Kopia, std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        (void)core::Czytaj_Kopia_Ini(fuzz::Folder());
    } catch (const core::Blad&) {
    }
    return 0;
}
