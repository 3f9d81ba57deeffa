/*
 * Adds up debit and credit per journal over one or more months, then fills the table in one go.
 * Licz chooses the months and calls Miesiac for each, handing the same row list and sums along, so
 * a journal met in January goes on collecting in later months. Account checks leave their answer
 * in the shared wyniki_, which the next check overwrites, so each answer is read before another
 * account is checked. The label functions only read the shared state, and Drukuj labels the period
 * by the choice given to the last Licz.
 */
#include "ledger/journals_summary.h"

#include "core/grid_export.h"
#include "core/read_error.h"
#include "core/message_service.h"
#include "core/print_service.h"
#include "core/routines.h"
#include "core/shared_state.h"
#include "platform/db/db.h"
#include "platform/os/progress_counter.h"
#include "platform/text/text.h"
#include "registration/month_reader.h"
#include "registration/turnover_contribution.h"

#include <algorithm>
#include <set>

namespace ledger {
namespace {

namespace db = platform::db;
namespace mt = platform::memtable;
namespace text = platform::text;
using platform::Money;

std::string Rok(const core::Stan_Wspolny& stan)
{
    return " 20" + core::Dwie_Cyfry(stan.Rok_Ksiegowy);
}

// The name is trimmed before the test, so a blank one also becomes "Nieznany". The cut to 10
// matches the width of the nazdz column.
std::string Nazwa_Zestawienia(std::string_view litera)
{
    const std::string nazwa = text::trim(core::Nazwa_Dziennika(litera));
    return nazwa.empty() ? std::string("Nieznany") : text::cut(nazwa, 10);
}

}  // namespace

std::string Liczba_Rzymska(int n)
{
    static const char* const liczby[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
    return n >= 1 && n <= 12 ? liczby[n - 1] : std::string();
}

std::array<std::string, 2> Nazwy_Zakresow(int miesiac_systemowy)
{
    if (miesiac_systemowy <= 1)
        return {};
    return {"od m-ca I do m-ca " + Liczba_Rzymska(miesiac_systemowy - 1),
            "od m-ca I do m-ca " + Liczba_Rzymska(miesiac_systemowy)};
}

std::string Tytul_Dziennikow(const core::Stan_Wspolny& stan)
{
    return text::fit("Zestawienie Dzienników", 40) + core::Nazwa_Miesiaca(stan.Miesiac_Ksiegowy) + "20" +
           core::Dwie_Cyfry(stan.Rok_Ksiegowy);
}

std::string Okres_Zestawienia(const core::Stan_Wspolny& stan, Rodzaj_Zestawienia rodzaj)
{
    const int m = stan.Miesiac_Ksiegowy;
    // In January all three choices share the plain month label. This also keeps m - 1 below from
    // ever reaching month 0.
    if (m == 1)
        return core::Nazwa_Miesiaca(1) + Rok(stan);
    switch (rodzaj) {
    case Rodzaj_Zestawienia::Za_Miesiac: return core::Nazwa_Miesiaca(m) + Rok(stan);
    case Rodzaj_Zestawienia::Do_Poprzedniego:
        return "od m-ca Styczeń do m-ca " + core::Nazwa_Miesiaca(m - 1) + Rok(stan);
    case Rodzaj_Zestawienia::Do_Biezacego: return "od m-ca Styczeń do m-ca " + core::Nazwa_Miesiaca(m) + Rok(stan);
    }
    return {};
}

std::string Bilan_Zestawienia(const core::Stan_Wspolny& stan)
{
    return stan.Tryb_Ksiegi == "P" ? "Konta Pozabilansowe" : "Konta Bilansowe";
}

std::string Tytul_Eksportu_Zestawienia(const core::Stan_Wspolny& stan)
{
    return "Zestawienie Dzienników za okres " + core::Nazwa_Miesiaca(stan.Miesiac_Ksiegowy) + Rok(stan);
}

Zestaw_Dzienniki::Zestaw_Dzienniki(Kontekst_Ksiegi& kontekst)
    : k_(kontekst),
      tabela_({mt::Column::text("nazdz", 10, "Nazwa Dz."), mt::Column::text("kondz", 25, "Konto wiodące"),
               mt::Column::money("sumwn", "[WN]", mt::Format::AmountEmptyWhenZero),
               mt::Column::money("summa", "[MA]", mt::Format::AmountEmptyWhenZero), mt::Column::text("typdz", 1)})
{
    // typdz is hidden but needed as the first sort key. Typ_Razem is a non-ASCII letter, whose
    // first byte sorts above the ASCII letters, and this puts the total row after the journals.
    tabela_.set_visible(tabela_.require_column("typdz"), false);
    tabela_.sort({{"typdz"}, {"kondz"}});
}

void Zestaw_Dzienniki::Otworz_Zapytania()
{
    // A failure here does not block the summary for good: Licz tries to open the dictionaries
    // again when they are not open.
    if (!sprawdzanie_.Otworz_Zapytania(k_.baza))
        core::Pokaz_Blad("Nie można odczytać słowników kont ... !!!");
}

void Zestaw_Dzienniki::Zamknij_Zapytania()
{
    sprawdzanie_.Zamknij_Zapytania();
}

bool Zestaw_Dzienniki::Konto_W_Ksiedze(const std::string& konto)
{
    // The check clears its results first: an account without a chart row has no kind, and
    // counts in the balance ledger only.
    sprawdzanie_.Konto_OK_Zest(konto);
    // An account goes to exactly one of the two ledgers, so the summaries of both split the
    // entries without overlap.
    const bool pozabilansowe = text::upper(text::trim(wyniki_.Rodzaj_Konta)) == "P";
    return k_.stan.Tryb_Ksiegi == "P" ? pozabilansowe : !pozabilansowe;
}

// Adds one month to the rows and sums. The first pass totals every journal; the second finds
// internal turnover and needs the rows of the first to know the leading accounts. The working
// month is changed here and not put back, which is left to the guard in Licz.
void Zestaw_Dzienniki::Miesiac(int miesiac, std::vector<Wiersz>& wiersze, Sumy& razem, Sumy& wewnetrzne)
{
    k_.stan.Miesiac_Roboczy = miesiac;
    platform::os::Progress_Counter pasek;
    const registration::Odczyt_Miesiaca odczyt(k_.baza, miesiac);
    const auto dokumenty = odczyt.Dokumenty({}, [&] {
        if (Postep)
            Postep(pasek.step());
    });

    // d points into dokumenty, which must stay unchanged until the second pass ends. The rate is
    // kept so that it is not read from the description again.
    struct Przeliczony {
        const registration::Dokument_Miesiaca* d;
        std::optional<long double> kurs;
    };
    std::vector<Przeliczony> przeliczone;
    for (const registration::Dokument_Miesiaca& d : dokumenty) {
        const auto dokument = registration::Dokument_Obrotow_Z(d.typrej, d.kontow, d.naglowek.opis2);
        // One unreadable rate ends the whole run: the exception reaches Licz, which empties the
        // table.
        if (!dokument)
            throw core::Blad(registration::Komunikat_Zlego_Kursu(miesiac, d.typrej, d.numdok, d.numpoz,
                                                                 d.naglowek.opis2.Tekst_Kursu()));
        przeliczone.push_back({&d, dokument->kurs_waluty});

        // A row is identified by journal type and trimmed account, so one account under two types
        // has two rows. The row is made before the entries are looked at, and a journal whose
        // entries are all skipped still appears, with zero sums.
        const std::string kondz = text::trim(d.kontow);
        auto it = std::find_if(wiersze.begin(), wiersze.end(), [&](const Wiersz& w) {
            return w.typdz == d.typrej && text::trim(w.kondz) == kondz;
        });
        if (it == wiersze.end())
            it = wiersze.insert(wiersze.end(), Wiersz{d.typrej, d.kontow, Money(), Money()});
        for (const registration::Zapis_Ksiegowy& z : d.zapisy) {
            if (z.kwota.is_zero() || (z.strona != "W" && z.strona != "M") || text::trim(z.konto).empty() ||
                !Konto_W_Ksiedze(z.konto))
                continue;
            // Converted once and added to both the row and the total, so the total equals the sum
            // of the rows to the last grosz.
            const Money kwota = registration::Przelicz(z.kwota, dokument->kurs_waluty);
            (z.strona == "W" ? it->wn : it->ma) += kwota;
            (z.strona == "W" ? razem.wn : razem.ma) += kwota;
        }
    }

    if (k_.stan.Tryb_Ksiegi == "P")
        return;
    // Internal turnover: an entry of a financial journal on the leading account of another
    // financial journal whose row the summary already holds. Accounts are stored blank-padded,
    // so both sides of every comparison are trimmed.
    std::set<std::string> finansowe;
    // wiersze carries over between months, so a journal seen in January still counts in March
    // without a document there.
    for (const Wiersz& w : wiersze)
        if (w.typdz == "F")
            finansowe.insert(text::trim(w.kondz));
    for (const Przeliczony& p : przeliczone) {
        const registration::Dokument_Miesiaca& d = *p.d;
        if (d.typrej != "F")
            continue;
        if (Postep)
            Postep(pasek.step());
        const std::string kontow = text::trim(d.kontow);
        for (const registration::Zapis_Ksiegowy& z : d.zapisy) {
            if (z.kwota.is_zero() || (z.strona != "W" && z.strona != "M"))
                continue;
            // The account's own setting decides which form of it is compared with the leading
            // accounts: the synthetic account for "Z", the account with code for "A". Other values
            // take no part.
            sprawdzanie_.Konto_OK_Zest(z.konto);
            const std::string rejfin = text::upper(text::trim(wyniki_.Rejfin_Konta));
            std::string wiodace;
            if (rejfin == "Z")
                wiodace = text::trim(wyniki_.Konto_Syntetyczne);
            else if (rejfin == "A")
                wiodace = text::trim(wyniki_.Konto_Z_Kodem);
            else
                continue;
            // Skips entries on the journal's own leading account. With financial journals 100 and
            // 130 in the rows, a debit entry on 130 in the journal of 100 goes to wewnetrzne.wn,
            // provided its leading account comes out as 130.
            if (wiodace == kontow || !z.konto.starts_with('1') || !finansowe.count(wiodace))
                continue;
            const Money kwota = registration::Przelicz(z.kwota, p.kurs);
            (z.strona == "W" ? wewnetrzne.wn : wewnetrzne.ma) += kwota;
        }
    }
}

Zestaw_Dzienniki::Wynik Zestaw_Dzienniki::Licz(Rodzaj_Zestawienia rodzaj)
{
    // Set before the work starts, so the print label follows this choice even when the run fails.
    ostatni_ = rodzaj;
    // Miesiac overwrites the working month. The guard lives outside the try block and restores it
    // on normal return and on error alike.
    Miesiac_Roboczy_Na_Czas przywroc(k_.stan);
    tabela_.begin_update();
    tabela_.clear();
    try {
        if (!sprawdzanie_.Zapytania_Otwarte() && !sprawdzanie_.Otworz_Zapytania(k_.baza))
            throw core::Blad("Nie można odczytać słowników kont ... !!!");
        const int systemowy = k_.stan.Miesiac_Ksiegowy;
        std::vector<Wiersz> wiersze;
        Sumy razem, wewnetrzne;
        bool pusty = false;
        if (rodzaj == Rodzaj_Zestawienia::Za_Miesiac) {
            Miesiac(k_.stan.Miesiac_Roboczy, wiersze, razem, wewnetrzne);
        } else if (systemowy <= 1) {
            // A range asked for in January covers nothing: the table stays empty, without even a
            // total row, yet the result is Policzony.
            pusty = true;
        } else {
            // With system month 4, Do_Poprzedniego adds months 1 to 3 and Do_Biezacego months 1 to
            // 4.
            const int ostatni = rodzaj == Rodzaj_Zestawienia::Do_Poprzedniego ? systemowy - 1 : systemowy;
            for (int m = 1; m <= ostatni; ++m)
                Miesiac(m, wiersze, razem, wewnetrzne);
        }
        if (!pusty) {
            for (const Wiersz& w : wiersze)
                tabela_.append_row({Nazwa_Zestawienia(w.typdz), w.kondz, w.wn, w.ma, w.typdz});
            // Shown as a positive amount and subtracted only in the total. Type "F" sorts it among
            // the financial journals.
            if (!wewnetrzne.wn.is_zero() || !wewnetrzne.ma.is_zero())
                tabela_.append_row({std::string("Finansowy"), std::string(Nazwa_Obrotu_Wewnetrznego), wewnetrzne.wn,
                                    wewnetrzne.ma, std::string("F")});
            // With debits of 1000.00 and internal debits of 200.00 the total shows 800.00.
            tabela_.append_row({std::string(Nazwa_Razem), std::string(), razem.wn - wewnetrzne.wn,
                                razem.ma - wewnetrzne.ma, std::string(Typ_Razem)});
        }
    } catch (const std::exception& e) {
        // A summary missing a month or a journal's entries is never shown as complete.
        tabela_.clear();
        // Closes begin_update on the error path too, before the message is shown.
        tabela_.end_update();
        core::Pokaz_Blad_Odczytu(e);
        return Wynik::Blad;
    }
    tabela_.end_update();
    tabela_.first();
    if (k_.stan.Obro != "T")
        core::Odtworz_Dzwiek("notify.wav");
    return Wynik::Policzony;
}

bool Zestaw_Dzienniki::Drukuj(QWidget* rodzic)
{
    const core::Stan_Wspolny& stan = k_.stan;
    const platform::report::Parameters parametry = {
        {"od", Okres_Zestawienia(stan, ostatni_)},
        {"bilan", Bilan_Zestawienia(stan)},
    };
    return core::Drukuj_Raport(stan, "KgDzien", tabela_, parametry, rodzic);
}

std::optional<std::filesystem::path> Zestaw_Dzienniki::Eksportuj()
{
    core::Stan_Wspolny& stan = k_.stan;
    stan.Tytul_Eksportu = text::cut(Tytul_Eksportu_Zestawienia(stan), 100);
    core::Siatka_Eksportu siatka;
    siatka.tabela = &tabela_;
    // Names the exported columns one by one, which leaves out the hidden typdz.
    for (const char* k : {"nazdz", "kondz", "sumwn", "summa"})
        siatka.kolumny.push_back(tabela_.require_column(k));
    return core::Eksport_Excel(stan, siatka, 1, 1);
}

}  // namespace ledger
