/*
 * Defines the listing's column layout and turns its stored rows into what the grid, the print and
 * the exports receive. The day number in data decides how a row is treated: special values mark
 * header, opening-balance and summary rows, and fillers are made up on output, so the table stays
 * sortable and numeric. Tekst_Komorki_Wykazu gives the text of one cell, and the spreadsheet
 * builder calls it in export mode. The print builder applies its own fillers and reads the rows
 * directly. Both builders create columns only in an empty target and then replace its rows, so a
 * target can be filled again.
 */
#include "ledger/card_listing_table.h"

#include "platform/text/text.h"

#include <set>

namespace ledger {
namespace {

namespace mt = platform::memtable;
namespace text = platform::text;

const std::string Rowne_12(12, '=');
const std::string Rowne_61(61, '=');
const std::string Kropki_12(12, '.');
const std::string Siedem_Spacji(7, ' ');

std::vector<mt::Column> Kolumny()
{
    // Hidden but needed: on a summary row newi selects the label shown in ndok.
    auto newi = mt::Column::integer("newi");
    newi.visible = false;
    // The payment term as text, which the print receives; the grid shows the date column terdat
    // instead.
    auto termin = mt::Column::text("termin", 10);
    termin.visible = false;
    return {mt::Column::integer("data", "Dn"),
            mt::Column::integer("mies", "M-c"),
            mt::Column::text("trej", 1, "Dz"),
            mt::Column::integer("tnum", "Nr"),
            mt::Column::integer("tpoz", "Poz"),
            mt::Column::text("tdok", 2, "Typ"),
            mt::Column::text("ndok", 20, "Nr Dokumentu"),
            mt::Column::money("k_wn", "kwota [WN]", mt::Format::AmountEmptyWhenZero),
            mt::Column::money("k_ma", "kwota [MA]", mt::Format::AmountEmptyWhenZero),
            mt::Column::text("opis", 100, "Opis zapisu"),
            mt::Column::text("tkon", 25, "konto wiodące"),
            mt::Column::text("kont", 25, "Konto"),
            mt::Column::date("terdat", "Termin płat."),
            mt::Column::text("knaz", 40, "Kontrahent"),
            mt::Column::text("kadr", 30, "Adres Kontrahenta"),
            newi,
            termin};
}

// Reads an integer cell; a null or a cell of another type gives 0, so a row without a day is
// treated as an ordinary entry.
std::int64_t Liczba(const mt::Table& t, int wiersz, std::string_view kolumna)
{
    const auto* n = std::get_if<std::int64_t>(&t.value(wiersz, kolumna));
    return n ? *n : 0;
}

std::string Konto_Wiersza(const mt::Table& t, int wiersz)
{
    return text::trim(t.row(wiersz).text("kont"));
}

// The columns left empty in export mode on rows 90, 95 and 99.
const std::set<std::string> Puste_W_Eksporcie = {"data", "mies", "tnum", "tpoz"};
const std::set<std::string> Z_Wypelnieniem = {"data", "mies", "trej", "tnum", "tpoz", "tdok"};
// tdok is absent here, so an opening-balance line still shows its stored document type.
const std::set<std::string> Z_Wypelnieniem_Bilansu = {"data", "mies", "trej", "tnum", "tpoz"};

// These day values lie above 31, so they cannot clash with a real day of a month.
bool Wiersz_Bez_Dokumentu(std::int64_t dzien)
{
    return dzien == Dzien_Naglowka_Konta || dzien == Dzien_Bilansu_Otwarcia || dzien == Dzien_Podsumowania;
}

}  // namespace

void Utworz_Tabele_Wykazu(mt::Table& tabela)
{
    for (mt::Column& c : Kolumny())
        tabela.add_column(std::move(c));
    // kont comes first to keep an account's rows together. Within one month the special days sort
    // after real ones, in the order header 90, opening balance 95, summary 99.
    tabela.sort({{"kont"}, {"mies"}, {"data"}, {"trej"}, {"tkon"}, {"tnum"}, {"tpoz"}});
}

std::string Tekst_Komorki_Wykazu(const mt::Table& wykaz, int wiersz, int kolumna, Tryb_Wyswietlania tryb)
{
    const std::string& nazwa = wykaz.column(kolumna).name;
    const std::int64_t dzien = Liczba(wykaz, wiersz, "data");
    // Must precede the filler branches, which would otherwise return "=" or dots for these cells.
    // trej and tdok are not in the set and keep their fillers even in export mode.
    if (tryb == Tryb_Wyswietlania::Eksport && Wiersz_Bez_Dokumentu(dzien) && Puste_W_Eksporcie.count(nazwa))
        return {};
    if (dzien == Dzien_Naglowka_Konta) {
        if (Z_Wypelnieniem.count(nazwa))
            return Rowne_12;
        if (nazwa == "k_wn" || nazwa == "k_ma")
            return Rowne_61;
        // The account moves into ndok because kont is blanked on this row: 201-01 shows as
        // "201-01" followed by 47 "=". The result is display text only, so the column's width of
        // 20 does not limit it.
        if (nazwa == "ndok")
            return Konto_Wiersza(wykaz, wiersz) + std::string(47, '=');
        if (nazwa == "kont")
            return {};
    } else if (dzien == Dzien_Podsumowania) {
        if (Z_Wypelnieniem.count(nazwa))
            return Kropki_12;
        if (nazwa == "ndok")
            return Etykieta_Podsumowania(int(Liczba(wykaz, wiersz, "newi")));
        if (nazwa == "kont" || nazwa == "opis")
            return {};
    } else if (dzien == Dzien_Bilansu_Otwarcia && Z_Wypelnieniem_Bilansu.count(nazwa)) {
        return Siedem_Spacji;
    }
    if (nazwa == "kont")
        return Konto_Wiersza(wykaz, wiersz);
    return wykaz.display_text(wiersz, kolumna);
}

void Dane_Wydruku_Wykazu(const mt::Table& wykaz, mt::Table& dane)
{
    const char* const pola[] = {"DATA", "MIES", "TREJ", "TNUM", "TPOZ", "TDOK", "NDOK",
                                "K_WN", "K_MA", "TKON", "KONT", "OPIS", "termin"};
    // The prefix "K_" picks K_WN and K_MA as amounts; KONT has no underscore there and stays text.
    if (dane.column_count() == 0)
        for (const char* p : pola)
            dane.add_column(std::string_view(p).starts_with("K_")
                                ? mt::Column::money(p, {}, mt::Format::AmountEmptyWhenZero)
                                : mt::Column::text(p, 0));
    dane.clear();
    dane.begin_update();
    for (int w = 0; w < wykaz.count(); ++w) {
        const std::int64_t dzien = Liczba(wykaz, w, "data");
        const bool naglowek = dzien == Dzien_Naglowka_Konta;
        const bool suma = dzien == Dzien_Podsumowania;
        const mt::RowRef r = wykaz.row(w);
        // Numbers go to the print as text, blank on header and summary rows. An opening-balance
        // line keeps its stored values, so its DATA is "95".
        auto liczba = [&](const char* k) {
            return naglowek || suma ? std::string() : std::to_string(Liczba(wykaz, w, k));
        };
        auto kwota = [&](const char* k) -> mt::Value {
            const auto* m = std::get_if<platform::Money>(&wykaz.value(w, k));
            if (m && !m->is_zero())
                return *m;
            return {};  // an amount of 0 goes to the print as null
        };
        std::string trej = suma ? std::string() : text::trim(r.text("trej"));
        if (naglowek)
            trej = std::string(44, '=');
        std::string ndok = text::trim(r.text("ndok"));
        if (naglowek)
            ndok = Konto_Wiersza(wykaz, w) + std::string(58, '=');
        else if (suma)
            ndok = Etykieta_Podsumowania(int(Liczba(wykaz, w, "newi")));
        // The values must follow the order of pola, since they are matched to columns by position.
        // A header row keeps opis, the account's description, while a summary row passes it empty.
        dane.append_row({liczba("data"), liczba("mies"), trej, liczba("tnum"), liczba("tpoz"),
                         naglowek || suma ? std::string() : text::trim(r.text("tdok")), ndok, kwota("k_wn"),
                         kwota("k_ma"), text::trim(r.text("tkon")),
                         naglowek || suma ? std::string() : Konto_Wiersza(wykaz, w),
                         suma ? std::string() : text::trim(r.text("opis")),
                         suma ? std::string() : r.text("termin")});
    }
    dane.end_update();
}

void Dane_Eksportu_Wykazu(const mt::Table& wykaz, const std::vector<std::string>& kolumny, mt::Table& dane)
{
    // Names are resolved to column indexes once, and the order of kolumny becomes the order of the
    // exported columns.
    std::vector<int> zrodla;
    for (const std::string& nazwa : kolumny)
        zrodla.push_back(wykaz.require_column(nazwa));
    // Existing columns are kept as they are, so a reused dane must have been built from the same
    // list in the same order.
    if (dane.column_count() == 0)
        for (const int k : zrodla) {
            mt::Column c = wykaz.column(k);
            c.visible = true;
            if (c.type == mt::Type::Money)
                c.format = mt::Format::Amount;
            dane.add_column(c);
        }
    dane.clear();
    dane.begin_update();
    for (int w = 0; w < wykaz.count(); ++w) {
        std::vector<mt::Value> wiersz;
        for (const int k : zrodla) {
            const mt::Column& c = wykaz.column(k);
            // Amounts and dates bypass the display text, so the 61 "=" of a header row never
            // replace a value in the sheet.
            if (c.type == mt::Type::Money || c.type == mt::Type::Date) {
                wiersz.push_back(wykaz.value(w, k));
                continue;
            }
            // For an integer column this text only tells whether the cell is blank; the number
            // itself is taken from the table. On a summary row data (99) thus becomes an empty
            // cell, while the text column trej receives twelve dots.
            const std::string tekst = Tekst_Komorki_Wykazu(wykaz, w, k, Tryb_Wyswietlania::Eksport);
            if (c.type == mt::Type::Text)
                wiersz.push_back(tekst);
            else if (tekst.empty())
                wiersz.emplace_back();  // a filler left out
            else
                wiersz.push_back(wykaz.value(w, k));
        }
        dane.append_row(std::move(wiersz));
    }
    dane.end_update();
}

// Each name must exist in Kolumny, because Dane_Eksportu_Wykazu looks it up with require_column.
std::vector<std::string> Kolumny_Siatki_Wykazu()
{
    return {"data", "mies", "trej", "tnum", "tpoz", "tdok", "ndok", "k_wn",
            "k_ma", "opis", "tkon", "kont", "terdat", "knaz", "kadr"};
}

// Leaving kont out still lets a reader identify the account, as the header row carries it in ndok.
std::vector<std::string> Kolumny_Arkusza_Wykazu()
{
    return {"data", "mies", "trej", "tnum", "tpoz", "tdok", "ndok", "k_wn", "k_ma", "opis"};
}

}  // namespace ledger
