#pragma once
// The one place that knows every subsystem: it puts each subsystem's windows into the menus'
// registries (the main window's modules, the dictionary menu, the technical functions, the
// journal menu, the ledger menu). Called once at program start, before the main window exists.
namespace app {

void Zarejestruj_Okna_Programu();

}  // namespace app
