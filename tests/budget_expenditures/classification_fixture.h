#pragma once
// A started program over a fresh embedded database holding the budget classifications both test
// programs use: year 24, system and working month 3, "Gmina Testowa", operator Jan Nowak.
//
//   FJ_BWYD 01-4210-01 75023 "Zakup materiałów"/"Materiały biurowe": BIL_WN2 1000, BIL_MA2 150,
//           GR20 600, GR21 400; BIL_WN3 999.99, GR38 5; BIL_WN4 77
//   FJ_BWYD 01-4210-02 75023 "Zakup materiałów"/"Paliwo": BIL_WN2 300, GR29 300
//   FJ_BWYD 01-4300-01 75023 "Zakup usług pozostałych"/"Usługi pocztowe": no amounts
//   FJ_BWYD 02-4010-01 75095 "Wynagrodzenia"/"Etaty": BIL_WN3 50
//   FJ_BDOC 01-0830-01 75618 "Wpływy z usług"/"Czynsze": GR28 10, GR29 20
//
// Every other amount is NULL.
#include "budget_expenditures/classification.h"
#include "dictionaries_fixture.h"

#include <string>
#include <vector>

namespace tests {

class Klasyfikacje_Baza : public Slowniki_Baza {
protected:
    void SetUp() override;

    // Copies the four FJ_BWYD rows into FJ_BDOC (the revenue runs of the shared cases).
    void Wydatki_Do_Dochodow();

    // An amount of a row through the second connection: "1000.00", or "NULL".
    std::string Kwota(const std::string& tabela, const std::string& klucz, const std::string& kolumna);
    // Every row of the table as "rr-pppp-aa", in key order.
    std::vector<std::string> Klucze(const std::string& tabela);
    // All 150 columns of every row, as text, for "nothing changed".
    std::vector<std::string> Zawartosc(const std::string& tabela);
};

// Moves the list onto "rr-pppp-aa".
bool Stan_Na(core::Lista_Slownika& l, const std::string& klucz);
// The current row of the list as "rr-pppp-aa".
std::string Klucz_Biezacy(const core::Lista_Slownika& l);

}  // namespace tests
