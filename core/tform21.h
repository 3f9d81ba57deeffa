#pragma once
// TForm21 "Korekta Typu Dokumentu": the editor of one document type. At the top the five header
// fields ("Oznaczenie Dokumentu", "Nazwa Dokumentu", "Numer", "Termin", "VAT"; the mark and the
// flags upper-cased as typed); below them the six template lines "1." .. "6.", each with a
// debit, a credit and a VAT register field under the captions "Konto [WN] Pomoc",
// "Konto [MA] Pomoc" and "Konto [VAT] Pomoc"; then the last document number of the type in the
// yellow field beside "Aktualny Max. Nr Dokumentu :". Line 7's debit and credit are not shown.
// "O&K" and "&Anuluj" as in every editor of the dictionary list pattern (dictionary_editor.h).
#include "core/dictionary_editor.h"

namespace core {

class TForm21 : public Edytor_Slownika {
public:
    explicit TForm21(Lista_Slownika& lista, QWidget* rodzic = nullptr);
};

}  // namespace core
