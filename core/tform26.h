#pragma once
// TForm26 "Korekta Dziennika": the editor of one journal: "Typ Dziennika" (read-only), "Nazwa
// Dziennika", "Konto wiodące" (upper case) and "Blokada" (upper case; read-only unless the
// operator has full rights, Poziom_Dostepu 0). "O&K" saves without checks of its own; "&Anuluj"
// closes without saving and leaves Nowa_Pozycja as it is, so the list still stands on the
// journal just added.
#include "core/dictionary_editor.h"

namespace core {

class TForm26 : public Edytor_Slownika {
public:
    explicit TForm26(Lista_Slownika& lista, QWidget* rodzic = nullptr);

    void reject() override;
};

}  // namespace core
