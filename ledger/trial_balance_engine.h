#pragma once
// The computation of the trial balance ("Zestawienie Obrotów i Sald") over turnover rows, with no
// database and no window: the rows come from a Zrodlo_Obrotow, the kind of each account from the
// caller (the account check for statements), the account names from the caller when they are
// asked for.
//
// One statement row per key: the account cut to the length L of the trimmed mask and padded with
// blanks to 25. Each row holds the opening balance, the turnover of the chosen month, the
// cumulative turnover and the balance, each debit and credit. Amounts are exact and nothing is
// rounded: only stored amounts are added.
#include "ledger/turnover_rows.h"
#include "platform/money/money.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ledger {

// The key of the totals row.
inline constexpr std::string_view Klucz_Razem = "R A Z E M";

// Which account kinds take part.
enum class Filtr_Rodzaju {
    Bilansowe,            // ledger mode "B": every kind but "P" (B, R, another, none)
    Pozabilansowe,        // ledger mode "P": every kind but "B" and "R"
    Bez_Pozabilansowych,  // the JPK_KR preparation: every kind but "P", whatever the mode
};
Filtr_Rodzaju Filtr_Trybu_Ksiegi(std::string_view tryb_ksiegi);
// `rodzaj` as the account check gives it (compared upper case; empty: the account has no kind).
bool Rodzaj_Przyjety(Filtr_Rodzaju filtr, std::string_view rodzaj);

struct Parametry_Zestawienia {
    std::string od_konta = "0";
    std::string do_konta = "A";
    std::string wzor = std::string(25, '*');
    int miesiac = 1;           // the month, without the range
    bool zakres = false;       // "Zakres m-cy"
    int od_miesiaca = 1;
    int do_miesiaca = 1;

    // A lower bound above the upper one (texts as typed, compared byte-wise) or a range that ends
    // before it begins computes nothing.
    bool Poprawne() const;
    // The month of the month turnover: the chosen month, or the last month of the range.
    int Miesiac_Obrotu() const { return zakres ? do_miesiaca : miesiac; }
};

struct Kwoty_Zestawienia {
    platform::Money bilwn, bilma, miewn, miema, narwn, narma, salwn, salma;

    bool Zerowe() const;
    Kwoty_Zestawienia& operator+=(const Kwoty_Zestawienia& k);
};

struct Wiersz_Zestawienia {
    std::string konto;  // the key, 25 characters
    Kwoty_Zestawienia kwoty;
    std::string nazwa;
    std::string rodzaj;  // the account's kind, filled by the JPK_KR preparation only
};

struct Zestawienie {
    std::vector<Wiersz_Zestawienia> wiersze;  // in key order, without the totals row
    Kwoty_Zestawienia razem;
    platform::Money persaldo;                  // total debit balance minus total credit balance
};

// The kind of an account (given padded to 25); empty when it has none.
using Rodzaj_Konta = std::function<std::string(const std::string& konto)>;
// The description of a statement key (given padded to 25).
using Nazwa_Konta = std::function<std::string(const std::string& klucz)>;
// Called once per row read, with the progress bar's position (1..100, wrapping).
using Postep_Zestawienia = std::function<void(int postep)>;

// Steps 2 to 6 of the computation. `nazwa` may be empty (no names). Without `druga_faza` the rows
// come back as gathered from the turnovers: no names, no netting of the balances and no totals
// (the JPK_KR preparation does its own second pass).
Zestawienie Licz_Zestawienie(const Parametry_Zestawienia& parametry, Filtr_Rodzaju filtr, Zrodlo_Obrotow& zrodlo,
                             const Rodzaj_Konta& rodzaj, const Nazwa_Konta& nazwa = {}, bool druga_faza = true,
                             const Postep_Zestawienia& postep = {});

}  // namespace ledger
