#pragma once
// Helpers of the save tests: documents written in a line, the stored entries and turnovers read
// back as text, and the turnover invariant recomputed from the stored entries by the tests' own
// rule.
#include "books_fixture.h"
#include "registration/document_save.h"

#include <map>
#include <string>
#include <vector>

namespace tests {

struct Linia_Testowa {
    const char* kwota;
    const char* wn;
    const char* ma;
    const char* vat = "";
};

// A document of the journal with ten decree lines, the given ones from line 1 on; a header that
// converts (day 5, document date 2024-03-05, term 0, no due date, type "FV").
registration::Dokument_Do_Zapisu Dokument(int numdok, const std::vector<Linia_Testowa>& linie,
                                          const std::string& opis2 = "", int numpoz = 0);
// A currency second description with this rate ("4,5") and currency EUR.
std::string Opis_Walutowy(const std::string& kurs);

// The journal context of the save.
struct Dziennik_Testowy {
    std::string litera;
    std::string konto;   // leading account ("." outside F and I)
    std::string typ_konta_fin;
};
void Ustaw_Dziennik(Ksiegi& k, const Dziennik_Testowy& d, int miesiac = 3);

// The evidence number of the stored document with that key, or none.
std::optional<std::int64_t> Numewi(Ksiegi& k, const Dziennik_Testowy& d, int numdok, int numpoz = 0, int miesiac = 3);

// The whole F8 save in the journal (the question answered Yes), everything shown collected.
registration::Rezultat_Zapisu Zapisz(Ksiegi& k, const registration::Dokument_Do_Zapisu& dokument,
                                     std::vector<std::string>* pokazane = nullptr);

// The entries of a document as "lp strona konto kwota" ("1 W 401 100.00"), in key order.
std::vector<std::string> Zapisy(Ksiegi& k, std::int64_t numewi, int miesiac = 3);

// Every FJ_OBR row: account (trimmed) -> column -> amount.
using Obroty = std::map<std::string, std::map<std::string, platform::Money>>;
Obroty Czytaj_Obroty(platform::db::Database& baza);
// The differences between two readings: "konto kolumna +/-kwota" for each column that changed and
// "konto nowy" for each row that appeared, sorted.
std::vector<std::string> Roznice(const Obroty& przed, const Obroty& po);

// The turnover invariant, by the independent checker (tests/checker): the columns that disagree.
std::vector<std::string> Niezgodnosci_Obrotow(platform::db::Database& baza);

}  // namespace tests
