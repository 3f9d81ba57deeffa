/*
 * Collects the documents of a range of months into one sorted table and prepares it for the print
 * and the spreadsheet. Start remembers the range, then has Miesiac read each month and pass its
 * documents through a buffer that appends rows and yields debit and credit sums; the totals are
 * stored only when the whole range succeeded. The print parameters and the export title later draw
 * on what that run remembered. The print gets a reshaped copy of the rows, while the export works
 * on the listing itself.
 */
#include "ledger/chronological_listing.h"

#include "core/dataset_export.h"
#include "core/read_error.h"
#include "core/message_service.h"
#include "core/print_service.h"
#include "core/routines.h"
#include "core/shared_state.h"
#include "platform/db/db.h"
#include "platform/memtable/format.h"
#include "platform/os/progress_counter.h"
#include "platform/text/text.h"
#include "registration/leading_account_flows.h"
#include "registration/month_reader.h"

#include <algorithm>

namespace ledger {
namespace {

namespace db = platform::db;
namespace mt = platform::memtable;
namespace text = platform::text;
using platform::Money;
using registration::Dokument_Miesiaca;

// The leading account precedes the document number, so documents of one account stay together
// within a day and journal. poza comes last and orders the rows inside a document, with row 1 on
// top.
const std::vector<mt::SortKey> Porzadek = {{"mc"}, {"datd"}, {"typrej"}, {"kontow"}, {"numd"}, {"nump"}, {"poza"}};

}  // namespace

std::string Znacznik_Dziennika(std::string_view litera, std::string_view kontow)
{
    const std::string nazwa = core::Nazwa_Dziennika(litera);
    if (nazwa.empty())
        return {};
    // The outer trim matters when the account is blank: the two separating blanks go as well, and
    // the result is of the form "[Dziennik Finansowy]".
    return "[" + text::trim("Dziennik " + text::trim(nazwa) + "  " + text::trim(kontow)) + "]";
}

std::string Tekst_Kont(const registration::Wybor_Kont& wybor)
{
    // The case of both boxes has to come first, or the next test would catch it and name only the
    // balance accounts.
    if (wybor.bilansowe && wybor.pozabilansowe)
        return "  Konta wszystkie";
    if (wybor.bilansowe)
        return "  Konta Bilansowe";
    if (wybor.pozabilansowe)
        return "  Konta Pozabilansowe";
    return "  brak kont";
}

std::string Tytul_Chronologii(const core::Stan_Wspolny& stan, const registration::Wybor_Kont& wybor)
{
    return "Zestawienie Zapisów Chronologicznie" + core::Spacje(15) + Tekst_Kont(wybor) + core::Spacje(5) +
           core::Nazwa_Miesiaca(stan.Miesiac_Ksiegowy) + " 20" + core::Dwie_Cyfry(stan.Rok_Ksiegowy);
}

registration::Wybor_Kont Wybor_Poczatkowy(const core::Stan_Wspolny& stan)
{
    // Only the value "P" selects the off-balance accounts; any other mode, an empty one included,
    // starts with the balance accounts.
    const bool poza = stan.Tryb_Ksiegi == "P";
    return {!poza, poza};
}

Zestawienie_Chronologiczne::Zestawienie_Chronologiczne(Kontekst_Ksiegi& kontekst) : k_(kontekst)
{
    // The buffer fills its fields by name, so the listing holds them in the grid's order.
    wykaz_ = std::make_unique<mt::Table>(std::vector<mt::Column>{
        mt::Column::integer("mc", "m-c"),
        mt::Column::integer("datd", "Data"),
        mt::Column::integer("numd", "Numer"),
        mt::Column::integer("nump", "Poz"),
        mt::Column::money("kwota", "Kwota", mt::Format::AmountEmptyWhenZero),
        mt::Column::text("konwn", 25, "konto [WN]"),
        mt::Column::text("konma", 25, "konto [MA]"),
        mt::Column::text("opis", 100, "Opis Zapisu/Dokumentu"),
        mt::Column::text("konrv", 25, "konto [VAT]"),
        mt::Column::text("typrej", 1, "Typ rej."),
        mt::Column::text("kontow", 25, "Konto wiodące"),
        mt::Column::integer("poza"),
        mt::Column::flag("rozwn"),
        mt::Column::flag("rozma"),
        mt::Column::money("kwown"),
        mt::Column::money("kwoma"),
    });
    // These five stay in the table although they are hidden, because Dane_Wydruku reads them by
    // name for the print.
    for (const char* ukryte : {"poza", "rozwn", "rozma", "kwown", "kwoma"})
        wykaz_->set_visible(wykaz_->require_column(ukryte), false);
    wykaz_->sort(Porzadek);
    // Until the first Start the remembered range is the system month alone, so Okres and the
    // export title already have values to work with.
    ostatni_ = {k_.stan.Miesiac_Ksiegowy, k_.stan.Miesiac_Ksiegowy, Wybor_Poczatkowy(k_.stan)};
}

// Appends one month to wykaz_ and adds its sums to wn and ma, which belong to the caller. It
// changes the shared working month and doesn't put it back; Start holds the guard that does.
void Zestawienie_Chronologiczne::Miesiac(int miesiac, Money& wn, Money& ma)
{
    k_.stan.Miesiac_Roboczy = miesiac;
    platform::os::Progress_Counter pasek;
    // The month's documents are all read before the first row is appended, so a failure in this
    // call adds no row of that month.
    const std::vector<Dokument_Miesiaca> dokumenty =
        registration::Odczyt_Miesiaca(k_.baza, miesiac).Dokumenty({}, [&] {
            // Calling an empty std::function throws, hence the test; a caller with no progress bar
            // can leave Postep unset.
            if (Postep)
                Postep(pasek.step());
        });
    // The account choice comes from ostatni_, so Start must have stored the new range before it
    // calls this method.
    registration::Bufor_Dokumentu bufor(ostatni_.wybor);
    // The sort and the print's group key both rest on mc, typrej and kontow, so they are set here
    // beside the buffer's own fields.
    bufor.Ustaw_Pola_Dodatkowe([miesiac](mt::Table& wykaz, const Dokument_Miesiaca& d) {
        wykaz.set("mc", std::int64_t(miesiac));
        wykaz.set("typrej", d.typrej);
        wykaz.set("kontow", d.kontow);
    });
    // The joined text is cut to 100, the width of opis. A long description therefore costs the end
    // of the journal mark, not its own beginning.
    bufor.Ustaw_Opis_Naglowka([](const Dokument_Miesiaca& d) {
        return text::cut(registration::Bufor_Dokumentu::Opis_Pierwszego_Wiersza(d) + "    " +
                             Znacznik_Dziennika(d.typrej, d.kontow),
                         100);
    });
    // One buffer serves the whole month, so the order in the loop counts: prepare, load the lines,
    // append the rows, then take the sums, which belong to the document just loaded.
    for (const Dokument_Miesiaca& d : dokumenty) {
        const auto kurs = registration::Kurs_Dokumentu(miesiac, d);
        bufor.Przygotuj_Bufor();
        bufor.Wczytaj_Zapisy(k_.sprawdzanie, d.zapisy, kurs);
        bufor.Dopisz_Do_Wykazu(*wykaz_, d);
        wn += bufor.Suma_Wn();
        ma += bufor.Suma_Ma();
    }
}

bool Zestawienie_Chronologiczne::Start(const Zakres_Chronologii& zakres)
{
    ostatni_ = zakres;
    // The totals go to zero before any reading. New sums gather in local variables and reach the
    // members only after the last month, so a failed run can't leave a partial total.
    razem_wn_ = Money();
    razem_ma_ = Money();
    // The guard stands outside the try block, so its destructor runs whichever return is taken.
    Miesiac_Roboczy_Na_Czas przywroc(k_.stan);
    wykaz_->begin_update();
    wykaz_->clear();
    // Rows go in as read and are sorted once at the end: a sorted insert per row would move
    // half the listing each time.
    wykaz_->clear_sort();
    Money wn, ma;
    try {
        // The account queries are opened only if they aren't open yet; a failure to open them
        // takes the same path as a failed read.
        if (!k_.sprawdzanie.Zapytania_Otwarte() && !k_.sprawdzanie.Otworz_Zapytania(k_.baza))
            throw core::Blad("Nie można odczytać słowników kont ... !!!");
        // The range is clipped to 1 to 12, so 0 to 3 reads months 1, 2 and 3. When the first month
        // lies after the last, the loop does nothing and Start succeeds with an empty listing.
        for (int m = std::max(zakres.od_miesiaca, 1); m <= std::min(zakres.do_miesiaca, 12); ++m)
            Miesiac(m, wn, ma);
    } catch (const std::exception& e) {
        // A listing missing a month or a document's lines is never shown, printed or exported.
        wykaz_->clear();
        // The sort was taken off above, so it has to be set again here and begin_update matched,
        // which leaves the table ready for the next run.
        wykaz_->sort(Porzadek);
        wykaz_->end_update();
        core::Pokaz_Blad_Odczytu(e);
        return false;
    }
    wykaz_->sort(Porzadek);
    wykaz_->end_update();
    wykaz_->first();
    razem_wn_ = wn;
    razem_ma_ = ma;
    if (k_.stan.Obro != "T")
        core::Odtworz_Dzwiek("notify.wav");
    return true;
}

std::string Zestawienie_Chronologiczne::Okres() const
{
    // The months come from the last run, but the year is the one in the shared state at the time
    // of the call.
    return "Od " + core::Nazwa_Miesiaca(ostatni_.od_miesiaca) + " do " + core::Nazwa_Miesiaca(ostatni_.do_miesiaca) +
           " 20" + core::Dwie_Cyfry(k_.stan.Rok_Ksiegowy);
}

platform::report::Parameters Zestawienie_Chronologiczne::Parametry() const
{
    return {{"od", Okres()},
            {"kto", ""},
            {"own", mt::amount_text(razem_wn_)},
            {"oma", mt::amount_text(razem_ma_)}};
}

std::unique_ptr<mt::Table> Zestawienie_Chronologiczne::Dane_Wydruku() const
{
    // append_row below fills by position, so its values must keep the order of these columns.
    auto dane = std::make_unique<mt::Table>(std::vector<mt::Column>{
        mt::Column::text("mc", 2, "m-c"), mt::Column::text("datd", 2, "Data"), mt::Column::text("typrej", 1, "Typ rej."),
        mt::Column::text("kontow", 25, "Konto wiodące"), mt::Column::text("numd", 9, "Numer"),
        mt::Column::text("nump", 9, "Poz"), mt::Column::integer("poza"),
        mt::Column::money("kwota", "Kwota", mt::Format::AmountEmptyWhenZero),
        mt::Column::text("konwn", 25, "konto [WN]"), mt::Column::text("konma", 25, "konto [MA]"),
        mt::Column::text("konrv", 25, "konto [VAT]"), mt::Column::flag("rozwn"), mt::Column::flag("rozma"),
        mt::Column::text("opis", 100, "Opis Zapisu/Dokumentu"), mt::Column::money("kwown"),
        mt::Column::money("kwoma"),
        // The layout's group key: the document, also on the rows that show it empty.
        mt::Column::text("dokument", 60)});
    const mt::Table& w = *wykaz_;
    for (int r = 0; r < w.count(); ++r) {
        const auto row = w.row(r);
        const bool pierwszy = row.text("poza") == "1";
        auto tekst = [&](const char* pole) { return pierwszy ? row.text(pole) : std::string(); };
        const std::string nump = row.text("nump") == "0" ? std::string() : tekst("nump");
        // The last value is the group key, built from the unfiltered fields so that later rows
        // still match their first one: month 3, journal F, account 101, number 12 and nump 0 give
        // 3/F/101/12/0.
        dane->append_row({tekst("mc"), tekst("datd"), tekst("typrej"), tekst("kontow"), tekst("numd"), nump,
                          row.value("poza"), row.value("kwota"), row.value("konwn"), row.value("konma"),
                          row.value("konrv"), row.value("rozwn"), row.value("rozma"), row.value("opis"),
                          row.value("kwown"), row.value("kwoma"),
                          row.text("mc") + "/" + row.text("typrej") + "/" + text::trim(row.text("kontow")) + "/" +
                              row.text("numd") + "/" + row.text("nump")});
    }
    return dane;
}

bool Zestawienie_Chronologiczne::Drukuj(QWidget* rodzic) const
{
    const auto dane = Dane_Wydruku();
    return core::Drukuj_Raport(k_.stan, "RejeChro", *dane, Parametry(), rodzic);
}

std::optional<std::filesystem::path> Zestawienie_Chronologiczne::Eksportuj_Nowe(bool podglad, QWidget* rodzic)
{
    const int kwota = wykaz_->require_column("kwota");
    // The amount goes out as its plain number; the grid shows zero as empty again afterwards,
    // also after a failure.
    struct Przywroc {
        // Held as a reference, so the destructor acts on the listing itself; it runs once
        // Eksport_Zbioru has returned or thrown.
        mt::Table& t;
        int c;
        ~Przywroc() { t.set_format(c, mt::Format::AmountEmptyWhenZero); }
    } przywroc{*wykaz_, kwota};
    wykaz_->set_format(kwota, mt::Format::Plain);
    core::Opcje_Eksportu_Zbioru o;
    o.arkusz = "Zestawienie Chronologiczne";
    o.naglowek = {Tytul_Chronologii(k_.stan, ostatni_.wybor)};
    o.podglad = podglad;
    o.linie_siatki = podglad;
    return core::Eksport_Zbioru(*wykaz_, o, rodzic);
}

}  // namespace ledger
