/*
 * Sums what one document moves on a leading account; receipts and payments share one loop and
 * differ only in the side letter. The account check decides whether a line counts, and it holds
 * only the result of the last account asked, so each result is used before the next question.
 * Callers take the rate from Kurs_Dokumentu and pass it to both sums.
 */
#include "registration/leading_account_flows.h"

#include "core/routines.h"
#include "platform/text/text.h"
#include "registration/turnover_contribution.h"

namespace registration {

namespace text = platform::text;
using platform::Money;

namespace {

Money Suma_Strony(core::Sprawdzanie_Konta& sprawdzanie, const std::vector<Zapis_Ksiegowy>& zapisy,
                  std::string_view strona, std::string_view konto_wiodace, std::string_view rodzaj,
                  const std::optional<long double>& kurs)
{
    Money suma;
    const std::string r = text::trim(rodzaj);
    if (r != "Z" && r != "A")
        return suma;
    const std::string wiodace = text::trim(konto_wiodace);
    for (const Zapis_Ksiegowy& z : zapisy) {
        const std::string konto = text::trim(z.konto);
        // The cheap tests come first, so the account check is asked only about lines that could
        // count.
        if (z.strona != strona || !konto.starts_with('1'))
            continue;
        // Konto_OK clears its results first: an account missing from the chart never passes
        // for the leading account on the results of an earlier one.
        sprawdzanie.Konto_OK(konto);
        const core::Wyniki_Konta& w = sprawdzanie.Wyniki();
        if (text::trim(r == "Z" ? w.Konto_Syntetyczne : w.Konto_Z_Kodem) == wiodace)
            suma += Przelicz(z.kwota, kurs);
    }
    return suma;
}

}  // namespace

Money Przychody_Dokumentu(core::Sprawdzanie_Konta& sprawdzanie, const std::vector<Zapis_Ksiegowy>& zapisy,
                          std::string_view konto_wiodace, std::string_view rodzaj,
                          const std::optional<long double>& kurs)
{
    return Suma_Strony(sprawdzanie, zapisy, "W", konto_wiodace, rodzaj, kurs);
}

Money Rozchody_Dokumentu(core::Sprawdzanie_Konta& sprawdzanie, const std::vector<Zapis_Ksiegowy>& zapisy,
                         std::string_view konto_wiodace, std::string_view rodzaj,
                         const std::optional<long double>& kurs)
{
    return Suma_Strony(sprawdzanie, zapisy, "M", konto_wiodace, rodzaj, kurs);
}

// "131/01" gives "A" and "131" gives "Z", as does an empty account.
std::string Rodzaj_Konta_Wiodacego(std::string_view konto_wiodace)
{
    return konto_wiodace.find('/') != std::string_view::npos ? "A" : "Z";
}

// Two empty values are kept apart: no result at all means a rate that does not read and throws,
// while a result without a rate is a home-currency document and is returned as none.
std::optional<long double> Kurs_Dokumentu(int miesiac, const Dokument_Miesiaca& d)
{
    const auto obroty = Dokument_Obrotow_Z(d.typrej, d.kontow, d.naglowek.opis2);
    if (!obroty)
        throw core::Blad(
            Komunikat_Zlego_Kursu(miesiac, d.typrej, d.numdok, d.numpoz, d.naglowek.opis2.Tekst_Kursu()));
    return obroty->kurs_waluty;
}

Konta_Przeciwstawne Konta_Przeciwstawne_Dokumentu(const std::vector<Zapis_Ksiegowy>& zapisy)
{
    Konta_Przeciwstawne k;
    bool w = false, m = false;
    for (const Zapis_Ksiegowy& z : zapisy) {
        const std::string konto = text::trim(z.konto);
        if (konto.empty() || konto.starts_with('1'))
            continue;
        // The letters cross over, since the contra account stands on the opposite side. The lines
        // W 101, M 700, M 221 give kontw "700" from the first "M" line and leave kontm empty, as
        // 101 begins with "1".
        if (z.strona == "M" && !m) {
            k.kontw = konto;
            m = true;
        } else if (z.strona == "W" && !w) {
            k.kontm = konto;
            w = true;
        }
    }
    return k;
}

}  // namespace registration
