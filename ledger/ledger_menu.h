#pragma once
// The logic of the ledger menu TForm37 without a screen: its caption, its ten buttons, the views
// they open and the exclusive-access refusal of "Bilans". The menu holds no data of its own; the
// views it opens read the ledger mode Tryb_Ksiegi that the main window set.
//
// The views of later parts of the program (search by amount, card listing, journals summary,
// balance sheet, statistical statements, chronological listing, the public-bulletin export)
// register their openers here at program start; a button whose view has no opener yet stays
// disabled, except "Bilans" and "Export do BIP", whose state the menu itself decides and which
// say that their view is not available yet.
#include "ledger/ledger_context.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace ledger {

enum class Widok_Ksiegi {
    Karta,           // analytic card TForm39
    Poszukiwanie,    // search of entries by amount TForm40
    Wydruk_Zapisow,  // card listing TForm42
    Zestawienie,     // trial balance TForm38
    Dzienniki,       // journals summary TForm41
    Bilans,          // balance sheet TForm66
    Statystyka,      // statistical statements TForm68
    Chronologia,     // chronological listing TForm85
    BIP,             // public-bulletin export TForm100
};

struct Przycisk_Ksiegi {
    std::string_view nazwa;  // objectName
    std::string_view napis;  // caption
    std::optional<Widok_Ksiegi> widok;  // none: "Wyjście"
};

// The ten buttons in the order of the window.
const std::vector<Przycisk_Ksiegi>& Przyciski_Ksiegi();

// "System Księga Główna " (mode "B") or "System Konta Pozabilansowe " (mode "P"), then 43
// blanks, the first 55 characters of that, the name of the system month, "20" and the year.
std::string Tytul_Ksiegi(const core::Stan_Wspolny& stan);

// "Export do BIP" is there only in the off-balance ledger.
bool BIP_Widoczny(const core::Stan_Wspolny& stan);

inline constexpr std::string_view Komunikat_Bilans_Zajety =
    "Oglądanie Bilansu wymaga wyłączności dostępu ... spróbuj poźniej ...";
// "Bilans": Blokada re-reads the count of connected programs; with others connected "mail.wav"
// plays (whatever the sound switch says), the refusal is shown and the result is false.
bool Bilans_Dozwolony(Kontekst_Ksiegi& kontekst);

// Opens a view modally over `rodzic` and frees it.
using Otwieracz_Widoku = std::function<void(Kontekst_Ksiegi& kontekst, QWidget* rodzic)>;
void Ustaw_Widok_Ksiegi(Widok_Ksiegi widok, Otwieracz_Widoku otwieracz);
void Usun_Widok_Ksiegi(Widok_Ksiegi widok);
bool Widok_Dostepny(Widok_Ksiegi widok);
// Runs the view's opener; without one shows that the view is not available yet. True when it ran.
bool Otworz_Widok_Ksiegi(Widok_Ksiegi widok, Kontekst_Ksiegi& kontekst, QWidget* rodzic);

}  // namespace ledger
