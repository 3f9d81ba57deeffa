/*
 * Builds the operator's identity from two reads of the engine's security tables: the account row
 * gives the name, the attribute rows give the access level and identifier. The login is normalised
 * first because both queries match it by equality.
 */
#include "core/operator_identity.h"

#include "platform/text/text.h"

#include <cctype>
#include <charconv>

namespace txt = platform::text;

namespace core {

std::string Nazwa_Konta(std::string_view login)
{
    // Plain login names are ASCII; the engine upper-cases them when it stores and when it logs in.
    std::string n = txt::trim(login);
    // toupper needs a value that fits unsigned char, so without the cast a byte above 127 could
    // arrive negative and be undefined.
    for (char& c : n)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return n;
}

int Poziom_Z_Tagu(const std::optional<std::string>& poziom)
{
    constexpr int ograniczony = 2;
    if (!poziom)
        return ograniczony;
    const std::string s = txt::trim(*poziom);
    int wartosc = 0;
    const auto [koniec, blad] = std::from_chars(s.data(), s.data() + s.size(), wartosc);
    // The whole trimmed text must be one number: "3" gives 3, but "3a", "+3", an empty tag or a
    // value too big for int gives 2.
    if (s.empty() || blad != std::errc() || koniec != s.data() + s.size())
        return ograniczony;
    return wartosc;
}

std::optional<Tozsamosc_Operatora> Czytaj_Tozsamosc(platform::db::Transaction& tr, std::string_view login)
{
    const std::string konto = Nazwa_Konta(login);
    auto konta = tr.query("select SEC$FIRST_NAME, SEC$LAST_NAME from SEC$USERS where SEC$USER_NAME = ?", {konto});
    if (!konta.next())
        return std::nullopt;
    Tozsamosc_Operatora t;
    t.Nazwa_Operatora = txt::trim(konta[0].text()) + " " + txt::trim(konta[1].text());
    konta.close();

    std::optional<std::string> poziom, identyfikator;
    auto tagi = tr.query("select SEC$KEY, SEC$VALUE from SEC$USER_ATTRIBUTES where SEC$USER_NAME = ?", {konto});
    while (tagi.next()) {
        const std::string klucz = txt::upper(txt::trim(tagi[0].text()));
        if (klucz == "POZIOM")
            poziom = tagi[1].text();
        else if (klucz == "USER_ID")
            identyfikator = txt::trim(tagi[1].text());
    }
    tagi.close();
    t.Poziom_Dostepu = Poziom_Z_Tagu(poziom);
    // A missing tag gives "0", a blank one an empty identifier.
    t.Identyfikator = txt::cut(identyfikator ? *identyfikator : std::string("0"), 6);
    return t;
}

std::string Nazwa_Operatora_FJ_FLOP(const Tozsamosc_Operatora& t)
{
    // An empty identifier leaves the bare name, its padding trimmed away.
    return txt::trim(txt::fit(t.Nazwa_Operatora, 50) + t.Identyfikator);
}

}  // namespace core
