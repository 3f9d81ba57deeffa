#pragma once
// The INI reader/writer, with the semantics of the Windows INI files the users bring along:
// - section and key names without regard to case; a key matched by its whole name;
// - blanks around a key or a value are not part of it; a value in matching double quotes loses
//   them; the first of two equal keys (and of two equal sections) wins;
// - comments, unknown keys and unknown sections are kept with their order and letters.
// Files: UTF-8 without byte-order mark and LF line ends when new; a file that is not valid UTF-8
// (written on Windows in its code page) is read as Windows-1250 and rewritten in Windows-1250;
// CR LF and LF are both read and the file's own line end is kept.
// Writing re-reads the file from disk, changes the keys' lines (a new key at the end of its
// section, a new section at the end of the file), writes a temporary file in the same folder and
// renames it over the old one. A written value never holds a line end (CR and LF become blanks).
// A file that cannot be read or written gives core::Blad naming the file and the system's reason.
#include "core/routines.h"
#include "platform/os/atomic_file.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core {

class Plik_Ini {
public:
    enum class Kodowanie { UTF8, Windows1250 };

    // An empty file of the new-file form (UTF-8, LF).
    Plik_Ini() = default;
    // Reads the file; a missing file gives an empty Plik_Ini that remembers the path, any other
    // failure throws Blad naming the file.
    static Plik_Ini Czytaj(const std::filesystem::path& plik);
    // Parses the given bytes (as a file's contents).
    static Plik_Ini Z_Tekstu(std::string_view bajty);

    bool Istnial() const { return istnial_; }
    Kodowanie Kodowanie_Pliku() const { return kodowanie_; }
    bool CRLF() const { return crlf_; }

    // The value of the key (first occurrence in the first matching section); nullopt when missing.
    std::optional<std::string> Wartosc(std::string_view sekcja, std::string_view klucz) const;
    std::string Wartosc(std::string_view sekcja, std::string_view klucz, std::string_view domyslna) const;
    bool Ma_Klucz(std::string_view sekcja, std::string_view klucz) const;
    // Key names of a section in file order (as written), first occurrences only.
    std::vector<std::string> Klucze(std::string_view sekcja) const;

    // Sets the key in memory (see the rules above).
    void Ustaw(std::string_view sekcja, std::string_view klucz, std::string_view wartosc);

    // The file's bytes in its own encoding and line ends.
    std::string Do_Bajtow() const;
    // Writes the whole file through a temporary file and a rename; Blad on failure.
    void Zapisz(const std::filesystem::path& plik) const;

private:
    struct Wiersz {
        std::string tekst;  // UTF-8, without line end
    };
    std::optional<std::size_t> znajdz_sekcje(std::string_view sekcja) const;
    std::optional<std::size_t> znajdz_klucz(std::size_t sekcja_wiersz, std::string_view klucz) const;
    std::size_t koniec_sekcji(std::size_t sekcja_wiersz) const;

    std::vector<Wiersz> wiersze_;
    Kodowanie kodowanie_ = Kodowanie::UTF8;
    bool crlf_ = false;
    bool bom_ = false;
    bool konczy_nowym_wierszem_ = true;
    bool istnial_ = false;
};

// Re-reads the file, sets the keys (one section) and writes it back (temporary file + rename).
void Zapisz_Klucze_Ini(const std::filesystem::path& plik, std::string_view sekcja,
                       const std::vector<std::pair<std::string, std::string>>& klucze);
void Zapisz_Klucz_Ini(const std::filesystem::path& plik, std::string_view sekcja,
                      std::string_view klucz, std::string_view wartosc);

// Creates the file with one section and the keys in the given order when it does not exist yet
// (an existing file is left alone, also when another program creates it meanwhile).
// Returns true when this call created it.
bool Utworz_Plik_Ini(const std::filesystem::path& plik, std::string_view sekcja,
                     const std::vector<std::pair<std::string, std::string>>& klucze);

// Writing a file whole or not at all: the bytes go into a temporary file in the target's folder,
// which Zatwierdz() flushes to disk and renames over the target (the old file's permissions
// kept); without Zatwierdz() the temporary file is removed and the target stays as it was.
// Failures throw Blad naming the target and the system's reason. Used by the INI writer and the
// exchange-file writers.
class Zapis_Atomowy {
public:
    explicit Zapis_Atomowy(std::filesystem::path plik);
    ~Zapis_Atomowy();
    Zapis_Atomowy(const Zapis_Atomowy&) = delete;
    Zapis_Atomowy& operator=(const Zapis_Atomowy&) = delete;

    void Pisz(std::string_view bajty);
    // Renames over the target; with `bez_zastepowania` an existing target is left alone and the
    // result is false.
    bool Zatwierdz(bool bez_zastepowania = false);
    const std::filesystem::path& Plik() const { return plik_; }
    // The platform's writer underneath, for a group of files committed together.
    platform::os::AtomicFile& Plik_Tymczasowy() { return plik_tymczasowy_; }

private:
    std::filesystem::path plik_;
    platform::os::AtomicFile plik_tymczasowy_;  // the platform's one atomic writer
};

void Zapisz_Plik_Atomowo(const std::filesystem::path& plik, std::string_view bajty);

// "Nie można zapisać pliku <plik>: <powód> ... !!!" and its reading twin.
std::string Komunikat_Bledu_Zapisu(const std::filesystem::path& plik, int errno_value);
std::string Komunikat_Bledu_Odczytu(const std::filesystem::path& plik, int errno_value);

// The whole file as bytes; none when it does not exist. Other failures throw Blad with the
// message above. Used by the INI reader and the exchange-file readers.
std::optional<std::string> Czytaj_Plik_W_Calosci(const std::filesystem::path& plik);

}  // namespace core
