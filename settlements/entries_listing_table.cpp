/*
 * Defines the columns and sort order of the listing's table and turns its stored rows into what
 * the grid, the print and the spreadsheet show. A row's kind is not stored: Rodzaj_Wiersza works
 * it out from data, mies and newi, so whoever adds rows must fill these three accordingly.
 * Utworz_Tabele_Wykazu has to run first, because the other functions look the columns up by name.
 * The spreadsheet takes its non-money cells from Tekst_Komorki_Wykazu, while the print applies
 * conditions of its own, so a change in how rows show may be needed in both.
 */
#include "settlements/entries_listing_table.h"

#include "platform/memtable/format.h"
#include "platform/text/text.h"
#include "settlements/settlement_card_table.h"

namespace settlements {
namespace {

namespace mt = platform::memtable;
namespace text = platform::text;
using platform::Money;

// Stands in both data and mies of a balance row. It is above any real month, so the sort puts the
// balance after the items of its group.
constexpr std::int64_t Dzien_Salda = 99;

const std::string Spacje_12(12, ' ');
const std::string Rowne_12(12, '=');
const std::string Rowne_13(13, '=');
const std::string Rowne_48(48, '=');
const std::string Spacje_5(5, ' ');
const std::string Napis_Salda = "S A L D O";

// A null, or a value that is not an integer, reads as 0, so the tests below treat an unset number
// and a stored 0 alike.
std::int64_t Liczba(const mt::Table& t, int w, std::string_view k)
{
    const auto* v = std::get_if<std::int64_t>(&t.value(w, k));
    return v ? *v : 0;
}

// Built when shown and not stored: the key "201/00001" gives 9 + 47 = 56 characters, more than the
// 20 of the ndok column.
std::string Naglowek_Grupy(const mt::Table& t, int w)
{
    return text::trim(t.row(w).text("koni")) + std::string(47, '=');
}

enum class Pole { Dzien, Miesiac, Rejestr, Numer, Pozycja, Typ, Dokument, Kwota, Inne };

// Works by column name, so the columns can be reordered without touching the display rules. A name
// not listed here gives Inne, which shows the stored value in each kind of row.
Pole Pole_Kolumny(const std::string& nazwa)
{
    if (nazwa == "data")
        return Pole::Dzien;
    if (nazwa == "mies")
        return Pole::Miesiac;
    if (nazwa == "trej")
        return Pole::Rejestr;
    if (nazwa == "tnum")
        return Pole::Numer;
    if (nazwa == "tpoz")
        return Pole::Pozycja;
    if (nazwa == "tdok")
        return Pole::Typ;
    if (nazwa == "ndok")
        return Pole::Dokument;
    if (nazwa == "roznica" || nazwa == "roznic2")
        return Pole::Kwota;
    return Pole::Inne;
}

// The fillers of data, mies, tnum and tpoz are left out in mode "1"; trej keeps its filler.
std::string Wypelnienie(Pole p, const std::string& wypelnienie, Tryb_Wykazu tryb)
{
    // Dane_Arkusza_Wykazu turns the empty text into a null in the integer columns; trej is a text
    // column and can hold the filler.
    return tryb == Tryb_Wykazu::Arkusz && p != Pole::Rejestr ? std::string() : wypelnienie;
}

}  // namespace

void Utworz_Tabele_Wykazu(mt::Table& t)
{
    t.add_column(mt::Column::integer("data", "Data"));
    t.add_column(mt::Column::integer("mies", "M-c"));
    t.add_column(mt::Column::text("trej", 1, "Rej"));
    t.add_column(mt::Column::integer("tnum", "Numer"));
    t.add_column(mt::Column::integer("tpoz", "Pozycja"));
    t.add_column(mt::Column::text("tdok", 2, "Typ"));
    t.add_column(mt::Column::text("ndok", 20, "Nr Dokumentu"));
    t.add_column(Kolumna_Roznicy(true));
    t.add_column(Kolumna_Roznicy(false));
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
    mt::Column kurs = mt::Column::floating("kurs");
    kurs.visible = false;
    t.add_column(std::move(kurs));
    // With equal koni, the keys mies, data, trej, newi order a group like this: header (0, 0, "",
    // 0), opening entry (0, 0, "", 15), item of March (3, 12, "K", 7), balance (99, 99, "", 1).
    // The header precedes the opening entries by its newi of 0 alone.
    t.sort({{"koni"}, {"mies"}, {"data"}, {"trej"}, {"newi"}});
}

Rodzaj_Wiersza_Wykazu Rodzaj_Wiersza(const mt::Table& t, int w)
{
    if (Liczba(t, w, "data") == Dzien_Salda && Liczba(t, w, "mies") == Dzien_Salda)
        return Rodzaj_Wiersza_Wykazu::Saldo;
    // An opening balance item also has mies 0, so newi is what tells it from a header; an item of
    // month 0 must therefore carry a newi other than 0.
    if (Liczba(t, w, "newi") == 0 && Liczba(t, w, "mies") == 0)
        return Rodzaj_Wiersza_Wykazu::Naglowek;
    return Rodzaj_Wiersza_Wykazu::Pozycja;
}

std::string Klucz_Grupy(std::string_view konto, std::size_t n)
{
    const std::string k = text::trim(konto);
    std::string klucz = text::cut(k, n) + "/";
    // The first "/" is looked for in the whole account, even inside the prefix: "201/00001" with n
    // = 6 gives "201/00" + "/" + "00001". Without a "/" the key ends with the one added above.
    if (const auto ukosnik = k.find('/'); ukosnik != std::string::npos)
        klucz += text::cut(std::string_view(k).substr(ukosnik + 1), 5);
    return klucz;
}

std::string Tekst_Komorki_Wykazu(const mt::Table& t, int w, int kolumna, Tryb_Wykazu tryb)
{
    const mt::Column& c = t.column(kolumna);
    const Pole p = Pole_Kolumny(c.name);
    if (p == Pole::Inne)
        return t.display_text(w, kolumna);
    const bool arkusz = tryb == Tryb_Wykazu::Arkusz;
    // Tested before the kind of row, so that in mode "1" a header's amount cells do not get the
    // run of "=" meant for the grid.
    if (p == Pole::Kwota && arkusz) {
        const auto* m = std::get_if<Money>(&t.value(w, kolumna));
        return m ? mt::plain_amount_text(*m) : std::string();
    }
    switch (Rodzaj_Wiersza(t, w)) {
    case Rodzaj_Wiersza_Wykazu::Naglowek:
        if (p == Pole::Typ)
            return Rowne_13;
        if (p == Pole::Dokument)
            return Naglowek_Grupy(t, w);
        if (p == Pole::Kwota)
            return Rowne_48;
        return Wypelnienie(p, Rowne_12, tryb);
    case Rodzaj_Wiersza_Wykazu::Saldo:
        // The stored 99s and the newi of 1 only place and mark the row, so fixed texts cover them.
        // The amount is the one field here that shows its value.
        if (p == Pole::Typ)
            return Spacje_5;
        if (p == Pole::Dokument)
            return Napis_Salda;
        if (p == Pole::Kwota)
            return t.display_text(w, kolumna);
        return Wypelnienie(p, Spacje_12, tryb);
    case Rodzaj_Wiersza_Wykazu::Pozycja:
        break;
    }
    switch (p) {
    case Pole::Dzien:
    case Pole::Miesiac:
        // The month decides for the day as well: an opening balance item has mies 0, and both
        // cells are blanked together.
        if (Liczba(t, w, "mies") == 0)
            return Wypelnienie(p, Spacje_12, tryb);
        break;
    case Pole::Rejestr:
    case Pole::Numer:
    case Pole::Pozycja:
        // The three cells stand or fall with tnum, so a position or register without a number is
        // not shown.
        if (Liczba(t, w, "tnum") == 0)
            return Wypelnienie(p, Spacje_12, tryb);
        break;
    default:
        break;
    }
    return t.display_text(w, kolumna);
}

void Dane_Wydruku_Wykazu(const mt::Table& t, mt::Table& dane)
{
    // The columns are added on the first call only; later calls with the same table replace just
    // its rows.
    if (dane.column_count() == 0) {
        for (const char* p : {"DATA", "MIES"})
            dane.add_column(mt::Column::integer(p));
        dane.add_column(mt::Column::text("TREJ", 0));
        for (const char* p : {"TNUM", "TPOZ"})
            dane.add_column(mt::Column::integer(p));
        for (const char* p : {"TDOK", "NDOK"})
            dane.add_column(mt::Column::text(p, 0));
        for (const char* p : {"ROZNICA", "ROZNIC2"})
            dane.add_column(mt::Column::money(p, {}, mt::Format::AmountEmptyWhenZero));
        dane.add_column(mt::Column::date("TERD"));
        dane.add_column(mt::Column::text("OPIS", 0));
    }
    dane.clear();
    dane.begin_update();
    for (int w = 0; w < t.count(); ++w) {
        const mt::RowRef r = t.row(w);
        const Rodzaj_Wiersza_Wykazu rodzaj = Rodzaj_Wiersza(t, w);
        const std::int64_t dzien = Liczba(t, w, "data");
        const std::int64_t newi = Liczba(t, w, "newi");
        // Day 0 rules out headers and opening balance items, 99 rules out balances. The print thus
        // goes by the day where the grid goes by the month.
        const bool z_dniem = dzien != 0 && dzien != Dzien_Salda;
        const bool z_numerem = Liczba(t, w, "tnum") != 0 && newi != 0;
        auto liczba = [&](const char* k, bool warunek) -> mt::Value {
            return warunek ? mt::Value(Liczba(t, w, k)) : mt::Value();
        };
        // A zero amount becomes null, as does a missing one.
        auto kwota = [&](const char* k) -> mt::Value {
            const auto* m = std::get_if<Money>(&t.value(w, k));
            return m && !m->is_zero() ? mt::Value(*m) : mt::Value();
        };
        std::string trej;
        // DATA and MIES are integer columns and stay null on a header, so its line of "=" goes
        // into the text column TREJ.
        if (z_dniem)
            trej = text::trim(r.text("trej"));
        else if (rodzaj == Rodzaj_Wiersza_Wykazu::Naglowek)
            trej = std::string(44, '=');
        std::string tdok, ndok;
        // The balance has to be tested first: its newi is 1, and the next branch would take it for
        // an item.
        if (rodzaj == Rodzaj_Wiersza_Wykazu::Saldo) {
            tdok = Spacje_5;
            ndok = Napis_Salda;
        } else if (newi != 0) {
            tdok = text::trim(r.text("tdok"));
            ndok = text::trim(r.text("ndok"));
        } else {
            ndok = Naglowek_Grupy(t, w);
        }
        // The values are matched to columns by position, so their order must follow the add_column
        // calls above.
        dane.append_row({liczba("data", z_dniem), liczba("mies", z_dniem), trej, liczba("tnum", z_numerem),
                         liczba("tpoz", z_numerem), tdok, ndok, kwota("roznica"), kwota("roznic2"), r.value("terd"),
                         text::trim(r.text("opis"))});
    }
    dane.end_update();
}

void Dane_Arkusza_Wykazu(const mt::Table& t, mt::Table& dane)
{
    // This order is also the order of the columns in the sheet.
    static const char* const Kolumny[] = {"data", "mies",    "trej", "tnum", "tpoz", "tdok", "ndok",
                                          "roznica", "roznic2", "opis", "knaz", "kadr", "kont"};
    std::vector<int> zrodla;
    for (const char* k : Kolumny)
        zrodla.push_back(t.require_column(k));
    // Text columns do not take over the size of their source, since a shown text can be longer
    // than the stored one, as a header's ndok is.
    if (dane.column_count() == 0)
        for (const int k : zrodla) {
            const mt::Column& c = t.column(k);
            if (c.type == mt::Type::Integer)
                dane.add_column(mt::Column::integer(c.name, c.caption));
            else if (c.type == mt::Type::Money)
                dane.add_column(mt::Column::money(c.name, c.caption, mt::Format::Plain));
            else
                dane.add_column(mt::Column::text(c.name, 0, c.caption));
        }
    dane.clear();
    dane.begin_update();
    for (int w = 0; w < t.count(); ++w) {
        std::vector<mt::Value> wiersz;
        for (const int k : zrodla) {
            const mt::Column& c = t.column(k);
            // Money is passed on as a value, not as text, so the sheet receives a number.
            if (c.type == mt::Type::Money) {
                wiersz.push_back(t.value(w, k));
                continue;
            }
            const std::string tekst = Tekst_Komorki_Wykazu(t, w, k, Tryb_Wykazu::Arkusz);
            // The text only decides whether the cell is filled; the number itself comes from the
            // table. A header's mies of 0 has an empty text in mode "1" and so becomes null, not
            // 0.
            if (c.type == mt::Type::Integer)
                wiersz.push_back(tekst.empty() ? mt::Value() : t.value(w, k));
            else
                wiersz.push_back(tekst);
        }
        dane.append_row(std::move(wiersz));
    }
    dane.end_update();
}

}  // namespace settlements
