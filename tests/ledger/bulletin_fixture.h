#pragma once
// The public-bulletin fixture: the ledger-views fixture with contracts on the 913 accounts and
// two more invoices, which only the bulletin's tests read.
//
// Chart 913-01, 913-02 and 9130 (kind P); type UM "Umowa zlecenia i o dzieło". Documents:
//   month 2  P 1  day 12 UM U/1/2024   976 / 913-01: 1230.00; "Umowa na remont", contractor
//                                      201/00001 "Firma Alfa", "ul. Polna 5", "20-001 Lublin",
//                                      OPIS2 "2024-02-05 [TP,]" (the JPK markings' form)
//   month 3  P 2  day 15 UM U/2/2024   976 / 913-02: 500.00; 913-01 / 976: 20.00; OPIS2 a note
//   month 3  P 3  day 16 UM U/3/2024   976 / 9130: 75.00, currency at "4,25"
//   month 3  Z 3  day 18 FV FV/3/2024  401 / 700: 10.00
//   month 3  Z 4  day 20 FV FV/4/2024  401 / 201/00001: 45.00, contractor 201/00001
// and an entry of March on 913-01, 7.00 credit, whose NUMEWI 999 no document has.
#include "ledger_views_fixture.h"

namespace ledger_tests {

class Baza_BIP : public Baza_Widokow {
protected:
    void SetUp() override;
};

}  // namespace ledger_tests
