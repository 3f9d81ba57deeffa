/*
 * Loads the chart of accounts into a map and answers from memory whether an account has a nonzero
 * NUMUKL, so Sprawdz finds nothing until Czytaj has run and misses later table changes until it
 * runs again.
 */
#include "budget_expenditures/account_analytics.h"

#include "platform/text/text.h"

namespace budget_expenditures {

namespace db = platform::db;
namespace text = platform::text;

namespace {

// Padding to 25 adds only blanks, so the trimmed, upper-cased text is the key.
std::string Klucz(std::string_view konto)
{
    // The second trim removes blanks that the cut at 25 can leave at the end.
    return text::upper(text::trim(text::cut(text::trim(konto), 25)));
}

}  // namespace

void Analityka_Konta::Czytaj(db::Database& baza)
{
    // Cleared before the transaction opens, so a failure to open it cannot leave an earlier chart
    // in use.
    numukl_.clear();
    db::Transaction tr(baza);
    Czytaj(tr);
    tr.commit();
}

void Analityka_Konta::Czytaj(db::Transaction& tr)
{
    numukl_.clear();
    std::map<std::string, std::int64_t> wczytane;
    {
        auto c = tr.query("select KONTO, NUMUKL from FJ_ZPLK order by KONTO");
        // When two rows give the same key, emplace keeps the first in KONTO order.
        while (c.next())
            wczytane.emplace(Klucz(c["KONTO"].text_or_empty()), c["NUMUKL"].integer_or(0));
    }
    numukl_ = std::move(wczytane);
}

Analityka_Konta::Stan Analityka_Konta::Sprawdz(std::string_view konto) const
{
    const auto it = numukl_.find(Klucz(konto));
    if (it == numukl_.end())
        return Stan::Brak;
    return it->second != 0 ? Stan::Pokazana : Stan::Ukryta;
}

bool Analityka_Konta::Widoczna(Stan stan, bool dotychczas, bool przy_tworzeniu)
{
    if (przy_tworzeniu)
        return stan == Stan::Pokazana;
    switch (stan) {
    case Stan::Pokazana: return true;
    case Stan::Ukryta: return false;
    case Stan::Brak: return dotychczas;
    }
    return dotychczas;
}

}  // namespace budget_expenditures
