/*
 * Holds the account structures in a map filled by one query, so later lookups need no database
 * access. Loading and lookup both build their key with Klucz, which keeps stored and asked
 * accounts comparable. Czytaj has to run first, since before it Struktura answers with a default
 * structure for any account.
 */
#include "budget_expenditures/structure_memory.h"

#include "platform/text/text.h"

namespace budget_expenditures {

namespace text = platform::text;

std::string Pamiec_Struktur::Klucz(std::string_view konto)
{
    return text::upper(text::fit(text::trim(konto), 10));
}

void Pamiec_Struktur::Czytaj(platform::db::Transaction& tr)
{
    struktury_.clear();
    // Rows collect in a local map and replace the member after the loop, so a failure midway
    // cannot leave a partial set.
    std::map<std::string, Struktura_Budzetu> wczytane;
    auto c = tr.query("select KONTO, PO_ROZ, PO_PAR, PO_POZ, PO_KRE, TYPS from FJ_STRU order by KONTO");
    while (c.next()) {
        Struktura_Budzetu s;
        s.po_roz = int(c["PO_ROZ"].integer_or(0));
        s.po_par = int(c["PO_PAR"].integer_or(0));
        s.po_poz = int(c["PO_POZ"].integer_or(0));
        s.po_kre = int(c["PO_KRE"].integer_or(0));
        s.typs = text::upper(text::cut(text::trim(c["TYPS"].text_or_empty()), 1));
        s.znaleziona = true;
        // The first row of a key wins, as the search of an ordered result finds it.
        wczytane.emplace(Klucz(c["KONTO"].text_or_empty()), s);
    }
    struktury_ = std::move(wczytane);
}

Struktura_Budzetu Pamiec_Struktur::Struktura(std::string_view konto) const
{
    const auto it = struktury_.find(Klucz(konto));
    return it == struktury_.end() ? Struktura_Budzetu{} : it->second;
}

}  // namespace budget_expenditures
