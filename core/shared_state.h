#pragma once
// The shared state of a program run: the variables through which the windows of MOXU hand each
// other parameters and results (the opener sets them, opens the window modally, reads them
// after). One object, owned by the data module (TDataModule1::Stan()), living for the whole run.
//
// Every variable starts empty, false or 0. A text of width n (Tekst<n>) keeps at most n
// characters of what is assigned to it (characters, never bytes); flags are Tekst<1> holding
// "T" or "N".
#include "core/account_check.h"
#include "core/activity_log.h"
#include "core/settings.h"
#include "platform/money/money.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace core {

// The first n characters of a UTF-8 text.
std::string Pierwsze_Znaki(std::string_view tekst, std::size_t n);

template <std::size_t N>
class Tekst {
public:
    Tekst() = default;
    Tekst(std::string_view s) : s_(Pierwsze_Znaki(s, N)) {}
    Tekst(const std::string& s) : Tekst(std::string_view(s)) {}
    Tekst(const char* s) : Tekst(std::string_view(s)) {}
    Tekst& operator=(std::string_view s)
    {
        s_ = Pierwsze_Znaki(s, N);
        return *this;
    }
    Tekst& operator=(const std::string& s) { return *this = std::string_view(s); }
    Tekst& operator=(const char* s) { return *this = std::string_view(s); }

    const std::string& str() const { return s_; }
    operator const std::string&() const { return s_; }
    operator std::string_view() const { return s_; }
    bool empty() const { return s_.empty(); }
    static constexpr std::size_t szerokosc = N;

    friend bool operator==(const Tekst& a, std::string_view b) { return a.s_ == b; }

private:
    std::string s_;
};

struct Stan_Wspolny {
    // ---- Copies of the parameter row FJ_BAZA (written by Czytaj_Baza) ----
    Tekst<40> nzwskr;
    Tekst<80> nzwpe1, nzwpe2, adr1, adr2;
    Tekst<13> nip;
    Tekst<14> regon;
    Tekst<80> logo;
    Tekst<40> bank1, bank2, bank3, bank4, bank5, bank6, bank7;
    int Rok_Ksiegowy = 0;      // ROK, two digits
    int Miesiac_Ksiegowy = 0;  // MIE, the system month
    Tekst<10> kwy, kdo, kss;
    int ill = 0;
    Tekst<1> z4i5, RFin, RSpr, RHan, RZak, RUsl, RRoz, RPoz, RDet, SGlo, SRoz, SVat, SKos, SPoz, SWyd, SDoc, Doku,
        Zapi, Obro, BilO, Bila, Stat, Tech, zaang, wymag, ftech;
    int grupa = 0;
    int ile = 0;
    Tekst<50> miejsc;

    // ---- Settings files (filled by their readers; the keys keep their names) ----
    Ustawienia_Setup Setup;
    Ustawienia_JPK JPK;
    Ustawienia_XML XML;

    // ---- Program run and operator ----
    std::string Login_Bazy;       // the login name actually used, whole (engine names run to 31)
    std::string Nazwa_Operatora;  // first name, blank, last name of the operator's account
    int Poziom_Dostepu = 0;       // 0 = full rights; every other value restricts, 2 also the calendar
    int Numer_Operatora = 0;      // LP of the own FJ_FLOP row, 0 while there is none
    std::unique_ptr<TPlikRejestrowania> Log_Programu;  // created by the main window

    // ---- Working period ----
    int Miesiac_Roboczy = 0;         // 0..12: the month whose tables are used
    bool Miesiac_Otwarty = false;    // the working month may be written
    bool Kalendarz_Systemu = false;  // the calendar changes the system month (else the working one)

    // ---- Results of the last account check (and its modes Tryb_Opisu, Kopiuj_Opis) ----
    Wyniki_Konta Wyniki;

    // ---- Protocols and modes ----
    bool Tryb_Wyboru = false;  // a dictionary is open as a picker
    int Nr_Wywolujacego = 0;   // window number of the picker's caller
    Tekst<1> Typ_Dziennika;
    Tekst<25> Konto_Biezace;
    Tekst<1> Typ_Konta_Fin;
    platform::Money Saldo_Konta_Wiodacego;
    Tekst<1> Tryb_Podgladu;
    Tekst<25> Podglad_Konto;
    double Podglad_Numer = 0;
    double Podglad_Pozycja = 0;
    Tekst<1> Tryb_Ksiegi;   // "B" balance ledger, "P" off-balance ledger
    Tekst<1> Tryb_Analizy;  // "A" analytic, "S" synthetic
    Tekst<1> Tryb_Karty;    // "T" normal, "N" pick a document
    Tekst<1> Wybrany_Typ_Dziennika;
    Tekst<6> Wybrany_Numer_Dokumentu;
    int Wybrany_Miesiac = 0;  // the picked row's month, 0 = none
    Tekst<1> Start_Karty;
    Tekst<25> Konto_Karty;
    Tekst<25> Konto_Karty_Zadane;
    Tekst<1> Start_Rozliczenia;
    Tekst<25> Konto_Rozliczenia;
    Tekst<100> Tytul_Eksportu;
    std::string Nazwa_Eksportu_YBN;
};

// The journal letters in their fixed order, and the names (25 characters, blank-padded) of the
// journals in the same order.
inline constexpr std::string_view Typy_Dziennikow = "FSHZURPDI";
extern const std::string Nazwy_Dziennikow[9];
// The name of the journal with that letter; empty for a letter that is no journal.
std::string Nazwa_Dziennika(std::string_view litera);

// The text refusing whole-database work while other programs are connected (callers of
// TDataModule1::Blokada show it).
inline constexpr std::string_view Komunikat_Blokady =
    "Przed wykonaniem tej funkcji wszyscy pozostali użytkownicy muszą wyjść z programu ...!!!";

}  // namespace core
