/*
 * Folds one document's bookkeeping entries into rows keyed by line number, then copies the rows
 * worth listing into a table. For each document Przygotuj_Bufor must come first, because rows,
 * ranks and sums otherwise carry over from the previous one; Wczytaj_Zapisy then filters and
 * places the entries, and Dopisz_Do_Wykazu writes the result. The vectors wiersze_ and
 * ranga_kwoty_ run in parallel, so a row and its rank share one index.
 */
#include "registration/document_buffer.h"

#include "platform/text/text.h"
#include "registration/turnover_contribution.h"

#include <algorithm>

namespace registration {

namespace mt = platform::memtable;
namespace text = platform::text;
using platform::Money;

namespace {

const std::string kPuste(25, ' ');

// Precedence for a row's kwota: "W" beats "V", and "V" beats "M". An unknown side gets -1, the
// rank of a row with no amount yet, so it can set kwota only until a known side arrives.
int Ranga_Strony(std::string_view strona)
{
    if (strona == "M")
        return 0;
    if (strona == "V")
        return 1;
    if (strona == "W")
        return 2;
    return -1;
}

}  // namespace

bool Czy_Zapis_Wliczony(core::Sprawdzanie_Konta& sprawdzanie, const Wybor_Kont& wybor, std::string_view konto)
{
    if (wybor.bilansowe && wybor.pozabilansowe)
        return true;
    if (!wybor.bilansowe && !wybor.pozabilansowe)
        return false;
    // Konto_OK leaves its findings in sprawdzanie, so Wyniki must be read before the next lookup.
    // An empty kind counts as not "P".
    sprawdzanie.Konto_OK(konto);
    const bool poza = text::upper(text::trim(sprawdzanie.Wyniki().Rodzaj_Konta)) == "P";
    return wybor.pozabilansowe ? poza : !poza;
}

Bufor_Dokumentu::Bufor_Dokumentu(Wybor_Kont wybor) : wybor_(wybor)
{
    Przygotuj_Bufor();
}

std::unique_ptr<mt::Table> Bufor_Dokumentu::Nowy_Wykaz()
{
    auto t = std::make_unique<mt::Table>(std::vector<mt::Column>{
        mt::Column::integer("datd", "Data"),
        mt::Column::integer("numd", "Numer"),
        mt::Column::integer("nump", "Pozycja"),
        mt::Column::integer("poza"),
        mt::Column::money("kwota", "Kwota", mt::Format::AmountEmptyWhenZero),
        mt::Column::text("konwn", 25, "konto [WN]"),
        mt::Column::text("konma", 25, "konto [MA]"),
        mt::Column::text("konrv", 25, "konto [VAT]"),
        mt::Column::flag("rozwn"),
        mt::Column::flag("rozma"),
        mt::Column::text("opis", 100, "Opis Zapisu/Dokumentu"),
        mt::Column::money("kwown"),
        mt::Column::money("kwoma"),
    });
    t->sort({{"datd"}, {"numd"}, {"nump"}, {"poza"}});
    return t;
}

void Bufor_Dokumentu::Przygotuj_Bufor()
{
    wiersze_.clear();
    ranga_kwoty_.clear();
    suma_wn_ = Money();
    suma_ma_ = Money();
    wiersz(1);
    wiersz(2);
}

// Finds the row or inserts a blank one in lp order. An insertion shifts later rows and may
// reallocate, so a returned reference holds only until the next call that adds a row.
Wiersz_Bufora& Bufor_Dokumentu::wiersz(int lp)
{
    auto it = std::lower_bound(wiersze_.begin(), wiersze_.end(), lp,
                               [](const Wiersz_Bufora& w, int l) { return w.lp < l; });
    if (it != wiersze_.end() && it->lp == lp)
        return *it;
    // Kept as an index so that both vectors grow at the same place. With rows 1, 2, 5 and lp 3,
    // lower_bound stops at 5 and at is 2.
    const auto at = it - wiersze_.begin();
    Wiersz_Bufora w;
    w.lp = lp;
    w.konwn = w.konma = w.konrv = kPuste;
    ranga_kwoty_.insert(ranga_kwoty_.begin() + at, -1);
    return *wiersze_.insert(it, std::move(w));
}

void Bufor_Dokumentu::Wczytaj_Zapisy(core::Sprawdzanie_Konta& sprawdzanie, const std::vector<Zapis_Ksiegowy>& zapisy,
                                     const std::optional<long double>& kurs)
{
    for (const Zapis_Ksiegowy& z : zapisy) {
        // The row is made before the filter, so a line whose entries are all excluded still exists
        // with a zero kwota; Wiersze_Wykazu drops it unless it is row 1 or 2.
        Wiersz_Bufora& w = wiersz(z.numpoz);
        if (!Czy_Zapis_Wliczony(sprawdzanie, wybor_, z.konto))
            continue;
        const std::size_t at = std::size_t(&w - wiersze_.data());
        const int ranga = Ranga_Strony(z.strona);
        // The line's amount is its debit amount whenever it has a debit entry, whatever order
        // the entries come in.
        if (ranga >= ranga_kwoty_[at]) {
            // The amount is stored unconverted. With "W" 123, "M" 100 and "V" 23 on one line it
            // ends as 123 in any order; of two entries with equal rank the later one wins.
            w.kwota = z.kwota;
            ranga_kwoty_[at] = ranga;
        }
        const std::string konto = text::fit(z.konto, 25);
        if (z.strona == "W") {
            w.konwn = konto;
            w.kwown = Przelicz(z.kwota, kurs);
            suma_wn_ += w.kwown;
        } else if (z.strona == "M") {
            w.konma = konto;
            w.kwoma = Przelicz(z.kwota, kurs);
            suma_ma_ += w.kwoma;
        } else if (z.strona == "V") {
            w.konrv = konto;
        }
    }
}

bool Bufor_Dokumentu::Do_Wykazu() const
{
    // Only the off-balance choice alone asks for an amount. With neither box ticked a document
    // still passes and contributes its empty rows 1 and 2.
    if (wybor_.bilansowe || !wybor_.pozabilansowe)
        return true;
    return std::any_of(wiersze_.begin(), wiersze_.end(), [](const Wiersz_Bufora& w) { return !w.kwota.is_zero(); });
}

std::vector<Wiersz_Bufora> Bufor_Dokumentu::Wiersze_Wykazu() const
{
    std::vector<Wiersz_Bufora> out;
    if (!Do_Wykazu())
        return out;
    for (const Wiersz_Bufora& w : wiersze_)
        if (!w.kwota.is_zero() || w.lp == 1 || w.lp == 2)
            out.push_back(w);
    return out;
}

std::string Bufor_Dokumentu::Opis_Pierwszego_Wiersza(const Dokument_Miesiaca& d)
{
    return text::cut("[" + text::trim(d.naglowek.doktyp) + "] " + text::trim(d.naglowek.doknum) + " z dnia " +
                         d.naglowek.dokdat,
                     100);
}

std::string Bufor_Dokumentu::Opis_Drugiego_Wiersza(const Dokument_Miesiaca& d)
{
    return text::cut(text::trim(d.naglowek.opis1) + " Zapisał -->" + text::trim(d.naglowek.kto), 100);
}

void Bufor_Dokumentu::Dopisz_Do_Wykazu(mt::Table& wykaz, const Dokument_Miesiaca& d) const
{
    for (const Wiersz_Bufora& w : Wiersze_Wykazu()) {
        wykaz.append();
        wykaz.set("datd", d.naglowek.datdok);
        wykaz.set("numd", d.numdok);
        wykaz.set("nump", d.numpoz);
        wykaz.set("poza", w.lp);
        wykaz.set("kwota", w.kwota);
        wykaz.set("konwn", w.konwn);
        wykaz.set("konma", w.konma);
        wykaz.set("konrv", w.konrv);
        wykaz.set("rozwn", mt::Value(false));
        wykaz.set("rozma", mt::Value(false));
        std::string opis;
        if (w.lp == 1)
            opis = opis_naglowka_ ? opis_naglowka_(d) : Opis_Pierwszego_Wiersza(d);
        else if (w.lp == 2)
            opis = Opis_Drugiego_Wiersza(d);
        wykaz.set("opis", opis);
        wykaz.set("kwown", w.kwown);
        wykaz.set("kwoma", w.kwoma);
        // Runs after the standard fields and before post, so the callback can replace those values
        // as well as fill its own columns.
        if (pola_dodatkowe_)
            pola_dodatkowe_(wykaz, d);
        wykaz.post();
    }
}

}  // namespace registration
