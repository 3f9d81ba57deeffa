#pragma once
// The turnover rows FJ_OBR as the ledger reads them: an account and its 26 amounts, the opening
// balance (month 0) and the twelve months, each on the debit (side 1) and the credit (side 2).
// The column of month m and side s is "SUMOB" + m (no leading zero) + s, so month 0 names SUMOB01
// and SUMOB02.
#include "platform/db/db.h"
#include "platform/money/money.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ledger {

// "SUMOB31" for month 3, side 1. The name is built only from a month checked to be 0..12 and a
// side 1 or 2; anything else throws core::Blad.
std::string Kolumna_Sumy(int miesiac, int strona);

struct Wiersz_Obrotow {
    std::string konto;                   // as stored: 25 characters
    std::array<platform::Money, 26> sumy{};

    platform::Money& Suma(int miesiac, int strona) { return sumy.at(std::size_t(miesiac * 2 + strona - 1)); }
    platform::Money Suma(int miesiac, int strona) const { return sumy.at(std::size_t(miesiac * 2 + strona - 1)); }
};

// Rows read one at a time, in KONTO order.
class Zrodlo_Obrotow {
public:
    virtual ~Zrodlo_Obrotow() = default;
    // The next row into `wiersz`; false after the last. A read failure throws.
    virtual bool Nastepny(Wiersz_Obrotow& wiersz) = 0;
};

// FJ_OBR whole, ordered by KONTO, in the caller's transaction.
class Obroty_Z_Bazy : public Zrodlo_Obrotow {
public:
    explicit Obroty_Z_Bazy(platform::db::Transaction& tr);
    // Only the accounts beginning with `prefiks` (bound, read through the key's index).
    Obroty_Z_Bazy(platform::db::Transaction& tr, std::string_view prefiks);
    bool Nastepny(Wiersz_Obrotow& wiersz) override;

private:
    platform::db::Cursor kursor_;
};

// Rows given in memory (tests, and statements computed from rows already read).
class Obroty_Z_Pamieci : public Zrodlo_Obrotow {
public:
    explicit Obroty_Z_Pamieci(std::vector<Wiersz_Obrotow> wiersze) : wiersze_(std::move(wiersze)) {}
    bool Nastepny(Wiersz_Obrotow& wiersz) override;

private:
    std::vector<Wiersz_Obrotow> wiersze_;
    std::size_t nastepny_ = 0;
};

}  // namespace ledger
