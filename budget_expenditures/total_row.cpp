/*
 * Keeps a statement's total row last by sorting on a hidden flag column ahead of the real keys:
 * the total row holds 1 and the others null. The sort uses that flag, while the search recognises
 * the row by its "konto" text.
 */
#include "budget_expenditures/total_row.h"

#include "platform/text/text.h"

namespace budget_expenditures {

namespace mt = platform::memtable;

namespace {
constexpr const char* Nazwa_Kolumny_Razem = "razem";
}

mt::Column Kolumna_Razem()
{
    mt::Column c = mt::Column::integer(Nazwa_Kolumny_Razem);
    c.visible = false;
    return c;
}

void Porzadek_Z_Razem_Na_Koncu(mt::Table& tabela, const std::vector<std::string>& klucze)
{
    std::vector<mt::SortKey> porzadek{{Nazwa_Kolumny_Razem}};
    for (const std::string& k : klucze)
        porzadek.push_back({k});
    tabela.sort(porzadek);
}

bool Jest_Wiersz_Razem(const mt::Table& tabela, int wiersz)
{
    // An index outside the table gives false, so the -1 of a failed search can be passed in.
    if (wiersz < 0 || wiersz >= tabela.count())
        return false;
    return platform::text::trim(tabela.row(wiersz).text("konto")) == Klucz_Wiersza_Razem;
}

int Wiersz_Razem(const mt::Table& tabela)
{
    // Searches from the end, where the sort keeps the total row.
    for (int w = tabela.count() - 1; w >= 0; --w)
        if (Jest_Wiersz_Razem(tabela, w))
            return w;
    return -1;
}

void Dodaj_Wiersz_Razem(mt::Table& tabela, const std::vector<std::pair<std::string, mt::Value>>& wartosci)
{
    std::vector<mt::Value> wiersz(std::size_t(tabela.column_count()));
    wiersz[std::size_t(tabela.require_column("konto"))] = std::string(Klucz_Wiersza_Razem);
    wiersz[std::size_t(tabela.require_column(Nazwa_Kolumny_Razem))] = std::int64_t(1);
    // Written after the key and flag, so a pair naming either column would replace it.
    for (const auto& [kolumna, wartosc] : wartosci)
        wiersz[std::size_t(tabela.require_column(kolumna))] = wartosc;
    tabela.append_row(std::move(wiersz));
}

}  // namespace budget_expenditures
