#pragma once
// The account table of the headquarters delivery (YBN): turnovers and balances per account and
// per account prefix, read from FJ_OBR, with the budget classification parts of each structured
// account. Computed in memory from one read of FJ_OBR, FJ_BWYD and FJ_BDOC; levels 1 to 4 (or 5)
// run over the rows read.
#include "core/account_check.h"
#include "platform/db/db.h"
#include "platform/money/money.h"

#include <functional>
#include <string>
#include <vector>

namespace core {

struct Wiersz_YBN {
    std::string konto;  // padded with blanks to 25
    std::string flaga;  // "1".."5"
    platform::Money bilwn, bilma, miewn, miema, narwn, narma, salwn, salma, persaldo;
    std::string nazwa;
    std::string czescbudzet;  // never filled
    std::string dzialbudzet, rozdzialbudzetu, paragraf, analityka;
    std::string zrodlo;       // never filled
    int rok = 0;
    int okres = 0;
    std::string struktura;  // "T" structured, "N" simple
    bool operator==(const Wiersz_YBN&) const = default;
};

struct Parametry_YBN {
    int miesiac = 0;         // M, 1..12 (the amounts, the file name and `okres`)
    int poziomy = 4;         // 4 or 5
    int rok_ksiegowy = 0;    // two digits
};

class Konta_YBN {
public:
    // The table ordered by konto, then flaga. The check's snapshot must be open; its results
    // are overwritten and Tryb_Opisu is restored on every way out. A month outside 1..12 throws
    // Blad; a database error passes to the caller. `krok` runs after each row of each level.
    static std::vector<Wiersz_YBN> Oblicz(platform::db::Database& db, Sprawdzanie_Konta& sprawdzanie,
                                         const Parametry_YBN& parametry, const std::function<void()>& krok = {});
};

}  // namespace core
