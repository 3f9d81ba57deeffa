/*
 * Finds ledger entries by amount, month by month, and gathers them in one memory table that the
 * print and both exports then read. A search first parses the typed amount, then remembers its
 * parameters, empties the table and runs one joined query per month in the range. The remembered
 * parameters later supply the headings, so print and export describe the last search that had a
 * usable amount. Reading a month also sets the shared working month, which a guard in the search
 * puts back.
 */
#include "ledger/amount_search.h"

#include "core/dataset_export.h"
#include "core/read_error.h"
#include "core/grid_export.h"
#include "core/message_service.h"
#include "core/print_service.h"
#include "core/routines.h"
#include "core/shared_state.h"
#include "platform/db/db.h"
#include "platform/os/progress_counter.h"
#include "platform/text/text.h"

namespace ledger {
namespace {

namespace db = platform::db;
namespace mt = platform::memtable;
namespace text = platform::text;
using platform::Money;

// The order here is a contract: rows are appended by position, so a column moved or added here
// needs the same change in `append_row`. The exports walk the columns in this order too.
std::vector<mt::Column> Kolumny()
{
    return {mt::Column::integer("mies", "m-c"),
            mt::Column::integer("data", "Data"),
            mt::Column::text("trej", 1, "Dz"),
            mt::Column::text("tkon", 25, "Konto wiod."),
            mt::Column::integer("tnum", "Numer"),
            mt::Column::integer("tpoz", "Pozycja"),
            mt::Column::text("tdok", 2, "Typ"),
            mt::Column::text("ndok", 20, "Nr Dokumentu"),
            mt::Column::text("k_wn", 25, "konto [WN]"),
            mt::Column::text("k_ma", 25, "konto [MA]"),
            mt::Column::money("kwota", "Kwota", mt::Format::AmountEmptyWhenZero),
            mt::Column::text("opis", 100, "Opis")};
}

}  // namespace

std::string Tytul_Szukania(const core::Stan_Wspolny& stan)
{
    return text::fit("Poszukiwanie Zapisów wg Kwoty", 100) + core::Nazwa_Miesiaca(stan.Miesiac_Ksiegowy) + "20" +
           core::Dwie_Cyfry(stan.Rok_Ksiegowy);
}

Szukaj_Kwoty::Szukaj_Kwoty(Kontekst_Ksiegi& kontekst) : k_(kontekst), tabela_(Kolumny())
{
    tabela_.sort({{"mies"}, {"data"}, {"trej"}, {"tkon"}, {"tnum"}, {"tpoz"}});
}

void Szukaj_Kwoty::Miesiac(int miesiac, Money kwota, bool oba_znaki)
{
    // Changes shared state without putting it back; the guard in `Szukaj` restores it after the
    // last month or an exception.
    k_.stan.Miesiac_Roboczy = miesiac;
    // One statement: the month's entries of that amount with their documents; an entry without
    // a document has no row of the join.
    const std::string sql = "select z.KONTO, z.STRONA, z.KWOTA, d.DATDOK, d.TYPREJ, d.KONTOW, d.NUMDOK, d.NUMPOZ, "
                            "d.DOKTYP, d.DOKNUM, d.OPIS1 from " +
                            core::Tabela_ZAP(miesiac) + " z join " + core::Tabela_DOK(miesiac) +
                            " d on d.NUMEWI = z.NUMEWI where z.KWOTA = ? or z.KWOTA = ? "
                            "order by z.KONTO, z.NUMEWI, z.NUMPOZ, z.STRONA";
    platform::os::Progress_Counter pasek;
    db::Transaction tr(k_.baza);
    {
        // Both placeholders are bound either way. For 150 with both signs they get 150 and -150;
        // without, 150 twice, so the `or` adds nothing and the statement keeps one form.
        auto c = tr.query(sql, {kwota, oba_znaki ? -kwota : kwota});
        while (c.next()) {
            if (Postep)
                Postep(pasek.step());
            // The side decides which account column is filled: "W" puts the account in `k_wn`, "M"
            // in `k_ma`. An entry with another side is still listed, with both columns empty.
            const std::string strona = text::trim(c["STRONA"].text_or_empty());
            const std::string konto = c["KONTO"].text_or_empty();
            tabela_.append_row({std::int64_t(miesiac), c["DATDOK"].integer_or(0), text::trim(c["TYPREJ"].text_or_empty()),
                                c["KONTOW"].text_or_empty(), c["NUMDOK"].integer_or(0), c["NUMPOZ"].integer_or(0),
                                text::trim(c["DOKTYP"].text_or_empty()), text::trim(c["DOKNUM"].text_or_empty()),
                                strona == "W" ? konto : std::string(), strona == "M" ? konto : std::string(),
                                c["KWOTA"].is_null() ? Money() : c["KWOTA"].money(), text::trim(c["OPIS1"].text_or_empty())});
        }
    }
    tr.commit();
}

Szukaj_Kwoty::Wynik Szukaj_Kwoty::Szukaj(const Parametry_Szukania& parametry)
{
    // Parsing comes before anything is changed, so a blank, unreadable or zero amount leaves the
    // earlier list and the remembered parameters as they were.
    const std::optional<Money> kwota = Money::parse_typed(text::trim(parametry.kwota));
    if (!kwota || kwota->is_zero())
        return Wynik::Pominiety;
    ostatnie_ = parametry;
    Miesiac_Roboczy_Na_Czas przywroc(k_.stan);
    tabela_.begin_update();
    tabela_.clear();
    try {
        // The range is clamped to months that have tables: 0..3 reads 1, 2 and 3. A range whose
        // start lies after its end reads nothing and still returns `Znaleziony`, with an empty
        // list.
        for (int m = std::max(parametry.od_miesiaca, 1); m <= std::min(parametry.do_miesiaca, 12); ++m)
            Miesiac(m, *kwota, parametry.oba_znaki);
    } catch (const std::exception& e) {
        // A list missing a month is never shown, printed or exported as complete.
        tabela_.clear();
        // The update begun before the reads has to be closed on this path too, and before the
        // error is shown, so that the emptied table is what appears.
        tabela_.end_update();
        core::Pokaz_Blad_Odczytu(e);
        return Wynik::Blad;
    }
    tabela_.end_update();
    tabela_.first();
    if (k_.stan.Obro != "T")
        core::Odtworz_Dzwiek("notify.wav");
    return Wynik::Znaleziony;
}

std::string Szukaj_Kwoty::Okres() const
{
    return core::Nazwa_Miesiaca(ostatnie_.od_miesiaca) + " 20" + core::Dwie_Cyfry(k_.stan.Rok_Ksiegowy);
}

std::string Szukaj_Kwoty::Kto() const
{
    return "Poszukiwana kwota " + text::trim(ostatnie_.kwota);
}

std::string Szukaj_Kwoty::Tytul_Eksportu() const
{
    return "Poszukiwanie Zapisów wg kwoty " + text::trim(ostatnie_.kwota) + " za okres " + Okres();
}

bool Szukaj_Kwoty::Drukuj(std::string_view typ_wydruku, QWidget* rodzic)
{
    const platform::report::Parameters parametry = {{"od", Okres()}, {"kto", Kto()}};
    // Any text other than the portrait one selects the landscape report.
    return core::Drukuj_Raport(k_.stan, typ_wydruku == "Portret ciągły" ? "KgSzu1" : "KgSzu", tabela_, parametry,
                               rodzic);
}

std::optional<std::filesystem::path> Szukaj_Kwoty::Eksportuj()
{
    // The title goes through the shared state, so it is set before the export call that receives
    // that state.
    k_.stan.Tytul_Eksportu = text::cut(Tytul_Eksportu(), 100);
    core::Siatka_Eksportu siatka;
    siatka.tabela = &tabela_;
    for (int k = 0; k < tabela_.column_count(); ++k)
        siatka.kolumny.push_back(k);
    return core::Eksport_Excel(k_.stan, siatka, 1, 1);
}

std::optional<std::filesystem::path> Szukaj_Kwoty::Eksportuj_Nowe(bool podglad, QWidget* rodzic)
{
    core::Opcje_Eksportu_Zbioru opcje;
    opcje.arkusz = "Poszukiwanie wg kwoty";
    opcje.naglowek = {"Poszukiwanie zapisów wg kwoty --> " + ostatnie_.kwota};
    opcje.podglad = podglad;
    opcje.linie_siatki = podglad;
    return core::Eksport_Zbioru(tabela_, opcje, rodzic);
}

}  // namespace ledger
