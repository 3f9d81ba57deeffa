#pragma once
// The help documents of the program ("opis2.doc", "opis3.doc", ...): files lying in the program
// folder, opened with the program the desktop has for them. One routine for every window that
// offers a help document.
#include <filesystem>
#include <string_view>

namespace core {

// Finds the file in the folder without regard to letter case and opens it through
// platform::os::open_with_desktop. A missing file shows "Brak pliku <nazwa> ... !!!"; an opener
// that cannot start or ends with a failure shows "Nie można otworzyć pliku <ścieżka> ... !!!".
// True when the opener was started.
bool Otworz_Plik_Pomocy(std::string_view nazwa, const std::filesystem::path& folder);
bool Otworz_Plik_Pomocy(std::string_view nazwa);

}  // namespace core
