// The JPK error lists read back by the list windows (JPK_VAT.TXT and its kin in the program
// folder): any bytes give the decoded text or a Blad naming the file, never a crash.
#include "core/jpk_error_list.h"
#include "core/routines.h"
#include "fuzz_folder.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Zapisz("JPK_VAT.TXT", std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        if (!core::Czytaj_Liste_Bledow_JPK(fuzz::Folder(), "jpk_vat.txt"))
            std::abort();  // the file is there, found without regard to case
    } catch (const core::Blad&) {
    }
    return 0;
}
