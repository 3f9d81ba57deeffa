/*
 * Builds the card table and turns its cells into what the grid, the print and the exports show.
 * Rows keep their true values; the day in data decides which cells get a filler, a label or their
 * plain text, and Tekst_Komorki_Karty makes that choice for every use. Dane_Wydruku_Karty and
 * Dane_Eksportu_Karty copy the card row by row into a second table in export mode, one as text
 * beside its amounts, the other with typed values. Utworz_Tabele_Karty has to run first, as the
 * others find the card's columns by name.
 */
#include "ledger/card_table.h"

#include "core/drugi_opis.h"
#include "platform/text/text.h"

#include <set>

namespace ledger {
namespace {

namespace mt = platform::memtable;

const std::string Rowne_12(12, '=');
const std::string Rowne_183(183, '=');
const std::string Siedem_Spacji(7, ' ');

std::vector<mt::Column> Kolumny()
{
    auto newi = mt::Column::integer("newi");
    newi.visible = false;
    return {mt::Column::integer("data", "Dn"),
            mt::Column::integer("mies", "M-c"),
            mt::Column::text("trej", 1, "Dz"),
            mt::Column::integer("tnum", "Nr"),
            mt::Column::integer("tpoz", "Poz"),
            mt::Column::text("tdok", 2, "Typ"),
            mt::Column::text("ndok", 20, "Nr dokumentu"),
            mt::Column::text("dokdat", 10, "Data dokum."),
            mt::Column::money("k_wn", "kwota [WN]", mt::Format::AmountEmptyWhenZero),
            mt::Column::money("k_ma", "kwota [MA]", mt::Format::AmountEmptyWhenZero),
            mt::Column::text("opis", 100, "Opis zapisu"),
            mt::Column::text("tkon", 25, "Konto wiodące"),
            mt::Column::text("kont", 25, "Konto"),
            mt::Column::text("knaz", 40, "Kontrahent"),
            mt::Column::text("kadr", 30, "Adres Kontrahenta"),
            newi};
}

// A cell that holds no integer, null included, counts as 0. In data that is neither of the special
// days, so such a row shows as an ordinary entry.
std::int64_t Liczba(const mt::Table& t, int wiersz, std::string_view kolumna)
{
    const auto* n = std::get_if<std::int64_t>(&t.value(wiersz, kolumna));
    return n ? *n : 0;
}

// The columns that carry a filler on each kind of row.
const std::set<std::string> Z_Wypelnieniem_Bilansu = {"data", "mies", "trej", "tnum", "tpoz"};
// tdok is on this list alone, so an opening-balance row still shows its own tdok.
const std::set<std::string> Z_Wypelnieniem_Podsumowania = {"data", "mies", "trej", "tnum", "tpoz", "tdok"};

}  // namespace

std::string Etykieta_Podsumowania(int rodzaj)
{
    switch (rodzaj) {
    case 0: return "stan pocz. ";
    case 1: return "za okres   ";
    case 2: return "narastająco";
    case 3: return "saldo      ";
    }
    // A kind outside 0 to 3 gets an empty label rather than an error.
    return {};
}

std::string Tekst_Kursu(const std::string& opis2)
{
    if (!core::Drugi_Opis(opis2).Jest_Walutowy())
        return {};
    // Trimming comes before the cut, so leading blanks don't use up the seven characters: "
    // 4,321500" gives ",KURS: 4,32150".
    return ",KURS: " + platform::text::cut(platform::text::trim(opis2), 7);
}

void Utworz_Tabele_Karty(mt::Table& tabela)
{
    for (mt::Column& c : Kolumny())
        tabela.add_column(std::move(c));
    // The sort refers to columns by name, so they are added before it is set.
    tabela.sort({{"mies"}, {"data"}, {"trej"}, {"tkon"}, {"tnum"}, {"tpoz"}});
}

// Looks at the row's day first and at the column's name second; whatever no rule catches falls
// through to the table's own formatted text. In a summary row that includes the amounts and tkon,
// while kont is forced empty.
std::string Tekst_Komorki_Karty(const mt::Table& karta, int wiersz, int kolumna, Tryb_Wyswietlania tryb)
{
    const std::string& nazwa = karta.column(kolumna).name;
    const std::int64_t dzien = Liczba(karta, wiersz, "data");
    const bool eksport = tryb == Tryb_Wyswietlania::Eksport;
    if (dzien == Dzien_Podsumowania) {
        if (Z_Wypelnieniem_Podsumowania.count(nazwa))
            return eksport ? std::string() : Rowne_12;
        if (nazwa == "opis")
            return eksport ? std::string() : Rowne_183;
        if (nazwa == "kont")
            return {};
        // newi holds the kind as a number, so 1 gives "za okres   ". A null newi reads as 0 and
        // gets the label "stan pocz. ".
        if (nazwa == "ndok")
            return Etykieta_Podsumowania(int(Liczba(karta, wiersz, "newi")));
    } else if (dzien == Dzien_Bilansu_Otwarcia && Z_Wypelnieniem_Bilansu.count(nazwa)) {
        return eksport ? std::string() : Siedem_Spacji;
    }
    return karta.display_text(wiersz, kolumna);
}

void Dane_Wydruku_Karty(const mt::Table& karta, mt::Table& dane)
{
    const char* const pola[] = {"data", "mies", "trej", "tnum", "tpoz", "tdok", "ndok",
                                "k_wn", "k_ma", "opis", "tkon", "kont", "dokdat"};
    // Columns are made only when there are none, so one table can be filled repeatedly. A table
    // that already has columns must have them in the order of pola, because values are appended by
    // position.
    if (dane.column_count() == 0)
        for (const char* p : pola)
            dane.add_column(std::string_view(p).starts_with("k_")
                                ? mt::Column::money(p, {}, mt::Format::AmountEmptyWhenZero)
                                : mt::Column::text(p, 0));
    dane.clear();
    dane.begin_update();
    for (int w = 0; w < karta.count(); ++w) {
        std::vector<mt::Value> wiersz;
        for (const char* p : pola) {
            if (std::string_view(p).starts_with("k_")) {
                const auto* m = std::get_if<platform::Money>(&karta.value(w, p));
                if (m && !m->is_zero())
                    wiersz.emplace_back(*m);
                else
                    wiersz.emplace_back();  // an amount of 0 goes to the print as null
            } else {
                // Numbers travel as text here, which lets the day 99 of a summary row go out as an
                // empty string.
                wiersz.push_back(Tekst_Komorki_Karty(karta, w, karta.require_column(p), Tryb_Wyswietlania::Eksport));
            }
        }
        dane.append_row(std::move(wiersz));
    }
    dane.end_update();
}

void Dane_Eksportu_Karty(const mt::Table& karta, mt::Table& dane)
{
    std::vector<int> kolumny;
    if (dane.column_count() == 0)
        for (int k = 0; k < karta.column_count(); ++k) {
            // c is a copy, so changing its format leaves the card's own column as it was.
            mt::Column c = karta.column(k);
            if (!c.visible)
                continue;
            if (c.type == mt::Type::Money)
                c.format = mt::Format::Amount;
            dane.add_column(c);
        }
    // Columns are matched by name, since a hidden column skipped above can shift the indexes and
    // dane may have got its columns in an earlier call.
    for (int k = 0; k < dane.column_count(); ++k)
        kolumny.push_back(karta.require_column(dane.column(k).name));
    dane.clear();
    dane.begin_update();
    for (int w = 0; w < karta.count(); ++w) {
        std::vector<mt::Value> wiersz;
        for (const int k : kolumny) {
            const mt::Column& c = karta.column(k);
            const std::string tekst = Tekst_Komorki_Karty(karta, w, k, Tryb_Wyswietlania::Eksport);
            // Amounts are exempt from the empty-text test below: the card shows zero as empty, and
            // without the exemption a zero would go out as null. A day of 99 has empty text and
            // becomes null, while a day of 15 goes out as the integer 15.
            if (c.type == mt::Type::Text)
                wiersz.push_back(tekst);
            else if (tekst.empty() && c.type != mt::Type::Money)
                wiersz.emplace_back();  // a filler left out
            else
                wiersz.push_back(karta.value(w, k));
        }
        dane.append_row(std::move(wiersz));
    }
    dane.end_update();
}

}  // namespace ledger
