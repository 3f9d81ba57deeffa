/*
 * Checks a typed account in one pass: the results are cleared, the code is brought to 25
 * characters and split at "/" and "-", and the parts are looked up in the card's dictionaries.
 * Accounts beginning with "2" are completed by a contractor, the others by a calculation layout.
 * Where a structure is found for the part before the first "-", both paths end in the same
 * structure test, which reads the parts cut earlier. A refusal sets the answer to false for good,
 * while its message can be replaced by a later refusal.
 */
#include "ledger/card_account_check.h"

#include "core/routines.h"
#include "platform/text/text.h"

#include <QString>

#include <charconv>
#include <optional>

namespace ledger {
namespace {

namespace text = platform::text;
namespace K = Komunikaty_Karty;

// Positions and lengths below count characters, so the text leaves UTF-8 first: a Polish letter
// takes two bytes there but must count as one place.
std::u32string Znaki(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size())).toStdU32String();
}

std::string Utf8(std::u32string_view s)
{
    return QString::fromUcs4(s.data(), qsizetype(s.size())).toStdString();
}

// n characters from the 1-based position `od`, as many as there are.
std::u32string Wycinek(const std::u32string& s, std::optional<std::int64_t> od, std::size_t n)
{
    // Position 5 with n = 2 takes indexes 4 and 5. The test comes first because substr throws when
    // its start lies beyond the end; a missing position gives empty text.
    if (!od || *od < 1 || std::uint64_t(*od) > s.size())
        return {};
    return s.substr(std::size_t(*od - 1), n);
}

// The character just before a 1-based position; none for a position of 1 or less (there is no
// character before it) or beyond the text.
std::optional<char32_t> Znak_Przed(const std::u32string& s, std::optional<std::int64_t> pozycja)
{
    // Position 5 gives index 3, the fourth character. A position one past the end is still
    // accepted, since its predecessor is the last character.
    if (!pozycja || *pozycja <= 1 || std::uint64_t(*pozycja - 1) > s.size())
        return std::nullopt;
    return s[std::size_t(*pozycja - 2)];
}

// A code read as a whole number: optional leading blanks and sign, then digits to the end;
// anything else reads 0 ("A1" is position 0 of the layout).
std::int64_t Jako_Liczba(std::string_view kod)
{
    std::size_t p = kod.find_first_not_of(' ');
    if (p == std::string_view::npos)
        return 0;
    // from_chars accepts a minus but not a plus, so the plus is stepped over here.
    if (kod[p] == '+')
        ++p;
    std::int64_t n = 0;
    const auto [koniec, blad] = std::from_chars(kod.data() + p, kod.data() + kod.size(), n);
    // The whole text must be used up: "07" reads 7, but "7 " reads 0 because the blank is left
    // over. A number too large for 64 bits also reads 0.
    if (blad != std::errc() || koniec != kod.data() + kod.size())
        return 0;
    return n;
}

}  // namespace

