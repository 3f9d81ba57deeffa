#pragma once
// Sprawdz_Konto: the analytic card's own check of the account or account mask typed into its
// account edit. Simpler than the full account check, it reads the card's dictionaries
// (card_dictionaries.h), answers true or false, leaves a fixed message for a refusal in
// Komunikat_Konta, builds the description in Opis_Konta, writes Rodzaj_Konta, Rejfin_Konta,
// Konto_Syntetyczne, Konto_Z_Kodem and Konto_Kasowe, and gives the card its parse of the account.
// It never writes the journal context (Typ_Dziennika, Typ_Konta_Fin): the card may run inside a
// registration whose context must survive it.
//
// Every result the check can write, and the parse, start empty for each non-blank account, so
// nothing of the account checked before survives a failed lookup. A blank account is valid and
// changes only Komunikat_Konta. With Tryb_Opisu several failures let the check go on building the
// description; the answer stays false.
#include "core/account_check.h"
#include "ledger/card_dictionaries.h"

#include <string>
#include <string_view>

namespace ledger {

// The card's parse of its account.
struct Rozbior_Karty {
    bool zrobiony = false;  // a check has parsed `konto`
    std::string konto;      // the text checked
    std::string K;          // upper case, filled with blanks and cut to 25
    std::string S;          // K before the "/" (filled to 25); K without "/"
    std::string Syn;        // K before its first "-" (at most 10); empty without "-"
    std::string C2, C5;     // the 2 and the 5 characters after "/" ("  " and "" without "/")
    bool ukosnik = false;   // K has a "/"
    int P = 0;              // its position (from 1), 0 without
    std::string rejfin;     // REJFIN of the account's chart row (accounts not beginning with "2")
};

namespace Komunikaty_Karty {
inline constexpr std::string_view Brak_Konta =
    "Brak Konta o takim symbolu w Kartotece Zakładowego Planu Kont ... !!!";
inline constexpr std::string_view Nie_Rozrachunkowe = "Konto nie jest Kontem Rozrachunkowym ... !!!";
inline constexpr std::string_view Brak_Analityki = "Brak Analityki do Rozrachunku ... !!!";
inline constexpr std::string_view Brak_Kontrahenta = "Brak Kontrahenta w Kartotece Kontrahentów  ... !!!";
inline constexpr std::string_view Bledna_Struktura = "Błedna struktura Konta  ... !!!";
inline constexpr std::string_view Zla_Struktura = "Zła Struktura Konta  ... !!!";
inline constexpr std::string_view Bledna_Klasyfikacja =
    "Błędna Klasyfikacja [Wydatków/Dochodów] Budżetowych, lub zła Struktura Konta  ... !!!";
inline constexpr std::string_view Zbedny_Uklad = "Zbędny Układ Kalkulacyjny ... !!!";
inline constexpr std::string_view Brak_Ukladu = "Brak Układu Kalkulacyjnego ... !!!";
inline constexpr std::string_view Bledny_Uklad = "Błędny układ kalkulacyjny... !!!";
}  // namespace Komunikaty_Karty

bool Sprawdz_Konto(const Slowniki_Karty& slowniki, core::Wyniki_Konta& wyniki, std::string_view konto,
                   Rozbior_Karty& rozbior);

}  // namespace ledger
