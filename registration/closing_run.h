#pragma once
// The logic of the two closing-posting windows without a screen: their fields, the journal label
// (Nazwa_Dziennika), the account check on leaving the account field, and "&Start" with its
// refusals, the run and the final message. TForm73 and TForm87 show what this decides.
//
// Refusals of "&Start", first failing rule wins; each plays "mail.wav" (unless Obro is "T"),
// shows a plain message box and writes nothing:
//   TForm73: result account empty, pattern empty, journal empty, Blokada, system month not 12;
//   TForm87: 980 account empty, journal empty, Blokada;
//   then both: ILL below 2; journal "F", not a journal letter, or without its register row;
//   TForm87: no budget expenditure account kwy; both: the typed account refused by the account
//   check (the field gets the focus); TForm87: a 980 account longer than 25 characters.
// After a committed run: "notify.wav" and the message naming the documents; a run that finds
// nothing to transfer says so; a failed run shows the database's message and leaves nothing.
#include "core/account_check.h"
#include "core/shared_state.h"
#include "platform/db/db.h"
#include "registration/closing_postings.h"

#include <QDate>

#include <functional>
#include <string>
#include <string_view>

namespace core {
class TDataModule1;
}

namespace registration {

// What the windows need of the running program. The program takes it from the data module;
// tests put it together from a test database.
struct Kontekst_PK {
    platform::db::Database& baza;
    core::Stan_Wspolny& stan;
    core::Sprawdzanie_Konta& sprawdzanie;
    // TDataModule1::Blokada: re-reads the parameter row into the shared state; true when other
    // programs are connected.
    std::function<bool()> Blokada;
    // Today (DOKDAT, TERDAT); the system clock when empty.
    std::function<QDate()> Dzis;

    static Kontekst_PK Z_Modulu(core::TDataModule1& dm);
};

inline constexpr std::string_view Komunikat_Brak_Konta_Wyniku = "nie zostało podane konto Wyniku Finansowego ...!!!";
inline constexpr std::string_view Komunikat_Brak_Wzoru = "nie został podany wzór konta podlegający zamknięciu ...!!!";
inline constexpr std::string_view Komunikat_Brak_Dziennika_PK = "nie został podany symbol docelowego Dziennika ...!!!";
inline constexpr std::string_view Komunikat_Dziennik_Finansowy =
    "Wybrany docelowy Dziennik musi być dziennikiem niefinansowym ...";
inline constexpr std::string_view Komunikat_Brak_Konta_Wydatkow =
    "Brak Konta Wydatki Budżetowe w Bazie Danych Systemu ...!!!";
inline constexpr std::string_view Komunikat_Brak_Sald =
    "Brak sald do przeksięgowania ... nie stworzono dokumentu PK ...";
std::string Komunikat_Grudzien(int rok);
std::string Komunikat_Ilosc_Linii(int ill);
std::string Komunikat_Bledny_Dziennik(std::string_view tekst);
// "Operacja zakończona pomyślnie ... " CR "stworzono dokument PK w" CR label + " nr " + number, or
// for several documents CR "od nr " + first + " do nr " + last after the label.
std::string Komunikat_Zakonczenia(std::string_view etykieta, int pierwszy, int ostatni);

class Przeksiegowanie_PK {
public:
    Przeksiegowanie_PK(Kontekst_PK& kontekst, Rodzaj_PK rodzaj);

    enum class Pole { Zadne, Wzorzec, Konto, Dziennik };

    // The fields as the window holds them. Konto is the financial-result account (TForm73) or the
    // 980 account (TForm87); Wzorzec is TForm73's pattern.
    std::string wzorzec;
    std::string konto;
    std::string dziennik;
    std::string etykieta;  // the label beside the journal field

    Rodzaj_PK Rodzaj() const { return rodzaj_; }
    // "P" / "Dziennik Pozostałe" (TForm73), "R" / "Dziennik Rozliczeń" (TForm87).
    std::string Domyslny_Dziennik() const;
    std::string Domyslna_Etykieta() const;

    // The journal field changed: a journal letter gives its label; a trimmed "F" is refused with
    // its message and the default journal comes back; any other text leaves the label as it is.
    void Nazwa_Dziennika();

    // Leaving the account field: empty passes; otherwise the text is normalised and checked. A
    // refusal plays the sound and shows the check's message; false then (the field keeps the focus).
    bool Opusc_Konto();

    struct Wynik_Startu {
        Wynik_PK wynik = Wynik_PK::Odmowa;
        Pole fokus = Pole::Zadne;  // the field that gets the focus after a refusal
        Rezultat_PK zapis;
    };
    // "&Start". `postep` gets the progress bar's value (0..100) as the run goes.
    Wynik_Startu Start(const std::function<void(int)>& postep = {});

private:
    void Dzwiek(std::string_view plik) const;
    Wynik_Startu Odmow(std::string_view komunikat, Pole fokus = Pole::Zadne);
    // Normalises the account field and runs the account check; false on a refusal (nothing shown).
    bool Sprawdz_Konto();

    Kontekst_PK& k_;
    Rodzaj_PK rodzaj_;
};

}  // namespace registration
