#pragma once
// Karta_Rozliczen: the settlement card without its window. It holds one settlement account's open
// items (settlement_card_table.h), the amounts the operator settles on them (k_ro), the running
// figures of the panel, and it saves the settled parts KWORO or restores them.
//
// - Loading checks the account (Sprawdz_Konto) unless the check already ran on exactly that
//   text, and loads only a passed account, with the split of that check. It reads months 0 to the
//   working month of the moment; a failed read is shown and leaves an empty card.
// - The figures are recomputed from the rows after every change (windows that change k_ro call
//   Licz_Obroty). They are sums in złoty: a currency document's row counts its amount converted
//   once at the document's rate, so the comparisons of the proposal and the save are exact.
// - The save adds k_ro to KWORO in the statement (another operator's amount committed meanwhile
//   is kept), in the table of the row's own month, only on an entry that still exists and still
//   carries the row's account, and never lets a stored settled part pass to the wrong side of 0.
//   Everything is one transaction, retried on update conflicts; after the commit the card reloads
//   for the same account and months, so a second save has nothing to add.
// - The restore asks first (No is the default), then sets KWORO to 0 on every entry of the
//   account of months 0 to the working month in one transaction, and reloads.
// - While the books are closed (setup.ini d2) the save and the restore refuse.
// - The card counts as changed while any row holds a card amount; the exit asks about them.
// The working month is never changed.
#include "core/shared_state.h"
#include "platform/db/db.h"
#include "platform/memtable/table.h"
#include "platform/money/money.h"
#include "settlements/settlement_account_check.h"

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace settlements {

inline constexpr std::string_view Pytanie_Propozycji = "Proponuję rozliczyć Kartę w całości ...";
inline constexpr std::string_view Tytul_Pytania = "Ważne Pytanie";
inline constexpr std::string_view Komunikat_Roznicy = "Występuje Róznica w Rozliczeniach ... Zapis niemożliwy ... ";
inline constexpr std::string_view Komunikat_Cofniecia = "Nie można cofnąć więcej niż rozliczono ... !!!";
inline constexpr std::string_view Komunikat_Niezapisane = "Rozliczenia nie zostały zapisane ... !!!";
inline constexpr std::string_view Komunikat_Nieprzywrocone = "Rozliczenia nie zostały przywrócone ... !!!";
inline constexpr std::string_view Pytanie_Zapisu = "Czy zapisać zmiany ? ...";

// "Czy napewno przywrócić rozliczenia konta " + trimmed account + " ?", two CRs, and the warning.
std::string Pytanie_Przywrocenia(std::string_view konto);

// The texts of one half of the figures panel: both figures, "[SW]" or "[SM]", the balance.
struct Teksty_Panelu {
    std::string wn, ma, strona, saldo;
    bool operator==(const Teksty_Panelu&) const = default;
};
Teksty_Panelu Teksty_Obrotow(platform::Money wn, platform::Money ma);

class Karta_Rozliczen {
public:
    using Postep = std::function<void(int postep)>;

    Karta_Rozliczen(platform::db::Database& baza, core::Stan_Wspolny& stan);

    platform::memtable::Table& Tabela() { return tabela_; }
    const platform::memtable::Table& Tabela() const { return tabela_; }

    // ---- the account ----
    // The account field's check (on leaving it): runs unless it already ran on exactly this
    // text (after normalising). The result of the last check.
    const Konto_Rozrachunkowe& Sprawdz(std::string_view tekst);
    const Konto_Rozrachunkowe& Ostatnie_Sprawdzenie() const { return sprawdzenie_; }
    // The account whose rows the card holds, with its split and description, and the last month
    // loaded (the prints label the card with them).
    const Konto_Rozrachunkowe& Konto_Karty() const { return konto_; }
    int Ostatni_Miesiac() const { return ostatni_miesiac_; }

    // ---- loading ----
    enum class Wynik_Wczytania { Nic, Odmowa, Wczytana, Blad };
    // "&Start" (the field's text) or the autostart (Konto_Rozliczenia).
    Wynik_Wczytania Wczytaj(std::string_view tekst, const Postep& postep = {});

    // ---- figures ----
    void Licz_Obroty();
    platform::Money Pozostalo_Wn() const { return pozostalo_wn_; }
    platform::Money Pozostalo_Ma() const { return pozostalo_ma_; }
    platform::Money Rozliczono_Wn() const { return rozliczono_wn_; }
    platform::Money Rozliczono_Ma() const { return rozliczono_ma_; }
    // Label11, Label12, Label5, Label13 and Label14, Label15, Label10, Label16.
    Teksty_Panelu Pokaz_Obroty() const { return Teksty_Obrotow(pozostalo_wn_, pozostalo_ma_); }
    Teksty_Panelu Pokaz_Rozliczenie() const { return Teksty_Obrotow(rozliczono_wn_, rozliczono_ma_); }

    // A card amount on a row (the settle windows set them this way), then the figures.
    void Ustaw_Kwote(int wiersz, platform::Money k_ro);
    // Some row holds a card amount.
    bool Zmieniona() const;

    // ---- save, restore, exit ----
    enum class Wynik_Zapisu { Nic, Roznica, Zamkniete, Zapisany, Blad };
    Wynik_Zapisu Zapisz_Rozliczenia();

    enum class Wynik_Przywrocenia { Nic, Odmowa, Zamkniete, Nie, Przywrocone, Blad };
    // F7: the account field's text, which may not have been checked yet.
    Wynik_Przywrocenia Przywroc_Rozliczenia(std::string_view tekst);

    enum class Wyjscie { Zamknij, Zostan };
    Wyjscie Zakoncz();

    // Runs of a transaction meeting update conflicts, and the pause before a repeated run
    // (growing with each run).
    int proby = 5;
    std::chrono::milliseconds przerwa{100};

private:
    bool Czytaj_Karte(const Konto_Rozrachunkowe& konto, int ostatni_miesiac, const Postep& postep);
    void Wyczysc_Karte();
    bool Ksiegi_Zamkniete();

    platform::db::Database& baza_;
    core::Stan_Wspolny& stan_;
    platform::memtable::Table tabela_;
    Konto_Rozrachunkowe sprawdzenie_;
    Konto_Rozrachunkowe konto_;
    int ostatni_miesiac_ = 0;
    platform::Money pozostalo_wn_, pozostalo_ma_, rozliczono_wn_, rozliczono_ma_;
};

}  // namespace settlements
