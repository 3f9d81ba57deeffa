#pragma once
// Pamiec_Struktur: the account structures FJ_STRU read once per run, answering the structure of
// any account without a query each (the budget statements look one up for every prefix and for
// every line of their commitment passes). Keys are compared as Struktura_Konta compares them:
// trimmed, padded to 10 and without regard to case. A missing structure gives positions 0 and
// `znaleziona` false; `typs` is the first character of TYPS, upper-cased.
#include "budget_expenditures/account_structure.h"
#include "platform/db/db.h"

#include <map>
#include <string>
#include <string_view>

namespace budget_expenditures {

class Pamiec_Struktur {
public:
    // Every structure, in the caller's transaction. A failed read passes on (the memory empty).
    void Czytaj(platform::db::Transaction& tr);
    Struktura_Budzetu Struktura(std::string_view konto) const;
    // The structure accounts in KONTO order, trimmed as stored.
    const std::map<std::string, Struktura_Budzetu>& Wszystkie() const { return struktury_; }
    std::size_t Liczba() const { return struktury_.size(); }

private:
    static std::string Klucz(std::string_view konto);
    std::map<std::string, Struktura_Budzetu> struktury_;  // by Klucz
};

}  // namespace budget_expenditures
