#pragma once
// The settings files setup.ini (section Ogolne), jpk.ini (JPK) and xml.ini (RB28) in the program
// folder (per user: see ARCHITECTURE.md and the README), and the mapping of Windows paths to paths of this machine.
//
// Each reader creates its file when missing (every key with a creation value, in the order of
// Klucze_Tworzenia), then reads every key into the field of the same name: a missing key takes
// its creation value (w64, d1, d2 and Sturno's keys read empty), a value is cut to its key's
// width in characters (listed in core/settings.cpp). Errors (a file that cannot be read or
// written) throw core::Blad naming the file.
// Every folder argument defaults to platform::os::program_folder().
#include "core/ini_file.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace core {

struct Ustawienia_Setup {
    std::string sciezka;  // folder of Bazamoxo.adb, as written (see Mapuj_Sciezke)
    std::string user;
    std::string import;   // 1
    std::string adrz1, adrz2, adrz3;  // 80 each
    std::string twp;      // 1
    std::string plan;     // 1
    std::string nrkp;     // 2
    std::string dane1, dane2, dane3;  // 80 each
    std::string nrjed;    // 7
    std::string naybn;    // 2
    std::string nadzi;    // 2
    std::string czbud;    // 2
    std::string sywoj;    // 1
    std::string nazip, namd5, nasem, naarch;  // read uncut: a deeper program folder needs longer paths
    std::string sftp;     // 1
    std::string w64;      // 1, empty default
    std::string d1, d2;   // 10 each, empty default, not written at creation
    // The administration tool's own keys of the same section: not written at creation, read
    // empty while missing.
    std::string serwer, protokol, cien;
    // The web address of a sample komentar.txt named when that file is missing: not written at
    // creation, read empty while missing.
    std::string www_komentarze;
};

struct Ustawienia_JPK {
    std::string warfor;   // 1
    std::string celzlo;   // 1
    std::string kodurz;   // 4
    std::string wojewo, powiat, gmina, ulica, nrdomu, miejsc;
    std::string kodpocz;  // 6
    std::string poczta, email;
};

struct Ustawienia_XML {
    std::string typokr, okres, nazjed, typ, wk, pk, gk, gt, pt, wersja, dyspon;
};

// The three files, their sections and names.
enum class Plik_Ustawien { Setup, JPK, XML };
std::string Nazwa_Pliku_Ustawien(Plik_Ustawien plik);  // "setup.ini", "jpk.ini", "xml.ini"
std::string Sekcja_Pliku_Ustawien(Plik_Ustawien plik); // "Ogolne", "JPK", "RB28"
std::filesystem::path Sciezka_Pliku_Ustawien(Plik_Ustawien plik, const std::filesystem::path& folder);
std::filesystem::path Sciezka_Pliku_Ustawien(Plik_Ustawien plik);

// The creation keys of a file with their values, in the order they are written (setup.ini:
// sciezka is the program folder + "/MOXO_INTER").
std::vector<std::pair<std::string, std::string>> Klucze_Tworzenia(Plik_Ustawien plik,
                                                                  const std::filesystem::path& folder);
// Creates the file with its creation keys when it does not exist; true when it was created.
bool Utworz_Plik_Ustawien(Plik_Ustawien plik, const std::filesystem::path& folder);

Ustawienia_Setup Czytaj_Setup_Ini(const std::filesystem::path& folder);
Ustawienia_Setup Czytaj_Setup_Ini();
Ustawienia_JPK Czytaj_JPK_Ini(const std::filesystem::path& folder);
Ustawienia_JPK Czytaj_JPK_Ini();
Ustawienia_XML Czytaj_XML_Ini(const std::filesystem::path& folder);
Ustawienia_XML Czytaj_XML_Ini();

// Single-key writers of setup.ini (each re-reads the file, so other keys and the other
// program's keys survive).
void Zapisz_Uzytkownika(std::string_view user, const std::filesystem::path& folder);
void Zapisz_Uzytkownika(std::string_view user);
void Zapisz_D1(std::string_view d1, const std::filesystem::path& folder);
void Zapisz_D1(std::string_view d1);
void Zapisz_D2(std::string_view d2, const std::filesystem::path& folder);
void Zapisz_D2(std::string_view d2);
void Zapisz_Nazwy_Archiwum(std::string_view nazip, std::string_view namd5, std::string_view nasem,
                           std::string_view naarch, const std::filesystem::path& folder);
void Zapisz_Nazwy_Archiwum(std::string_view nazip, std::string_view namd5, std::string_view nasem,
                           std::string_view naarch);
// The general key writer of the settings pages and Sturno's keys.
void Zapisz_Ustawienie(Plik_Ustawien plik, std::string_view klucz, std::string_view wartosc,
                       const std::filesystem::path& folder);
void Zapisz_Ustawienie(Plik_Ustawien plik, std::string_view klucz, std::string_view wartosc);
void Zapisz_Ustawienia(Plik_Ustawien plik,
                       const std::vector<std::pair<std::string, std::string>>& klucze,
                       const std::filesystem::path& folder);

// A Windows path (one the program uses, or one from a copied settings file) as a path of this
// machine: a drive root ("C:\", any letter) becomes the program folder and "\" becomes "/"
// ("C:\MOXO_INTER" -> <folder>/MOXO_INTER); a relative name ("BZBO.TXT", "paczki\PACZKA.TXT")
// lies in the program folder; a Firebird server path (host[/port]:/folder) and a Linux absolute
// path stay as they are. An empty text gives the program folder.
std::string Mapuj_Sciezke(std::string_view sciezka, const std::filesystem::path& folder);
std::string Mapuj_Sciezke(std::string_view sciezka);

}  // namespace core
