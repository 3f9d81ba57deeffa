/*
 * Direct SQL updates put settled amounts and due dates on rows that Baza_Widokow::SetUp must
 * already have booked.
 */
#include "card_listing_script.h"

#include "platform/text/text.h"

namespace ledger_tests {

void Rozrachunki_I_Terminy(Baza_Widokow& b)
{
    Wykonaj(*b.baza, "update FJ_BIL set KWORO = 20.00, TERDAT = date '2023-12-20', OPIS = 'Saldo z 2023' "
                     "where NUMZAP = 2");
    // The account is padded to 25 characters to match its stored form, and STRONA = 'M' keeps the
    // document's debit entries out.
    Wykonaj(*b.baza, "update FJ_ZAP2 set KWORO = 300.00 where NUMEWI = ? and STRONA = 'M' and KONTO = ?",
            {b.Numewi(2, "Z", 1), platform::text::fit("201/00001", 25)});
    Wykonaj(*b.baza, "update FJ_DOK2 set TERDAT = date '2024-03-10' where NUMEWI = ?", {b.Numewi(2, "Z", 1)});
    Wykonaj(*b.baza, "update FJ_DOK3 set TERDAT = date '2025-01-15' where NUMEWI = ?", {b.Numewi(3, "Z", 2)});
    Wykonaj(*b.baza, "update FJ_DOK3 set TERDAT = date '2024-04-01' where NUMEWI = ?", {b.Numewi(3, "S", 1)});
}

}  // namespace ledger_tests
