#pragma once
// The open-item rule: what is still open of an entry on a settlement account. KWORO holds the
// part of the entry's amount that has been settled; the settlement card writes it, and every
// reader of it (the card, the listings, the budget statement) decides through these functions,
// so that all of them agree on which entries are open.
//
// - An opening-balance entry counts KWOWN on side "W" when KWOWN is not 0, otherwise KWOMA on
//   side "M" (an entry with both amounts counts only KWOWN).
// - A month entry counts KWOTA on its own side STRONA.
// - The remaining amount is the amount minus KWORO, exactly; the entry is open while that is not
//   0, so an entry settled beyond its amount (a negative remainder) is open too.
#include "platform/money/money.h"

#include <string>
#include <string_view>

namespace core {

struct Pozycja_Rozrachunku {
    std::string strona;         // "W", "M" (or the stored side of a month entry)
    platform::Money kwota;      // the entry's amount on that side
    platform::Money pozostalo;  // kwota - KWORO
    bool otwarta = false;       // pozostalo is not 0
};

Pozycja_Rozrachunku Pozycja_Bilansu_Otwarcia(platform::Money kwown, platform::Money kwoma, platform::Money kworo);
Pozycja_Rozrachunku Pozycja_Miesiaca(std::string_view strona, platform::Money kwota, platform::Money kworo);

}  // namespace core
