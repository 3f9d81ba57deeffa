#pragma once
// Sprawdzenie_Konta_Kosztow: the check of the synthetic cost account typed into the cost card (and,
// configured as its variant, the cost statement). It reads the card's dictionaries through the
// lookups of ledger::Slowniki_Karty, answers true or false, leaves a refusal's message in
// Komunikat_Konta and the account's description in Opis_Konta, and gives the titles of the ten
// cost columns from the account's calculation layout.
//
// A cost account is synthetic: an analytic code after "/" and the accounts of groups 1 and 2 are
// refused. "403-01-4210-01" is structured when FJ_STRU holds "403": its chart row describes it, and
// the expenditure (TYPS "W") or revenue (TYPS "D") classification at the structure's positions
// must exist. Every other account is looked up whole.
//
// Each check of a non-blank text starts from nothing: Komunikat_Konta and Opis_Konta empty and the
// titles back to "k1" ... "k10", so neither the label, nor the print, nor the column titles can
// describe an account checked before. A blank text is valid and changes only Komunikat_Konta.
// Accounts are compared in upper case, as they are stored.
#include "core/account_check.h"
#include "ledger/card_dictionaries.h"

#include <array>
#include <string>
#include <string_view>

namespace budget_revenues {

namespace Komunikaty_Kosztow {
inline constexpr std::string_view Podaj_Syntetyczne = "Podaj konto w układzie syntetycznym ... !!!   ";
inline constexpr std::string_view Ksiega_Glowna = "Przejdź do Systemu Księga Główna ...";
inline constexpr std::string_view Rozrachunki = "Przejdź do Systemu Rozrachunki ...";
}  // namespace Komunikaty_Kosztow

class Sprawdzenie_Konta_Kosztow {
public:
    static constexpr int Kolumny = 10;
    using Tytuly_Kolumn = std::array<std::string, Kolumny>;

    explicit Sprawdzenie_Konta_Kosztow(const ledger::Slowniki_Karty& slowniki) : slowniki_(slowniki) {}

    bool Sprawdz_Konto(std::string_view tekst, core::Wyniki_Konta& wyniki);

    // The titles of k1 .. k10 after the last check of a non-blank text.
    const Tytuly_Kolumn& Tytuly() const { return tytuly_; }
    static Tytuly_Kolumn Tytuly_Domyslne();

private:
    void Ustaw_Tytuly(const ledger::Konto_Planu_Karty& plan);

    const ledger::Slowniki_Karty& slowniki_;
    Tytuly_Kolumn tytuly_ = Tytuly_Domyslne();
};

}  // namespace budget_revenues
