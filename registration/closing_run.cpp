/*
 * Decides whether a closing posting may start, runs it and tells the operator how it ended. The
 * public fields hold what the window shows; Start checks them together with the shared state,
 * stops at the first failing rule, and otherwise packs them into Parametry_PK for Zapisz_PK. The
 * methods may rewrite the fields (a normalised account, the default journal), so the window has to
 * copy them back after a call.
 */
#include "registration/closing_run.h"

#include "core/data_module.h"
#include "core/message_service.h"
#include "core/routines.h"
#include "platform/text/text.h"
#include "registration/journal_lock.h"

namespace registration {
namespace {

namespace db = platform::db;
namespace text = platform::text;

// The journals a closing posting may write to: every journal but the financial one.
constexpr std::string_view Dzienniki_Niefinansowe = "SHZURPDI";

}  // namespace

Kontekst_PK Kontekst_PK::Z_Modulu(core::TDataModule1& dm)
{
    // The context holds references into the data module and the function captures it too, so dm
    // must outlive the context. Dzis stays empty, which selects the system clock.
    return {dm.IBDatabase1(), dm.Stan(), dm.Sprawdzanie(), [&dm] { return dm.Blokada(); }, {}};
}

std::string Komunikat_Grudzien(int rok)
{
    return "Ustaw kalendarz w programie księgowym na GRUDZIEŃ 20" + core::Dwie_Cyfry(rok) + "...!!!";
}

std::string Komunikat_Ilosc_Linii(int ill)
{
    return "Ilość linijek Dekretu (" + std::to_string(ill) + ") musi wynosić co najmniej 2 ...!!!";
}

std::string Komunikat_Bledny_Dziennik(std::string_view tekst)
{
    return "Błędny symbol docelowego Dziennika [" + std::string(tekst) + "] ...!!!";
}

std::string Komunikat_Zakonczenia(std::string_view etykieta, int pierwszy, int ostatni)
{
    std::string k = "Operacja zakończona pomyślnie ... \rstworzono dokument PK w\r" + std::string(etykieta);
    if (pierwszy == ostatni)
        return k + " nr " + std::to_string(pierwszy);
    return k + "\rod nr " + std::to_string(pierwszy) + " do nr " + std::to_string(ostatni);
}

// The context is kept by reference and must outlive this object. The journal and label are set
// directly, so construction shows no message.
Przeksiegowanie_PK::Przeksiegowanie_PK(Kontekst_PK& kontekst, Rodzaj_PK rodzaj) : k_(kontekst), rodzaj_(rodzaj)
{
    if (rodzaj_ == Rodzaj_PK::Wydatki_980)
        konto = "980";
    dziennik = Domyslny_Dziennik();
    etykieta = Domyslna_Etykieta();
}

std::string Przeksiegowanie_PK::Domyslny_Dziennik() const
{
    return rodzaj_ == Rodzaj_PK::Wynik_Finansowy ? "P" : "R";
}

std::string Przeksiegowanie_PK::Domyslna_Etykieta() const
{
    return rodzaj_ == Rodzaj_PK::Wynik_Finansowy ? "Dziennik Pozostałe" : "Dziennik Rozliczeń";
}

void Przeksiegowanie_PK::Dzwiek(std::string_view plik) const
{
    if (k_.stan.Obro.str() != "T")
        core::Odtworz_Dzwiek(plik);
}

void Przeksiegowanie_PK::Nazwa_Dziennika()
{
    // The size test is needed because find looks for a substring: an empty text or several
    // neighbouring letters would match as well.
    if (dziennik.size() == 1 && core::Typy_Dziennikow.find(dziennik) != std::string_view::npos)
        etykieta = "Dziennik " + text::fit(core::Nazwa_Dziennika(dziennik), 25);
    // "F" may already have received its own label above; both journal and label are put back here.
    if (text::trim(dziennik) == "F") {
        core::Pokaz_Informacje(Komunikat_Dziennik_Finansowy);
        dziennik = Domyslny_Dziennik();
        etykieta = Domyslna_Etykieta();
    }
}

// The field takes the normalised text even when the check then refuses it. The dictionaries are
// open only during the check; callers read the message from Wyniki() after they are closed.
bool Przeksiegowanie_PK::Sprawdz_Konto()
{
    std::string t = text::trim(konto);
    t = text::trim(core::Normuj_Konto(t, t.starts_with('2') ? 5 : 2));
    konto = t;
    if (!k_.sprawdzanie.Otworz_Zapytania(k_.baza))
        return false;
    const bool ok = k_.sprawdzanie.Konto_OK(t);
    k_.sprawdzanie.Zamknij_Zapytania();
    return ok;
}

bool Przeksiegowanie_PK::Opusc_Konto()
{
    // A blank account must not hold the operator in the field; Start refuses it later.
    if (text::trim(konto).empty())
        return true;
    if (Sprawdz_Konto())
        return true;
    Dzwiek("mail.wav");
    core::Pokaz_Informacje(k_.sprawdzanie.Wyniki().Komunikat_Konta);
    return false;
}

// Gives Start one way out for a refusal: the message is shown and also returned, with the field to
// focus.
Przeksiegowanie_PK::Wynik_Startu Przeksiegowanie_PK::Odmow(std::string_view komunikat, Pole fokus)
{
    Dzwiek("mail.wav");
    core::Pokaz_Informacje(komunikat);
    Wynik_Startu w;
    w.wynik = Wynik_PK::Odmowa;
    w.fokus = fokus;
    w.zapis.komunikat = std::string(komunikat);
    return w;
}

Przeksiegowanie_PK::Wynik_Startu Przeksiegowanie_PK::Start(const std::function<void(int)>& postep)
{
    const bool wynik_finansowy = rodzaj_ == Rodzaj_PK::Wynik_Finansowy;
    if (wynik_finansowy && text::trim(konto).empty())
        return Odmow(Komunikat_Brak_Konta_Wyniku, Pole::Konto);
    if (text::trim(wynik_finansowy ? wzorzec : konto).empty())
        return Odmow(Komunikat_Brak_Wzoru, wynik_finansowy ? Pole::Wzorzec : Pole::Konto);
    if (text::trim(dziennik).empty())
        return Odmow(Komunikat_Brak_Dziennika_PK, Pole::Dziennik);
    // Without a Blokada function the run is refused. The call must come before the month, year,
    // ILL and kwy are used below, because it re-reads the parameter row into the shared state.
    if (!k_.Blokada || k_.Blokada())
        return Odmow(core::Komunikat_Blokady);
    if (wynik_finansowy && k_.stan.Miesiac_Ksiegowy != 12)
        return Odmow(Komunikat_Grudzien(k_.stan.Rok_Ksiegowy));
    if (k_.stan.ill < 2)
        return Odmow(Komunikat_Ilosc_Linii(k_.stan.ill));

    const std::string litera = text::trim(dziennik);
    // Checked again although Nazwa_Dziennika turns "F" away, since the field is public and can be
    // set without that call.
    if (litera == "F") {
        dziennik = Domyslny_Dziennik();
        etykieta = Domyslna_Etykieta();
        return Odmow(Komunikat_Dziennik_Finansowy, Pole::Dziennik);
    }
    // The length test matters here too: "SH" would be found inside the list of letters.
    if (litera.size() != 1 || Dzienniki_Niefinansowe.find(litera) == std::string_view::npos)
        return Odmow(Komunikat_Bledny_Dziennik(litera), Pole::Dziennik);
    try {
        // A short transaction of its own, committed before any message box opens, so none stays
        // open while the operator reads.
        db::Transaction tr(k_.baza);
        auto c = tr.query("select TYPR from FJ_DKSI where TYPR = ? and KONR = ?", {litera, Konto_PK()});
        const bool jest = c.next();
        c.close();
        tr.commit();
        if (!jest)
            return Odmow(Komunikat_Brak_Dziennika, Pole::Dziennik);
    } catch (const std::exception& e) {
        // The database error has its own message, so Odmow is not used and no field is named for
        // the focus.
        core::Pokaz_Blad_Bazy(e);
        Wynik_Startu w;
        w.wynik = Wynik_PK::Blad;
        w.zapis.komunikat = e.what();
        return w;
    }
    if (!wynik_finansowy && text::trim(k_.stan.kwy.str()).empty())
        return Odmow(Komunikat_Brak_Konta_Wydatkow);
    // Comes before the parameters are filled because it also normalises konto, which then becomes
    // the target account and, for 980, part of the description.
    if (!Sprawdz_Konto())
        return Odmow(k_.sprawdzanie.Wyniki().Komunikat_Konta, Pole::Konto);

    Parametry_PK p;
    p.rodzaj = rodzaj_;
    p.litera = litera;
    // For 980 the accounts to read come from the shared state's kwy, while the typed account is
    // only the target.
    p.wzorzec = text::trim(wynik_finansowy ? wzorzec : k_.stan.kwy.str());
    p.konto_docelowe = konto;
    p.ill = k_.stan.ill;
    p.miesiac = wynik_finansowy ? 12 : k_.stan.Miesiac_Ksiegowy;
    p.rok = k_.stan.Rok_Ksiegowy;
    p.opis1 = Opis_PK(rodzaj_, wynik_finansowy ? wzorzec : konto);
    p.operator_nazwa = k_.stan.Nazwa_Operatora;
    p.dzis = k_.Dzis ? k_.Dzis() : QDate::currentDate();

    if (postep)
        postep(0);
    Wynik_Startu w;
    w.zapis = Zapisz_PK(k_.baza, k_.sprawdzanie, p, postep);
    w.wynik = w.zapis.wynik;
    // The bar reaches 100 only after a commit and is back at 0 before the final message appears,
    // whatever the outcome.
    if (postep) {
        if (w.wynik == Wynik_PK::Zapisany)
            postep(100);
        postep(0);
    }
    switch (w.wynik) {
    case Wynik_PK::Zapisany:
        Dzwiek("notify.wav");
        core::Pokaz_Informacje(Komunikat_Zakonczenia(etykieta, w.zapis.pierwszy, w.zapis.ostatni));
        break;
    case Wynik_PK::Pusty:
        core::Pokaz_Informacje(Komunikat_Brak_Sald);
        break;
    // A refusal from inside the run, such as a 980 account over 25 characters. The focus stays
    // Zadne, unlike the refusals that name a field.
    case Wynik_PK::Odmowa:
        Dzwiek("mail.wav");
        core::Pokaz_Informacje(w.zapis.komunikat);
        break;
    case Wynik_PK::Blad:
        core::Pokaz_Blad_Bazy(w.zapis.komunikat);
        break;
    }
    return w;
}

}  // namespace registration
