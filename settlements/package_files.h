#pragma once
// The two package files another database's administration tool leaves in the program folder's
// `paczki`: PACZKA.TXT (one record per package) and PACZKAP.TXT (one per transfer). They come from
// outside, so each is found without regard to case and decoded whole by the exchange-file codec,
// which refuses the whole file for any fault; nothing here touches the database.
#include "core/exchange_records.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace settlements {

// Where the two files were found; the missing one (the packages' file asked first) otherwise.
enum class Brak_Pliku_Paczek { Zaden, Paczki, Przelewy };
struct Miejsce_Plikow_Paczek {
    Brak_Pliku_Paczek brak = Brak_Pliku_Paczek::Zaden;
    std::filesystem::path paczki, przelewy;  // found, or the expected path of a missing file
};
Miejsce_Plikow_Paczek Znajdz_Pliki_Paczek(const std::filesystem::path& folder);

// The lowest and highest package number of the packages' records; none for a file without lines.
struct Zakres_Numerow {
    std::optional<std::int64_t> od, do_;
};
Zakres_Numerow Zakres_Paczek(const std::vector<core::Rekord>& paczki);

// Both files decoded whole (the packages first). Throws core::Brak_Pliku for a missing file and
// core::Blad with the codec's message for any fault.
struct Pliki_Paczek {
    Miejsce_Plikow_Paczek miejsce;
    std::vector<core::Rekord> paczki, przelewy;
};
Pliki_Paczek Czytaj_Pliki_Paczek(const std::filesystem::path& folder);

}  // namespace settlements
