#pragma once
// The calculation layouts (FJ_ZPUK, "Zakładowe Układy Kalkulacyjne") as a dictionary of the list
// pattern. A layout is a numbered list of positions; an account of the chart whose NUMUKL names a
// layout carries one of its positions after "/". The windows are TForm9 (the list, also the
// layout picker) and TForm10 (the editor).
//
// The key is two integers, NUMER and POZYC: the key copy after a save holds both (the pattern's
// default), so the list stands on the new row after Insert, Enter and OK. The editor has no check
// of its own: an empty number is refused by the database, a text that is not a whole number by
// the editor's integer message.
#include "core/dictionary_list.h"

namespace core {

Opis_Slownika Opis_Ukladow_Kalkulacyjnych();

}  // namespace core
