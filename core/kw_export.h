#pragma once
// The KW export file: every row of FJ_OBR, ordered by account, as one fixed-width line of the
// KW layout (unit number, account, 26 amounts) for the KW's own program, which the outside
// program Kelvodar then sends on.
#include "platform/db/db.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace core {

// "dane" + nrkp + ".txt"
std::string Nazwa_Pliku_KW(std::string_view nrkp);
// The folder text trimmed, followed directly by the file name: no separator is put in between,
// so a folder typed without its trailing "/" gives a file beside it (the KW's program builds
// the same path from kopia.ini).
std::string Sciezka_Pliku_KW(std::string_view folder, std::string_view nrkp);

// Writes the file from one read of FJ_OBR in a read-only transaction of its own; `krok` is
// called after each row. An amount that does not fit its 13 characters, a folder that does not
// exist or a database error throws (core::Blad or platform::db::DbError), and an earlier file
// stays as it was. Returns the number of lines written.
std::size_t Zapisz_Plik_KW(platform::db::Database& db, const std::filesystem::path& plik, std::string_view nrkp,
                           const std::function<void()>& krok = {});

// The closing message, carriage returns as line breaks.
std::string Komunikat_Eksportu_KW(std::string_view sciezka, std::string_view nrkp);

// The outside programs of the exports: an absolute path from setup.ini [Programy] in `folder`,
// read when it is to start.
inline constexpr std::string_view Klucz_Programu_KW = "kelvodar";
inline constexpr std::string_view Klucz_Programu_SFTP = "zantrofil";
// Starts the program of the key without waiting and with no arguments. An empty, relative or
// non-executable path (or an unreadable setup.ini) starts nothing and shows
// "Nie można uruchomić programu <nazwa> (setup.ini [Programy], klucz <klucz>) ... !!!".
// True when it started.
bool Uruchom_Program_Zewnetrzny(const std::filesystem::path& folder, std::string_view klucz, std::string_view nazwa);

// The whole export of the "Export do KW JQT" page after the file name is known: the file, then
// kopia.ini with both folders, "notify.wav" unless `obro` is "T", the message, and Kelvodar.
// A failure shows its text and ends the export: kopia.ini is not written and nothing starts.
// True when the file was written.
struct Zlecenie_Eksportu_KW {
    std::string folder_kw;         // the page's folder edit, as typed
    std::string folder_kw_export;  // the second folder of kopia.ini
    std::string nrkp;
    std::string obro;
    std::filesystem::path folder_programu;  // kopia.ini and setup.ini
};
bool Eksport_KW(platform::db::Database& db, const Zlecenie_Eksportu_KW& zlecenie,
                const std::function<void()>& krok = {});

}  // namespace core
