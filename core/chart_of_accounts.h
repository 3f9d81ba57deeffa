#pragma once
// The chart of accounts (FJ_ZPLK, "Wykaz Kont Roboczych") as a dictionary of the list pattern:
// its description and its own search. The windows are TForm3 (the list, also the account picker)
// and TForm6 (the editor).
#include "core/dictionary_list.h"

#include <string_view>

namespace core {

class TDataModule1;

// Callers of the picker that list only the settlement accounts (first character "2").
inline constexpr int Wywolujacy_Rozrachunkow[] = {55, 56};

Opis_Slownika Opis_Planu_Kont();

class Plan_Kont : public Lista_Slownika {
public:
    explicit Plan_Kont(TDataModule1& dm);

    // "Sz&ukaj": the typed text, trimmed, padded and cut to 25 characters, is looked up as the
    // whole account (upper and lower case differ). Found: the list stands on it; not found: the
    // list stays where it was and nothing is shown.
    bool Szukaj(std::string_view tekst);
};

}  // namespace core
