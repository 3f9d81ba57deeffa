/*
 * Lists the documents of the journal chosen in the shared state, with a debit sum for each and a
 * grand total. Licz works in two passes: it reads the month and computes the sums into local
 * vectors, then fills the table from them. A read that throws therefore leaves the cleared table
 * and a zero total, not a half-filled list. The constructor sets the columns in the order in which
 * Licz appends the values.
 */
#include "registration/document_list.h"

#include "core/message_service.h"
#include "core/routines.h"
#include "platform/os/progress_counter.h"
#include "platform/text/text.h"
#include "registration/chooser_common.h"
#include "registration/leading_account_flows.h"
#include "registration/month_reader.h"
#include "registration/turnover_contribution.h"

namespace registration {

namespace mt = platform::memtable;
using platform::Money;

Wykaz_Dokumentow::Wykaz_Dokumentow(Kontekst_Rejestracji& kontekst)
    : k_(kontekst),
      tabela_({mt::Column::integer("numdok", "Nr"), mt::Column::integer("numpoz", "Pozycja"),
               mt::Column::integer("datdok", "Data"), mt::Column::text("doktyp", 2, "Dok typ"),
               mt::Column::text("doknum", 0, "Nr Dokumentu"),
               mt::Column::money("kwown", "Suma", mt::Format::AmountEmptyWhenZero),
               mt::Column::text("opis", 100, "Opis zdarzenia"), mt::Column::text("k_naz", 40, "Nazwa Kontrahenta")})
{
}

Wykaz_Dokumentow::Wynik Wykaz_Dokumentow::Licz(const std::function<void(int)>& postep)
{
    core::Stan_Wspolny& s = k_.stan;
    tabela_.clear();
    razem_ = Money();
    const std::string litera = platform::text::trim(s.Typ_Dziennika.str());
    if (litera != "F" && litera != "I")
        s.Konto_Biezace = "." + std::string(24, ' ');

    std::vector<Dokument_Miesiaca> dokumenty;
    std::vector<Money> sumy;
    try {
        platform::os::Progress_Counter licznik;
        Odczyt_Miesiaca odczyt(k_.baza, s.Miesiac_Roboczy);
        dokumenty = odczyt.Dokumenty({litera, s.Konto_Biezace.str()}, [&] {
            if (postep)
                postep(licznik.step());
        });
        for (const Dokument_Miesiaca& d : dokumenty) {
            const auto kurs = Kurs_Dokumentu(odczyt.Miesiac(), d);
            Money suma;
            for (const Zapis_Ksiegowy& z : d.zapisy)
                if (z.strona == "W")
                    suma += Przelicz(z.kwota, kurs);
            // A document without a "W" entry still adds a zero here, so sumy[i] belongs to
            // dokumenty[i] in the filling loop.
            sumy.push_back(suma);
        }
    } catch (const core::Blad& e) {
        core::Pokaz_Blad(e.what());
        return Wynik::Blad;
    } catch (const std::exception& e) {
        core::Pokaz_Blad_Bazy(e);
        return Wynik::Blad;
    }

    tabela_.begin_update();
    for (std::size_t i = 0; i < dokumenty.size(); ++i) {
        const Dokument_Miesiaca& d = dokumenty[i];
        tabela_.append_row({std::int64_t(d.numdok), std::int64_t(d.numpoz), std::int64_t(d.naglowek.datdok),
                            d.naglowek.doktyp, d.naglowek.doknum, sumy[i], d.naglowek.opis1, d.naglowek.k_naz});
        razem_ += sumy[i];
    }
    tabela_.end_update();
    tabela_.first();
    etykieta_ = Etykieta_Miesiaca(s);
    // An empty month is not an error: the table, the total and the label are already in their
    // final state.
    if (dokumenty.empty()) {
        Brak_Danych(s);
        return Wynik::Pusty;
    }
    Dzwiek_Wyboru(s, "notify.wav");
    return Wynik::Policzony;
}

}  // namespace registration
