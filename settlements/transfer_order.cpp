/*
 * Checks the amount typed into an order, turns the order into a transfer row and adds that row to
 * a package in a transaction of its own.
 */
#include "settlements/transfer_order.h"

#include "core/exchange_records.h"
#include "core/routines.h"
#include "platform/text/text.h"

namespace settlements {

namespace text = platform::text;

std::optional<platform::Money> Kwota_Zlecenia(std::string_view wpisana)
{
    const auto kwota = platform::Money::parse_typed(wpisana);
    // Counting in hundredths keeps the test exact: "0.01" is 1 and passes, while zero and negative
    // amounts give none.
    if (!kwota || kwota->hundredths() <= 0)
        return std::nullopt;
    return kwota;
}

core::Przelew_Paczki Przelew_Zlecenia(const core::Zlecenie_Przelewu& z)
{
    core::Przelew_Paczki t;
    t.nazwa1 = text::trim(z.nazwa1);
    t.adr11 = text::trim(z.adres1);
    t.adr12 = text::trim(z.adres2);
    t.bank11 = core::Spacje(40);
    t.bank12 = text::trim(z.rachunek1);
    // The blank is added after trimming, so it remains even when one or both parts are empty.
    t.nazwa2 = text::trim(z.konto) + " " + text::trim(z.nazwa);
    t.adr21 = text::trim(z.adres_1);
    t.adr22 = text::trim(z.adres_2);
    t.bank21 = text::trim(z.bank);
    t.bank22 = text::trim(z.rachunek2);
    t.kwota = z.kwota;
    t.opis = text::trim(z.tytul);
    return t;
}

int Dopisz_Przelew_Do_Paczki(platform::db::Database& baza, int paczka, const core::Zlecenie_Przelewu& z)
{
    platform::db::Transaction tr(baza);
    const int numer = core::Dopisz_Przelew(tr, paczka, Przelew_Zlecenia(z), core::Dzisiaj());
    tr.commit();
    return numer;
}

}  // namespace settlements
