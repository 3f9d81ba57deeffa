#pragma once
// The books of the document chooser tests: the registration's test books with the firm's data,
// the accounts and journals the cash reports need, the turnovers before March of the cash
// account and of the currency account's position, and the documents of March of journals S,
// F/101, F/130, F/150 and F/135/02 written straight into the month tables. Sounds on (Obro "N").
#include "books_fixture.h"

#include <string>
#include <vector>

namespace tests {

struct Linia_Dokumentu {
    const char* kwota;
    const char* wn;
    const char* ma;
    const char* vat = "";
};

struct Dokument_Testowy {
    const char* litera;
    const char* kontow;
    int numdok;
    int numpoz;
    int dzien;
    std::vector<Linia_Dokumentu> linie;
    std::string opis2 = {};
    const char* doktyp = "WB";
    const char* doknum = "";
    const char* opis1 = "";
    const char* k_naz = "";
};

// Writes the header and the entries (W on the Wn account, M on the Ma account, V on the VAT
// account, each line's number as NUMPOZ); returns NUMEWI.
std::int64_t Dodaj_Dokument(Ksiegi& k, const Dokument_Testowy& d, int miesiac = 3);

// Fills the books above into `k` and its shared state.
void Ksiegi_Wyborow(Ksiegi& k);

}  // namespace tests
