#pragma once
// The current exchange rate in KURS.TXT of the program folder (its first line; the registration
// takes it as the default rate of a currency document). The rate window changes line 1 only:
// every byte after the first line end stays exactly as it was, whatever its encoding.
#include <filesystem>
#include <string>
#include <string_view>

namespace registration {

struct Plik_Kursu {
    std::filesystem::path sciezka;  // the file found (name without regard to case), or <folder>/KURS.TXT
    std::string linia1;             // UTF-8 (UTF-8 when valid, else Windows-1250), without its line end
    std::string reszta;             // the bytes after the first line end, as they are
    std::string blad;               // the reading error; empty when read (or missing, or empty)
};

Plik_Kursu Czytaj_Plik_Kursu(const std::filesystem::path& folder);

// The rate as typed into the window: a digit, "," or ".", four digits, and above 0. Empty when
// accepted, else Drugi_Opis::Zly_Kurs.
std::string Sprawdz_Wpisany_Kurs(std::string_view kurs);

// Writes the rate as line 1 (followed by CR LF) before the kept bytes, through a temporary file
// renamed over the file; core::Blad on failure (the old file then stays as it was).
void Zapisz_Kurs(const Plik_Kursu& plik, std::string_view kurs);

}  // namespace registration
