/*
 * Builds account strings from pieces of other accounts. The synthetic part of an account selects a
 * structure, the structure's positions select characters, and Ogon_Klasyfikacji joins these into a
 * tail that the three public methods of the class combine or return. Text is turned into code
 * points for cutting and back into UTF-8 for the result.
 */
#include "registration/account_fills.h"

#include "platform/text/text.h"

#include <QString>

#include <algorithm>

namespace registration {

namespace text = platform::text;

namespace {

// Positions count characters, not bytes: "ł" takes two bytes in UTF-8 but must move a position by
// one.
std::u32string Znaki(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size())).toStdU32String();
}

std::string Utf8(const std::u32string& s)
{
    return QString::fromUcs4(s.data(), qsizetype(s.size())).toStdString();
}

// n characters of the account from the 1-based position; what lies outside reads as blanks.
std::u32string Czesc(const std::u32string& konto, std::int64_t od, std::size_t n)
{
    std::u32string wynik(n, U' ');
    for (std::size_t i = 0; i < n; ++i) {
        // Signed arithmetic lets a position below 1 go negative and be skipped. With a
        // 25-character account, od = 24 and n = 4 give characters 24 and 25 and then two blanks.
        const std::int64_t p = od - 1 + std::int64_t(i);
        if (p >= 0 && std::uint64_t(p) < konto.size())
            wynik[i] = konto[std::size_t(p)];
    }
    return wynik;
}

}  // namespace

std::optional<std::string> Konto_Syntetyczne(std::string_view konto)
{
    const std::u32string z = Znaki(konto);
    const std::size_t kreska = z.find(U'-');
    if (kreska == std::u32string::npos)
        return std::nullopt;
    // "130-75801" gives "130". An account that begins with "-" gives an empty string, which is not
    // the same as none.
    return Utf8(z.substr(0, std::min<std::size_t>(kreska, 10)));
}

std::string Ogon_Klasyfikacji(std::string_view konto, const core::Sprawdzanie_Konta::Struktura* s)
{
    if (!s)
        return {};
    std::u32string x = Znaki(konto);
    // Pads a short account and then cuts a long one, so x has exactly 25 characters.
    x.resize(std::max<std::size_t>(x.size(), 25), U' ');
    x.resize(25);
    std::u32string ogon;
    const std::pair<const std::optional<std::int64_t>*, std::size_t> czesci[] = {
        {&s->po_roz, 2}, {&s->po_par, 4}, {&s->po_poz, 2}};
    for (const auto& [pozycja, n] : czesci) {
        // A missing or zero position adds nothing, not even its dash. For "130-75801-2920" with
        // po_roz 5, po_par 11 and no po_poz the tail is "-75-2920".
        if (!*pozycja || **pozycja == 0)
            continue;
        ogon += U'-';
        ogon += Czesc(x, **pozycja, n);
    }
    return Utf8(ogon);
}

const core::Sprawdzanie_Konta::Struktura* Uzupelnienia_Kont::struktura(std::string_view syntetyczne) const
{
    // The callers pass the pointer on untested, since Ogon_Klasyfikacji accepts null and then
    // returns an empty tail.
    return sprawdzanie_.Znajdz_Strukture(text::fit(syntetyczne, 10));
}

std::optional<std::string> Uzupelnienia_Kont::Konto_Kontrahenta(const Linia_Dekretu& l, std::string_view kontrahent) const
{
    const auto syntetyczne = Konto_Syntetyczne(l.konwn);
    if (!syntetyczne)
        return std::nullopt;
    const std::u32string k = Znaki(kontrahent);
    // The code is taken from the field as given, while the prefix below comes from the trimmed
    // one, so leading blanks shift only the code. With four characters or fewer the code is empty
    // and the account ends in "/".
    const std::string kod = k.size() > 4 ? Utf8(k.substr(4, 5)) : std::string();
    return text::cut(text::trim(kontrahent), 3) + Ogon_Klasyfikacji(l.konwn, struktura(*syntetyczne)) + "/" + kod;
}

std::optional<std::string> Uzupelnienia_Kont::Klasyfikacja(const Linia_Dekretu& l, Kolumna_Dekretu kolumna) const
{
    if (kolumna == Kolumna_Dekretu::VAT)
        return std::nullopt;
    // The source is the opposite column, and it supplies both the structure and the characters,
    // unlike in Konto_998.
    const std::string& zrodlo = kolumna == Kolumna_Dekretu::Ma ? l.konwn : l.konma;
    const auto syntetyczne = Konto_Syntetyczne(zrodlo);
    if (!syntetyczne)
        return std::nullopt;
    std::string ogon = Ogon_Klasyfikacji(zrodlo, struktura(*syntetyczne));
    if (ogon.empty())
        return std::nullopt;
    return ogon;
}

std::optional<std::string> Uzupelnienia_Kont::Konto_998(const Linia_Dekretu& p, Kolumna_Dekretu kolumna) const
{
    if (kolumna == Kolumna_Dekretu::VAT)
        return std::nullopt;
    const bool wn = kolumna == Kolumna_Dekretu::Wn;
    const auto syntetyczne = Konto_Syntetyczne(wn ? p.konwn : p.konma);
    if (!syntetyczne)
        return std::nullopt;
    // The structure belongs to the account in the selected column, but the characters come from
    // the opposite one. An empty tail still gives "998".
    return "998" + text::trim(Ogon_Klasyfikacji(wn ? p.konma : p.konwn, struktura(*syntetyczne)));
}

}  // namespace registration
