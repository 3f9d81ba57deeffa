/*
 * Compares what paired cash and bank journals booked against each other in one month. A pass over
 * the month's documents sums the converted entries in memory under the pair (leading account,
 * other account). The pairs are then turned so that both journals share one key, and a "C" row is
 * worked out where the two sides disagree. The table is emptied first and filled only after the
 * reading and converting have finished.
 */
#include "registration/group1_reconciliation.h"

#include "platform/os/progress_counter.h"
#include "platform/text/text.h"
#include "registration/leading_account_flows.h"
#include "registration/month_reader.h"
#include "registration/registration_context.h"
#include "registration/turnover_contribution.h"

#include <map>
#include <tuple>
#include <vector>

namespace registration {
namespace {

namespace text = platform::text;
namespace mt = platform::memtable;
using platform::Money;

}  // namespace

void Przygotuj_Tabele_Uzgodnienia(mt::Table& tabela)
{
    // The columns and the index are added once; a table that already has columns is just emptied.
    if (tabela.column_count() == 0) {
        tabela.add_column(mt::Column::text("kon_w", 25));
        tabela.add_column(mt::Column::text("kon_p", 25));
        tabela.add_column(mt::Column::money("kwown"));
        tabela.add_column(mt::Column::money("kwoma"));
        tabela.add_column(mt::Column::text("dod", 1));
        tabela.add_index("klucz", {"kon_w", "kon_p", "dod"}, false);
    }
    tabela.clear();
}

// The parameters take kwoma before kwown, while the columns run kwown, kwoma. Both are Money, so a
// swapped call still compiles.
void Dodaj_Wiersz_Uzgodnienia(mt::Table& tabela, std::string_view kon_w, std::string_view kon_p, std::string_view dod,
                              Money kwoma, Money kwown)
{
    tabela.append_row({std::string(kon_w), std::string(kon_p), kwown, kwoma, std::string(dod)});
}

void Uzgodnij_Zespol1(Kontekst_Rejestracji& k, mt::Table& tabela, const std::function<void(int)>& postep)
{
    Przygotuj_Tabele_Uzgodnienia(tabela);
    platform::os::Progress_Counter licznik;
    const auto krok = [&] {
        if (postep)
            postep(licznik.step());
    };
    struct Wiersz {
        std::string kon_w, kon_p;
        char dod;  // 'A' as booked in kon_w's journal, 'B' as booked in the other's
        Money kwown, kwoma;
    };
    std::vector<Wiersz> wiersze;              // in the order they were added
    std::map<std::pair<std::string, std::string>, std::size_t> gdzie;  // (kon_w, kon_p) of "A" rows
    const int miesiac = k.stan.Miesiac_Roboczy;
    {
        const Odczyt_Miesiaca odczyt(k.baza, miesiac);
        const auto dokumenty = odczyt.Dokumenty({std::string("F"), std::nullopt});
        core::Sprawdzanie_Konta& s = k.sprawdzanie;
        for (const Dokument_Miesiaca& d : dokumenty) {
            krok();
            const std::string wiodace = text::trim(d.kontow);
            // The outer optional tells whether the rate was already worked out for this document,
            // the inner one is the rate itself, which may be absent. The rate is read at the first
            // entry that counts, so a document without such entries cannot stop the run by its
            // rate.
            std::optional<std::optional<long double>> kurs;
            for (const Zapis_Ksiegowy& z : d.zapisy) {
                if (z.kwota == Money() || z.strona == "V" || !text::trim(z.konto).starts_with("1"))
                    continue;
                // The check leaves its results in the shared object, so they are used before the
                // next account is checked.
                s.Konto_OK_Zest(text::fit(z.konto, 25));
                const auto& w = s.Wyniki();
                std::string drugie;
                if (w.Rejfin_Konta == "Z")
                    drugie = text::trim(w.Konto_Syntetyczne);
                else if (w.Rejfin_Konta == "A")
                    drugie = text::trim(w.Konto_Z_Kodem);
                else
                    continue;
                // An entry on the journal's own leading account has no second account to compare
                // with.
                if (drugie.empty() || drugie == wiodace)
                    continue;
                if (!kurs)
                    kurs = Kurs_Dokumentu(miesiac, d);
                const Money kwota = Przelicz(z.kwota, *kurs);
                // The index offered is the place the new row is about to take; for a known pair it
                // is ignored. An index stays right when the vector grows, a pointer would not.
                auto [it, nowy] = gdzie.try_emplace({wiodace, drugie}, wiersze.size());
                if (nowy)
                    wiersze.push_back({wiodace, drugie, 'A', {}, {}});
                Wiersz& r = wiersze[it->second];
                if (z.strona == "W")
                    r.kwown += kwota;
                else
                    r.kwoma += kwota;
            }
        }
    }
    // Each journal's view of a pair is put on the pair's one key.
    for (Wiersz& r : wiersze) {
        krok();
        // Journal "131" booking on "101" becomes kon_w "101", kon_p "131", row "B". The keys in
        // gdzie no longer match after this.
        if (r.kon_w > r.kon_p) {
            std::swap(r.kon_w, r.kon_p);
            r.dod = 'B';
        }
    }
    // Pairs in key order, the "A" row before the "B" row.
    std::map<std::pair<std::string, std::string>, std::pair<const Wiersz*, const Wiersz*>> pary;
    // Nothing is added to wiersze from here on, so the pointers stay valid.
    for (const Wiersz& r : wiersze) {
        auto& p = pary[{r.kon_w, r.kon_p}];
        (r.dod == 'A' ? p.first : p.second) = &r;
    }
    for (const Wiersz& r : wiersze)
        Dodaj_Wiersz_Uzgodnienia(tabela, r.kon_w, r.kon_p, std::string(1, r.dod), r.kwoma, r.kwown);
    for (const auto& [klucz, p] : pary) {
        krok();
        const Money a_wn = p.first ? p.first->kwown : Money();
        const Money a_ma = p.first ? p.first->kwoma : Money();
        const Money b_wn = p.second ? p.second->kwown : Money();
        const Money b_ma = p.second ? p.second->kwoma : Money();
        // What one journal books on Wn the other should hold on Ma. With 100 on Wn in "A" and 80
        // on Ma in "B" the "C" row gets kwown 20. A side without a row counts as zero.
        const Money d = a_wn - b_ma;
        const Money kk = a_ma - b_wn;
        if (d != Money() || kk != Money())
            Dodaj_Wiersz_Uzgodnienia(tabela, klucz.first, klucz.second, "C", kk, d);
    }
    tabela.sort({{"kon_w"}, {"kon_p"}, {"dod"}});
    tabela.first();
}

}  // namespace registration
