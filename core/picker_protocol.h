#pragma once
// Protokol_Wyboru: how a window borrows a dictionary window as a picker.
//
// Caller's side (Wybierz): Tryb_Wyboru := true and Nr_Wywolujacego := the caller's window number,
// the caller stays registered as the receiver of the pick, the picker is opened modally and freed,
// then Tryb_Wyboru := false (also when the picker fails).
//
// Picker's side: the OK button shows only in picker mode (Pokaz_OK); OK calls the caller's
// method that the picker's dictionary and Nr_Wywolujacego choose (Wykonaj_Wybor); on close the
// account check's dictionaries are read again for the registration (caller 29), so rows added
// in the picker pass its next check, and Nr_Wywolujacego goes back to 0 except for the VAT
// registers, which leave it (Zamknij_Wybor). The revenue classification never re-reads them.
#include <functional>

namespace core {

class TDataModule1;
struct Stan_Wspolny;

// The dictionaries that serve as pickers.
enum class Slownik {
    Plan_Kont,          // TForm3, FJ_ZPLK
    Uklady,             // TForm9, FJ_ZPUK
    Kontrahenci,        // TForm11, FJ_ROZR
    Typy_Dokumentow,    // TForm20, FJ_TYPD
    Wydatki,            // TForm15, FJ_BWYD
    Dochody,            // TForm18, FJ_BDOC
    Rejestry_VAT,       // TForm13, FJ_REJV
};

// The published methods a caller offers to the pickers; each caller overrides those it uses.
class Wywolujacy_Wyboru {
public:
    virtual ~Wywolujacy_Wyboru() = default;
    virtual void Wykonaj_ZPK() {}
    virtual void Wykonaj_ZPUK() {}
    virtual void Wykonaj_Roz() {}
    virtual void Wykonaj_Dok() {}
    virtual void Wykonaj_Wyd() {}  // the registration's expenditure pick
    virtual void Wykonaj_WYD() {}
    virtual void Wykonaj_WYD_Plan() {}
    virtual void Wykonaj_Doc() {}
    virtual void Wykonaj_VAT() {}
};

// The registration's window number, whose account check re-reads the dictionaries after a pick.
inline constexpr int Numer_Rejestracji = 29;
// The plan coverage check, which takes the expenditure picker's Exit as a pick as well.
inline constexpr int Numer_Kontroli_Planu = 95;

// Caller's side.
void Wybierz(Stan_Wspolny& stan, int numer_wywolujacego, Wywolujacy_Wyboru& wywolujacy,
             const std::function<void()>& otworz_modalnie);

// Picker's side.
bool Pokaz_OK(const Stan_Wspolny& stan);
// Calls the method of the registered caller; false when no caller of that number is registered or
// the dictionary serves none under that number.
bool Wykonaj_Wybor(const Stan_Wspolny& stan, Slownik slownik);
void Zamknij_Wybor(TDataModule1& dm, Slownik slownik);

}  // namespace core
