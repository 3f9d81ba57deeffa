#pragma once
// The error lists of the JPK files (JPK_KR.TXT, JPK_WB.TXT, JPK_VAT.TXT in the program folder):
// plain text in Windows-1250, CR LF after every line, a heading line, then one line per finding.
// The list windows read them back (a character Windows-1250 lacks is written as "?").
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// Deletes the list and starts it anew with its heading line. Blad naming the file on failure.
void Zacznij_Liste_Bledow_JPK(const std::filesystem::path& plik, std::string_view naglowek);
// Makes the JPK folder a run writes its file into, with its parents. A plain file in its place or
// a folder that cannot be made throws Blad with the writing message naming the folder.
void Utworz_Folder_JPK(const std::filesystem::path& folder);
// Appends one line, creating the file when it is missing. Blad naming the file on failure.
void Dopisz_Blad_Listy_JPK(const std::filesystem::path& plik, std::string_view linia);
// The list named (e.g. "JPK_VAT.TXT") in the folder, found without regard to case (the lists come
// from and go to Windows folders), decoded from Windows-1250; none when there is no such file. A
// file that cannot be read throws Blad naming it. Every window that shows a JPK error list reads
// it here.
std::optional<std::string> Czytaj_Liste_Bledow_JPK(const std::filesystem::path& folder, std::string_view nazwa_pliku);

}  // namespace core
