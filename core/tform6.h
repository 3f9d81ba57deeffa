#pragma once
// TForm6 "Korekta Konta Roboczego": the editor of one account of the chart of accounts. Six edits
// (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) limited to the column widths; "Poziom", "Rodzaj"
// and "Rej.Fin." upper-cased as typed; "O&K" and "&Anuluj". Everything else is the editor of the
// dictionary list pattern (dictionary_editor.h).
#include "core/dictionary_editor.h"

namespace core {

class TForm6 : public Edytor_Slownika {
public:
    explicit TForm6(Lista_Slownika& lista, QWidget* rodzic = nullptr);
};

}  // namespace core
