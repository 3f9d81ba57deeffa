#pragma once
// The analytic card as a picker of a document (mode "N"), for the invoice payment. The card lives
// in the ledger, which registration may not call; the ledger fills this one entry when the
// program registers its windows. Without an entry the payment's "&Karta" is disabled.
#include <functional>

class QWidget;

namespace registration {

struct Kontekst_Rejestracji;

// Shows the card modally over `rodzic`; the pick comes back in the shared state
// (Wybrany_Typ_Dziennika, Wybrany_Numer_Dokumentu, Wybrany_Miesiac).
using Karta_Wyboru = std::function<void(Kontekst_Rejestracji& kontekst, QWidget* rodzic)>;
void Ustaw_Karte_Wyboru(Karta_Wyboru karta);
const Karta_Wyboru& Karta_Wyboru_Dokumentu();

}  // namespace registration
