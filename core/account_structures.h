#pragma once
// The account structures (FJ_STRU, "Struktury Kont") as a dictionary of the list pattern. A
// structure tells the account check, for one synthetic account, where the chapter, paragraph and
// position codes and the "/" stand inside the text of its analytic accounts, and how long a
// complete account is. The windows are TForm4 (the list) and TForm5 (the editor); the list is no
// picker and has no search.
#include "core/dictionary_list.h"

#include <string>

namespace core {

Opis_Slownika Opis_Struktur_Kont();

// The refusal of the positions typed in the editor, or empty when they may be saved.
//
// The account check reads the character before each code and cuts 2, 4 and 2 characters from
// PO_ROZ, PO_PAR and PO_POZ of an account of at most 25 characters. A position of 1 (no character
// before it), a negative one, or one whose code would end past the 25th character makes every
// later check read outside the account. So each of them must be 0 ("no such part") or lie in
// 2..24, 2..22 and 2..24; PO_KRE and DLUG are positions and lengths inside the account, 0..25.
// An empty value is no value and passes.
std::string Sprawdz_Pozycje_Struktury(const Wartosci& wpisane);

}  // namespace core
