#include "core/picker_protocol.h"

#include "core/data_module.h"

#include <algorithm>
#include <initializer_list>
#include <map>

namespace core {
namespace {

// Callers registered by Wybierz while their picker is open (a picker may open another picker).
std::map<int, Wywolujacy_Wyboru*>& Wywolujacy()
{
    static std::map<int, Wywolujacy_Wyboru*> w;
    return w;
}

bool Jeden_Z(int nr, std::initializer_list<int> numery)
{
    return std::find(numery.begin(), numery.end(), nr) != numery.end();
}

// The caller's method a pick of `slownik` calls for caller `nr`; null when it serves none.
void (Wywolujacy_Wyboru::*Metoda(Slownik slownik, int nr))()
{
    using W = Wywolujacy_Wyboru;
    switch (slownik) {
    case Slownik::Plan_Kont:
        return Jeden_Z(nr, {29, 39, 42, 55, 56, 38, 76, 77}) ? &W::Wykonaj_ZPK : nullptr;
    case Slownik::Uklady:
        return Jeden_Z(nr, {29, 39, 42, 38, 76, 77}) ? &W::Wykonaj_ZPUK : nullptr;
    case Slownik::Kontrahenci:
        return Jeden_Z(nr, {29, 58, 39, 42, 57, 38, 76, 77}) ? &W::Wykonaj_Roz : nullptr;
    case Slownik::Typy_Dokumentow:
        return &W::Wykonaj_Dok;
    case Slownik::Wydatki:
        if (nr == Numer_Rejestracji)
            return &W::Wykonaj_Wyd;
        if (nr == Numer_Kontroli_Planu)
            return &W::Wykonaj_WYD_Plan;
        return Jeden_Z(nr, {39, 42, 45, 46, 47, 52, 51, 53, 38, 76, 77}) ? &W::Wykonaj_WYD : nullptr;
    case Slownik::Dochody:
        return Jeden_Z(nr, {50, 49}) ? &W::Wykonaj_Doc : nullptr;
    case Slownik::Rejestry_VAT:
        return nr == 63 ? &W::Wykonaj_VAT : nullptr;
    }
    return nullptr;
}

}  // namespace

void Wybierz(Stan_Wspolny& stan, int numer_wywolujacego, Wywolujacy_Wyboru& wywolujacy,
             const std::function<void()>& otworz_modalnie)
{
    auto& rejestr = Wywolujacy();
    Wywolujacy_Wyboru* poprzedni = nullptr;
    if (auto it = rejestr.find(numer_wywolujacego); it != rejestr.end())
        poprzedni = it->second;
    rejestr[numer_wywolujacego] = &wywolujacy;
    struct Po_Wyborze {
        Stan_Wspolny& stan;
        int nr;
        Wywolujacy_Wyboru* poprzedni;
        ~Po_Wyborze()
        {
            stan.Tryb_Wyboru = false;
            if (poprzedni)
                Wywolujacy()[nr] = poprzedni;
            else
                Wywolujacy().erase(nr);
        }
    } po{stan, numer_wywolujacego, poprzedni};
    stan.Tryb_Wyboru = true;
    stan.Nr_Wywolujacego = numer_wywolujacego;
    otworz_modalnie();
}

bool Pokaz_OK(const Stan_Wspolny& stan)
{
    return stan.Tryb_Wyboru;
}

bool Wykonaj_Wybor(const Stan_Wspolny& stan, Slownik slownik)
{
    // The registration opens the document types setting only Tryb_Wyboru: its pick always goes to
    // the registration.
    const int nr = slownik == Slownik::Typy_Dokumentow ? Numer_Rejestracji : stan.Nr_Wywolujacego;
    const auto metoda = Metoda(slownik, nr);
    const auto it = Wywolujacy().find(nr);
    if (!metoda || it == Wywolujacy().end())
        return false;
    (it->second->*metoda)();
    return true;
}

void Zamknij_Wybor(TDataModule1& dm, Slownik slownik)
{
    auto& stan = dm.Stan();
    if (stan.Nr_Wywolujacego == Numer_Rejestracji && slownik != Slownik::Dochody)
        dm.Otworz_Zapytania();
    // The revenue classification ends at 0 too: outside a pick the number is 0, and a revenue
    // card left with its number would take a later pick of another dictionary as its own.
    if (slownik != Slownik::Rejestry_VAT)
        stan.Nr_Wywolujacego = 0;
}

}  // namespace core
