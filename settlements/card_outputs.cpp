/*
 * Turns the loaded card into a document reference, a report or a spreadsheet. The print and the
 * "E&xcel New" export each copy the rows into a table of their own and blank the opening-balance
 * fillers there, so the card's table is only read. The plain export hands over the grid as it is
 * and changes just the title in the shared state. In both copies a day of 0 is what marks an
 * opening-balance row.
 */
#include "settlements/card_outputs.h"

#include "core/dataset_export.h"
#include "core/routines.h"
#include "platform/text/text.h"

#include <algorithm>

namespace settlements {
namespace {

namespace mt = platform::memtable;
namespace text = platform::text;
using platform::Money;

// A cell that is null or of another type reads as 0, so a row with an empty day is treated like
// one with day 0.
std::int64_t Liczba(const mt::Table& t, int w, std::string_view k)
{
    const auto* v = std::get_if<std::int64_t>(&t.value(w, k));
    return v ? *v : 0;
}

std::string Rok(const core::Stan_Wspolny& stan)
{
    return " 20" + core::Dwie_Cyfry(stan.Rok_Ksiegowy);
}

}  // namespace

std::optional<core::Dokument_Do_Podgladu> Dokument_Wiersza_Karty(const mt::Table& t)
{
    // The reads below name no row and so use the table's current one; an empty table or a position
    // before the first row has to leave first.
    if (t.empty() || t.position() < 0)
        return std::nullopt;
    const std::string trej = text::trim(t.text("trej"));
    const int mies = int(t.integer("mies"));
    // Either mark of an opening balance is enough to refuse, and the range also turns away a
    // filler month: 0 and 99 both give no document.
    if (trej.empty() || trej == "." || mies < 1 || mies > 12)
        return std::nullopt;
    return core::Dokument_Do_Podgladu{text::fit(t.text("tkon"), 25), trej, mies, double(t.integer("tnum")),
                                      double(t.integer("tpoz"))};
}

// The texts come from the card's own figures, and the balance is worked out here from the two open
// sums.
platform::report::Parameters Parametry_Wydruku_Karty(const Karta_Rozliczen& karta, const core::Stan_Wspolny& stan)
{
    const std::string rok = Rok(stan);
    const Teksty_Panelu panel = karta.Pokaz_Obroty();
    platform::report::Parameters p = {
        {"od", "od " + core::Nazwa_Miesiaca(1) + rok + "  do " + core::Nazwa_Miesiaca(karta.Ostatni_Miesiac()) + rok},
        {"kto", "[konto : " + karta.Konto_Karty().konto + "]   " + karta.Konto_Karty().opis},
        {"own", panel.wn},
        {"oma", panel.ma},
    };
    const Money wn = karta.Pozostalo_Wn(), ma = karta.Pozostalo_Ma();
    // The difference goes to the larger side: 150,00 Wn against 100,00 Ma gives ksalw 50,00 and an
    // empty ksalm. Equal sides take this branch too, with a difference of zero. The other
    // parameter is set to an empty text, so both names are present whichever side wins.
    if (wn >= ma) {
        p["nsal"] = "Saldo [SW]";
        p["ksalw"] = (wn - ma).display();
        p["ksalm"] = "";
    } else {
        p["nsal"] = "Saldo [MA]";
        p["ksalm"] = (ma - wn).display();
        p["ksalw"] = "";
    }
    return p;
}

void Dane_Wydruku_Karty(const mt::Table& t, mt::Table& dane)
{
    // Columns are added only to a table that has none, so the same table can be filled again. One
    // that arrives with columns must have these eleven in this order, because the rows below are
    // appended by position.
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
        // The day alone decides for the whole row: without it the day, month, journal, numbers,
        // document and date all go out empty, while the amounts and the description stay.
        const bool z_dniem = Liczba(t, w, "data") != 0;
        auto liczba = [&](const char* k) { return z_dniem ? mt::Value(Liczba(t, w, k)) : mt::Value(); };
        auto tekst = [&](const char* k) { return z_dniem ? text::trim(r.text(k)) : std::string(); };
        // Zero is turned into null in the data itself, so the cell is empty whatever the layout
        // does with the column's format.
        auto kwota = [&](const char* k) -> mt::Value {
            const auto* m = std::get_if<Money>(&t.value(w, k));
            return m && !m->is_zero() ? mt::Value(*m) : mt::Value();
        };
        dane.append_row({liczba("data"), liczba("mies"), tekst("trej"), liczba("tnum"), liczba("tpoz"), tekst("tdok"),
                         tekst("ndok"), kwota("roznica"), kwota("roznic2"), z_dniem ? r.value("terd") : mt::Value(),
                         text::trim(r.text("opis"))});
    }
    dane.end_update();
}

