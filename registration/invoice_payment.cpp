/*
 * Works out the pieces of a payment from an invoice already stored. Wybor_Z_Karty checks the pick,
 * Opis_Zaplaty words the description, and Wczytaj_Dekrety_Faktury fills lines that already exist
 * in the decree, passing their accounts through Konto_Zaplaty.
 */
#include "registration/invoice_payment.h"

#include "core/routines.h"
#include "core/shared_state.h"
#include "platform/text/text.h"

#include <QString>

#include <charconv>

namespace registration {

namespace text = platform::text;

std::string Konto_Zaplaty(std::string_view konto, std::string_view kwy)
{
    std::string k(konto);
    if (k.starts_with('4')) {
        // From the fourth character on: "401-01" keeps "-01".
        const std::u32string znaki = QString::fromUtf8(k.data(), qsizetype(k.size())).toStdU32String();
        // Cut by characters, not bytes. With kwy "130", "401-01" gives "130-01"; an account of
        // three characters or fewer leaves kwy alone.
        const std::u32string reszta = znaki.size() > 3 ? znaki.substr(3) : std::u32string();
        k = text::trim(kwy) + QString::fromStdU32String(reszta).toStdString();
    }
    // Tested after the replacement, so a kwy beginning with "5" also ends as an empty account.
    if (k.starts_with('5'))
        k.clear();
    return text::trim(k);
}

std::string Opis_Zaplaty(const Dokument_Zapisany& f)
{
    return text::cut("Zapł.za fak.Nr " + text::trim(f.doknum) + " z dnia " + f.dokdat + ", " + text::trim(f.opis1),
                     100);
}

void Wczytaj_Dekrety_Faktury(Dekret& dekret, const std::vector<Zapis_Ksiegowy>& zapisy, std::string_view kwy)
{
    for (const Zapis_Ksiegowy& z : zapisy) {
        if (z.konto.starts_with('5'))
            continue;
        for (Linia_Dekretu& l : dekret.Linie()) {
            if (l.lp != z.numpoz)
                continue;
            // The "W" and "M" entries of one NUMPOZ meet in one line, each filling the opposite
            // side; the amount of the later one stays.
            l.kwota = z.kwota;
            if (z.strona == "W")
                l.konma = text::fit(Konto_Zaplaty(z.konto, kwy), 25);
            else if (z.strona == "M")
                l.konwn = text::fit(Konto_Zaplaty(z.konto, kwy), 25);
            break;
        }
    }
}

std::string Komunikat_Braku_Faktury(int numer, std::string_view litera, int miesiac)
{
    return "Brak dokumentu nr " + std::to_string(numer) + " w dzienniku " + std::string(litera) + " za miesiąc " +
           text::trim(core::Nazwa_Miesiaca(miesiac)) + " ... !!!";
}

std::optional<Wybor_Faktury> Wybor_Z_Karty(std::string_view litera, std::string_view numer, int miesiac)
{
    // The length is tested first, so l[0] is read only when there is one character.
    const std::string l = text::upper(text::trim(litera));
    if (l.size() != 1 || core::Typy_Dziennikow.find(l[0]) == std::string_view::npos)
        return std::nullopt;
    const std::string n = text::trim(numer);
    int wartosc = 0;
    const auto [p, ec] = std::from_chars(n.data(), n.data() + n.size(), wartosc);
    // The whole text must be a number: "12a" stops at "a" and is refused, as is a value too large
    // for int.
    if (ec != std::errc() || p != n.data() + n.size() || wartosc <= 0)
        return std::nullopt;
    if (miesiac < 1 || miesiac > 12)
        return std::nullopt;
    return Wybor_Faktury{miesiac, l, wartosc};
}

}  // namespace registration
