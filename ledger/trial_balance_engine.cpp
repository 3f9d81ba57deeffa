/*
 * Computes the statement in two passes. The first reads turnover rows one account at a time, drops
 * those outside the kind filter, the bounds or the mask, and adds the rest into a map by shortened
 * key. The second walks the map in key order, fetches names, nets the balances and builds the
 * totals, from which the persaldo follows.
 */
#include "ledger/trial_balance_engine.h"

#include "platform/os/progress_counter.h"
#include "core/mask_rule.h"
#include "platform/text/text.h"

#include <map>

namespace ledger {
namespace {

namespace text = platform::text;
using platform::Money;

// Debit and credit of a balance: the positive difference on its own side.
void Saldo(Money wn, Money ma, Money& saldo_wn, Money& saldo_ma)
{
    // Debit 100 and credit 130 give balances 0 and 30. The inputs are passed by value, so the
    // second pass can name the same fields as input and output.
    const Money d = wn - ma;
    saldo_wn = d.is_negative() ? Money() : d;
    saldo_ma = d.is_negative() ? -d : Money();
}

}  // namespace

Filtr_Rodzaju Filtr_Trybu_Ksiegi(std::string_view tryb_ksiegi)
{
    return tryb_ksiegi == "P" ? Filtr_Rodzaju::Pozabilansowe : Filtr_Rodzaju::Bilansowe;
}

bool Rodzaj_Przyjety(Filtr_Rodzaju filtr, std::string_view rodzaj)
{
    const std::string r = text::upper(rodzaj);
    switch (filtr) {
    case Filtr_Rodzaju::Bilansowe:
    case Filtr_Rodzaju::Bez_Pozabilansowych:
        // Kinds are excluded, not listed, so an account with an empty or unknown kind passes under
        // each filter.
        return r != "P";
    case Filtr_Rodzaju::Pozabilansowe:
        return r != "B" && r != "R";
    }
    return false;
}

bool Parametry_Zestawienia::Poprawne() const
{
    // Compared as text: "9" to "10" is refused because '9' sorts after '1'.
    if (od_konta > do_konta)
        return false;
    return !zakres || do_miesiaca >= od_miesiaca;
}

bool Kwoty_Zestawienia::Zerowe() const
{
    for (const Money m : {bilwn, bilma, miewn, miema, narwn, narma, salwn, salma})
        if (!m.is_zero())
            return false;
    return true;
}

Kwoty_Zestawienia& Kwoty_Zestawienia::operator+=(const Kwoty_Zestawienia& k)
{
    bilwn += k.bilwn;
    bilma += k.bilma;
    miewn += k.miewn;
    miema += k.miema;
    narwn += k.narwn;
    narma += k.narma;
    salwn += k.salwn;
    salma += k.salma;
    return *this;
}

Zestawienie Licz_Zestawienie(const Parametry_Zestawienia& p, Filtr_Rodzaju filtr, Zrodlo_Obrotow& zrodlo,
                             const Rodzaj_Konta& rodzaj, const Nazwa_Konta& nazwa, bool druga_faza,
                             const Postep_Zestawienia& postep)
{
    // The mask length sets the grouping: "***" gives L = 3, so account "201-15" falls under key
    // "201". The bounds are cut to the same length, or a lower bound "201-15" would shut out its
    // own group.
    const std::string wzor = text::cut(text::trim(p.wzor), 25);
    const std::size_t L = text::length(wzor);
    const std::string od = text::fit(text::cut(text::trim(p.od_konta), L), 25);
    const std::string do_ = text::fit(text::cut(text::trim(p.do_konta), L), 25);
    const int miesiac = p.Miesiac_Obrotu();
    // Month 0 holds the opening balance. Month 3 alone accumulates months 0 to 3, while the range
    // 2 to 3 accumulates just those two and leaves the opening columns at zero.
    const int pierwszy = p.zakres ? p.od_miesiaca : 0;

    // The statement rows by key: the key index of "find the row with this key", and the key order
    // of the second pass.
    std::map<std::string, Kwoty_Zestawienia> wiersze;
    platform::os::Progress_Counter licznik;
    Wiersz_Obrotow w;
    while (zrodlo.Nastepny(w)) {
        // Counted before the filters, so the bar also moves over rows that are dropped.
        if (postep)
            postep(licznik.step());
        const std::string konto = text::fit(w.konto, 25);
        // Asked for the full account, since one shortened key can cover accounts of different
        // kinds.
        if (!Rodzaj_Przyjety(filtr, rodzaj(konto)))
            continue;
        const std::string klucz = text::fit(text::cut(konto, L), 25);
        if (klucz < od || klucz > do_)
            continue;

        Kwoty_Zestawienia k;
        if (!p.zakres) {
            k.bilwn = w.Suma(0, 1);
            k.bilma = w.Suma(0, 2);
        }
        for (int m = pierwszy; m <= miesiac; ++m) {
            k.narwn += w.Suma(m, 1);
            k.narma += w.Suma(m, 2);
        }
        k.miewn = w.Suma(miesiac, 1);
        k.miema = w.Suma(miesiac, 2);
        Saldo(k.narwn, k.narma, k.salwn, k.salma);
        // Tested per account, so accounts that cancel each other out within a key still leave a
        // row.
        if (k.Zerowe())
            continue;
        if (!core::Regula_Wzoru(wzor, klucz))
            continue;
        // Balances were split per account before this sum: 201-1 with debit 100 and 201-2 with
        // credit 40 give key "201" both 100 and 40.
        wiersze[klucz] += k;
    }

    Zestawienie z;
    for (auto& [klucz, k] : wiersze) {
        Wiersz_Zestawienia wiersz{klucz, k, {}, {}};
        if (druga_faza) {
            Kwoty_Zestawienia& r = z.razem;
            r.bilwn += k.bilwn;
            r.bilma += k.bilma;
            r.miewn += k.miewn;
            r.miema += k.miema;
            r.narwn += k.narwn;
            r.narma += k.narma;
            if (nazwa)
                wiersz.nazwa = nazwa(klucz);
            // Settlement accounts keep the debit and the credit balances of their members apart.
            if (!klucz.starts_with('2'))
                Saldo(wiersz.kwoty.salwn, wiersz.kwoty.salma, wiersz.kwoty.salwn, wiersz.kwoty.salma);
            // Added after the netting, so the totals match the rows shown: 100 and 40 count as 60
            // and 0 under key "401", but as 100 and 40 under "201".
            r.salwn += wiersz.kwoty.salwn;
            r.salma += wiersz.kwoty.salma;
        }
        z.wiersze.push_back(std::move(wiersz));
    }
    // Without the second phase the totals are untouched and this gives zero.
    z.persaldo = z.razem.salwn - z.razem.salma;
    return z;
}

}  // namespace ledger
