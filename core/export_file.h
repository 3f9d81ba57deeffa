#pragma once
// The files of the spreadsheet exports ("&Export Excel", "E&xcel New"): each export writes a new
// workbook into the program folder's eksport/, named after its sheet or title and the moment it
// was made, and opens it with the desktop's spreadsheet program.
#include "platform/spreadsheet/workbook.h"

#include <QDateTime>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// The desktop has no program for the file, or the program failed to open it (the file stays).
inline constexpr std::string_view Komunikat_Brak_Excela = "Excel nie jest zainstalowany ...";

// "Błąd podczas eksportowania danych do MS Excela ..." + CR + "Komunikat: " + CR + the error.
std::string Komunikat_Bledu_Eksportu(std::string_view blad);

// The file name: every character other than a letter, a digit, a blank, "-" or "_" becomes "_"
// (so a "/" of a typed title cannot lead out of eksport/), then "_yyyy-mm-dd_hh-mm-ss.xlsx".
// An empty name gives "Eksport".
// `rozszerzenie` is the file's extension with its dot (a filled template keeps its own).
std::string Nazwa_Pliku_Eksportu(std::string_view nazwa, const QDateTime& chwila,
                                 std::string_view rozszerzenie = ".xlsx");
// <eksport>/<file name of `nazwa` and `chwila`>, the folder made when missing; a name already
// taken within the same second gets "_2", "_3", ... before the extension.
std::filesystem::path Nowy_Plik_Eksportu(std::string_view nazwa, const QDateTime& chwila,
                                         std::string_view rozszerzenie = ".xlsx");

// <program folder>/eksport
std::filesystem::path Folder_Eksportu();

// Writes a new workbook <eksport>/<file name of `nazwa` and now>: creates the folder, lets
// `wypelnij` fill the workbook, closes it and opens it with the desktop's program. A file of the
// same name made within the same second gets "_2", "_3", ... before ".xlsx" instead of
// replacing it. A failure while writing shows Komunikat_Bledu_Eksportu and leaves no file; an
// opener that is missing or fails shows Komunikat_Brak_Excela. Returns the file when written.
std::optional<std::filesystem::path> Zapisz_Eksport(
    std::string_view nazwa, const std::function<void(platform::spreadsheet::Workbook&)>& wypelnij);

}  // namespace core
