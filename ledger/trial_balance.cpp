/*
 * Runs the trial balance engine over the database and keeps its result as a table, a label and the
 * inputs used. Start and Przygotuj_JPK_KR both empty the old statement, call Licz, which reads
 * within one transaction and asks the shared account check about accounts, and pass the result to
 * Wypelnij. policzone_ is set last and an exception empties everything again, so it has a value
 * only beside a complete statement.
 */
#include "ledger/trial_balance.h"

#include "core/message_service.h"
#include "core/routines.h"
#include "platform/memtable/format.h"
#include "platform/text/text.h"

namespace ledger {
namespace {

namespace mt = platform::memtable;
namespace text = platform::text;

std::vector<mt::Column> Kolumny()
{
    const auto kwota = [](const char* nazwa, const char* tytul) {
        return mt::Column::money(nazwa, tytul, mt::Format::AmountEmptyWhenZero);
    };
    return {mt::Column::text("konto", 25, "Konto"),
            kwota("bilwn", "BO [WN]"),
            kwota("bilma", "BO [MA]"),
            kwota("miewn", "Mie [WN]"),
            kwota("miema", "Mie [MA]"),
            kwota("narwn", "Nar [WN]"),
            kwota("narma", "Nar [MA]"),
            kwota("salwn", "Sal [WN]"),
            kwota("salma", "Sal [MA]"),
            mt::Column::text("nazwa", 60, "Nazwa"),
            mt::Column::text("rodkon", 1, "Rodz.konta")};
}

// Tryb_Opisu is the caller's mode of the shared account check: set for one call only and put
// back however the call ends.
struct Tryb_Opisu_Na_Czas {
    bool& tryb;
    bool poprzedni;
    explicit Tryb_Opisu_Na_Czas(bool& t) : tryb(t), poprzedni(t) { tryb = true; }
    ~Tryb_Opisu_Na_Czas() { tryb = poprzedni; }
};

}  // namespace

std::string Tytul_Zestawienia(const core::Stan_Wspolny& stan)
{
    const std::string rodzaj = stan.Tryb_Ksiegi == "P" ? "Konta Pozabilansowe" : "Konta Bilansowe";
    // Padding to 100 puts the month name at a fixed place; year 24 gives "2024" at the end.
    return text::fit("Zestawienie Obrotów i Sald   " + rodzaj, 100) + core::Nazwa_Miesiaca(stan.Miesiac_Ksiegowy) +
           "20" + core::Dwie_Cyfry(stan.Rok_Ksiegowy);
}

std::string Tekst_Persalda(platform::Money persaldo)
{
    return "Persaldo = " + mt::amount_text(persaldo);
}

Zestawienie_Obrotow_I_Sald::Zestawienie_Obrotow_I_Sald(Kontekst_Ksiegi& kontekst) : k_(kontekst), tabela_(Kolumny())
{
    // The index can be unique because the engine returns one row per key; Wiersz_Razem searches
    // through it.
    tabela_.add_index("klucz", {"konto"}, true);
    Zrodlo = [](platform::db::Transaction& tr) { return std::make_unique<Obroty_Z_Bazy>(tr); };
}

Zestawienie_Obrotow_I_Sald::Wynik Zestawienie_Obrotow_I_Sald::Start(const Parametry_Zestawienia& p, bool z_nazwami)
{
    return Start(p, z_nazwami, Filtr_Trybu_Ksiegi(k_.stan.Tryb_Ksiegi));
}

Zestawienie Zestawienie_Obrotow_I_Sald::Licz(const Parametry_Zestawienia& p, Filtr_Rodzaju filtr, bool z_nazwami,
                                             bool druga_faza)
{
    core::Sprawdzanie_Konta& sprawdzanie = k_.sprawdzanie;
    core::Wyniki_Konta& wyniki = sprawdzanie.Wyniki();
    // Opens the dictionaries only when they are not open yet, and leaves them open for later
    // checks. The exception reaches the catch blocks of the callers.
    if (!sprawdzanie.Zapytania_Otwarte() && !sprawdzanie.Otworz_Zapytania(k_.baza))
        throw core::Blad("Nie można odczytać słowników kont ... !!!");
    platform::db::Transaction tr(k_.baza);
    std::unique_ptr<Zrodlo_Obrotow> zrodlo = Zrodlo(tr);
    // The check leaves its answer in the shared wyniki, so the kind is copied out before the next
    // check overwrites it.
    const Rodzaj_Konta rodzaj = [&](const std::string& konto) {
        sprawdzanie.Konto_OK_Zest(konto);
        return wyniki.Rodzaj_Konta;
    };
    // Stays empty when names are not wanted, and the engine then skips the lookup.
    Nazwa_Konta nazwa;
    if (z_nazwami)
        nazwa = [&](const std::string& klucz) {
            // Cleared first, so an account for which the check writes no description gets an empty
            // name and not that of the previous account.
            wyniki.Opis_Konta.clear();
            // The guard must be a named variable: an unnamed temporary would put the mode back
            // before Konto_OK runs.
            Tryb_Opisu_Na_Czas opis(wyniki.Tryb_Opisu);
            sprawdzanie.Konto_OK(klucz);
            return wyniki.Opis_Konta;
        };
    Zestawienie z = Licz_Zestawienie(p, filtr, *zrodlo, rodzaj, nazwa, druga_faza, Postep);
    // The source reads through tr, so it is released before the commit. On an exception the
    // reverse order of declaration gives the same sequence.
    zrodlo.reset();
    tr.commit();
    return z;
}

Zestawienie_Obrotow_I_Sald::Wynik Zestawienie_Obrotow_I_Sald::Start(const Parametry_Zestawienia& p, bool z_nazwami,
                                                                  Filtr_Rodzaju filtr)
{
    if (!p.Poprawne())
        return Wynik::Pominiety;
    // Comes after the check of the inputs, so a refused call leaves the former statement in place.
    Wyczysc();
    try {
        Wypelnij(Licz(p, filtr, z_nazwami, true), true);
    } catch (const std::exception& e) {
        // A statement cut short by a failed read is never shown as if it were complete.
        Wyczysc();
        core::Pokaz_Blad_Bazy(e);
        return Wynik::Blad;
    }
    policzone_ = Parametry_Liczenia{p, filtr};
    if (k_.stan.Obro != "T")
        core::Odtworz_Dzwiek("notify.wav");
    return Wynik::Policzony;
}

Zestawienie_Obrotow_I_Sald::Wynik Zestawienie_Obrotow_I_Sald::Przygotuj_JPK_KR(int miesiac)
{
    Parametry_Zestawienia p;
    p.miesiac = miesiac;
    // The engine uses only miesiac while zakres is false; the range fields get the same month so
    // that whoever reads policzone_ later finds one consistent month.
    p.od_miesiaca = p.do_miesiaca = miesiac;
    Wyczysc();
    core::Sprawdzanie_Konta& sprawdzanie = k_.sprawdzanie;
    core::Wyniki_Konta& wyniki = sprawdzanie.Wyniki();
    try {
        Zestawienie z = Licz(p, Filtr_Rodzaju::Bez_Pozabilansowych, false, false);
        for (Wiersz_Zestawienia& w : z.wiersze) {
            // This pass runs after Licz has committed, and only for accounts that kept a row. Name
            // and kind come from one check per account.
            wyniki.Opis_Konta.clear();
            Tryb_Opisu_Na_Czas opis(wyniki.Tryb_Opisu);
            sprawdzanie.Konto_OK(w.konto);
            w.nazwa = wyniki.Opis_Konta;
            w.rodzaj = wyniki.Rodzaj_Konta;
        }
        Wypelnij(z, false);
    } catch (const std::exception& e) {
        Wyczysc();
        core::Pokaz_Blad_Bazy(e);
        return Wynik::Blad;
    }
    policzone_ = Parametry_Liczenia{p, Filtr_Rodzaju::Bez_Pozabilansowych};
    return Wynik::Policzony;
}

// Rows, label and inputs describe the same statement, so they are always dropped together.
void Zestawienie_Obrotow_I_Sald::Wyczysc()
{
    tabela_.clear();
    persaldo_.clear();
    policzone_.reset();
}

void Zestawienie_Obrotow_I_Sald::Wypelnij(const Zestawienie& z, bool z_razem)
{
    tabela_.begin_update();
    auto dodaj = [&](const std::string& konto, const Kwoty_Zestawienia& k, const std::string& nazwa,
                     const std::string& rodzaj) {
        // Values go by position and must follow the order of Kolumny.
        tabela_.append_row({konto, k.bilwn, k.bilma, k.miewn, k.miema, k.narwn, k.narma, k.salwn, k.salma, nazwa,
                            text::cut(rodzaj, 1)});
    };
    for (const Wiersz_Zestawienia& w : z.wiersze)
        dodaj(w.konto, w.kwoty, w.nazwa, w.rodzaj);
    if (z_razem) {
        // The key is padded as Wiersz_Razem pads it, or the search would miss the row. Without
        // totals, persaldo_ stays empty from Wyczysc.
        dodaj(text::fit(Klucz_Razem, 25), z.razem, {}, {});
        persaldo_ = Tekst_Persalda(z.persaldo);
    }
    tabela_.end_update();
    tabela_.first();
}

int Zestawienie_Obrotow_I_Sald::Wiersz_Razem() const
{
    return tabela_.find("klucz", {text::fit(Klucz_Razem, 25)});
}

bool Zestawienie_Obrotow_I_Sald::Przygotuj_Karte()
{
    // The key is read from the current row, so there has to be one before the shared card fields
    // are touched.
    if (tabela_.empty() || tabela_.position() < 0)
        return false;
    k_.stan.Konto_Karty = text::fit(tabela_.text("konto"), 25);
    k_.stan.Start_Karty = "T";
    k_.stan.Tryb_Karty = "T";
    return true;
}

}  // namespace ledger
