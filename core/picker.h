#pragma once
// The picker's side of Protokol_Wyboru. picker_protocol.h holds the caller's side (Wybierz) and
// the choice of the callback by dictionary and caller number (Wykonaj_Wybor, Zamknij_Wybor); this
// file adds what a dictionary window opened as a picker gives its caller and asks of it:
//
//   - in its callback (Wykonaj_ZPK, ...) the caller reaches the picker, Wybierak_W_Uzyciu(), to
//     read the picker's current row and to close it;
//   - after Exit or Escape the picker asks the caller to take the focus back (Fokus_Po_Wyjsciu);
//   - a picker that opens on the caller's typed value asks for it (Tekst_Pozycji).
//
// A caller:
//
//   struct Karta : core::Wywolujacy_Wybieraka {
//       void Wykonaj_ZPK() override {
//           auto* w = core::Wybierak_W_Uzyciu();
//           konto->setText(w->Pole("KONTO"));
//           w->Zamknij();
//           konto->setFocus();
//       }
//       void Fokus_Po_Wyjsciu() override { konto->setFocus(); }
//   };
//   core::Otworz_Wybierak(dm.Stan(), 39, *this, [&] { core::TForm3 f(dm, this); core::Pokaz_Modalnie(f); });
#include "core/picker_protocol.h"

#include <functional>
#include <string>
#include <string_view>

namespace platform::memtable {
class Table;
}

namespace core {

struct Stan_Wspolny;

// A dictionary window open as a picker, as its caller sees it.
class Wybierak {
public:
    virtual ~Wybierak() = default;
    // The picker's list; its cursor stands on the row the operator chose.
    virtual const platform::memtable::Table& Tabela() const = 0;
    // The current row's value of a column, as text without surrounding blanks.
    std::string Pole(std::string_view kolumna) const;
    // Closes the picker (its list and its window).
    virtual void Zamknij() = 0;
};

// What a caller offers beyond the callbacks of Wywolujacy_Wyboru.
class Wywolujacy_Wybieraka : public Wywolujacy_Wyboru {
public:
    // Exit or Escape left the picker without a pick: the focus goes back to the caller's entry
    // control (registration: the decree grid; trial balance: "&Start"; others: the account edit).
    virtual void Fokus_Po_Wyjsciu() {}
    // The text a picker of that dictionary opens positioned on (the registration's contractor
    // account, its document type); empty: no positioning.
    virtual std::string Tekst_Pozycji(Slownik slownik) const { return {}; }
};

// The caller's side: Wybierz (picker_protocol.h) with the caller known to the picker as well,
// for its focus step and its positioning text, while the picker is open.
void Otworz_Wybierak(Stan_Wspolny& stan, int numer_wywolujacego, Wywolujacy_Wybieraka& wywolujacy,
                     const std::function<void()>& otworz_modalnie);

// The picker whose OK is being handled now; null outside a callback.
Wybierak* Wybierak_W_Uzyciu();

// ---- What the picker calls ------------------------------------------------------------------------

// OK: calls the caller's method for this dictionary (Wykonaj_Wybor) with `ja` reachable through
// Wybierak_W_Uzyciu. False when no caller of that number is registered or served.
bool Przekaz_Wybor(const Stan_Wspolny& stan, Slownik slownik, Wybierak& ja);
// Exit or Escape in picker mode: the caller's focus step (when the caller opened the picker
// through Otworz_Wybierak).
void Wyjscie_Z_Wybierania(const Stan_Wspolny& stan);
// The same for the picker `ja` of that dictionary: the plan coverage check (caller 95) leaves the
// expenditure classification through its pick method, which closes the picker itself.
void Wyjscie_Z_Wybierania(const Stan_Wspolny& stan, Slownik slownik, Wybierak& ja);
// The caller's positioning text for this dictionary (empty outside picker mode).
std::string Tekst_Pozycji(const Stan_Wspolny& stan, Slownik slownik);

}  // namespace core
