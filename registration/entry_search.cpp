/*
 * Searches in two phases: the month's documents are read and matching entries collected in local
 * variables, then the table and totals are filled from them. The split means a failure while
 * reading leaves the list and totals empty, as they were cleared at the start. Each match keeps
 * the booked amount for its row and adds the converted one to a total. An account search separates
 * the two sides, whereas an amount search puts every match in the Wn column.
 */
#include "registration/entry_search.h"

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
namespace text = platform::text;
using platform::Money;

std::string Normuj_Konto_Szukania(std::string_view tekst)
{
    // The first character is tested after trimming, so " 201" still gets width 5, while "401" gets
    // 2.
    const std::string t = text::trim(tekst);
    if (t.empty())
        return std::string(tekst);
    return text::trim(core::Normuj_Konto(t, t.front() == '2' ? 5 : 2));
}

// The order of these columns is the order in which Szukaj appends its values, so both must change
// together.
Szukanie_Zapisow::Szukanie_Zapisow(Kontekst_Rejestracji& kontekst)
    : k_(kontekst),
      tabela_({mt::Column::integer("numdok", "Nr"), mt::Column::integer("numpoz", "Pozycja"),
               mt::Column::integer("datdok", "Data"), mt::Column::text("doktyp", 2, "Dok typ"),
               mt::Column::text("doknum", 0, "Nr Dokumentu"),
               mt::Column::money("kwown", "WN", mt::Format::AmountEmptyWhenZero),
               mt::Column::money("kwoma", "Ma", mt::Format::AmountEmptyWhenZero),
               mt::Column::text("opis", 100, "Komentarz"), mt::Column::text("k_naz", 40, "Nazwa Kontrahenta")})
{
}

Szukanie_Zapisow::Wynik Szukanie_Zapisow::Szukaj(Rodzaj_Szukania rodzaj, std::string_view szukane,
                                                 const std::function<void(int)>& postep)
{
    core::Stan_Wspolny& s = k_.stan;
    tabela_.clear();
    Suma_Wn = Suma_Ma = Money();
    const std::string konto = text::trim(szukane);
    Money kwota;
    if (rodzaj == Rodzaj_Szukania::Kwota) {
        try {
            // The comma is turned into a point first, so "12,5" is read as 12.50.
            kwota = Money::from_text(core::Kropka_Bez_Spacji(szukane));
        } catch (const std::exception&) {
            // The field's filter lets nothing else through; an unreadable text finds nothing.
            return Wynik::Znalezione;
        }
    }

    // Rows point into `dokumenty`, which is declared outside the try block and must stay unchanged
    // until the table has been filled.
    struct Wiersz {
        const Dokument_Miesiaca* d;
        Money wn, ma;
    };
    std::vector<Dokument_Miesiaca> dokumenty;
    std::vector<Wiersz> wiersze;
    Money suma_wn, suma_ma;
    try {
        platform::os::Progress_Counter licznik;
        Odczyt_Miesiaca odczyt(k_.baza, s.Miesiac_Roboczy);
        dokumenty = odczyt.Dokumenty({text::trim(s.Typ_Dziennika.str()), s.Konto_Biezace.str()}, [&] {
            if (postep)
                postep(licznik.step());
        });
        for (const Dokument_Miesiaca& d : dokumenty) {
            // The outer optional tells whether the rate was asked for yet, the inner one is the
            // answer of Kurs_Dokumentu, which may hold no rate. A document without a match never
            // has its rate read, so a bad rate there cannot stop the search.
            std::optional<std::optional<long double>> kurs;  // read at the first match
            auto w_zlotych = [&](Money m) {
                if (!kurs)
                    kurs = Kurs_Dokumentu(odczyt.Miesiac(), d);
                return Przelicz(m, *kurs);
            };
            for (const Zapis_Ksiegowy& z : d.zapisy) {
                if (rodzaj == Rodzaj_Szukania::Konto) {
                    // Entries of side "V" are left out of an account search, even when the account
                    // is the same.
                    if ((z.strona != "W" && z.strona != "M") || text::trim(z.konto) != konto)
                        continue;
                    if (z.strona == "W") {
                        wiersze.push_back({&d, z.kwota, Money()});
                        suma_wn += w_zlotych(z.kwota);
                    } else {
                        wiersze.push_back({&d, Money(), z.kwota});
                        suma_ma += w_zlotych(z.kwota);
                    }
                } else if (z.kwota == kwota) {
                    // The side is not looked at: 50.00 booked on "W" and again on "M" gives two
                    // rows, both with 50.00 in `kwown`, and Suma_Ma stays zero. The comparison
                    // uses the booked amount, before conversion.
                    wiersze.push_back({&d, z.kwota, Money()});
                    suma_wn += w_zlotych(z.kwota);
                }
            }
        }
    } catch (const core::Blad& e) {
        core::Pokaz_Blad(e.what());
        return Wynik::Blad;
    } catch (const std::exception& e) {
        core::Pokaz_Blad_Bazy(e);
        return Wynik::Blad;
    }

    tabela_.begin_update();
    for (const Wiersz& w : wiersze) {
        const Dokument_Miesiaca& d = *w.d;
        tabela_.append_row({std::int64_t(d.numdok), std::int64_t(d.numpoz), std::int64_t(d.naglowek.datdok),
                            d.naglowek.doktyp, d.naglowek.doknum, w.wn, w.ma, d.naglowek.opis1, d.naglowek.k_naz});
    }
    tabela_.end_update();
    tabela_.first();
    // The totals are published only after the whole month was read and converted.
    Suma_Wn = suma_wn;
    Suma_Ma = suma_ma;
    // Tests the documents, not the matches: a month with documents but no matching entry ends as
    // Znalezione with an empty list.
    if (dokumenty.empty()) {
        Brak_Danych(s);
        return Wynik::Pusty;
    }
    Dzwiek_Wyboru(s, "notify.wav");
    return Wynik::Znalezione;
}

}  // namespace registration
