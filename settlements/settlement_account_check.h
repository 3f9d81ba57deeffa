#pragma once
// Sprawdz_Konto of the settlements: is a typed account a contractor's settlement account? The
// settlement card checks its account with it, and the transfer order checks its creditor with
// it, so both refuse the same accounts with the same messages.
//
// The text is normalised (Normuj_Konto, code width 5) and upper-cased: A. Before any lookup an
// account whose first character is not "2" is refused. The synthetic part of A (before "/") must
// be in the chart of accounts (compared without regard to case). A kind other than "R" with a code
// is refused; kind "R" needs a code, and then A must be a contractor. The description is the
// chart's name, for a contractor followed by "-" and the contractor's name.
//
// Every run starts from nothing: Komunikat_Konta, Rodzaj_Konta, the description and the split of
// the account checked before are cleared, so nothing of it can be used for the next account.
// The two rows are read by key in a read transaction of their own.
#include "core/shared_state.h"
#include "platform/db/db.h"

#include <string>
#include <string_view>

namespace settlements {

inline constexpr std::string_view Komunikat_Nie_Rozrachunkowe = "Konto nie jest kontem Rozrachunkowym ...";

struct Konto_Rozrachunkowe {
    bool sprawdzone = false;  // false: the trimmed text was empty and nothing ran
    bool poprawne = false;
    std::string tekst;        // the normalised text, trimmed (what the account field shows)
    std::string konto;        // A, trimmed
    std::string syntetyczne;  // the part of A before "/", trimmed (A without "/")
    std::string kod;          // the (at most) 5 characters after "/", trimmed
    bool z_kodem = false;     // kod is not empty
    std::string opis;         // at most 120 characters
    // The contractor's row of A (kind "R"): what the transfer order fills in.
    std::string nazwa, adr_1, adr_2, bank_1, bank_2;

    // The prefix every entry of the account starts with: the synthetic part when a code was
    // given, else A.
    const std::string& Prefiks() const { return z_kodem ? syntetyczne : konto; }
    // The code rule: with a code, an entry's account must hold "/" and the (at most) 5
    // characters after it, trimmed, must equal the code.
    bool Kod_Pasuje(std::string_view konto_zapisu) const;
};

// The check. On failure plays "mail.wav" (unless Obro is "T") and shows Komunikat_Konta. A
// database failure is shown and counts as a failed check.
Konto_Rozrachunkowe Sprawdz_Konto(platform::db::Database& baza, core::Stan_Wspolny& stan, std::string_view tekst);

// The code rule on its own (the reader of open items applies it to every entry it reads).
bool Kod_Pasuje(std::string_view kod, std::string_view konto_zapisu);

}  // namespace settlements
