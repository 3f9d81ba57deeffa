#pragma once
// The standard comments of the registration ("&Text"): the lines of "komentar.txt" in the
// program folder, a file users make themselves, offered sorted for the description "Komentarz".
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace registration {

// The file's lines in Polish order; none when there is no file (its name found without regard to
// letter case). A file that cannot be read throws core::Blad naming it.
std::optional<std::vector<std::string>> Czytaj_Komentarze(const std::filesystem::path& folder);

// A chosen line as it goes into the description: its first 100 characters.
std::string Komentarz_Do_Opisu(std::string_view linia);

// The message of a missing file, its five lines joined by carriage returns; the fourth is the web
// address of a sample file (the setting www_komentarze of setup.ini, empty while missing).
std::string Komunikat_Brak_Komentarzy(std::string_view adres);

}  // namespace registration
