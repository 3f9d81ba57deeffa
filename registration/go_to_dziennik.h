#pragma once
// Go_To_Dziennik: the analytic card, the settlement card and the public-bulletin export list open
// the registration read-only on the document of their current row (its leading account, journal
// letter, month, number and position). core/go_to_document.h sets the shared state for the
// preview and puts the working month back to the system month on every way out; this routine
// supplies the registration's side of that step:
//
//   - the journal choice TForm24 is created but never shown, its list holding one row (the
//     document's leading account, kind "Z", balance 0), which the registration reads;
//   - the opener is hidden while the registration runs and shown again however it ends;
//   - the registration window is the opener registered as Okno_Dziennika::Rejestracja
//     (journal_windows.h), the same window the journal menu opens.
//
// The journal choice and its list are freed on every way out. An error raised while the
// registration opens or runs is shown to the operator.
#include "core/go_to_document.h"
#include "registration/registration_context.h"

class QWidget;

namespace registration {

// True when the registration ran. False when it failed (the error shown) or when no registration
// window is registered yet (the "not yet available" message shown).
bool Go_To_Dziennik(Kontekst_Rejestracji& kontekst, const core::Dokument_Do_Podgladu& dokument,
                    QWidget* otwierajacy);

}  // namespace registration
