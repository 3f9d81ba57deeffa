/*
 * Reads one row of the card table into a Pozycja_Karty, so that its users work with typed, trimmed
 * values instead of cells. A cell of an unexpected type gives 0, a zero amount or no value, not an
 * error. The amount helpers work in opposite directions: Tekst_Liczby writes the comma form and
 * Kwota_Z_Pola reads typed text back.
 */
#include "settlements/card_row.h"

#include "platform/text/text.h"
#include "registration/turnover_contribution.h"

namespace settlements {

namespace mt = platform::memtable;
namespace text = platform::text;
using platform::Money;

namespace {

std::int64_t Liczba(const mt::Table& t, int w, std::string_view k)
{
    const auto* v = std::get_if<std::int64_t>(&t.value(w, k));
    return v ? *v : 0;
}

Money Kwota(const mt::Table& t, int w, std::string_view k)
{
    const auto* v = std::get_if<Money>(&t.value(w, k));
    return v ? *v : Money();
}

std::string Tekst(const mt::Table& t, int w, std::string_view k)
{
    return text::trim(t.row(w).text(k));
}

}  // namespace

Money Pozycja_Karty::W_Zlotych(Money kwota) const
{
    return registration::Przelicz(kwota, kurs);
}

std::string Pozycja_Karty::Tekst_Dnia() const
{
    return std::to_string(data) + "/" + std::to_string(mies);
}

std::string Pozycja_Karty::Tekst_Numeru() const
{
    std::string numer = std::to_string(tnum);
    if (trej == "F")
        numer += "/" + std::to_string(tpoz);
    return trej + "  " + numer;
}

std::string Pozycja_Karty::Tekst_Dokumentu() const
{
    return tdok + " " + ndok;
}

Pozycja_Karty Czytaj_Pozycje(const mt::Table& t, int w)
{
    Pozycja_Karty p;
    p.wiersz = w;
    p.data = Liczba(t, w, "data");
    p.mies = Liczba(t, w, "mies");
    p.trej = Tekst(t, w, "trej");
    p.tnum = Liczba(t, w, "tnum");
    p.tpoz = Liczba(t, w, "tpoz");
    p.tdok = Tekst(t, w, "tdok");
    p.ndok = Tekst(t, w, "ndok");
    p.opis = Tekst(t, w, "opis");
    // An invalid date counts as none, so a terd that is set can be used without another check.
    if (const auto* d = std::get_if<QDate>(&t.value(w, "terd")); d && d->isValid())
        p.terd = *d;
    p.k_do = Kwota(t, w, "k_do");
    p.k_ro = Kwota(t, w, "k_ro");
    p.s_do = Tekst(t, w, "s_do");
    // Without a rate kurs stays empty, which keeps a missing rate apart from a rate of 0.
    if (const auto* k = std::get_if<double>(&t.value(w, "kurs")))
        p.kurs = *k;
    return p;
}

std::string Tekst_Liczby(Money kwota)
{
    std::string s = kwota.shortest();
    for (char& c : s)
        if (c == '.')
            c = ',';
    return s;
}

std::optional<Money> Kwota_Z_Pola(std::string_view tekst)
{
    std::string t = text::trim(tekst);
    if (t.empty())
        return std::nullopt;
    // One separator left at the end is dropped, so "12," is parsed as "12". A lone "," becomes
    // empty only here, after the check for an empty field, and is left to parse_typed.
    if (t.back() == ',' || t.back() == '.')
        t.pop_back();
    return Money::parse_typed(t);
}

}  // namespace settlements
