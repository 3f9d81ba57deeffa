/*
 * Builds the columns, sort order and index of the card's in-memory table, and supplies the
 * calculated column that splits a row's open amount by side. Utworz_Tabele_Karty fills an empty
 * table supplied by the caller. The calculated columns find their inputs by column name at read
 * time, so they can stand before k_do, k_ro, s_do and bylo in the grid order, but renaming one of
 * those must be repeated in the lambdas.
 */
#include "settlements/settlement_card_table.h"

namespace settlements {

namespace mt = platform::memtable;
using platform::Money;

namespace {

// A field that holds no Money counts as zero: k_do 100.00 with k_ro 30.00 gives 70.00, and with
// k_ro empty it gives the full 100.00. Nothing is clamped, so a k_ro larger than k_do gives a
// negative amount.
Money Pozostalo(const mt::RowRef& r)
{
    const auto* k_do = std::get_if<Money>(&r.value("k_do"));
    const auto* k_ro = std::get_if<Money>(&r.value("k_ro"));
    return (k_do ? *k_do : Money()) - (k_ro ? *k_ro : Money());
}

// A row without text in s_do gives an empty string, which matches neither side, so both difference
// columns stay empty for it.
std::string Strona(const mt::RowRef& r)
{
    const auto* s = std::get_if<std::string>(&r.value("s_do"));
    return s ? *s : std::string();
}

// The opening-balance rows carry day 0.
bool Bez_Dnia(const mt::RowRef& r)
{
    const auto* d = std::get_if<std::int64_t>(&r.value("data"));
    return !d || *d == 0;
}

mt::Column Ukryty_Dla_Bilansu(mt::Column c)
{
    c.blank_when = Bez_Dnia;
    return c;
}

}  // namespace

mt::Column Kolumna_Roznicy(bool wn)
{
    // The lambda takes both letters by value because it lives on in the column after this function
    // has returned.
    const std::string moja = wn ? "W" : "M";
    const std::string druga = wn ? "M" : "W";
    return mt::Column::calculated(
        wn ? "roznica" : "roznic2", mt::Type::Money,
        [moja, druga](const mt::RowRef& r) -> mt::Value {
            // With s_do "W" and 70.00 still open, roznica gives 70.00 and roznic2 gives Money
            // zero; with s_do "M" the two change places.
            const std::string s = Strona(r);
            if (s == moja)
                return Pozostalo(r);
            if (s == druga)
                return Money();
            return {};
        },
        wn ? "[WN]" : "[MA]", mt::Format::AmountEmptyWhenZero);
}

void Utworz_Tabele_Karty(mt::Table& t)
{
    t.add_column(Ukryty_Dla_Bilansu(mt::Column::integer("data", "Data")));
    t.add_column(Ukryty_Dla_Bilansu(mt::Column::integer("mies", "M-c")));
    t.add_column(Ukryty_Dla_Bilansu(mt::Column::text("trej", 1, "Rej")));
    t.add_column(Ukryty_Dla_Bilansu(mt::Column::integer("tnum", "Numer")));
    t.add_column(Ukryty_Dla_Bilansu(mt::Column::integer("tpoz", "Pozycja")));
    t.add_column(mt::Column::text("tdok", 2, "Typ"));
    t.add_column(mt::Column::text("ndok", 20, "Nr Dokumentu"));
    t.add_column(Kolumna_Roznicy(true));
    t.add_column(Kolumna_Roznicy(false));
    t.add_column(mt::Column::calculated(
        "f1", mt::Type::Text,
        [](const mt::RowRef& r) -> mt::Value {
            // An empty k_ro and a zero k_ro both give no mark, so "X" appears only once something
            // is settled on the row.
            const auto* k_ro = std::get_if<Money>(&r.value("k_ro"));
            return std::string(k_ro && !k_ro->is_zero() ? "X" : "");
        },
        "X"));
    t.add_column(mt::Column::calculated(
        "f2", mt::Type::Text,
        [](const mt::RowRef& r) -> mt::Value {
            const auto* bylo = std::get_if<bool>(&r.value("bylo"));
            return std::string(bylo && *bylo ? "*" : "");
        },
        "X"));
    t.add_column(mt::Column::text("opis", 100, "Opis"));
    t.add_column(mt::Column::text("knaz", 40));
    t.add_column(mt::Column::text("kadr", 30));
    t.add_column(mt::Column::date("terd"));
    t.add_column(mt::Column::money("k_do"));
    t.add_column(mt::Column::money("k_ro"));
    t.add_column(mt::Column::integer("npoz"));
    t.add_column(mt::Column::integer("newi"));
    t.add_column(mt::Column::text("s_do", 1));
    t.add_column(mt::Column::flag("bylo"));
    t.add_column(mt::Column::text("kont", 25));
    t.add_column(mt::Column::text("koni", 25));
    t.add_column(mt::Column::text("tkon", 25, "Konto wiodące"));
    mt::Column kurs = mt::Column::floating("kurs");
    kurs.visible = false;
    t.add_column(std::move(kurs));
    // The index name, its column list and the sort below name the same five columns in the same
    // order; change them together.
    t.add_index(std::string(Indeks_Karty), {"koni", "mies", "data", "trej", "newi"}, false);
    t.sort({{"koni"}, {"mies"}, {"data"}, {"trej"}, {"newi"}});
}

}  // namespace settlements
