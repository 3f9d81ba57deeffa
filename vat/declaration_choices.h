#pragma once
// Wybor_Deklaracji: what the VAT-7 declaration of a JPK_V7M file takes from the register window
// because the register table cannot give it: the surplus carried from the previous declaration
// (P_39), what happens to a surplus of input tax (carried over or refunded, to which account and
// in which term), the purpose of the submission with the justification of a correction, and the
// rounding box.
//
// The window's controls are read once, as they stand (Pola_Deklaracji), and checked before a run
// touches anything: a surplus text that is not an amount, or a negative one (P_39 is non-negative
// in both schemas), refuses the run with its message, so nothing is rebuilt, read, written or
// deleted. Visibility of the controls only guides the user; every group is read whatever is shown.
#include "platform/money/money.h"

#include <optional>
#include <string>
#include <string_view>

namespace vat {

// RadioGroup2 "Nadwyżka podatku naliczonego nad należnym".
enum class Nadwyzka_Podatku { Przeniesienie, Zwrot };
// RadioGroup3 "Rodzaj rachunku".
enum class Rachunek_Zwrotu { VAT_Podatnika, Rozliczeniowy };
// RadioGroup4 "w terminie dni": 26, 60, 180 days.
enum class Termin_Zwrotu { Dni_26, Dni_60, Dni_180 };
// RadioGroup5 "Cel złożenia".
enum class Cel_Zlozenia { Zlozenie, Korekta };

struct Wybor_Deklaracji {
    bool zaokraglenie_1gr = false;   // CheckBox5 "Zaokraglenie do 1 gr"
    platform::Money nadwyzka;        // Edit2: P_39, never negative
    Nadwyzka_Podatku nadwyzka_podatku = Nadwyzka_Podatku::Przeniesienie;
    Rachunek_Zwrotu rachunek = Rachunek_Zwrotu::VAT_Podatnika;
    Termin_Zwrotu termin = Termin_Zwrotu::Dni_26;
    Cel_Zlozenia cel = Cel_Zlozenia::Zlozenie;
    std::string uzasadnienie;        // Edit3, trimmed
};

// The controls as they stand: the box, Edit2's text, the checked item (0-based) of each group,
// Edit3's text. The defaults are the window's starting state.
struct Pola_Deklaracji {
    bool checkbox5 = false;
    std::string edit2 = "0";
    int radiogroup2 = 0;
    int radiogroup3 = 0;
    int radiogroup4 = 0;
    int radiogroup5 = 0;
    std::string edit3;
};

inline constexpr std::string_view Etykieta_Nadwyzki = "Kwota nadwyżki z poprzedniej deklaracji";

// "Pole Kwota nadwyżki z poprzedniej deklaracji nie może być ujemne !!! ..."
std::string Komunikat_Ujemnej_Nadwyzki();

// The choices read from the controls, or the message refusing them (Edit2 not an amount in the
// typed form "1 234,56", or negative); `komunikat` is empty when the choices were read.
struct Odczyt_Wyboru {
    std::optional<Wybor_Deklaracji> wybor;
    std::string komunikat;
};
Odczyt_Wyboru Czytaj_Wybor_Deklaracji(const Pola_Deklaracji& pola);

}  // namespace vat
