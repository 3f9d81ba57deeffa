#pragma once
// The ledger-views fixture: a small year 2024 (system month 3) that the ledger's control views
// read. Each view's tests may apply a script of their own on top of it.
//
// Chart: 101 "Kasa" (B, Z), 130 "Rachunek bieżący" (B, Z), 131 (B, A; layout 1: 01, 02), 139 (B,
// N), 140 (B, N; layout 2: 01), 201 (R), 401 "Zużycie materiałów" (B), 700 (B), 975 and 976 (P).
// Contractors 201/00001 "Firma Alfa" and 201/00002 "Firma Beta"; VAT register 300. Document types
// KP, KW, WB, PK, FS (no payment term) and FV "Faktura VAT" (with a term).
// Opening balance: NUMZAP 1 401 debit 10.00; NUMZAP 2 201/00001 credit 50.00.
// Documents, posted through the save in this order:
//   month 1  F/101    1/1  day 5  KP  KP/1       101 / 700: 200.00
//   month 2  F/101    1/2  day 10 KW  KW/1       130 / 101: 150.00
//   month 2  F/130    1/1  day 10 WB  WB/1       130 / 101: 150.00
//   month 2  Z        1    day 7  FV  FV/1/2024  401 / 201/00001: 300.00; VAT 300/01: 69.00
//                                                (dated 2024-02-05, contractor 201/00001,
//                                                "Zakup materiałów")
//   month 3  Z        2    day 4  FV  FV/2/2024  401 / 201/00002: 100.00, currency at "4,25"
//   month 3  S        1    day 4  FS  FS/1/2024  201/00001 / 700: 80.00
//   month 3  S        2    day 6  FS  FS/2/2024  201/00002 / 700: -12.35
//   month 3  F/131/01 1/1  day 4  WB  WB/2       131/01 / 140/01: 60.00
//   month 3  P        1    day 8  PK  PK/1       975 / 976: 40.00
#include "ledger_fixture.h"

namespace ledger_tests {

class Baza_Widokow : public Baza_Ksiegi {
protected:
    void SetUp() override;

public:
    // The NUMEWI of a posted document (journal F: its leading account and position).
    std::int64_t Numewi(int miesiac, const std::string& litera, int numdok, const std::string& kontow = ".",
                        int numpoz = 0);
};

}  // namespace ledger_tests
