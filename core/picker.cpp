/*
 * Keeps two stacks for open pickers: the callers waiting for a pick, and the pickers whose
 * callback is running. Opening pushes the caller and hands over to Wybierz; a pick pushes the
 * picker, then Wykonaj_Wybor calls the caller, which can reach that picker through the second
 * stack. Guard objects pop each entry on return and on exceptions alike, so pushes and pops stay
 * paired.
 */
#include "core/picker.h"

#include "core/shared_state.h"
#include "platform/memtable/table.h"
#include "platform/text/text.h"

#include <vector>

namespace core {
namespace {

struct Otwarty {
    int numer;
    Wywolujacy_Wybieraka* wywolujacy;
};

// Callers whose picker is open, innermost last (a picker may open a picker of its own).
std::vector<Otwarty>& Otwarte()
{
    static std::vector<Otwarty> otwarte;
    return otwarte;
}

std::vector<Wybierak*>& W_Uzyciu()
{
    static std::vector<Wybierak*> w;
    return w;
}

Wywolujacy_Wybieraka* Wywolujacy_Nr(const Stan_Wspolny& stan, int numer)
{
    // Nr_Wywolujacego can outlast a pick (the VAT registers leave it set), so the mode flag
    // decides first.
    if (!stan.Tryb_Wyboru)
        return nullptr;
    auto& o = Otwarte();
    // Newest first: when two open callers share a number, the inner one answers.
    for (auto it = o.rbegin(); it != o.rend(); ++it)
        if (it->numer == numer)
            return it->wywolujacy;
    return nullptr;
}

}  // namespace

std::string Wybierak::Pole(std::string_view kolumna) const
{
    const auto& t = Tabela();
    // A negative position means there is no current row to read.
    if (t.position() < 0)
        return {};
    return platform::text::trim(t.text(kolumna));
}

void Otworz_Wybierak(Stan_Wspolny& stan, int numer_wywolujacego, Wywolujacy_Wybieraka& wywolujacy,
                     const std::function<void()>& otworz_modalnie)
{
    Otwarte().push_back({numer_wywolujacego, &wywolujacy});
    struct Zdejmij {
        ~Zdejmij() { Otwarte().pop_back(); }
    } zdejmij;
    Wybierz(stan, numer_wywolujacego, wywolujacy, otworz_modalnie);
}

Wybierak* Wybierak_W_Uzyciu()
{
    return W_Uzyciu().empty() ? nullptr : W_Uzyciu().back();
}

bool Przekaz_Wybor(const Stan_Wspolny& stan, Slownik slownik, Wybierak& ja)
{
    W_Uzyciu().push_back(&ja);
    struct Zdejmij {
        ~Zdejmij() { W_Uzyciu().pop_back(); }
    } zdejmij;
    return Wykonaj_Wybor(stan, slownik);
}

void Wyjscie_Z_Wybierania(const Stan_Wspolny& stan)
{
    if (auto* w = Wywolujacy_Nr(stan, stan.Nr_Wywolujacego))
        w->Fokus_Po_Wyjsciu();
}

void Wyjscie_Z_Wybierania(const Stan_Wspolny& stan, Slownik slownik, Wybierak& ja)
{
    // Here leaving counts as a pick, so the picker must be on the stack for the callback to reach
    // it. The focus step is skipped even when no caller is found.
    if (slownik == Slownik::Wydatki && stan.Nr_Wywolujacego == Numer_Kontroli_Planu) {
        if (auto* w = Wywolujacy_Nr(stan, stan.Nr_Wywolujacego)) {
            W_Uzyciu().push_back(&ja);
            struct Zdejmij {
                ~Zdejmij() { W_Uzyciu().pop_back(); }
            } zdejmij;
            w->Wykonaj_WYD_Plan();
        }
        return;
    }
    Wyjscie_Z_Wybierania(stan);
}

std::string Tekst_Pozycji(const Stan_Wspolny& stan, Slownik slownik)
{
    // The registration opens the document types setting only Tryb_Wyboru.
    const int numer = slownik == Slownik::Typy_Dokumentow ? Numer_Rejestracji : stan.Nr_Wywolujacego;
    auto* w = Wywolujacy_Nr(stan, numer);
    return w ? w->Tekst_Pozycji(slownik) : std::string();
}

}  // namespace core
