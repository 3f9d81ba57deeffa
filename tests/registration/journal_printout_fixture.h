#pragma once
// The books of the journal printout and summary tests: the registration books with KWY "130",
// sounds on, accounts 700 (B) and 888 (kind "X"), and documents of journal S in January to March
// and of F/130 in March written straight into the month tables.
#include "books_fixture.h"
#include "registration/journal_list.h"

#include <string>
#include <vector>

namespace tests {

struct Zapis_Testowy {
    int numpoz;
    const char* strona;
    const char* konto;
    const char* kwota;
};

struct Naglowek_Testowy {
    const char* litera = "S";
    const char* kontow = ".";
    int numdok = 1;
    int numpoz = 0;
    int dzien = 1;
    const char* doktyp = "PK";
    const char* doknum = "";
    const char* opis1 = "";
    const char* kto = "Jan Nowak";
    std::string opis2 = {};
};

void Zapisz_Dokument(Ksiegi& k, int miesiac, const Naglowek_Testowy& n, const std::vector<Zapis_Testowy>& zapisy);

// The books above; the open journal S in March.
void Ksiegi_Wydruku(Ksiegi& k);
// The open journal: S (".") or F with its leading account, the list row set for F.
void Otworz_Dziennik(Ksiegi& k, registration::Lista_Dziennikow& lista, const std::string& litera,
                     const std::string& konto = ".", int miesiac = 3);
// Documents S 5 (999 / 975), S 6 (888 / 401), S 7 (currency at the rate given) of March.
void Dodaj_S5(Ksiegi& k);
void Dodaj_S6(Ksiegi& k);
void Dodaj_S7(Ksiegi& k, const std::string& kurs = "4,25");
// The bank statements 5/1, 5/2, 6/1 of F/130 in March.
void Dodaj_Wyciagi(Ksiegi& k);

}  // namespace tests
