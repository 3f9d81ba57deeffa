// Text files users write themselves (komentar.txt, opis_otwarcia.txt): any bytes give lines in
// UTF-8 or a Blad naming the file.
#include "core/routines.h"
#include "core/text_file.h"
#include "fuzz_folder.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto plik = fuzz::Zapisz("komentar.txt", std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        const auto linie = core::Czytaj_Plik_Tekstowy(plik);
        if (!linie)
            std::abort();  // the file is there
    } catch (const core::Blad&) {
    }
    return 0;
}
