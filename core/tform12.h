#pragma once
// TForm12 "Korekta Kartoteki Kontrahentów": the editor of one contractor: "Konto", "Nazwa",
// "Adres(1)" (ADR_1, street), "Adres(2)" (ADR_2, postal code and city), "NIP", "Nazwa Banku" and
// "Konto bankowe"; "O&K" and "&Anuluj". The account is normalised when its field is left (and so
// before OK acts); OK refuses an empty account, an account outside group 2, an account without
// "/" and, when the list opened the editor with Enter, a NIP another contractor has.
#include "core/dictionary_editor.h"

namespace core {

class TForm12 : public Edytor_Slownika {
public:
    explicit TForm12(Lista_Slownika& lista, QWidget* rodzic = nullptr);
};

}  // namespace core
