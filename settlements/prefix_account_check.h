#pragma once
// Sprawdz_Konto_Prefiksu: the check of an account prefix typed into a statement of the settlement
// accounts (the turnover statement, the listing of entries) when its field is left. Unlike the
// card's Sprawdz_Konto (settlement_account_check.h) it takes a synthetic account without a
// contractor code: the prefix must be an account of the chart, of kind "R".
//
// Nothing runs for an empty text. Otherwise Komunikat_Konta and Rodzaj_Konta are emptied first
// (nothing of an account checked before survives); the text is trimmed, upper-cased, padded to 25
// and looked up in the chart by its key without regard to case. Refusals: "Brak Konta o takim
// symbolu w Kartotece Zakładowego Planu Kont ... !!!" (no name) and "Konto nie jest Kontem
// Rozrachunkowym ... !!!" for another kind (the account's name kept); each plays "mail.wav"
// unless Obro is "T" and is shown. A failed read is shown and counts as a refusal.
#include "core/shared_state.h"
#include "platform/db/db.h"

#include <string>
#include <string_view>

namespace settlements {

struct Konto_Prefiksu {
    bool sprawdzone = false;  // false: the trimmed text was empty and nothing ran
    bool poprawne = false;
    std::string nazwa;        // the account's trimmed name (at most 120 characters); empty when not found
};

Konto_Prefiksu Sprawdz_Konto_Prefiksu(platform::db::Database& baza, core::Stan_Wspolny& stan, std::string_view tekst);

}  // namespace settlements