bool Sprawdz_Konto(const Slowniki_Karty& slowniki, core::Wyniki_Konta& w, std::string_view konto,
                   Rozbior_Karty& rozbior)
{
    // 1. A blank account is valid and changes nothing else.
    w.Komunikat_Konta.clear();
    if (text::trim(konto).empty())
        return true;
    w.Opis_Konta.clear();
    w.Rodzaj_Konta.clear();
    w.Rejfin_Konta.clear();
    w.Konto_Syntetyczne.clear();
    w.Konto_Z_Kodem.clear();
    // The parse is replaced before any lookup, so a refused account still leaves the card its own
    // parts.
    rozbior = Rozbior_Karty{};
    rozbior.zrobiony = true;
    rozbior.konto = std::string(konto);

    // 2. Normalisation of the code.
    w.Konto_Kasowe.clear();
    std::string A(konto);
    // The length passed, 5 or 2, agrees with the part used later: C5 for contractors, C2 for
    // layouts. A code without "/" is not normalised.
    if (A.find('/') != std::string::npos)
        A = core::Normuj_Konto(A, A.front() == '2' ? 5 : 2);

    // 3., 4. The parse.
    const std::u32string k = Znaki(text::fit(text::upper(A), 25));
    // For a K of "400/12" the parse gives P = 4, S = "400", C2 = "12" and C5 = "12" with three
    // blanks. A "/" in the last place gives empty C2 and C5, as substr may start exactly at the
    // end.
    std::u32string s = k, c2 = U"  ", c5, syn;
    const std::size_t ukosnik = k.find(U'/');
    if (ukosnik != std::u32string::npos) {
        rozbior.P = int(ukosnik) + 1;
        rozbior.ukosnik = true;
        s = k.substr(0, ukosnik);
        s.resize(25, U' ');
        c2 = k.substr(ukosnik + 1, 2);
        c5 = k.substr(ukosnik + 1, 5);
    }
    const std::size_t kreska = k.find(U'-');
    if (kreska != std::u32string::npos)
        syn = k.substr(0, std::min<std::size_t>(kreska, 10));
    rozbior.K = Utf8(k);
    rozbior.S = Utf8(s);
    rozbior.Syn = Utf8(syn);
    rozbior.C2 = Utf8(c2);
    rozbior.C5 = Utf8(c5);
    // Two blanks or an empty C2 mean that no code was typed.
    const bool kod = rozbior.C2 > "  ";

    // 5. The structure.
    const Struktura_Karty* struktura = kreska != std::u32string::npos ? slowniki.Struktura(rozbior.Syn) : nullptr;

    bool wynik = true;
    auto odmowa = [&](std::string_view komunikat) {
        wynik = false;
        w.Komunikat_Konta = std::string(komunikat);
    };
    const bool lagodnie = w.Tryb_Opisu;
    auto opis = [&](std::string_view t) { w.Opis_Konta = text::cut(t, 100); };
    auto dopisz = [&](std::string_view t) { opis(w.Opis_Konta + "-" + text::trim(t)); };

    // 8. The structure test, for a structured account.
    auto test_struktury = [&]() -> bool {
        // A missing PO_KRE counts as 0, which equals P when there is no "/": such a structure
        // demands an account without one.
        if (struktura->po_kre.value_or(0) != rozbior.P) {
            odmowa(K::Bledna_Struktura);
            if (!lagodnie)
                return false;
        }
        if (k.find(U'*') != std::u32string::npos) {
            // A mask: its separators must stand where the structure's parts begin.
            for (const auto& pozycja : {struktura->po_roz, struktura->po_par, struktura->po_poz}) {
                // With PO_ROZ = 5 the fourth character must be "-". A missing position yields no
                // character and refuses the mask.
                const auto z = Znak_Przed(k, pozycja);
                if (!z || *z != U'-') {
                    odmowa(K::Zla_Struktura);
                    return false;
                }
            }
            return wynik;
        }
        const Klasyfikacja_Karty* klas = nullptr;
        // The parts are cut from S, so nothing after "/" can enter the classification key. Any
        // other type leaves klas null and is refused below.
        if (struktura->typs == "W" || struktura->typs == "D")
            klas = slowniki.Klasyfikacja(struktura->typs == "W", text::upper(Utf8(Wycinek(s, struktura->po_roz, 2))),
                                         text::upper(Utf8(Wycinek(s, struktura->po_par, 4))),
                                         text::upper(Utf8(Wycinek(s, struktura->po_poz, 2))));
        if (!klas) {
            odmowa(K::Bledna_Klasyfikacja);
            return false;
        }
        opis(text::trim(w.Opis_Konta) + "-" + text::trim(klas->nazwa1) + "-" + text::trim(klas->nazwa2));
        return wynik;
    };

    if (!s.empty() && s.front() == U'2') {
        // 6. Settlement accounts.
        const Konto_Planu_Karty* plan = slowniki.Plan(struktura ? rozbior.Syn : rozbior.S);
        if (!plan) {
            odmowa(K::Brak_Konta);
            return false;
        }
        // This branch fills only the kind and the description; the financial register, synthetic
        // account and cash mark stay empty.
        w.Rodzaj_Konta = text::cut(plan->rodzaj, 1);
        opis(text::trim(plan->nazwa));
        const bool rozrachunkowe = plan->rodzaj == "R";
        if (!rozrachunkowe && kod) {
            odmowa(K::Nie_Rozrachunkowe);
            return false;
        }
        if (!struktura) {
            if (rozrachunkowe && !kod) {
                odmowa(K::Brak_Analityki);
            } else if (rozrachunkowe) {
                // Without a structure the contractor is sought under the whole K, code included. A
                // chart row of another kind gets here only without a code and passes.
                if (const std::string* nazwa = slowniki.Kontrahent(rozbior.K))
                    dopisz(*nazwa);
                else
                    odmowa(K::Brak_Kontrahenta);
            }
            return wynik;
        }
        if (rozrachunkowe && !kod) {
            odmowa(K::Brak_Analityki);
            if (!lagodnie)
                return false;
        }
        if (rozrachunkowe) {
            // A structured settlement account finds its contractor under its synthetic part.
            if (const std::string* nazwa = slowniki.Kontrahent(rozbior.Syn + "/" + rozbior.C5)) {
                dopisz(*nazwa);
            } else {
                odmowa(K::Brak_Kontrahenta);
                if (!lagodnie)
                    return false;
            }
        }
        return test_struktury();
    }

    // 7. All other accounts.
    const std::string X = struktura ? rozbior.Syn : rozbior.S;
    const Konto_Planu_Karty* plan = slowniki.Plan(X);
    if (!plan) {
        odmowa(K::Brak_Konta);
        return false;
    }
    w.Rodzaj_Konta = text::cut(plan->rodzaj, 1);
    w.Rejfin_Konta = text::cut(plan->rejfin, 1);
    rozbior.rejfin = plan->rejfin;
    w.Konto_Syntetyczne = text::cut(X, 25);
    w.Konto_Z_Kodem = text::cut(text::trim(X) + "/" + rozbior.C2, 25);
    opis(text::trim(plan->nazwa));
    // Only an account beginning with "1" whose REJFIN is "Z" or "A" gets the cash mark.
    if (text::trim(X).starts_with('1') && (plan->rejfin == "Z" || plan->rejfin == "A"))
        w.Konto_Kasowe = "T";
    if (plan->numukl == 0 && kod) {
        odmowa(K::Zbedny_Uklad);
        return false;
    }
    if (plan->numukl > 0 && !kod) {
        odmowa(K::Brak_Ukladu);
        // Only a structured account can go on after this refusal, because the structure test may
        // still extend its description.
        if (!struktura || !lagodnie)
            return false;
    }
    // A masked code names no single position and is not looked up. With NUMUKL 3 and C2 "07",
    // position 7 of layout 3 is asked for.
    if (rozbior.C2.find('*') == std::string::npos && plan->numukl > 0 && kod) {
        if (const std::string* nazwa = slowniki.Uklad(plan->numukl, Jako_Liczba(rozbior.C2))) {
            dopisz(*nazwa);
        } else {
            odmowa(K::Bledny_Uklad);
            if (!struktura || !lagodnie)
                return false;
        }
    }
    // An unstructured account arrives here without a refusal, as each one above has already
    // returned.
    if (!struktura)
        return wynik;
    return test_struktury();
}

}  // namespace ledger
