/*
 * Describes a budget classification table for the shared dictionary list and adds the plan
 * handling on top of it. Opis_Klasyfikacji() turns a configuration and a month into the columns,
 * query, log texts and save check that the base list works with. An editor's save goes through
 * Zapisz_Z_Planem(), which replaces the month's plan by the sum of its groups before calling the
 * base save. Szukaj() moves through the loaded rows, while Kopiuj_Plan() works directly on the
 * database and then refreshes the list.
 */
#include "budget_expenditures/classification.h"

#include "budget_expenditures/plan_column.h"
#include "core/data_module.h"
#include "core/message_service.h"
#include "core/shared_state.h"
#include "platform/memtable/db_fill.h"
#include "platform/memtable/format.h"
#include "platform/os/progress_counter.h"
#include "platform/text/text.h"

#include <algorithm>

namespace db = platform::db;
namespace mt = platform::memtable;
namespace txt = platform::text;

namespace budget_expenditures {
namespace {

// Runs of the copy before an update conflict is passed on to the operator.
constexpr int Proby_Kopii = 8;

// Szukaj() pairs these names by index with the three parts of the searched text, so the order must
// match there.
const char* const Klucz[] = {"ROZDZ", "PARAG", "ANAL"};

// Gives for example "[80-4210-01]" for the log. at() throws if a key column is absent, so rows
// passed to the log functions must carry all three.
std::string Pozycja(const core::Wartosci& w)
{
    return "[" + w.at("ROZDZ") + "-" + w.at("PARAG") + "-" + w.at("ANAL") + "]";
}

// The twelve columns of a month in the order the copy reads and writes them.
std::vector<std::string> Kolumny_Miesiaca(int m)
{
    std::vector<std::string> k = {Kolumna_Planu::Plan(m), Kolumna_Planu::Wykonanie(m)};
    for (int g = 0; g < Kolumna_Planu::Grup; ++g)
        k.push_back(Kolumna_Planu::Grupa(m, g));
    return k;
}

}  // namespace

const Konfiguracja_Klasyfikacji& Konfiguracja_Wydatkow()
{
    static const Konfiguracja_Klasyfikacji k = {
        .tabela = "FJ_BWYD",
        .wybor = core::Slownik::Wydatki,
        .nazwa_okna = "TForm15",
        .nazwa_edytora = "TForm16",
        .tytul_listy = "Klasyfikacja Wydatków Budżetowych",
        .tytul_edytora = "Korekta Klasyfikacji Budżetowej",
        .tytul_planu = "Plan Wydatków Budżetowych na miesiąc ",
        .tytul_anal = "Analityka",
        .tytul_nazwa1 = "Nazwa paragrafu",
        .tytul_nazwa2 = "Nazwa pozycji",
        .szerokosci_siatki = {30, 58, 30, 255, 255, 93},
        .w_klasyfikacji = "w Klasyfikacji Wydatków Budżetowych",
        .wyszukiwanie = true,
        .napis_kopii = "K&opiuj Plan",
        .pytanie_kopii = "Czy skopiować Plan Budżetowy Wydatków z zeszłego miesiąca ?",
        .komunikat_kopii = "Kopiowanie Planu Budżetowego Wydatków zakończone pomyślnie ... ",
        .wydruki = {{"Papier ciągły A4", "wydatki1"}, {"Papier pojedynczy A4", "wydatki"}},
        .tytul_eksportu = "Klasyfikacja Wydatków Budżetowych",
        .arkusz_eksportu = "Klasyfikacja Wydatkow",
        .naglowek_eksportu = "Klasyfikacja Wydatków Budżetowych",
    };
    return k;
}

std::string Komunikat_Grupy(int grupa)
{
    return "Pole Grupa " + std::to_string(grupa) + " musi być liczbą !!! ...";
}

// Returns the message for the first missing part in the order chapter, paragraph, position, or an
// empty string when all are filled. An absent column and one holding just blanks are treated
// alike.
std::string Komunikat_Pustego_Klucza(const core::Wartosci& wpisane)
{
    static const std::pair<const char*, const char*> czesci[] = {
        {"ROZDZ", "Pole Rozdział nie może być puste !!! ..."},
        {"PARAG", "Pole Paragraf nie może być puste !!! ..."},
        {"ANAL", "Pole Pozycja nie może być puste !!! ..."},
    };
    for (const auto& [kolumna, komunikat] : czesci) {
        const auto it = wpisane.find(kolumna);
        if (it == wpisane.end() || txt::trim(it->second).empty())
            return komunikat;
    }
    return {};
}

core::Opis_Slownika Opis_Klasyfikacji(const Konfiguracja_Klasyfikacji& k, int miesiac)
{
    core::Opis_Slownika o;
    o.tabela = k.tabela;
    o.kolumny = {
        {.nazwa = "ROZDZ", .tytul = "Rozdział", .etykieta = "Rozdział", .szerokosc = 2, .klucz = true, .wyrozniona = true},
        {.nazwa = "PARAG", .tytul = "Paragraf", .etykieta = "Paragraf", .szerokosc = 4, .klucz = true, .wyrozniona = true},
        {.nazwa = "ANAL", .tytul = k.tytul_anal, .etykieta = "Pozycja", .szerokosc = 2, .klucz = true, .wyrozniona = true},
        {.nazwa = "NAZWA1", .tytul = k.tytul_nazwa1, .etykieta = "Nazwa paragrafu", .szerokosc = 40},
        {.nazwa = "NAZWA2", .tytul = k.tytul_nazwa2, .etykieta = "Nazwa pozycji", .szerokosc = 40},
        {.nazwa = "KONTO", .tytul = "Symbol Rozdziału", .etykieta = "Symbol Rozdziału", .szerokosc = 10},
    };
    // The amounts: those of the editor's month first, in the editor's order (plan, the ten
    // groups under their heading, execution), then the others, none in the grid.
    auto kwota = [](std::string nazwa) {
        core::Kolumna_Slownika c;
        c.nazwa = std::move(nazwa);
        c.typ = mt::Type::Money;
        c.w_siatce = false;
        return c;
    };
    const bool z_miesiacem = miesiac >= 1 && miesiac <= 12;
    if (z_miesiacem) {
        auto plan = kwota(Kolumna_Planu::Plan(miesiac));
        plan.etykieta = "Plan";
        plan.pole = "DBEdit7";
        o.kolumny.push_back(plan);
        for (int g = 0; g < Kolumna_Planu::Grup; ++g) {
            auto grupa = kwota(Kolumna_Planu::Grupa(miesiac, g));
            grupa.etykieta = "Grupa " + std::to_string(g);
            // Groups 0 to 9 become DBEdit8 to DBEdit17, filling the gap between the plan's DBEdit7
            // and the execution's DBEdit18.
            grupa.pole = "DBEdit" + std::to_string(8 + g);
            if (g == 0)
                grupa.naglowek_edytora = "Plany Budżetowe na Grupy:";
            o.kolumny.push_back(grupa);
        }
        auto wykonanie = kwota(Kolumna_Planu::Wykonanie(miesiac));
        wykonanie.etykieta = "Wykonanie";
        wykonanie.pole = "DBEdit18";
        o.kolumny.push_back(wykonanie);
    }
    for (int m = 1; m <= 12; ++m) {
        // The editor's month is already in the list and would otherwise appear twice. For a month
        // outside 1..12 nothing is skipped, so all the amounts are still described.
        if (m == miesiac)
            continue;
        for (const auto& nazwa : Kolumny_Miesiaca(m))
            o.kolumny.push_back(kwota(nazwa));
    }

    o.zapytanie = {"select * from " + k.tabela + " order by rozdz,parag,anal", {}};
    o.tytul_listy = k.tytul_listy;
    o.tytul_edytora = k.tytul_edytora;
    o.log_dodanie = "Dodanie nowej pozycji " + k.w_klasyfikacji;
    // The text is captured by value because the function outlives this call, while k is just a
    // reference.
    o.log_zapis = [w = k.w_klasyfikacji](const core::Wartosci& r) { return "Zapis pozycji " + Pozycja(r) + " " + w; };
    o.log_usuniecie = [w = k.w_klasyfikacji](const core::Wartosci& r) {
        return "Usunięcie pozycji " + Pozycja(r) + " " + w;
    };
    o.wydruki = k.wydruki;
    o.wydruk_domyslny = 1;
    o.tytul_wydrukow = "Typ Wydruku";
    o.tytul_eksportu = k.tytul_eksportu;
    o.arkusz_eksportu = k.arkusz_eksportu;
    o.naglowek_eksportu = {k.naglowek_eksportu};
    o.kolumny_zbioru = {"ROZDZ", "PARAG", "ANAL", "NAZWA1", "NAZWA2", "KONTO"};
    o.wybor = k.wybor;
    // The empty key parts in their order, and in edit mode every group typed: a save that does
    // not come through Zapisz_Z_Planem (the navigator's "zapisz") is held to the same rules.
    o.haki.sprawdz = [miesiac, z_miesiacem](const core::Wartosci& w, bool nowa) -> std::string {
        if (auto pusty = Komunikat_Pustego_Klucza(w); !pusty.empty())
            return pusty;
        // A new row is exempt from the group check, and so is every row when there is no valid
        // month, since no group fields exist then.
        if (!nowa && z_miesiacem)
            for (int g = 0; g < Kolumna_Planu::Grup; ++g)
                if (const auto it = w.find(Kolumna_Planu::Grupa(miesiac, g)); it == w.end() || it->second.empty())
                    return Komunikat_Grupy(g);
        return {};
    };
    return o;
}

// The month is read once, for the description and for miesiac_ alike, so the editor's columns and
// the sum in Suma_Grup() stay on the same month even if the shared state changes later.
Klasyfikacja::Klasyfikacja(core::TDataModule1& dm, const Konfiguracja_Klasyfikacji& k)
    : core::Lista_Slownika(dm, Opis_Klasyfikacji(k, dm.Stan().Miesiac_Ksiegowy)), k_(k),
      miesiac_(dm.Stan().Miesiac_Ksiegowy)
{
}

// ---- The editor's save --------------------------------------------------------------------------------

std::optional<platform::Money> Klasyfikacja::Suma_Grup(const core::Wartosci& wpisane, int& zla_grupa) const
{
    // Afterwards the value is a group number only if that group's text was missing or not an
    // amount. It stays -1 for an invalid month and for an overflow, where no single field is to
    // blame.
    zla_grupa = -1;
    if (miesiac_ < 1 || miesiac_ > 12)
        return std::nullopt;
    std::vector<platform::Money> grupy;
    for (int g = 0; g < Kolumna_Planu::Grup; ++g) {
        const auto it = wpisane.find(Kolumna_Planu::Grupa(miesiac_, g));
        // A column that was not supplied is handled like unreadable text. The first bad group ends
        // the loop, so the operator gets one message at a time.
        const auto kwota = it == wpisane.end() ? std::nullopt : platform::Money::parse_typed(txt::trim(it->second));
        if (!kwota) {
            zla_grupa = g;
            core::Pokaz_Informacje(Komunikat_Grupy(g));
            return std::nullopt;
        }
        grupy.push_back(*kwota);
    }
    try {
        return platform::Money::sum(grupy);
    } catch (const platform::MoneyOverflow& e) {
        core::Pokaz_Blad(e.what());
        return std::nullopt;
    }
}

core::Wynik_Zapisu Klasyfikacja::Zapisz_Z_Planem(core::Wartosci& wpisane, int& zla_grupa)
{
    zla_grupa = -1;
    // The refusal comes first and closes the editor, since correcting the fields could not help.
    // The later checks answer Popraw, which leaves the entries open to correction.
    if (Odmowa_Ksiag())
        return core::Wynik_Zapisu::Zamknij;
    if (const auto k = Komunikat_Pustego_Klucza(wpisane); !k.empty()) {
        core::Pokaz_Informacje(k);
        return core::Wynik_Zapisu::Popraw;
    }
    // While Oczekuje() is true, or without a valid month, the plan is saved as it was typed.
    if (!Oczekuje() && miesiac_ >= 1 && miesiac_ <= 12) {
        const auto suma = Suma_Grup(wpisane, zla_grupa);
        if (!suma)
            return core::Wynik_Zapisu::Popraw;
        // The typed plan is overwritten: groups of 100.00 and 50.00 with the rest at zero give a
        // plan of 150.00. As wpisane is passed by reference, the caller sees the new value too.
        wpisane[Kolumna_Planu::Plan(miesiac_)] = mt::plain_amount_text(*suma);
    }
    return Zapisz(wpisane);
}

// ---- Search -------------------------------------------------------------------------------------------

bool Klasyfikacja::Szukaj(std::string_view tekst)
{
    // The parts stand at fixed places of the masked text; a part typed only in part keeps
    // blanks, which go so that "42  " finds the paragraphs starting with "42".
    const std::string t = txt::pad(std::string(tekst), 10);
    // Padding to 10 characters guarantees that these offsets exist, as substr() throws beyond the
    // end. "80-42  -01" yields "80", "42" and "01".
    auto czesc = [&](std::size_t od, std::size_t ile) {
        std::string c = t.substr(od, ile);
        c.erase(std::remove(c.begin(), c.end(), ' '), c.end());
        return c;
    };
    const std::string szukane[] = {czesc(0, 2), czesc(3, 4), czesc(8, 2)};
    // An empty part matches any row, so three empty parts would simply jump to the first one.
    if (std::all_of(std::begin(szukane), std::end(szukane), [](const std::string& s) { return s.empty(); }))
        return false;
    auto& tab = Tabela();
    for (int w = 0; w < tab.count(); ++w) {
        bool zgodny = true;
        // Parts are compared as prefixes and the first mismatch ends the row's test. The first
        // fitting row in the table's order wins; without one the current row does not move.
        for (int i = 0; i < 3 && zgodny; ++i)
            zgodny = txt::trim(tab.row(w).text(Klucz[i])).starts_with(szukane[i]);
        if (zgodny)
            return tab.move_to(w);
    }
    return false;
}

// ---- Plan copy ----------------------------------------------------------------------------------------

bool Klasyfikacja::Kopiuj_Plan(const std::function<void(int)>& postep)
{
    auto& stan = DM().Stan();
    // The target is the working month, not the accounting month held in miesiac_. Month 5 is
    // filled from month 4, and month 1 is refused because it has no predecessor in the table.
    const int t = stan.Miesiac_Roboczy;
    const int s = t - 1;
    if (s < 1 || t > 12) {
        core::Pokaz_Informacje(Komunikat_Bez_Miesiaca_Zrodla);
        return false;
    }
    if (!core::Zapytaj(k_.pytanie_kopii, Tytul_Pytania_Kopii))
        return false;

    // Both lists come from the same function, so the amount at a given position in the source
    // belongs to the same position in the target.
    const auto zrodlo = Kolumny_Miesiaca(s);
    const auto cel = Kolumny_Miesiaca(t);
    std::string wybierz = "select ROZDZ, PARAG, ANAL";
    for (const auto& k : zrodlo)
        wybierz += ", " + k;
    wybierz += " from " + k_.tabela + " order by ROZDZ, PARAG, ANAL";
    std::string ustaw;
    for (const auto& k : cel)
        ustaw += (ustaw.empty() ? "" : ", ") + k + " = ?";
    // The placeholders stand for the amounts first and the three key parts last, and the
    // parameters below must be added in that order.
    const std::string zmien = "update " + k_.tabela + " set " + ustaw + " where ROZDZ = ? and PARAG = ? and ANAL = ?";

    std::vector<core::Wartosci> skopiowane;
    try {
        db::retry_on_conflict(DM().IBDatabase1(), Proby_Kopii, [&](db::Transaction& tr) {
            // The body can run again after a conflict, so what an abandoned run collected is
            // dropped first; otherwise rows would be logged twice.
            skopiowane.clear();
            platform::os::Progress_Counter licznik;
            struct Wiersz {
                std::string klucz[3];
                std::vector<platform::Money> kwoty;
            };
            std::vector<Wiersz> wiersze;
            {
                // All rows are read into memory and the cursor goes out of scope before the first
                // update, so the table is not changed under an open query.
                auto c = tr.query(wybierz);
                while (c.next()) {
                    Wiersz w;
                    for (int i = 0; i < 3; ++i)
                        w.klucz[i] = c[i].text();
                    for (std::size_t i = 0; i < zrodlo.size(); ++i) {
                        // The amounts begin at the fourth selected column, after the key. A null
                        // amount is written to the target as a default Money, not as null.
                        const auto& v = c[int(3 + i)];
                        w.kwoty.push_back(v.is_null() ? platform::Money() : v.money());
                    }
                    wiersze.push_back(std::move(w));
                }
            }
            for (const auto& w : wiersze) {
                db::Params p;
                for (const auto& kwota : w.kwoty)
                    p.emplace_back(kwota);
                for (const auto& k : w.klucz)
                    p.emplace_back(k);
                tr.execute(zmien, p);
                skopiowane.push_back({{"ROZDZ", txt::trim(w.klucz[0])},
                                      {"PARAG", txt::trim(w.klucz[1])},
                                      {"ANAL", txt::trim(w.klucz[2])}});
                // The counter is created inside the body, so progress starts over with a repeated
                // run.
                const int krok = licznik.step();
                if (postep)
                    postep(krok);
            }
        });
    } catch (const std::exception& e) {
        // The list is reloaded after a failure too, so it shows what the database really holds
        // before the error message appears.
        Odswiez();
        core::Pokaz_Blad_Bazy(e);
        return false;
    }
    Odswiez();
    core::Pokaz_Informacje(k_.komunikat_kopii);
    // Logging waits until the transaction has succeeded, so a failed copy leaves no entries. Each
    // copied row gets its own line, worded like an ordinary save.
    for (const auto& w : skopiowane)
        Dopisz_Do_Logu(Opis().log_zapis(w));
    return true;
}

}  // namespace budget_expenditures
