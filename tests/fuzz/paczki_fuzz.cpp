// The two package files of the package import (paczki/PACZKA.TXT and paczki/PACZKAP.TXT): the first
// byte says where the packages' file ends and which names are spelt in lower case, the rest is
// the two files. Any bytes are found, read whole or refused whole with Blad; a file that was read
// gives a number range that holds every package number in it.
#include "core/routines.h"
#include "fuzz_folder.h"
#include "settlements/package_files.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view reszta(reinterpret_cast<const char*>(data) + 1, size - 1);
    // The split lands on a whole number of package records more often than a byte offset would.
    const std::size_t podzial = std::min(reszta.size(), std::size_t(data[0] >> 2) * 213);
    const auto folder = fuzz::Folder() / "paczki";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string paczki = (data[0] & 1) ? "paczka.txt" : "PACZKA.TXT";
    const std::string przelewy = (data[0] & 2) ? "paczkap.txt" : "PACZKAP.TXT";
    fuzz::Zapisz("paczki/" + paczki, reszta.substr(0, podzial));
    fuzz::Zapisz("paczki/" + przelewy, reszta.substr(podzial));
    try {
        const settlements::Pliki_Paczek p = settlements::Czytaj_Pliki_Paczek(fuzz::Folder());
        const settlements::Zakres_Numerow z = settlements::Zakres_Paczek(p.paczki);
        if (z.od.has_value() != z.do_.has_value() || (z.od && *z.od > *z.do_))
            std::abort();
        for (const auto& r : p.paczki)
            if (const auto kod = r.Liczba("KOD"); kod && (*kod < *z.od || *kod > *z.do_))
                std::abort();
    } catch (const core::Blad&) {
    }
    return 0;
}
