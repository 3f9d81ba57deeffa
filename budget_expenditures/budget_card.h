#pragma once
// Karta_Budzetowa: the record card of a budget position without a screen, shared by the
// expenditure card TForm45 and the revenue card TForm49 (what differs is one Konfiguracja_Karty).
//
// For a chapter and paragraph (mode "A": and a position) it lists every entry line of months
// od..do booked on the budget account (the prefix typed, by default KWY or KDO), and closes the
// list with the summary rows: the plan of month od, "stan pocz." (the months before od),
// "za okres", "narastająco" and "saldo".
//
// Which lines belong to the card: the account begins with the budget account, and at the
// positions of its structure (Struktura_Konta) it holds the chapter, the paragraph, in mode "A"
// the position, the analytic code after "/" (unless the structure has no "/" or the code is "99")
// and, "wg grupy", the group digit at `grupa`.
//
// An entry row shows the line's amount as stored (debit on "W", credit on "M", nothing on "V");
// every sum adds the line's contribution to the turnovers (Udzial_W_Obrotach: in złoty, a
// currency document converted at its rate), so the summary rows agree with the turnovers. A
// "W"/"M" line that adds nothing there (a transfer counted through another journal) is not
// listed. Amounts are exact money.
//
// The card reads each month by its number and never touches Miesiac_Roboczy. A failed read shows
// the error, leaves the card and the name empty and plays no sound.
#include "budget_expenditures/account_structure.h"
#include "core/account_check.h"
#include "core/picker_protocol.h"
#include "core/shared_state.h"
#include "platform/db/db.h"
#include "platform/memtable/table.h"
#include "platform/money/money.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace core {
class TDataModule1;
}

namespace budget_expenditures {

// What tells the expenditure card and the revenue card apart.
struct Konfiguracja_Karty {
    std::string nazwa_okna;            // "TForm45"
    int numer = 0;                     // the caller's number for the picker: 45
    bool konto_wydatkow = true;        // the budget account at creation: kwy (else kdo)
    std::string tabela_klasyfikacji;   // "FJ_BWYD"
    bool plan_wylaczany = true;        // setup.ini plan "T" removes the plan row and the plan look-up
    bool plan_po_stronie_ma = false;   // the plan row holds the execution as debit and the plan as credit
    std::string opis_planu;            // "plan wydatków"
    std::string etykieta_planu;        // "plan wydat." (11 characters)
    bool kolumna_grupy = true;         // gr is filled and shown ("Gr")
    bool konto_widoczne = true;        // kontgru shown ("Konto")
    std::string tytul_kontwio;         // "Konto wiodące"
    std::string tytul;                 // "Karta Ewidencji Wydatków Budżetowych "
    std::string uklad_portret;         // "BudAn1": "Portret ciągły"
    std::string uklad_pejzaz;          // "BudAn":  "Pejzaż pojedynczy"
    bool grupa_w_kto = true;           // "kto" ends with "  " and the group text
    std::string poczatek_eksportu;     // "Karta Wydatków Budżetowych  ["
    bool excel_new = true;             // "E&xcel New" and "Podgląd wydruku"
    bool pola_zolte = false;           // the selection edits on yellow
    core::Slownik wybierak = core::Slownik::Wydatki;
    std::function<void(core::TDataModule1& dm, QWidget* rodzic)> otworz_wybierak;
};

const Konfiguracja_Karty& Konfiguracja_Karty_Wydatkow();

// The selection a card is built with.
struct Parametry_Karty {
    std::string rozdzial, paragraf, pozycja;  // as typed
    std::string konto;                        // the budget account, as typed
    std::string analityka = "99";
    int od = 1, do_ = 1;                      // 1..12 and 0..12
    bool wg_grupy = false;
    int grupa = 1;                            // 0..9
    std::string tryb = "A";                   // "A" analytic, "S" synthetic
};

// The kinds of the summary rows (their newi).
enum class Wiersz_Sumy { Plan = 0, Stan_Poczatkowy = 1, Za_Okres = 2, Narastajaco = 3, Saldo = 4 };
inline constexpr int Dzien_Sumy = 99;

class Karta_Budzetowa {
public:
    Karta_Budzetowa(platform::db::Database& baza, core::Stan_Wspolny& stan, const Konfiguracja_Karty& k);

