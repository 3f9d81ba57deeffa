#pragma once
// Sprawdz_Konto_Prefiksu: the account field of the windows that list a whole synthetic settlement
// account (the listing of entries, the turnover statement). The field holds a prefix such as
// "201", not a contractor's account, so this check only asks whether the prefix is an account of
// the chart and whether it is kept as a settlement account (kind "R"); unlike Sprawdz_Konto of
// the card (settlement_account_check.h) it neither normalises a code nor looks for a contractor.
//
// Komunikat_Konta, Rodzaj_Konta and the description are emptied first, so an account that is not
// found leaves no description of an earlier one behind. The chart row is read by its key, padded
// and upper-cased (accounts are stored upper-case; a row stored otherwise is found without regard
// to case), in a read transaction of its own. A refusal
// plays "mail.wav" (unless Obro is "T") and shows Komunikat_Konta; a database failure is shown and
// counts as a refusal.
#include "core/shared_state.h"
#include "platform/db/db.h"

#include <string>
#include <string_view>

namespace settlements {

struct Konto_Prefiksu {
    bool sprawdzone = false;  // false: the trimmed text was empty and nothing ran
    bool poprawne = false;
    bool znalezione = false;  // the chart holds the account (its kind may still refuse it)
    std::string opis;         // the trimmed NAZWA, at most 120 characters; empty when not found
};

Konto_Prefiksu Sprawdz_Konto_Prefiksu(platform::db::Database& baza, core::Stan_Wspolny& stan, std::string_view tekst);

}  // namespace settlements
