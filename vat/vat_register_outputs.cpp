/*
 * Turns a drawn register into something to print or export, and leaves the register table as it
 * was. A print picks a layout name, copies the rows into a separate table, gathers the headings as
 * parameters and passes all three to the print service. The grid export puts its title in the
 * shared state before calling the export routine, while the workbook export works from the
 * register table itself and a list of field names. Printing and both exports stop at once while
 * Budowa() is still Brak.
 */
#include "vat/vat_register_outputs.h"

#include "core/dataset_export.h"
#include "core/print_service.h"
#include "core/routines.h"
#include "core/shared_state.h"
#include "platform/memtable/table.h"
#include "platform/text/text.h"

#include <cstdlib>

namespace vat {
namespace {

namespace mt = platform::memtable;
namespace rep = platform::report;
namespace text = platform::text;

// The amount columns of the full print in the grid's order, captioned {p12}..{p23}.
const char* const Kolumny_Kwot_Wydruku[12] = {"tvat1", "tvat2", "tvat3", "tvat4",  "tvat5",  "tvat6",
                                              "tvat7", "tvat8", "tvat9", "tvat11", "tvat12", "tvat10"};

// The century is fixed text and the year is taken from the shared state at the moment of the call,
// while the month is passed in by the caller; year 24 gives the month's name followed by 2024.
std::string Okres(int miesiac, const core::Stan_Wspolny& stan)
{
    return core::Nazwa_Miesiaca(miesiac) + " 20" + core::Dwie_Cyfry(stan.Rok_Ksiegowy);
}

bool Wiersz_Sum(const mt::RowRef& w)
{
    return w.text("trej") == Etykieta_Sum;
}

// A value that holds no Money, such as a null, counts as zero too, so both end up as an empty
// cell.
bool Zero(const mt::Value& v)
{
    const auto* m = std::get_if<platform::Money>(&v);
    return !m || *m == platform::Money();
}

}  // namespace

// The small print is tested first, so it overrides the format, and a format other than the first
// item falls through to landscape A3. Button 2 with the small print gives Vat2A4; button 1 with
// the first format gives Vat11.
Szablon_Rejestru Szablon_Wydruku_Rejestru(std::string_view format, bool maly, int przycisk)
{
    const std::string baza = przycisk == 2 ? "Vat2" : "Vat1";
    if (maly)
        return {baza + "A4", rep::Paper::A4, rep::Orientation::Landscape};
    if (format == Formaty_Wydruku_Rejestru[0])
        return {baza + "1", rep::Paper::A3, rep::Orientation::Portrait};
    return {baza, rep::Paper::A3, rep::Orientation::Landscape};
}

rep::Parameters Parametry_Wydruku_Rejestru(const Tabela_Rejestru_VAT& rejestr, const core::Stan_Wspolny& stan,
                                           int przycisk)
{
    rep::Parameters p;
    p["kto"] = "Rejestr VAT [" + text::trim(rejestr.Konto()) + "]" + " : " + text::trim(rejestr.Nazwa()) + "  za " +
               Okres(rejestr.Miesiac(), stan);
    if (przycisk == 1 && rejestr.Rodzaj() != Rodzaj_Rejestru::Inny) {
        // The build set the kind's captions on the fields; a register or month picked since
        // does not touch them.
        const mt::Table& t = rejestr.Tabela();
        // The position in the array picks the parameter, not the field's number: i = 9 fills p21
        // from tvat11 and i = 11 fills p23 from tvat10.
        for (int i = 0; i < 12; ++i)
            p["p" + std::to_string(12 + i)] = t.column(t.require_column(Kolumny_Kwot_Wydruku[i])).title();
    }
    return p;
}

std::unique_ptr<mt::Table> Dane_Wydruku_Rejestru(const Tabela_Rejestru_VAT& rejestr)
{
    const mt::Table& t = rejestr.Tabela();
    std::vector<mt::Column> kolumny = {
        mt::Column::integer("lp"),      mt::Column::integer("data"), mt::Column::integer("newi"),
        mt::Column::text("trej", 8),    mt::Column::integer("tnum"), mt::Column::integer("tpoz"),
        mt::Column::text("tdok", 2),    mt::Column::text("ndok", 20)};
    for (const char* k : {"bru", "net", "vat"})
        kolumny.push_back(mt::Column::money(k, {}, mt::Format::Amount));
    for (int i = 1; i <= 12; ++i)
        kolumny.push_back(mt::Column::money("tvat" + std::to_string(i), {}, mt::Format::Amount));
    kolumny.push_back(mt::Column::money("kontrola", {}, mt::Format::Amount));
    kolumny.push_back(mt::Column::text("kkod", 25));
    kolumny.push_back(mt::Column::text("kide", 13));
    kolumny.push_back(mt::Column::text("knaz", 60));
    kolumny.push_back(mt::Column::text("kadr", 61));
    kolumny.push_back(mt::Column::date("ddok"));
    auto wynik = std::make_unique<mt::Table>(kolumny);
    mt::Table& dane = *wynik;

    // Dokument is emptied on a totals row, Kwota is emptied when zero on any row, and Zawsze is
    // copied as it stands.
    enum class Jak { Dokument, Zawsze, Kwota };
    std::vector<std::pair<int, Jak>> zrodla;
    for (const mt::Column& k : kolumny) {
        const std::string& n = k.name;
        const Jak jak = (n == "lp" || n == "data" || n == "trej" || n == "tnum" || n == "tpoz") ? Jak::Dokument
                        : k.type == mt::Type::Money                                             ? Jak::Kwota
                                                                                                : Jak::Zawsze;
        // Sources are stored in the order of kolumny because each row below is filled by position;
        // a field added there must also exist in the register under the same name.
        zrodla.emplace_back(t.require_column(n), jak);
    }
    dane.begin_update();
    for (int w = 0; w < t.count(); ++w) {
        const bool suma = Wiersz_Sum(t.row(w));
        std::vector<mt::Value> wiersz;
        wiersz.reserve(zrodla.size());
        for (const auto& [k, jak] : zrodla) {
            const mt::Value& v = t.value(w, k);
            if ((jak == Jak::Dokument && suma) || (jak == Jak::Kwota && Zero(v)))
                wiersz.emplace_back();
            else
                wiersz.push_back(v);
        }
        dane.append_row(std::move(wiersz));
    }
    dane.first();
    dane.end_update();
    return wynik;
}

bool Drukuj_Rejestr_VAT(const Tabela_Rejestru_VAT& rejestr, const core::Stan_Wspolny& stan, std::string_view format,
                        bool maly, int przycisk, QWidget* rodzic)
{
    if (rejestr.Budowa() == Budowa_Rejestru::Brak)
        return false;
    // The copy has to outlive the print call, which gets it by reference. Only the layout's name
    // is passed on, not its paper or orientation.
    const auto dane = Dane_Wydruku_Rejestru(rejestr);
    return core::Drukuj_Raport(stan, Szablon_Wydruku_Rejestru(format, maly, przycisk).nazwa, *dane,
                               Parametry_Wydruku_Rejestru(rejestr, stan, przycisk), rodzic);
}

std::string Tytul_Eksportu_Rejestru(const Tabela_Rejestru_VAT& rejestr, const core::Stan_Wspolny& stan)
{
    return text::cut("Rejestr VAT za okres " + Okres(rejestr.Miesiac(), stan), 100);
}

std::optional<std::filesystem::path> Eksportuj_Rejestr_VAT(const Tabela_Rejestru_VAT& rejestr, core::Stan_Wspolny& stan,
                                                           const core::Siatka_Eksportu& siatka)
{
    if (rejestr.Budowa() == Budowa_Rejestru::Brak)
        return std::nullopt;
    // Set before the export call, which is handed stan and not the title itself; a call refused
    // above leaves the previous title in place.
    stan.Tytul_Eksportu = Tytul_Eksportu_Rejestru(rejestr, stan);
    return core::Eksport_Excel(stan, siatka, 1, 1);
}

std::vector<std::string> Pola_Eksportu_Rejestru(Budowa_Rejestru budowa, Rodzaj_Rejestru rodzaj)
{
    // An empty register, built once, supplies the field names in table order, so the list does not
    // depend on the rows or on which columns are visible.
    static const Tabela_Rejestru_VAT wzor;
    const mt::Table& t = wzor.Tabela();
    // tvat63 gives 63; a name without that prefix gives 0, which lies outside the ranges tested
    // below.
    auto numer = [](const std::string& n) { return n.rfind("tvat", 0) == 0 ? std::atoi(n.c_str() + 4) : 0; };
    std::vector<std::string> pola;
    for (int k = 0; k < t.column_count(); ++k) {
        const std::string& n = t.column(k).name;
        if (n == "newi")
            continue;
        if (budowa != Budowa_Rejestru::JPK) {
            const int i = numer(n);
            if (rodzaj == Rodzaj_Rejestru::Zakupy && i >= 51 && i <= 69)
                continue;
            // tvat66 is hidden on the grid of a sales register but is not excluded here, so it is
            // still exported.
            if (rodzaj == Rodzaj_Rejestru::Sprzedaz && ((i >= 51 && i <= 62) || i == 70))
                continue;
        }
        pola.push_back(n);
    }
    return pola;
}

std::optional<std::filesystem::path> Eksportuj_Rejestr_VAT_Nowy(const Tabela_Rejestru_VAT& rejestr, bool podglad,
                                                                QWidget* rodzic)
{
    if (rejestr.Budowa() == Budowa_Rejestru::Brak)
        return std::nullopt;
    const bool jpk = rejestr.Budowa() == Budowa_Rejestru::JPK;
    core::Opcje_Eksportu_Zbioru opcje;
    opcje.arkusz = jpk ? "Rejestr JPK" : "Rejestr VAT";
    opcje.naglowek = {jpk ? std::string("Rejestr JPK") : "Rejestr VAT " + rejestr.Konto()};
    opcje.kolumny = Pola_Eksportu_Rejestru(rejestr.Budowa(), rejestr.Rodzaj());
    opcje.podglad = podglad;
    return core::Eksport_Zbioru(rejestr.Tabela(), opcje, rodzic);
}

}  // namespace vat
