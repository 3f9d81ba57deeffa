/*
 * Judges a typed cost account and gathers its description and column titles on the way. The text
 * is first refused by its form, then looked up in the chart: by the part before its first dash
 * when that part has a structure, otherwise whole. Only a structured account goes on to the
 * classification lookup. The message and description go to the caller's results, while the titles
 * stay in the object until the next non-blank check.
 */
#include "budget_revenues/cost_account_check.h"

#include "budget_expenditures/account_structure.h"
#include "ledger/card_account_check.h"
#include "platform/text/text.h"

namespace budget_revenues {
namespace {

namespace text = platform::text;
namespace K = ledger::Komunikaty_Karty;
using budget_expenditures::Czesc_Konta;

// A position the structure leaves empty is passed on as 0.
int Pozycja(const std::optional<std::int64_t>& p)
{
    return p ? int(*p) : 0;
}

}  // namespace

Sprawdzenie_Konta_Kosztow::Tytuly_Kolumn Sprawdzenie_Konta_Kosztow::Tytuly_Domyslne()
{
    Tytuly_Kolumn t;
    for (int i = 0; i < Kolumny; ++i)
        t[std::size_t(i)] = "k" + std::to_string(i + 1);
    return t;
}

void Sprawdzenie_Konta_Kosztow::Ustaw_Tytuly(const ledger::Konto_Planu_Karty& plan)
{
    // Only an account of level "S" with a layout names its columns, and only positions 1..10.
    if (plan.numukl <= 0 || !text::upper(text::cut(plan.poziom, 1)).starts_with('S'))
        return;
    // A position the layout does not name keeps its default, so a layout naming only 1 and 3
    // leaves "k2" between them.
    for (int pozycja = 1; pozycja <= Kolumny; ++pozycja)
        if (const std::string* nazwa = slowniki_.Uklad(plan.numukl, pozycja))
            tytuly_[std::size_t(pozycja - 1)] = text::trim(*nazwa);
}

bool Sprawdzenie_Konta_Kosztow::Sprawdz_Konto(std::string_view tekst, core::Wyniki_Konta& w)
{
    w.Komunikat_Konta.clear();
    if (text::trim(tekst).empty())
        return true;
    w.Opis_Konta.clear();
    tytuly_ = Tytuly_Domyslne();
    auto odmowa = [&](std::string komunikat) {
        w.Komunikat_Konta = std::move(komunikat);
        return false;
    };

    const std::string A = text::fit(text::upper(tekst), 25);
    if (A.find('/') != std::string::npos)
        return odmowa(std::string(Komunikaty_Kosztow::Podaj_Syntetyczne) + std::string(K::Zbedny_Uklad));
    if (A.starts_with('1'))
        return odmowa(std::string(Komunikaty_Kosztow::Ksiega_Glowna));
    if (A.starts_with('2'))
        return odmowa(std::string(Komunikaty_Kosztow::Rozrachunki));

    const ledger::Struktura_Karty* struktura = nullptr;
    std::string S;
    // "403-01-4210-01" gives S = "403". When no structure exists for that prefix, struktura stays
    // null and the whole text is looked up, dashes included.
    if (const std::size_t kreska = A.find('-'); kreska != std::string::npos) {
        S = text::cut(A.substr(0, kreska), 10);
        struktura = slowniki_.Struktura(S);
    }

    const ledger::Konto_Planu_Karty* plan = slowniki_.Plan(struktura ? S : A);
    if (!plan)
        return odmowa(std::string(K::Brak_Konta));
    // Set before the classification is tested, so an account refused for its classification still
    // leaves the chart's name and titles behind.
    w.Opis_Konta = text::cut(text::trim(plan->nazwa), 100);
    Ustaw_Tytuly(*plan);
    if (!struktura)
        return true;

    // The classification at the positions of the account's structure.
    const ledger::Klasyfikacja_Karty* klasyfikacja = nullptr;
    // Any other TYPS leaves klasyfikacja null and is refused just like a classification that was
    // not found.
    if (struktura->typs == "W" || struktura->typs == "D")
        klasyfikacja = slowniki_.Klasyfikacja(struktura->typs == "W", Czesc_Konta(A, Pozycja(struktura->po_roz), 2),
                                              Czesc_Konta(A, Pozycja(struktura->po_par), 4),
                                              Czesc_Konta(A, Pozycja(struktura->po_poz), 2));
    if (!klasyfikacja)
        return odmowa(std::string(K::Bledna_Klasyfikacja));
    w.Opis_Konta = text::cut(text::trim(w.Opis_Konta) + "-" + text::trim(klasyfikacja->nazwa1) + "-" +
                                 text::trim(klasyfikacja->nazwa2),
                             100);
    return true;
}

}  // namespace budget_revenues
