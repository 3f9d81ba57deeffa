#pragma once
// The system parameters (the FJ_BAZA row LP = 1) and the settings files edited beside them
// (setup.ini, kopia.ini, xml.ini, jpk.ini), as the window "Baza Danych Systemu" (TForm8) loads
// and saves them. The window only shows the values of Pola_Parametrow() in its controls (each
// control named by the field's id); loading, the checks and the save live here.
#include "core/kw_folders.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

class TDataModule1;

inline constexpr std::string_view Wersja_Programu = "v.7.28";
inline constexpr std::string_view Komunikat_Brak_Wiersza_Parametrow =
    "Brak wiersza parametrów systemu w tabeli FJ_BAZA ... !!!";
inline constexpr std::string_view Komunikat_Dlugiej_Sciezki_Logo =
    "Ścieżka pliku logo jest dłuższa niż 80 znaków ... !!!";

enum class Miejsce_Parametru { Baza, Setup, Kopia, XML, JPK };
enum class Rodzaj_Parametru {
    Tekst,       // typed text, at most `limit` characters (0: no limit)
    Wielkie,     // the same, upper-cased as typed
    Liczba,      // any text, a whole number required at saving
    Znacznik,    // check box, "T" or "N"
    Odczyt,      // shown only, never written
};

struct Pole_Parametru {
    std::string id;         // the control's objectName and the key of Wartosci_Parametrow
    std::string klucz;      // the column (upper case) or the settings key
    Miejsce_Parametru miejsce;
    Rodzaj_Parametru rodzaj;
    int limit;
    std::string strona;     // page caption
    std::string etykieta;   // label beside the control (check box: its caption)
};

// Every control of the window, page by page in the order they stand.
const std::vector<Pole_Parametru>& Pola_Parametrow();
const Pole_Parametru* Znajdz_Pole_Parametru(std::string_view id);

// The ten pages in their order.
const std::vector<std::string>& Strony_Parametrow();

// Values by field id, as the controls hold them (check boxes "T"/"N").
using Wartosci_Parametrow = std::map<std::string, std::string>;

struct Wczytane_Parametry {
    Wartosci_Parametrow wartosci;
    int ile = 0;              // the connection count read with the row
    bool wczytane = false;    // false: the row (or a settings file) could not be read; never save
};

// Loading at the window's creation: the FJ_BAZA row in its own transaction, the setup values of
// the shared state, xml.ini and jpk.ini read afresh (created when missing) and kopia.ini. A
// failure is shown (a missing row with Komunikat_Brak_Wiersza_Parametrow) and leaves
// `wczytane` false.
Wczytane_Parametry Wczytaj_Parametry(TDataModule1& dm);

// "Nr KP/KM JQT" as stored: trimmed, upper case, cut to two characters, one character with a
// leading "0"; empty stays empty.
std::string Normuj_Nr_KP(std::string_view tekst);
// The label beside "Standard wysyłki".
std::string Opis_Standardu_Wysylki(std::string_view sftp);
// The caption of the box "plan" ticked or not.
std::string Tytul_Planu(bool zaznaczony);
// The picture to show for the LOGO text: the file it names, else brak.bmp of the program
// folder, else none.
std::optional<std::filesystem::path> Plik_Logo(std::string_view logo, const std::filesystem::path& folder);
// A whole number with blanks around and an optional sign; none otherwise.
std::optional<long long> Liczba_Calkowita(std::string_view tekst);

// The check of the four integer fields before any statement; the message or empty.
std::string Sprawdz_Parametry(const Wartosci_Parametrow& w);

enum class Wynik_Zapisu_Parametrow {
    Zapisano,   // everything written; the window closes
    Odmowa,     // refused (rights, other programs connected): nothing written; the window closes
    Blad,       // a check, the database or a settings file failed (shown); the window stays
};

// "O&K": the rights check, Blokada, the checks, the one-statement update with the re-read of
// the row in the same transaction, then the settings files in their order, each whole. The
// shared state takes the re-read row after the commit and each setup value after its file.
Wynik_Zapisu_Parametrow Zapisz_Parametry(TDataModule1& dm, const Wartosci_Parametrow& w);

}  // namespace core
