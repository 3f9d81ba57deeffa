#pragma once
// The error lists of the JPK files (JPK_KR.TXT, JPK_WB.TXT, JPK_VAT.TXT in the program folder):
// plain text in Windows-1250, CR LF after every line, a heading line, then one line per finding.
// The list windows read them back (a character Windows-1250 lacks is written as "?").
#include <filesystem>
#include <string_view>

namespace core {

// Deletes the list and starts it anew with its heading line. Blad naming the file on failure.
void Zacznij_Liste_Bledow_JPK(const std::filesystem::path& plik, std::string_view naglowek);
// Makes the JPK folder a run writes its file into, with its parents. A plain file in its place or
// a folder that cannot be made throws Blad with the writing message naming the folder.
void Utworz_Folder_JPK(const std::filesystem::path& folder);
// Appends one line, creating the file when it is missing. Blad naming the file on failure.
void Dopisz_Blad_Listy_JPK(const std::filesystem::path& plik, std::string_view linia);

}  // namespace core
