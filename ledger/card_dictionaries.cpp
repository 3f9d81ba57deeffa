/*
 * Holds the card's dictionaries in ordered maps and answers each lookup with a pointer to the
 * stored entry, or null. Adding and finding pass text keys through the same trimming, so a padded
 * CHAR value and a short typed one meet. Opening empties the maps, fills them within one
 * transaction and raises the open flag last; an error on the way empties them again.
 */
#include "ledger/card_dictionaries.h"

#include "platform/text/text.h"

namespace ledger {
namespace {

namespace text = platform::text;

// Only trailing blanks are dropped; a leading blank still makes a different key.
std::string Klucz(std::string_view s)
{
    return text::trim_right(s);
}

std::string Trim(const platform::db::Field& f)
{
    return f.is_null() ? std::string() : text::trim(f.text());
}

// NULL stays apart from 0, so the account check can tell a position that is not given from a
// number.
std::optional<std::int64_t> Liczba(const platform::db::Field& f)
{
    if (f.is_null())
        return std::nullopt;
    return f.integer();
}

// The pointer leads into the map itself. Adding other keys does not move it, but clearing the maps
// leaves it dangling, so it must not be kept across a reopening.
template <class Mapa, class K>
const typename Mapa::mapped_type* Znajdz(const Mapa& m, const K& k)
{
    const auto it = m.find(k);
    return it == m.end() ? nullptr : &it->second;
}

}  // namespace

void Slowniki_Karty_W_Pamieci::Dodaj_Strukture(std::string_view konto, Struktura_Karty s)
{
    // A repeated key replaces the earlier entry, here and in the other adding methods, so the last
    // row read wins.
    struktury_[Klucz(konto)] = std::move(s);
}

void Slowniki_Karty_W_Pamieci::Dodaj_Konto(std::string_view konto, Konto_Planu_Karty k)
{
    plan_[Klucz(konto)] = std::move(k);
}

void Slowniki_Karty_W_Pamieci::Dodaj_Uklad(std::int64_t numer, std::int64_t pozycja, std::string nazwa)
{
    uklady_[{numer, pozycja}] = std::move(nazwa);
}

// Expenditure and revenue have a map each, so the same three codes can stand in both with
// different names.
void Slowniki_Karty_W_Pamieci::Dodaj_Klasyfikacje(bool wydatki, std::string_view rozdz, std::string_view parag,
                                                  std::string_view anal, Klasyfikacja_Karty k)
{
    (wydatki ? wydatki_ : dochody_)[{Klucz(rozdz), Klucz(parag), Klucz(anal)}] = std::move(k);
}

void Slowniki_Karty_W_Pamieci::Dodaj_Kontrahenta(std::string_view konto, std::string nazwa)
{
    kontrahenci_[Klucz(konto)] = std::move(nazwa);
}

void Slowniki_Karty_W_Pamieci::Wyczysc()
{
    struktury_.clear();
    plan_.clear();
    uklady_.clear();
    wydatki_.clear();
    dochody_.clear();
    kontrahenci_.clear();
    // The flag falls together with the contents: emptied dictionaries never count as open.
    otwarte_ = false;
}

const Struktura_Karty* Slowniki_Karty_W_Pamieci::Struktura(std::string_view konto) const
{
    return Znajdz(struktury_, Klucz(konto));
}

const Konto_Planu_Karty* Slowniki_Karty_W_Pamieci::Plan(std::string_view konto) const
{
    return Znajdz(plan_, Klucz(konto));
}

const std::string* Slowniki_Karty_W_Pamieci::Uklad(std::int64_t numer, std::int64_t pozycja) const
{
    return Znajdz(uklady_, std::pair(numer, pozycja));
}

const Klasyfikacja_Karty* Slowniki_Karty_W_Pamieci::Klasyfikacja(bool wydatki, std::string_view rozdz,
                                                                 std::string_view parag, std::string_view anal) const
{
    return Znajdz(wydatki ? wydatki_ : dochody_, Klucz_Klasyfikacji{Klucz(rozdz), Klucz(parag), Klucz(anal)});
}

const std::string* Slowniki_Karty_W_Pamieci::Kontrahent(std::string_view konto) const
{
    return Znajdz(kontrahenci_, Klucz(konto));
}

void Otworz_Slowniki_Karty(platform::db::Database& baza, Slowniki_Karty_W_Pamieci& s)
{
    // From here on, pointers obtained from earlier lookups are invalid.
    s.Wyczysc();
    try {
        platform::db::Transaction tr(baza);
        auto c = tr.query("select KONTO, PO_ROZ, PO_PAR, PO_POZ, PO_KRE, TYPS from FJ_STRU order by KONTO");
        while (c.next())
            s.Dodaj_Strukture(c["KONTO"].text(), {Liczba(c["PO_ROZ"]), Liczba(c["PO_PAR"]), Liczba(c["PO_POZ"]),
                                                  Liczba(c["PO_KRE"]), Trim(c["TYPS"])});
        c = tr.query("select KONTO, NAZWA, RODZAJ, NUMUKL, REJFIN, POZIOM from FJ_ZPLK order by KONTO");
        while (c.next())
            s.Dodaj_Konto(c["KONTO"].text(), {Trim(c["NAZWA"]), Trim(c["RODZAJ"]), Trim(c["REJFIN"]),
                                              c["NUMUKL"].integer_or(0), Trim(c["POZIOM"])});
        c = tr.query("select NUMER, POZYC, NAZWA from FJ_ZPUK order by NUMER, POZYC");
        while (c.next())
            s.Dodaj_Uklad(c["NUMER"].integer(), c["POZYC"].integer(), Trim(c["NAZWA"]));
        // Two passes over tables with the same columns: expenditure first, then revenue.
        for (const bool wydatki : {true, false}) {
            c = tr.query(std::string("select ROZDZ, PARAG, ANAL, NAZWA1, NAZWA2 from ") +
                         (wydatki ? "FJ_BWYD" : "FJ_BDOC") + " order by ROZDZ, PARAG, ANAL");
            while (c.next())
                s.Dodaj_Klasyfikacje(wydatki, Trim(c["ROZDZ"]), Trim(c["PARAG"]), Trim(c["ANAL"]),
                                     {Trim(c["NAZWA1"]), Trim(c["NAZWA2"])});
        }
        c = tr.query("select KONTO, NAZWA from FJ_ROZR order by KONTO");
        while (c.next())
            s.Dodaj_Kontrahenta(c["KONTO"].text(), Trim(c["NAZWA"]));
        c.close();
        tr.commit();
    } catch (...) {
        // Half-filled maps would make the check refuse accounts that do exist, so nothing is kept
        // and the error goes on to the caller.
        s.Wyczysc();
        throw;
    }
    // Reached only after the commit, so the flag stands for a complete read.
    s.Ustaw_Otwarte(true);
}

void Zamknij_Slowniki_Karty(Slowniki_Karty_W_Pamieci& s)
{
    s.Wyczysc();
}

}  // namespace ledger
