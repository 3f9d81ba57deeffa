#pragma once
// The balance sheet's fixture: six turnover rows and fourteen positions with their rules, on the
// ledger's test database (year 22, system month 3).
#include "ledger/balance_sheet.h"
#include "ledger_fixture.h"

#include <string>
#include <vector>

namespace ledger_tests {

class Baza_Bilansu : public Baza_Ksiegi {
protected:
    void SetUp() override;

public:
    // "AB100" and its title.
    void Pozycja(const std::string& kod, const std::string& tytul);
    // "201 W + S" on the position "AB100".
    void Regula(const std::string& kod, const std::string& konto, const std::string& strona,
                const std::string& znak, const std::string& jak);
    // KWP / KWK of a position, "700.00 / 860.00".
    std::string Kwoty(const std::string& kod);
    // FJ_BILA3 in key order, one line per row: "AB000 Aktywa obrotowe 440.00/700.00 | PA100 ...".
    std::vector<std::string> Tabela();
    // The count of FJ_BILA2 rows of a position.
    std::int64_t Ile_Regul(const std::string& kod);
};

std::string Tekst_Kwoty(platform::Money m);

}  // namespace ledger_tests
