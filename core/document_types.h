#pragma once
// The document types (FJ_TYPD, "Kartoteka Oznaczeń Dokumentów") as a dictionary of the list
// pattern. A type is a two-letter mark with the flags the registration reads (NUMDO: the number
// is typed; TERMZ: the due date is typed; PRVAT), six posting-template lines of three accounts
// each (WZORWN<i>, WZORMA<i>, WZORRV<i>), and in WZORRV7 the last document number given to the
// type, kept as text. WZORWN7 and WZORMA7 are stored but not edited. The windows are TForm20 (the
// list, also the registration's document-type picker) and TForm21 (the editor).
//
// The grid shows the five header columns only; the template columns are hidden, so "E&xcel New"
// writes five columns too. Saves write only the columns the operator changed: the registration
// writes WZORRV7 with every document it saves, and a list read before that must not hand the
// same numbers out again by writing its old value back.
#include "core/dictionary_list.h"

#include <string_view>

namespace core {

class TDataModule1;

// Template lines the editor shows ("1." .. "6."); line 7 holds the last number in its third field.
inline constexpr int Linie_Wzoru = 6;

Opis_Slownika Opis_Kartoteki_Oznaczen();

class Kartoteka_Oznaczen : public Lista_Slownika {
public:
    explicit Kartoteka_Oznaczen(TDataModule1& dm);

    // The picker's start: stands on the type typed in the registration (trimmed, upper-cased,
    // padded and cut to 2, compared without regard to case). False, the list unmoved, when none.
    bool Ustaw_Na_Typie(std::string_view wpisany);
};

}  // namespace core