    const Konfiguracja_Karty& Konfiguracja() const { return k_; }
    platform::memtable::Table& Tabela() { return tabela_; }
    const platform::memtable::Table& Tabela() const { return tabela_; }
    // The name of the classification row of the plan (Label6).
    const std::string& Nazwa() const { return nazwa_; }

    // Called once per entry line read with the progress bar's position (1..100, wrapping).
    std::function<void(int pozycja)> Postep;

    enum class Wynik { Pominieta, Policzona, Blad };
    // "&Start". Nothing for an empty chapter or paragraph.
    Wynik Licz(const Parametry_Karty& p);

    // The selection the outputs are labelled with: that of the last build, or before any build the
    // one set here (the window's opening values).
    void Ustaw_Etykiety(const Parametry_Karty& p) { etykiety_ = p; }
    const Parametry_Karty& Etykiety() const { return etykiety_; }

    // "od Luty  2024  do Marzec  2024"
    std::string Od() const;
    // "[konto : 01-4210-01]  Grupa 3" (mode "S" without the position)
    std::string Kto() const;
    // The "&Export Excel" title, before its cut to 100 characters.
    std::string Tytul_Eksportu() const;
    // The second header line of "E&xcel New": "[konto : [01-4210-01]  "
    std::string Naglowek_Konta() const;

    // How a cell shows: the grid (eksport false) or "E&xcel New" (the six document columns of a
    // summary row empty rather than "============").
    std::string Tekst_Komorki(int wiersz, int kolumna, bool eksport) const;
    // The twelve values per row the print receives.
    void Dane_Wydruku(platform::memtable::Table& dane) const;
    // The rows for the spreadsheet exports, the summary rows without their document columns and
    // amounts as numbers: "&Export Excel" takes every column the grid shows (`siatka`), "E&xcel New"
    // the twelve columns data .. kontgru that are shown.
    void Dane_Eksportu(platform::memtable::Table& dane, bool siatka = false) const;

    // "&Drukuj": the layout of "Portret ciągły" or "Pejzaż pojedynczy". True when shown.
    bool Drukuj(std::string_view typ_wydruku, QWidget* rodzic = nullptr) const;
    // "&Export Excel" (Tytul_Eksportu of the shared state set first) and "E&xcel New".
    std::optional<std::filesystem::path> Eksportuj() const;
    std::optional<std::filesystem::path> Eksportuj_Nowe(std::string_view tytul_okna, bool podglad,
                                                        QWidget* rodzic = nullptr) const;

private:
    void Miesiac(int miesiac, const Parametry_Karty& p, const Struktura_Budzetu& s);
    void Plan(platform::db::Transaction& tr, const Parametry_Karty& p);
    void Dodaj_Sume(Wiersz_Sumy rodzaj, int miesiac, platform::Money wn, platform::Money ma, const std::string& kont);

    platform::db::Database& baza_;
    core::Stan_Wspolny& stan_;
    const Konfiguracja_Karty& k_;
    platform::memtable::Table tabela_;
    std::string nazwa_;
    Parametry_Karty etykiety_;
    // The entries' contributions need the full account check; the card runs its own, so the
    // shared results are never touched by a build.
    core::Wyniki_Konta wyniki_;
    core::Sprawdzanie_Konta sprawdzanie_{wyniki_};
    platform::Money poczatek_wn_, poczatek_ma_, okres_wn_, okres_ma_, plan_, wykonanie_;
};

}  // namespace budget_expenditures
