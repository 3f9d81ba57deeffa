#pragma once
// Copying the entries of an earlier document into the registration's decree table, so that a
// recurring document is booked again with the same accounts and amounts. Each entry goes to the
// line of its NUMPOZ (an entry without such a line is skipped): the amount first, then its account
// by side, each value posted through the registration's own cell check. A refused value stops the
// copy where it stands; the lines copied before it stay.
#include "registration/decree.h"

#include <functional>
#include <string>
#include <vector>

namespace registration {

// Posts one cell of a line (index into the table, column of the grid, text); false: refused.
using Wpis_Komorki = std::function<bool(int wiersz, int kolumna, const std::string& tekst)>;

struct Wynik_Kopii {
    bool pelna = true;   // every entry was posted
    int wiersz = 0;      // the refused cell, when not
    int kolumna = 0;
};

// `postep` gets the entries read in hundredths of the table's lines, at most 100.
Wynik_Kopii Kopiuj_Dekrety(const Dekret& dekret, const std::vector<Zapis_Ksiegowy>& zapisy, const Wpis_Komorki& wpisz,
                           const std::function<void(int)>& postep = {});

}  // namespace registration
