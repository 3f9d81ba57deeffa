/*
 * Lists the open journal's documents and prepares their print. Start reads the working month
 * through zrodlo_, passes each document in the range through a Bufor_Dokumentu and keeps the rows,
 * totals and boxes. Drukuj then obtains the cumulative turnovers, which reuse those boxes, and
 * hands Dane_Wydruku and Parametry to the print service. Start therefore has to run before a print
 * that is to show anything.
 */
#include "registration/journal_printout.h"

#include "core/message_service.h"
#include "core/print_service.h"
#include "core/routines.h"
#include "platform/memtable/format.h"
#include "platform/text/text.h"
#include "registration/journal_menu.h"
#include "registration/leading_account_flows.h"

#include <algorithm>

namespace registration {

namespace mt = platform::memtable;
namespace text = platform::text;
using platform::Money;

Zrodlo_Dokumentow Zrodlo_Dziennika(Kontekst_Rejestracji& kontekst)
{
    // The context is captured by reference and its journal letter and account are read at each
    // call, so the source follows whichever journal is open then. The context must outlive the
    // returned function.
    return [&kontekst](int miesiac, const std::function<void()>& postep) {
        const core::Stan_Wspolny& s = kontekst.stan;
        return Odczyt_Miesiaca(kontekst.baza, miesiac).Dokumenty({s.Typ_Dziennika.str(), s.Konto_Biezace.str()}, postep);
    };
}

int Numer_Z_Pola(const std::string& tekst)
{
    long long n = 0;
    for (char c : tekst) {
        if (c < '0' || c > '9')
            continue;
        // Non-digits are skipped, so "12a3" gives 123 and "-5" gives 5. The cap is applied after
        // each digit: the product stays within long long and the result fits an int.
        n = std::min<long long>(n * 10 + (c - '0'), 999999999);
    }
    return int(n);
}

Wydruk_Dziennika::Wydruk_Dziennika(Kontekst_Rejestracji& kontekst, Lista_Dziennikow& lista)
    : kontekst_(kontekst), lista_(lista), zrodlo_(Zrodlo_Dziennika(kontekst)), wykaz_(Bufor_Dokumentu::Nowy_Wykaz())
{
}

std::string Wydruk_Dziennika::Tytul(const Wybor_Kont& wybor) const
{
    const std::string tytul = Tytul_Dziennika(kontekst_.stan, lista_);
    if (tytul.empty())
        return {};
    std::string konta;
    // With both boxes set, or neither, the title gets no addition.
    if (wybor.bilansowe && !wybor.pozabilansowe)
        konta = "  Konta Bilansowe";
    else if (!wybor.bilansowe && wybor.pozabilansowe)
        konta = "  Konta Pozabilansowe";
    const std::string litera = kontekst_.stan.Typ_Dziennika;
    const std::size_t szerokosc = litera == "F" || litera == "I" ? 85 : 70;
    // Cut or padded to the width, so the month begins at the same character whatever the title's
    // length.
    return text::fit(tytul + konta, szerokosc) + core::Nazwa_Miesiaca(kontekst_.stan.Miesiac_Roboczy) + "20" +
           core::Dwie_Cyfry(kontekst_.stan.Rok_Ksiegowy);
}

void Wydruk_Dziennika::Start(const std::string& od, const std::string& do_, const Wybor_Kont& wybor,
                             const std::function<void()>& postep)
{
    // Cleared before the read, so an exception further down leaves no rows or totals of an earlier
    // run. The range texts and boxes are stored at this point too and stay changed even then.
    wykaz_->clear();
    razem_wn_ = Money();
    razem_ma_ = Money();
    numer_od_ = od;
    numer_do_ = do_;
    wybor_ = wybor;
    const int pierwszy = Numer_Z_Pola(od);
    const int ostatni = Numer_Z_Pola(do_);
    const int miesiac = kontekst_.stan.Miesiac_Roboczy;

    // Everything is read and summed before the listing is filled: a failure lists nothing.
    const std::vector<Dokument_Miesiaca> dokumenty = zrodlo_(miesiac, postep);
    auto wykaz = Bufor_Dokumentu::Nowy_Wykaz();
    Bufor_Dokumentu bufor(wybor);
    Money wn, ma;
    for (const Dokument_Miesiaca& d : dokumenty) {
        // Both ends belong to the range: "5" to "10" keeps 5 and 10. A first number above the last
        // lists nothing.
        if (d.numdok < pierwszy || d.numdok > ostatni)
            continue;
        const auto kurs = Kurs_Dokumentu(miesiac, d);
        // One buffer serves all the documents, so it is prepared anew before each one's entries
        // are loaded; the sums read below then belong to this document.
        bufor.Przygotuj_Bufor();
        bufor.Wczytaj_Zapisy(kontekst_.sprawdzanie, d.zapisy, kurs);
        bufor.Dopisz_Do_Wykazu(*wykaz, d);
        wn += bufor.Suma_Wn();
        ma += bufor.Suma_Ma();
    }
    // The rows are copied into the existing table instead of replacing the pointer, because
    // Wykaz() hands out a reference to that table and a grid may be built over it.
    wykaz_->begin_update();
    for (int r = 0; r < wykaz->count(); ++r) {
        std::vector<mt::Value> wiersz;
        for (int c = 0; c < wykaz->column_count(); ++c)
            wiersz.push_back(wykaz->value(r, c));
        wykaz_->append_row(std::move(wiersz));
    }
    wykaz_->end_update();
    wykaz_->first();
    razem_wn_ = wn;
    razem_ma_ = ma;
}

namespace {

// Puts the working month back on every way out of the cumulative pass.
class Przywroc_Miesiac {
public:
    explicit Przywroc_Miesiac(core::Stan_Wspolny& stan) : stan_(stan), miesiac_(stan.Miesiac_Roboczy) {}
    ~Przywroc_Miesiac() { stan_.Miesiac_Roboczy = miesiac_; }
    Przywroc_Miesiac(const Przywroc_Miesiac&) = delete;
    Przywroc_Miesiac& operator=(const Przywroc_Miesiac&) = delete;

private:
    core::Stan_Wspolny& stan_;
    int miesiac_;
};

}  // namespace

// A single running sum serves both results: it is noted after the month before the system month
// and again at the end. With system month 3, npwn holds months 1 and 2 and nkwn holds 1 to 3. With
// system month 1 the first note is never taken and npwn and npma keep their initial value. The
// range of numbers from Start is not applied here.
Obroty_Narastajace Wydruk_Dziennika::Obroty_Narastajaco(const std::function<void()>& postep)
{
    Obroty_Narastajace o;
    core::Stan_Wspolny& s = kontekst_.stan;
    const int system = s.Miesiac_Ksiegowy;
    // Must be created before the loop, since it remembers the working month that the loop
    // overwrites.
    Przywroc_Miesiac przywroc(s);
    Bufor_Dokumentu bufor(wybor_);
    Money wn, ma;
    for (int m = 1; m <= system; ++m) {
        // Keeps the shared working month in step with the month being read, for called code that
        // looks at the shared state.
        s.Miesiac_Roboczy = m;
        for (const Dokument_Miesiaca& d : zrodlo_(m, postep)) {
            bufor.Przygotuj_Bufor();
            bufor.Wczytaj_Zapisy(kontekst_.sprawdzanie, d.zapisy, Kurs_Dokumentu(m, d));
            wn += bufor.Suma_Wn();
            ma += bufor.Suma_Ma();
        }
        if (m == system - 1) {
            o.npwn = wn;
            o.npma = ma;
        }
    }
    o.nkwn = wn;
    o.nkma = ma;
    return o;
}

std::string Wydruk_Dziennika::Szablon(bool portret) const
{
    // Portrait is decided first, so the journal's letter matters for the other layout alone.
    if (portret)
        return "RejeM1";
    return kontekst_.stan.Typ_Dziennika == "F" ? "RejeM" : "RejeMN";
}

platform::report::Parameters Wydruk_Dziennika::Parametry(const Obroty_Narastajace& o) const
{
    const core::Stan_Wspolny& s = kontekst_.stan;
    const int system = s.Miesiac_Ksiegowy;
    platform::report::Parameters p;
    p["od"] = core::Nazwa_Miesiaca(s.Miesiac_Roboczy) + " 20" + core::Dwie_Cyfry(s.Rok_Ksiegowy);
    p["kto"] = Tytul_Dziennika(s, lista_);
    p["own"] = mt::amount_text(razem_wn_);
    p["oma"] = mt::amount_text(razem_ma_);
    p["npwn"] = mt::amount_text(o.npwn);
    p["npma"] = mt::amount_text(o.npma);
    p["nkwn"] = mt::amount_text(o.nkwn);
    p["nkma"] = mt::amount_text(o.nkma);
    // In January there is no earlier month to name, so both range captions stay empty. With system
    // month 4, this one ends with the name of month 3 and the next with that of month 4.
    p["npopis"] = system == 1 ? std::string() : "obroty za Styczeń-" + core::Nazwa_Miesiaca(system - 1);
    p["nkopis"] = system == 1 ? std::string() : "obroty za Styczeń-" + core::Nazwa_Miesiaca(system);
    p["nsopis"] = "obroty za " + core::Nazwa_Miesiaca(system);
    return p;
}

std::unique_ptr<mt::Table> Wydruk_Dziennika::Dane_Wydruku() const
{
    // The print shows a document's date, number and position on its first row only: it is fed
    // a table whose other rows hold them empty.
    auto dane = std::make_unique<mt::Table>(std::vector<mt::Column>{
        mt::Column::text("datd", 2, "Data"), mt::Column::text("numd", 6, "Numer"),
        mt::Column::text("nump", 6, "Pozycja"), mt::Column::integer("poza"),
        mt::Column::money("kwota", "Kwota", mt::Format::AmountEmptyWhenZero),
        mt::Column::text("konwn", 25, "konto [WN]"), mt::Column::text("konma", 25, "konto [MA]"),
        mt::Column::text("konrv", 25, "konto [VAT]"), mt::Column::flag("rozwn"), mt::Column::flag("rozma"),
        mt::Column::text("opis", 100, "Opis Zapisu/Dokumentu"), mt::Column::money("kwown"),
        mt::Column::money("kwoma"),
        // The group key: the document, also on the rows that show it empty.
        mt::Column::text("dokument", 40)});
    const mt::Table& w = *wykaz_;
    for (int r = 0; r < w.count(); ++r) {
        const auto row = w.row(r);
        // The row whose poza is 1 opens a document; the lambda below blanks the three fields on
        // the others.
        const bool pierwszy = row.text("poza") == "1";
        auto tekst = [&](const char* pole) { return pierwszy ? row.text(pole) : std::string(); };
        dane->append_row({tekst("datd"), tekst("numd"), tekst("nump"), row.value("poza"), row.value("kwota"),
                          row.value("konwn"), row.value("konma"), row.value("konrv"), row.value("rozwn"),
                          row.value("rozma"), row.value("opis"), row.value("kwown"), row.value("kwoma"),
                          row.text("datd") + "/" + row.text("numd") + "/" + row.text("nump")});
    }
    return dane;
}

// Two outcomes must be kept apart: zeros mean that there is nothing to accumulate and printing
// goes on, while nullopt means that the error has been shown and printing stops.
std::optional<Obroty_Narastajace> Wydruk_Dziennika::Obroty_Wydruku(const std::function<void()>& postep)
{
    if (kontekst_.stan.Miesiac_Ksiegowy == 1)
        return Obroty_Narastajace{};
    try {
        return Obroty_Narastajaco(postep);
    } catch (const core::Blad& e) {
        core::Pokaz_Blad(e.what());
    } catch (const std::exception& e) {
        core::Pokaz_Blad_Bazy(e);
    }
    return std::nullopt;
}

bool Wydruk_Dziennika::Drukuj(bool portret, const Obroty_Narastajace& obroty, QWidget* rodzic) const
{
    // Held in a local, so the table lives until the print service returns.
    const auto dane = Dane_Wydruku();
    return core::Drukuj_Raport(kontekst_.stan, Szablon(portret), *dane, Parametry(obroty), rodzic);
}

bool Wydruk_Dziennika::Drukuj(bool portret, const std::function<void()>& postep, QWidget* rodzic)
{
    const auto obroty = Obroty_Wydruku(postep);
    // Without turnovers the right side is not evaluated, and the result is false. Passing *obroty
    // selects the const overload above.
    return obroty && Drukuj(portret, *obroty, rodzic);
}

}  // namespace registration
