#pragma once
// The books of the closing-posting tests (fixture_closing.sql over the registration's books) with
// the context the two windows run in: Blokada re-reads the parameter row into the shared state as
// the data module does (another program is ILE other than 1), and today is 2024-12-31.
#include "books_fixture.h"
#include "registration/closing_run.h"

#include <map>
#include <string>
#include <vector>

namespace tests {

struct Zamkniecie {
    Zamkniecie();

    // A turnover row with the given columns ({"SUMOB01", "10.00"}, ...), the rest 0.
    void Obroty(const std::string& konto, const std::map<std::string, std::string>& kolumny);
    void Parametr(const std::string& przypisanie);  // "MIE = 4"

    // The entries of the journal's document in the month, "lp strona konto kwota" ("1 M 400 10.00").
    std::vector<std::string> Linie(int miesiac, const std::string& litera, int numdok);

    Ksiegi k{std::string("fixture_closing.sql")};
    registration::Kontekst_PK kontekst;
};

}  // namespace tests
