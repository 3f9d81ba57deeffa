// The contact data in setup.ini, edited by hand: any bytes give two addresses or a Blad.
#include "core/contact_data.h"
#include "core/routines.h"
#include "fuzz_folder.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Zapisz("setup.ini", std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        (void)core::Czytaj_Dane_Kontaktowe(fuzz::Folder());
    } catch (const core::Blad&) {
    }
    return 0;
}
