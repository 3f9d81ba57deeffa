#pragma once
// The one "Analityka" rule of every budget window: the analytic-code field (Edit7 with its
// labels "Analityka" and "[99]-wszystkie") is shown only for a budget account whose chart row has
// a calculation layout (NUMUKL not 0).
//
// The chart (KONTO, NUMUKL of FJ_ZPLK) is read once, when the window is created. At creation the
// field is shown only for Pokazana; leaving the account edit shows it for Pokazana, hides it for
// Ukryta and leaves it as it is for Brak.
#include "platform/db/db.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace budget_expenditures {

class Analityka_Konta {
public:
    enum class Stan { Pokazana, Ukryta, Brak };

    // Reads the chart in one short transaction. A failed read leaves the chart empty (every
    // account then answers Brak) and passes the error on.
    void Czytaj(platform::db::Database& baza);
    // The same in the caller's transaction (a window reading its dictionaries together).
    void Czytaj(platform::db::Transaction& tr);
    // The typed account trimmed, padded to 25 and compared without regard to case.
    Stan Sprawdz(std::string_view konto) const;
    // Applies the answer to the field's visibility: `przy_tworzeniu` hides for anything but Pokazana.
    static bool Widoczna(Stan stan, bool dotychczas, bool przy_tworzeniu);

private:
    std::map<std::string, std::int64_t> numukl_;  // by the upper-cased, trimmed account
};

}  // namespace budget_expenditures
