#pragma once
// The card listing's script over the ledger-views fixture: what the settlement card and the
// registration's due dates would have written.
//   - FJ_BIL NUMZAP 2 (201/00001, credit 50.00): KWORO 20.00, TERDAT 2023-12-20, "Saldo z 2023";
//   - Z 1's credit entry on 201/00001: KWORO 300.00;
//   - TERDAT: Z 1 2024-03-10, Z 2 2025-01-15, S 1 2024-04-01 (its type FS keeps no term); S 2 none.
#include "ledger_views_fixture.h"

namespace ledger_tests {

void Rozrachunki_I_Terminy(Baza_Widokow& b);

}  // namespace ledger_tests
