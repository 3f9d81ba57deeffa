#pragma once
// The ledger windows see every key before their controls (Enter, Esc and the function keys of
// their pickers), as their users know them: the window becomes the event filter of each of its
// controls, and its eventFilter hands key presses to its own key handler first.
class QObject;
class QWidget;

namespace ledger {

// Installs `okno` as the event filter of every widget inside it (call after the controls exist).
void Wlacz_Podglad_Klawiszy(QWidget* okno);

}  // namespace ledger
