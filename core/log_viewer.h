#pragma once
// What the log viewer (TForm98) shows of Log.txt: every line, or only the lines of the ticked
// categories, each with its colour. Plain logic, read in batches so the window stays responsive
// on a large log; the window only draws what it is given.
#include <QColor>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

inline constexpr std::string_view Brak_Pliku_Logow = "Brak pliku logów --> log.txt";

enum class Kolor_Linii { Domyslny, Czerwony, Niebieski };

// The colour the window gives each kind of line; Domyslny is the text colour of the palette.
std::optional<QColor> Kolor_Qt(Kolor_Linii kolor);

struct Linia_Logu {
    std::string tekst;  // UTF-8, without the line end
    Kolor_Linii kolor = Kolor_Linii::Domyslny;
    bool operator==(const Linia_Logu&) const = default;
};

// The five check boxes of the viewer, in their order.
struct Filtry_Logu {
    bool usuniecie = false;     // CheckBox1 "Usunięcie pozycji"
    bool korekta = false;       // CheckBox2 "Korekta pozycji"
    bool dodanie = false;       // CheckBox3 "Dodanie pozycji"
    bool uruchomienie = false;  // CheckBox4 "Uruchomienie programu"
    bool zamkniecie = false;    // CheckBox5 "Zamknięcie programu"
    bool zaden() const { return !(usuniecie || korekta || dodanie || uruchomienie || zamkniecie); }
};

// The lines one line of the file gives: with no box ticked the line itself, red when it tells of a
// deletion, blue when of a change ("zapis"; blue when both); with boxes ticked the line once for
// every ticked box whose word it contains, in the boxes' order (deletions red, changes blue),
// nothing when it matches none.
std::vector<Linia_Logu> Linie_Do_Pokazania(std::string_view linia, const Filtry_Logu& filtry);

// The log file of a folder, its name found without regard to case ("Log.txt" preferred).
std::optional<std::filesystem::path> Znajdz_Plik_Logu(const std::filesystem::path& folder);

// One run of the viewer's "Start": opens the file, then gives the lines to show batch by batch.
class Pokaz_Logi {
public:
    Pokaz_Logi(std::filesystem::path plik, Filtry_Logu filtry);

    // False when the file cannot be opened (the window then shows Brak_Pliku_Logow).
    bool Otworz();
    // The lines to show for up to `ile_linii` further lines of the file; empty at the end.
    std::vector<Linia_Logu> Nastepna_Partia(std::size_t ile_linii);
    bool Koniec() const;

    // Every line at once (tests and small logs).
    std::vector<Linia_Logu> Wszystkie();

private:
    std::filesystem::path plik_;
    Filtry_Logu filtry_;
    std::ifstream wejscie_;
};

}  // namespace core
