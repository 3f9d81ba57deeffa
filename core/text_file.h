#pragma once
// Text files that users make themselves with whatever editor they have (descriptions, comments,
// lists): found without regard to letter case, taken as UTF-8 when they are valid UTF-8 and as
// Windows-1250 otherwise, split into lines at CR LF or LF.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace core {

// The file's lines (UTF-8, without line ends; a last line without a line end is kept). None when
// no file of that name exists; other failures throw Blad naming the file.
std::optional<std::vector<std::string>> Czytaj_Plik_Tekstowy(const std::filesystem::path& plik);

}  // namespace core
