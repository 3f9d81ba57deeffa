#pragma once
// kopia.ini beside the program: the folders of the KW export file. Section Ogolne, keys
// sciezkaKW (where the file is made) and sciezkaKWExport (a second folder the system only
// carries along). Both are folders ending with the separator, because the file name is appended
// to them as it stands. A missing file is created with both keys set to the program folder + "/",
// which is also what a missing key reads. Errors throw core::Blad naming the file.
#include <filesystem>
#include <string>
#include <string_view>

namespace core {

inline constexpr std::string_view Nazwa_Pliku_Kopia = "kopia.ini";

struct Foldery_KW {
    std::string sciezkaKW;
    std::string sciezkaKWExport;
    bool operator==(const Foldery_KW&) const = default;
};

std::filesystem::path Sciezka_Kopia_Ini(const std::filesystem::path& folder);
// Both values trimmed.
Foldery_KW Czytaj_Kopia_Ini(const std::filesystem::path& folder);
// Both keys, trimmed, in one write of the whole file.
void Zapisz_Kopia_Ini(const Foldery_KW& foldery, const std::filesystem::path& folder);

}  // namespace core
