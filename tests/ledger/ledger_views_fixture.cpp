/*
 * Builds a small set of books for year 24 on top of the base fixture. The period goes first into
 * the FJ_BAZA row and the shared state, since the save takes its year from the state. The chart,
 * contractors, register and document types follow, then a checked opening balance, and at the end
 * nine documents posted through the save. A save that fails ends the set-up there, so later
 * documents are not posted. Numewi then finds the key of a posted document in the table of its
 * month.
 */
#include "ledger_views_fixture.h"

#include "ledger/turnover_rebuild.h"
#include "platform/text/text.h"

namespace ledger_tests {

namespace db = platform::db;
namespace text = platform::text;

void Baza_Widokow::SetUp()
{
    Baza_Ksiegi::SetUp();
    // The base set-up must run first because it opens `baza`; its default year is 22, so the row
    // and the state below are both moved to 24.
    Wykonaj(*baza, "update FJ_BAZA set ROK = 24, MIE = 3, NZWSKR = 'Gmina Testowa' where LP = 1");
    stan.Rok_Ksiegowy = 24;
    stan.Miesiac_Ksiegowy = 3;
    stan.Miesiac_Roboczy = 3;
    stan.nzwskr = "Gmina Testowa";
    stan.Nazwa_Operatora = "Jan Nowak";

    Plan_Kont_Wspolny("Rozrachunki z kontrahentami");
    Konto("975", "Wydatki strukturalne", "P", "N");
    Konto("976", "Zaangażowanie wydatków", "P", "N");
    Kontrahent("201/00001", "Firma Alfa");
    Kontrahent("201/00002", "Firma Beta");
    Wykonaj(*baza, "insert into FJ_REJV (KONTO, NAZWA, RODZAJ) values ('300', 'Rejestr zakupów', 'Z')");
    struct Typ {
        const char* ozndo;
        const char* nazwa;
        const char* termz;
    };
    for (const Typ& t : {Typ{"KP", "Kasa przyjmie", "N"}, Typ{"KW", "Kasa wyda", "N"}, Typ{"WB", "Wyciąg bankowy", "N"},
                         Typ{"PK", "Polecenie księg.", "N"}, Typ{"FS", "Faktura sprzedaży", "N"},
                         Typ{"FV", "Faktura VAT", "T"}})
        Wykonaj(*baza, "insert into FJ_TYPD (OZNDO, NAZWA, PRVAT, TERMZ, NUMDO) values (?, ?, 'N', ?, 'N')",
                {t.ozndo, t.nazwa, t.termz});

    Bilans("401", "10.00", "0.00");
    Bilans("201/00001", "0.00", "50.00");
    {
        // The scope ends the check and its transaction before the first save opens a transaction
        // of its own.
        ledger::Kontrola_Obrotow kontrola(*kontekst);
        db::Transaction tr(*baza);
        kontrola.Kontrola_BO(tr);
        tr.commit();
    }

    using R = registration::Wynik_Zapisu;
    // Sets three fields; the optional ones left empty take the defaults of Zaksieguj.
    auto n = [](int dzien, const char* typ, const char* numer) {
        Naglowek_Testowy h;
        h.dzien = dzien;
        h.doktyp = typ;
        h.doknum = numer;
        return h;
    };
    Naglowek_Testowy z1 = n(7, "FV", "FV/1/2024");
    z1.dokdat = "2024-02-05";
    z1.k_kod = "201/00001";
    z1.k_naz = "Firma Alfa";
    z1.opis1 = "Zakup materiałów";
    ASSERT_EQ(Zaksieguj(1, "F", "101", 1, 1, {{"200.00", "101", "700"}}, {}, {}, n(5, "KP", "KP/1")).wynik, R::Zapisany);
    ASSERT_EQ(Zaksieguj(2, "F", "101", 1, 2, {{"150.00", "130", "101"}}, {}, {}, n(10, "KW", "KW/1")).wynik,
              R::Zapisany);
    ASSERT_EQ(Zaksieguj(2, "F", "130", 1, 1, {{"150.00", "130", "101"}}, {}, {}, n(10, "WB", "WB/1")).wynik,
              R::Zapisany);
    // The second line has no accounts, just a VAT amount for 300/01.
    ASSERT_EQ(Zaksieguj(2, "Z", ".", 1, 0, {{"300.00", "401", "201/00001"}, {"69.00", "", "", "300/01"}}, {}, {}, z1)
                  .wynik,
              R::Zapisany);
    ASSERT_EQ(Zaksieguj(3, "Z", ".", 2, 0, {{"100.00", "401", "201/00002"}}, Opis_Walutowy("4,25"), {},
                        n(4, "FV", "FV/2/2024"))
                  .wynik,
              R::Zapisany);
    ASSERT_EQ(Zaksieguj(3, "S", ".", 1, 0, {{"80.00", "201/00001", "700"}}, {}, {}, n(4, "FS", "FS/1/2024")).wynik,
              R::Zapisany);
    ASSERT_EQ(Zaksieguj(3, "S", ".", 2, 0, {{"-12.35", "201/00002", "700"}}, {}, {}, n(6, "FS", "FS/2/2024")).wynik,
              R::Zapisany);
    ASSERT_EQ(Zaksieguj(3, "F", "131/01", 1, 1, {{"60.00", "131/01", "140/01"}}, {}, {}, n(4, "WB", "WB/2")).wynik,
              R::Zapisany);
    ASSERT_EQ(Zaksieguj(3, "P", ".", 1, 0, {{"40.00", "975", "976"}}, {}, {}, n(8, "PK", "PK/1")).wynik, R::Zapisany);
    skrypt.Wyczysc_Pokazane();
}

std::int64_t Baza_Widokow::Numewi(int miesiac, const std::string& litera, int numdok, const std::string& kontow,
                                  int numpoz)
{
    // The month is part of the table name, so it cannot be a parameter. KONTOW is compared padded
    // to 25 characters. In month 2 two F documents share number 1, and "101" with position 2 or
    // "130" with position 1 tells them apart.
    return Liczba(*baza,
                  "select NUMEWI from FJ_DOK" + std::to_string(miesiac) +
                      " where TYPREJ = ? and KONTOW = ? and NUMDOK = ? and NUMPOZ = ?",
                  {litera, text::fit(kontow, 25), numdok, numpoz});
}

}  // namespace ledger_tests
