#pragma once
// Go_To_Dziennik: the analytic card, the settlement card and the public-bulletin export list open
// the registration read-only on the document of their current row. This part sets the shared
// state around the modal step that the registration supplies (the hidden one-row journal choice,
// hiding the opener, the registration shown modally and freed), and brings the working month back
// to the system month on every way out, errors included.
#include <functional>
#include <string>

namespace core {

struct Stan_Wspolny;

// The opener's current row.
struct Dokument_Do_Podgladu {
    std::string tkon;  // leading account
    std::string trej;  // journal letter
    int mies = 0;      // month
    double tnum = 0;   // document number
    double tpoz = 0;   // position
};

void Go_To_Dziennik(Stan_Wspolny& stan, const Dokument_Do_Podgladu& dokument,
                    const std::function<void()>& pokaz_rejestracje);

}  // namespace core
