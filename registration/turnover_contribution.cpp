/*
 * Dokument_Obrotow_Z reduces a header to the journal letter, leading account and optional rate;
 * Udzial_W_Obrotach then filters an entry against these and has Przelicz convert what remains. An
 * empty rate means no conversion, so a currency document with an unreadable rate is refused at the
 * first step and cannot pass for a home-currency one.
 */
#include "registration/turnover_contribution.h"

#include "core/routines.h"
#include "platform/text/text.h"

namespace registration {

namespace text = platform::text;
using platform::Money;

std::optional<Dokument_Obrotow> Dokument_Obrotow_Z(std::string_view typrej, std::string_view kontow,
                                                   const core::Drugi_Opis& opis2)
{
    Dokument_Obrotow d{std::string(typrej), std::string(kontow), std::nullopt};
    if (opis2.Jest_Walutowy()) {
        d.kurs_waluty = opis2.Kurs();
        if (!d.kurs_waluty)
            return std::nullopt;
    }
    return d;
}

std::string Komunikat_Zlego_Kursu(int miesiac, std::string_view typrej, std::int64_t numdok, std::int64_t numpoz,
                                  std::string_view kurs)
{
    return "Niepoprawny kurs waluty [" + text::trim(kurs) + "] w dokumencie " + text::trim(typrej) + " " +
           std::to_string(numdok) + "/" + std::to_string(numpoz) + " miesiąca " + std::to_string(miesiac) +
           " ... !!!";
}

Money Przelicz(Money kwota, const std::optional<long double>& kurs_waluty)
{
    if (!kurs_waluty)
        return kwota;
    // For example, 100.00 at a rate of 4.3215 gives 432.15.
    return core::Zaokraglij_2(kwota.to_long_double() * *kurs_waluty);
}

std::optional<Money> Udzial_W_Obrotach(core::Sprawdzanie_Konta& sprawdzanie, const Dokument_Obrotow& dokument,
                                       std::string_view strona, std::string_view konto, Money kwota)
{
    if (strona != "W" && strona != "M")
        return std::nullopt;
    const std::string k = text::trim(konto);
    if (k.empty())
        return std::nullopt;
    if (text::trim(dokument.typrej) == "F" && k.starts_with('1')) {
        // Called for the results it leaves in Wyniki(), so it must come before they are read.
        sprawdzanie.Konto_OK(k);
        const core::Wyniki_Konta& w = sprawdzanie.Wyniki();
        if (w.Konto_Kasowe == "T") {
            const std::string wiodace = text::trim(dokument.kontow);
            const bool rodzaj_a = wiodace.find('/') != std::string::npos;
            // With leading account "101", an entry whose Konto_Syntetyczne is "131" adds nothing,
            // while one with "101" counts.
            const std::string wlasne = text::trim(rodzaj_a ? w.Konto_Z_Kodem : w.Konto_Syntetyczne);
            if (wlasne != wiodace)
                return std::nullopt;
        }
    }
    return Przelicz(kwota, dokument.kurs_waluty);
}

}  // namespace registration
