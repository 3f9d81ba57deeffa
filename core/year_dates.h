#pragma once
// The year opening and closing dates (TForm102): d1 and d2 of setup.ini, kept also in the shared
// state (Setup.d1, Setup.d2). A closing date makes the books read-only at once for this program:
// the dictionary editors and the registration read Setup.d2. The dates are written before they
// are shown or shared, so the window never shows a date that setup.ini does not hold.
#include <QDate>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace core {

struct Stan_Wspolny;

inline constexpr std::string_view Pytanie_Otwarcia =
    "Czy chcesz otworzyć Program Księgowy na bieżący rok ?\r\r"
    "Spowoduje to trwałe zapisanie dzisiejszej daty, jako daty otwarcia Programu Księgowego";
inline constexpr std::string_view Tytul_Pytania_Otwarcia = "Pytanie dot. Otwarcia Programu Księgowego";
inline constexpr std::string_view Pytanie_Zamkniecia =
    "Czy chcesz zamknąć Program Księgowy na bieżący rok ?\r\r"
    "Spowoduje to trwałe zapisanie dzisiejszej daty, jako daty zamknięcia Programu Księgowego\r\r"
    "Dane Programu Ksiegowego będą wtedy dostępne tylko w trybie podglądu,\r\r"
    "oznacza brak możliwości zapisu nowych danych i korekty starych.";
inline constexpr std::string_view Tytul_Pytania_Zamkniecia = "Pytanie dot. Zamknięcia Programu Księgowego";

inline constexpr std::string_view Plik_Opisu_Otwarcia = "opis_otwarcia.txt";
inline constexpr std::string_view Komunikat_Brak_Opisu = "Brak pliku opisu procedury --> opis_otwarcia.txt";

class Daty_Roku {
public:
    using Zegar = std::function<QDate()>;

    // folder: the program folder holding setup.ini; zegar: today (the system date by default).
    Daty_Roku(Stan_Wspolny& stan, std::filesystem::path folder, Zegar zegar = {});

    // The dates as the shared state holds them, trimmed; a set date locks its button.
    std::string Otwarcie() const;
    std::string Zamkniecie() const;

    // Ask, and on Yes write today's date (yyyy-mm-dd) as d1 / d2, then share it. True when it was
    // written; a write failure shows the settings error and changes nothing.
    bool Otworz_Program();
    bool Zamknij_Program();

private:
    bool Zapisz_Date(bool zamkniecie);

    Stan_Wspolny& stan_;
    std::filesystem::path folder_;
    Zegar zegar_;
};

// The description of the year opening (opis_otwarcia.txt of the program folder, any letter case,
// UTF-8 or Windows-1250). A missing or unreadable file shows Komunikat_Brak_Opisu and gives none.
std::vector<std::string> Wczytaj_Opis_Otwarcia(const std::filesystem::path& folder);

// Prints the lines, one per line, through the print service (a layout of one column, without
// captions or rules).
void Drukuj_Linie(const std::vector<std::string>& linie, std::string_view nazwa, QWidget* rodzic);

// Copies the shipped description into the program folder when it holds none (an adapted file,
// in any letter case, is never overwritten). A failed copy is left for the reader to report.
void Uzupelnij_Opis_Otwarcia(const std::filesystem::path& folder_programu, const std::filesystem::path& zrodlo);

}  // namespace core
