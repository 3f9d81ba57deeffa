#pragma once
// The rebuild of the journal register FJ_DKSI from the journal switches and the chart of
// accounts ("Tworzenie Kartoteki Dzienników" of the system parameters window).
//
// The switches are the saved ones of the shared state ("T" exactly), not what a window shows.
// In one transaction every journal but those of type I is deleted; then the financial journals
// of the accounts beginning with "1" (REJFIN "Z": the account; "A": one journal per position
// of its calculation layout, "<account>/<two digits>" cut to 25), then one journal "." of each
// other type switched on, in the order S, H, Z, U, R, P, D. Every new journal has its type's
// name and is not locked, so the rebuild also clears a lock left by a program that crashed.
// There is no rights check: the register itself lets every level delete journals.
#include <string_view>
namespace core {

class TDataModule1;

inline constexpr std::string_view Komunikat_Przebudowy = "Zakończono pomyślnie ...";

// Refused with Komunikat_Blokady while other programs are connected. A database error rolls the
// whole rebuild back and is shown. True when the new register is committed.
bool Przebuduj_Kartoteke_Dziennikow(TDataModule1& dm);

}  // namespace core
