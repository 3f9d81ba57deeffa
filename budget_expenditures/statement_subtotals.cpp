/*
 * Computes the control sum of a statement table, either directly or while adding chapter
 * subtotals. Both ways read cells as text and turn them into integers, with unusable text counting
 * 0. The subtotal pass works in three steps: it walks the sorted rows and collects closed groups,
 * appends one row for each, then adds up the kontrola column of the whole table.
 */
#include "budget_expenditures/statement_subtotals.h"

#include "budget_expenditures/account_structure.h"
#include "platform/text/text.h"

#include <limits>

namespace budget_expenditures {

namespace mt = platform::memtable;
namespace text = platform::text;
using platform::Money;

namespace {

std::string Tekst(const mt::Table& t, int wiersz, std::string_view kolumna)
{
    // A null cell or one of another type reads as empty text, which later counts 0.
    const auto* s = std::get_if<std::string>(&t.value(wiersz, kolumna));
    return s ? *s : std::string();
}

}  // namespace

bool Jest_Wiersz_Miedzysumy(std::string_view konto)
{
    return Czesc_Konta(konto, 3, 4) == "SSSS";
}

std::int64_t Liczba_Calkowita(std::string_view tekst)
{
    const std::string s = text::trim(tekst);
    std::size_t i = 0;
    bool ujemna = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        ujemna = s[i] == '-';
        ++i;
    }
    if (i >= s.size())
        return 0;
    // Accumulated negatively so that the smallest 64-bit value fits too.
    std::int64_t wynik = 0;
    constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9')
            return 0;
        const int cyfra = s[i] - '0';
        // Tests before multiplying, because signed overflow is undefined. Division truncates
        // towards zero, which makes the bound exact: after 922337203685477580 a digit 8 still fits
        // and a 9 gives 0.
        if (wynik < (min + cyfra) / 10)
            return 0;
        wynik = wynik * 10 - cyfra;
    }
    if (!ujemna) {
        // The smallest value has no positive counterpart, so 9223372036854775808 without a minus
        // gives 0.
        if (wynik == min)
            return 0;
        return -wynik;
    }
    return wynik;
}

std::int64_t Licz_Sume_Kontrolna(const mt::Table& tabela)
{
    std::int64_t suma = 0;
    std::int64_t rozdzial = 0, dzial = 0;
    for (int w = 0; w < tabela.count(); ++w) {
        suma += Liczba_Calkowita(Tekst(tabela, w, "paragb"));
        rozdzial = Liczba_Calkowita(Tekst(tabela, w, "nazwd"));
        dzial = Liczba_Calkowita(Tekst(tabela, w, "dzialb"));
    }
    // Rows with paragb 10 and 20, the last with nazwd 1 and dzialb 5, give 36; an empty table
    // gives 0.
    return suma + rozdzial + dzial;
}

std::int64_t Dodaj_Miedzysumy(mt::Table& tabela, const std::vector<std::string>& kolumny)
{
    struct Grupa {
        std::string rozdzial;
        std::vector<Money> sumy;
        std::int64_t kontrola = 0;
    };
    // Inside begin_update() a table sorts its new rows only at the end: the walk needs them in order.
    if (!tabela.sort_keys().empty()) {
        const std::vector<mt::SortKey> klucze = tabela.sort_keys();
        tabela.sort(klucze);
    }
    std::vector<int> indeksy;
    for (const std::string& k : kolumny)
        indeksy.push_back(tabela.require_column(k));

    // The walk over the rows as they stand; the rows it makes are appended after it.
    std::vector<Grupa> zamkniete;
    Grupa biezaca;
    biezaca.sumy.assign(kolumny.size(), Money());
    std::int64_t rozdzial_wartosc = 0, dzial_wartosc = 0;
    for (int w = 0; w < tabela.count(); ++w) {
        const std::string rozdzial = Czesc_Konta(Tekst(tabela, w, "konto"), 1, 2);
        // The first row has no group before it to close. The last chapter is closed only by the
        // differing key of the total row, so that row must already be there.
        if (w > 0 && rozdzial != biezaca.rozdzial) {
            // These still hold the previous row's values, as they are updated at the end of each
            // pass; the chapter and division thus count once per group.
            biezaca.kontrola += rozdzial_wartosc + dzial_wartosc;
            zamkniete.push_back(std::move(biezaca));
            biezaca = Grupa();
            // The fresh group has no sums yet, and the loop below indexes them by column.
            biezaca.sumy.assign(kolumny.size(), Money());
        }
        biezaca.rozdzial = rozdzial;
        for (std::size_t k = 0; k < indeksy.size(); ++k)
            if (const auto* m = std::get_if<Money>(&tabela.value(w, indeksy[k])))
                biezaca.sumy[k] += *m;
        biezaca.kontrola += Liczba_Calkowita(Tekst(tabela, w, "paragb"));
        rozdzial_wartosc = Liczba_Calkowita(Tekst(tabela, w, "nazwd"));
        dzial_wartosc = Liczba_Calkowita(Tekst(tabela, w, "dzialb"));
    }

    const int konto = tabela.require_column("konto");
    const int kontrola = tabela.require_column("kontrola");
    for (const Grupa& g : zamkniete) {
        std::vector<mt::Value> wiersz;
        for (int c = 0; c < tabela.column_count(); ++c) {
            const mt::Column& kol = tabela.column(c);
            if (c == konto)
                wiersz.emplace_back(g.rozdzial + "SSSS");
            else if (c == kontrola)
                wiersz.emplace_back(std::to_string(g.kontrola));
            else if (kol.type == mt::Type::Money)
                wiersz.emplace_back(Money());
            else if (kol.type == mt::Type::Text)
                wiersz.emplace_back(std::string());
            else
                wiersz.emplace_back(kol.type == mt::Type::Integer ? mt::Value(std::int64_t(0)) : mt::Value());
        }
        // Must follow the loop above, which put zero in the amount columns being summed.
        for (std::size_t k = 0; k < indeksy.size(); ++k)
            wiersz[std::size_t(indeksy[k])] = g.sumy[k];
        tabela.append_row(std::move(wiersz));
    }

    std::int64_t suma = 0;
    // Ordinary rows count too, if their kontrola holds a number.
    for (int w = 0; w < tabela.count(); ++w)
        suma += Liczba_Calkowita(Tekst(tabela, w, "kontrola"));
    return suma;
}

}  // namespace budget_expenditures
