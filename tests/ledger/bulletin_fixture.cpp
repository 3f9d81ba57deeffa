/*
 * Adds three contract accounts, a contract document type and five booked documents to what
 * Baza_Widokow has set up. The accounts and the type go in before the bookings that use them,
 * direct SQL then adds a contractor's address and one entry without a document, and the messages
 * gathered on the way are dropped last.
 */
#include "bulletin_fixture.h"

#include "core/drugi_opis.h"
#include "platform/text/text.h"

namespace ledger_tests {

void Baza_BIP::SetUp()
{
    Baza_Widokow::SetUp();
    // A fatal assertion in the base leaves only the base's SetUp, so without this return the
    // inserts below would run on a half-built database.
    if (HasFatalFailure())
        return;
    Konto("913-01", "Umowy zlecenia", "P");
    Konto("913-02", "Umowy o dzieło", "P");
    Konto("9130", "Umowy inne", "P");
    // NAZWA holds 20 characters: the dictionary keeps the name cut.
    Wykonaj(*baza, "insert into FJ_TYPD (OZNDO, NAZWA, PRVAT, TERMZ, NUMDO) values ('UM', ?, 'N', 'N', 'N')",
            {platform::text::cut("Umowa zlecenia i o dzieło", 20)});

    using R = registration::Wynik_Zapisu;
    auto n = [](int dzien, const char* typ, const char* numer) {
        Naglowek_Testowy h;
        h.dzien = dzien;
        h.doktyp = typ;
        h.doknum = numer;
        return h;
    };
    Naglowek_Testowy u1 = n(12, "UM", "U/1/2024");
    u1.opis1 = "Umowa na remont";
    u1.k_kod = "201/00001";
    u1.k_naz = "Firma Alfa";
    core::Drugi_Opis jpk("2024-02-05");
    ASSERT_TRUE(jpk.Zapisz_Oznaczenia_JPK({"TP"}).empty());
    ASSERT_EQ(Zaksieguj(2, "P", ".", 1, 0, {{"1230.00", "976", "913-01"}}, jpk.Tekst(), {}, u1).wynik, R::Zapisany);
    Wykonaj(*baza, "update FJ_DOK2 set K_AD1 = 'ul. Polna 5', K_AD2 = '20-001 Lublin' where TYPREJ = 'P' and NUMDOK = 1");
    // The second line puts 913-01 on the debit side, the reverse of its 1230.00 credit in month 2,
    // so the account has amounts on both sides.
    ASSERT_EQ(Zaksieguj(3, "P", ".", 2, 0, {{"500.00", "976", "913-02"}, {"20.00", "913-01", "976"}},
                        "Umowa 5/2024 podpisana", {}, n(15, "UM", "U/2/2024"))
                  .wynik,
              R::Zapisany);
    ASSERT_EQ(Zaksieguj(3, "P", ".", 3, 0, {{"75.00", "976", "9130"}}, Opis_Walutowy("4,25"), {},
                        n(16, "UM", "U/3/2024"))
                  .wynik,
              R::Zapisany);
    ASSERT_EQ(Zaksieguj(3, "Z", ".", 3, 0, {{"10.00", "401", "700"}}, {}, {}, n(18, "FV", "FV/3/2024")).wynik,
              R::Zapisany);
    Naglowek_Testowy z4 = n(20, "FV", "FV/4/2024");
    z4.k_kod = "201/00001";
    z4.k_naz = "Firma Alfa";
    ASSERT_EQ(Zaksieguj(3, "Z", ".", 4, 0, {{"45.00", "401", "201/00001"}}, {}, {}, z4).wynik, R::Zapisany);
    // 999 must lie above every number already used by an entry of month 3, or the entry added
    // below would attach itself to a booked document.
    ASSERT_LT(Liczba(*baza, "select max(NUMEWI) from FJ_ZAP3"), 999);
    Wykonaj(*baza, "insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA, KWORO) "
                   "values (999, 1, 'M', '913-01', 7.00, 0)");
    skrypt.Wyczysc_Pokazane();
}

}  // namespace ledger_tests