// Any type other than exactly "Portret ciągły", an empty one included, prints with RozAn.
bool Drukuj_Karte(const Karta_Rozliczen& karta, const core::Stan_Wspolny& stan, std::string_view typ_wydruku,
                  QWidget* rodzic)
{
    mt::Table dane;
    Dane_Wydruku_Karty(karta.Tabela(), dane);
    return core::Drukuj_Raport(stan, typ_wydruku == "Portret ciągły" ? "RozAn1" : "RozAn", dane,
                               Parametry_Wydruku_Karty(karta, stan), rodzic);
}

std::optional<std::filesystem::path> Eksportuj_Karte(const Karta_Rozliczen& karta, core::Stan_Wspolny& stan,
                                                     const core::Siatka_Eksportu& siatka)
{
    // The title has to be in the shared state before the call below, which receives it only
    // through stan.
    stan.Tytul_Eksportu = text::cut("Karta Analityczna konta " + karta.Konto_Karty().konto + " za okres od " +
                                        core::Nazwa_Miesiaca(1) + " do " +
                                        core::Nazwa_Miesiaca(karta.Ostatni_Miesiac()) + Rok(stan),
                                    100);
    return core::Eksport_Excel(stan, siatka, 1, 1);
}

void Dane_Arkusza_Karty(const mt::Table& t, mt::Table& dane)
{
    static const char* const Kolumny[] = {"data", "mies",    "trej", "tnum", "tpoz", "tdok",
                                          "ndok", "roznica", "roznic2", "opis", "tkon"};
    // Only these five are blanked on an opening-balance row; tdok and ndok keep their texts here,
    // unlike in the printed data.
    static const char* const Z_Wypelnieniem[] = {"data", "mies", "trej", "tnum", "tpoz"};
    // Positions are looked up once, before the rows. Their order is the order of both the columns
    // and the cells, which keeps each value under its own caption.
    std::vector<int> zrodla;
    for (const char* k : Kolumny)
        zrodla.push_back(t.require_column(k));
    if (dane.column_count() == 0)
        for (const int k : zrodla) {
            const mt::Column& c = t.column(k);
            // The type follows the source column, and the amounts get the plain format so that the
            // grid's display rules don't come along. Whatever is neither a number nor an amount
            // becomes a text column.
            if (c.type == mt::Type::Integer)
                dane.add_column(mt::Column::integer(c.name, c.title()));
            else if (c.type == mt::Type::Money)
                dane.add_column(mt::Column::money(c.name, c.title(), mt::Format::Plain));
            else
                dane.add_column(mt::Column::text(c.name, 0, c.title()));
        }
    dane.clear();
    dane.begin_update();
    for (int w = 0; w < t.count(); ++w) {
        const bool bez_dnia = Liczba(t, w, "data") == 0;
        std::vector<mt::Value> wiersz;
        for (const int k : zrodla) {
            const mt::Column& c = t.column(k);
            const bool wypelnienie = bez_dnia && std::find_if(std::begin(Z_Wypelnieniem), std::end(Z_Wypelnieniem),
                                                              [&](const char* n) { return c.name == n; }) !=
                                                     std::end(Z_Wypelnieniem);
            if (wypelnienie)
                wiersz.emplace_back();
            else if (c.type == mt::Type::Text)
                wiersz.push_back(text::trim(t.row(w).text(c.name)));
            else
                wiersz.push_back(t.value(w, k));
        }
        // The row may be moved out because a new vector is started for each row.
        dane.append_row(std::move(wiersz));
    }
    dane.end_update();
}

std::optional<std::filesystem::path> Eksportuj_Karte_Nowe(const Karta_Rozliczen& karta, bool podglad, QWidget* rodzic)
{
    mt::Table dane;
    Dane_Arkusza_Karty(karta.Tabela(), dane);
    core::Opcje_Eksportu_Zbioru opcje;
    opcje.arkusz = "Karta Kontrahenta";
    opcje.naglowek = {"Karta Kontrahenta " + karta.Konto_Karty().konto + " " + karta.Konto_Karty().opis};
    opcje.podsumowanie = true;
    opcje.kolumny_podsumowania = {"roznica", "roznic2"};
    // The summary gets the card's own open sums, the same two from which the printed balance is
    // worked out, rather than a total of the exported cells.
    opcje.sumy_podsumowania = {{"roznica", karta.Pozostalo_Wn()}, {"roznic2", karta.Pozostalo_Ma()}};
    opcje.podglad = podglad;
    return core::Eksport_Zbioru(dane, opcje, rodzic);
}

}  // namespace settlements
