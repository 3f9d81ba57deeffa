/*
 * Turns a row of the register table into the typed values that the JPK_V7M writer and its
 * declaration work on. Kolumny_V7M resolves the column names to indexes once, and
 * Czytaj_Wiersz_V7M uses those indexes to fill a Wiersz_V7M. The sales amounts have no names of
 * their own: position i means the same element in Kwoty_Sprzedazy, in the column indexes and in
 * the amounts of the row.
 */
#include "vat/jpk_v7m_row.h"

#include "platform/text/text.h"

namespace vat {

namespace mt = platform::memtable;
using platform::Money;

// The two elements of a pair must stand next to each other, the net one first: the sales pass
// takes the partner from the next position, so for 15 (para 16) it reads the entry right after it.
const std::array<Kwota_Sprzedazy, Liczba_Kwot_Sprzedazy> Kwoty_Sprzedazy = {{
    {10, "tvat59", false, 0},
    {13, "tvat57", false, 0},
    {15, "tvat53", false, 16},
    {16, "tvat54", true, 15},
    {17, "tvat55", false, 18},
    {18, "tvat56", true, 17},
    {19, "tvat51", false, 20},
    {20, "tvat52", true, 19},
    {22, "tvat58", false, 0},
    {23, "tvat68", false, 24},
    {24, "tvat69", true, 23},
    {29, "tvat64", false, 30},
    {30, "tvat65", true, 29},
    {31, "tvat63", false, 32},
    {32, "tvat67", true, 31},
}};

Kolumny_V7M::Kolumny_V7M(const mt::Table& t)
    : tdok(t.require_column("tdok")), ndok(t.require_column("ndok")), ddok(t.require_column("ddok")),
      dataJPK(t.require_column("dataJPK")), opisJPK(t.require_column("opisJPK")),
      KodKraj(t.require_column("KodKraj")), kide(t.require_column("kide")), knaz(t.require_column("knaz")),
      termin(t.require_column("termin")), rodzajVAT(t.require_column("rodzajVAT")),
      tvat1(t.require_column("tvat1")), tvat2(t.require_column("tvat2")), tvat3(t.require_column("tvat3")),
      tvat4(t.require_column("tvat4")), tvat70(t.require_column("tvat70"))
{
    for (std::size_t i = 0; i < sprzedaz.size(); ++i)
        sprzedaz[i] = t.require_column(Kwoty_Sprzedazy[i].kolumna);
}

Money Kwota_Komorki(const mt::Table& t, int wiersz, int kolumna)
{
    const mt::Value& v = t.value(wiersz, kolumna);
    if (const auto* m = std::get_if<Money>(&v))
        return *m;
    return Money();
}

namespace {

// A cell that holds no text gives an empty string, so such a tdok matches no document type.
std::string Tekst(const mt::Table& t, int wiersz, int kolumna)
{
    const mt::Value& v = t.value(wiersz, kolumna);
    if (const auto* s = std::get_if<std::string>(&v))
        return platform::text::trim(*s);
    return {};
}

}  // namespace

bool Wiersz_V7M::Zakup() const
{
    return tvat1 + tvat3 + tvat70 != Money();
}

// Each amount is tested on its own, so 100 and -100 in two columns still count as sales.
bool Wiersz_V7M::Ma_Sprzedaz() const
{
    for (const Money& m : sprzedaz)
        if (m != Money())
            return true;
    return false;
}

Wiersz_V7M Czytaj_Wiersz_V7M(const mt::Table& t, int wiersz, const Kolumny_V7M& k)
{
    Wiersz_V7M w;
    w.tdok = Tekst(t, wiersz, k.tdok);
    w.rodzaj = Tekst(t, wiersz, k.rodzajVAT);
    w.tvat1 = Kwota_Komorki(t, wiersz, k.tvat1);
    w.tvat2 = Kwota_Komorki(t, wiersz, k.tvat2);
    w.tvat3 = Kwota_Komorki(t, wiersz, k.tvat3);
    w.tvat4 = Kwota_Komorki(t, wiersz, k.tvat4);
    w.tvat70 = Kwota_Komorki(t, wiersz, k.tvat70);
    for (std::size_t i = 0; i < w.sprzedaz.size(); ++i)
        w.sprzedaz[i] = Kwota_Komorki(t, wiersz, k.sprzedaz[i]);
    return w;
}

}  // namespace vat
