#pragma once
// TForm5 "Korekta Struktur Kont": the editor of one account structure. Seven edits (KONTO,
// PO_ROZ, PO_PAR, PO_POZ, PO_KRE, DLUG, TYPS), "Typ" upper-cased as typed; "O&K" and "&Anuluj".
// OK refuses an empty account and positions the account check could not use
// (Sprawdz_Pozycje_Struktury), keeping what was typed; everything else is the editor of the
// dictionary list pattern (dictionary_editor.h).
#include "core/dictionary_editor.h"

namespace core {

class TForm5 : public Edytor_Slownika {
public:
    explicit TForm5(Lista_Slownika& lista, QWidget* rodzic = nullptr);
};

}  // namespace core
