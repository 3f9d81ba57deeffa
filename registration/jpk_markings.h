#pragma once
// The JPK markings of a document ("JPK_&VAT" of the registration): the markings window of the
// variant set in jpk.ini (warfor "4" or "5"). Those windows belong to the VAT registers, which
// the registration cannot reach, so they put their openers here at program start.
#include "core/drugi_opis.h"

#include <filesystem>
#include <functional>
#include <optional>

class QWidget;

namespace core {
struct Stan_Wspolny;
}

namespace registration {

// Shows the markings of the document's second description modally over `rodzic`; on "O&K"
// returns the description rewritten through Drugi_Opis::Zapisz_Oznaczenia_JPK, on Esc or exit
// nothing (the description stays as it was). The program's state gives the window its sound
// switch.
using Otwieracz_Oznaczen_JPK = std::function<std::optional<core::Drugi_Opis>(
    const core::Stan_Wspolny& stan, const core::Drugi_Opis& opis, QWidget* rodzic)>;

// Variants 4 and 5; any other variant is ignored. An empty opener takes the entry away.
void Ustaw_Okno_Oznaczen_JPK(int wariant, Otwieracz_Oznaczen_JPK otwieracz);

// "JPK_&VAT": reads jpk.ini of the folder afresh; warfor "4" or "5" opens that variant's window
// (its stand-in message "Ta część programu nie jest jeszcze dostępna ..." titled "Informacja"
// while it has none), any other value opens nothing. A settings file that cannot be read is
// shown. The result is the new description, or nothing when it did not change.
std::optional<core::Drugi_Opis> Oznaczenia_JPK(const core::Stan_Wspolny& stan, const core::Drugi_Opis& opis,
                                               const std::filesystem::path& folder, QWidget* rodzic);

}  // namespace registration
