#pragma once
// The monthly VAT-7 declaration as a worksheet of 59 numbered rows, each with a title, a net and
// a VAT amount and the positions of the form beside them. The amounts come from the month's VAT
// lines (every register), from the values kept for the month in the yearly card FJ_VAT7 and from
// the worksheet's own arithmetic; the kept values go back to the card when the window is left.
//
// Everything here works without a screen: the row table (one constant table, read by the
// routines below and by nothing else), the amounts of the rows (Kwoty_VAT7), the placement of
// the VAT lines, the arithmetic (Sumuj_VAT7), the card's read and write-back, and the worksheet
// (Arkusz_VAT7) that TForm64 shows.
#include "platform/db/db.h"
#include "platform/memtable/table.h"
#include "platform/money/money.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {
struct Stan_Wspolny;
}

namespace vat {

inline constexpr int Wiersze_VAT7 = 59;
inline constexpr int Szerokosc_Tytulu_VAT7 = 46;

// One row of the worksheet. Card column numbers n stand for "DANE" + n of FJ_VAT7; 0 = none.
struct Definicja_Wiersza_VAT7 {
    int lp;
    std::string_view tytul;  // unpadded; a separator's is empty (it shows 46 "-")
    char znak;               // '=' heading or additional row, 'P' net and VAT, 'V' VAT, 'Z' exempt,
                             // '-' separator, '?' a number without a row (hidden)
    std::string_view nump;   // position of the net amount on the form, "" when none
    std::string_view numv;   // position of the VAT amount
    bool wpro;               // meant for the user's input
    int kol_netto;
    int kol_vat;
    bool czytany;            // loaded from the month's card row at "&Start"
    bool zapisywany;         // written back to it when the window is left
};

// Rows 1..59, index lp - 1.
const std::array<Definicja_Wiersza_VAT7, Wiersze_VAT7>& Tabela_Wierszy_VAT7();
// The row's title as the worksheet holds it: padded with blanks to 46 characters; 46 "-" for a
// separator; 46 "=" for a row number without a row.
std::string Tytul_Wiersza_VAT7(const Definicja_Wiersza_VAT7& w);
// A position as the worksheet holds it: two characters, two blanks when none.
std::string Pozycja_VAT7(std::string_view numer);

// The net (P) and VAT (V) amounts of rows 1..59. Reading a row that is not there gives 0;
// setting one does nothing.
class Kwoty_VAT7 {
public:
    Kwoty_VAT7() = default;
    static Kwoty_VAT7 Wszystkie();  // every row there, all 0

    bool Jest(int lp) const { return lp >= 1 && lp <= Wiersze_VAT7 && jest_[std::size_t(lp)]; }
    void Dodaj_Wiersz(int lp);
    platform::Money P(int lp) const { return Jest(lp) ? p_[std::size_t(lp)] : platform::Money(); }
    platform::Money V(int lp) const { return Jest(lp) ? v_[std::size_t(lp)] : platform::Money(); }
    void Ustaw_P(int lp, platform::Money m);
    void Ustaw_V(int lp, platform::Money m);

private:
    std::array<platform::Money, Wiersze_VAT7 + 1> p_{};
    std::array<platform::Money, Wiersze_VAT7 + 1> v_{};
    std::array<bool, Wiersze_VAT7 + 1> jest_{};
};

inline constexpr std::string_view Komunikat_Braku_Proporcji =
    "Sprzedaż razem wynosi 0 przy sprzedaży zwolnionej: proporcji nie można obliczyć, kwota [pozostałe "
    "zakupy - kwota po rozliczeniu] pozostaje bez zmian ... !!!";

// The worksheet's arithmetic: rounding to whole złoty (unless bez_zaokraglen), the sales totals,
// the two proportions cut to whole złoty, the deductible total and the payable tax or the
// surplus. s34 and s19 are the total and the exempt sales of the five card rows before the
// month's. True when the proportion of the other purchases could not be computed (exempt sales
// while the sales total is 0): row 39 then keeps its value.
bool Sumuj_VAT7(Kwoty_VAT7& k, platform::Money s34, platform::Money s19, bool bez_zaokraglen);

// ---- Placement of the VAT lines -------------------------------------------------------------

enum class Rodzaj_Rejestru_VAT7 {
    Brak,                // adds nothing: an undefined purchase register, or not a register
    Zakupy_Srodki_Trwale,  // purchase register of RODZAJ "I"
    Zakupy_Pozostale,    // purchase register of any other RODZAJ
    Sprzedaz,            // sales register ("9")
};

// The register definitions FJ_REJV: RODZAJ by KONTO (upper case, padded to 25 characters).
using Rejestry_VAT7 = std::map<std::string, std::string>;
Rejestry_VAT7 Czytaj_Rejestry_VAT7(platform::db::Transaction& tr);
// The kind of the register (the first three characters of a line's account).
Rodzaj_Rejestru_VAT7 Rodzaj_Rejestru(const Rejestry_VAT7& rejestry, std::string_view rejestr);

// Accumulators 1..23 of one register.
using Akumulatory_VAT7 = std::array<platform::Money, 24>;
// The accumulator that collects a line of this kind and analytic code; 0: none.
int Akumulator_VAT7(Rodzaj_Rejestru_VAT7 rodzaj, std::string_view kod);
// Adds one register's accumulators to the rows of its kind, and clears them.
void Dodaj_Rejestr_VAT7(Kwoty_VAT7& k, Rodzaj_Rejestru_VAT7 rodzaj, Akumulatory_VAT7& a);

// Walks the month's VAT lines in their order: each line's amount (in złoty) reaches the rows
// that its register's kind and its code give. Koniec() adds the last register.
class Licz_VAT7_z_Zapisow {
public:
    Licz_VAT7_z_Zapisow(const Rejestry_VAT7& rejestry, Kwoty_VAT7& k) : rejestry_(rejestry), k_(k) {}
    void Linia(std::string_view konto, platform::Money kwota);
    void Koniec();

private:
    const Rejestry_VAT7& rejestry_;
    Kwoty_VAT7& k_;
    std::optional<std::string> rejestr_;
    Rodzaj_Rejestru_VAT7 rodzaj_ = Rodzaj_Rejestru_VAT7::Brak;
    Akumulatory_VAT7 a_{};
};

// ---- The yearly card FJ_VAT7 ------------------------------------------------------------------

struct Wiersz_Karty_VAT7 {
    std::string rocz;  // as stored
    int mies = 0;
    std::array<platform::Money, 71> dane{};  // DANE19 .. DANE70 at their numbers; NULL reads 0
};

// The whole card in its order (ROCZ, MIES).
std::vector<Wiersz_Karty_VAT7> Czytaj_Karte_VAT7(platform::db::Transaction& tr);

struct Klucz_Karty_VAT7 {
    std::string rocz;
    int mies = 0;
};

struct Odczyt_Karty_VAT7 {
    std::optional<Klucz_Karty_VAT7> wiersz;  // the month's row ("B", month); none: not in the card
    platform::Money s34, s19;
};

// Copies card columns kol_netto and kol_vat of the card row into row lp (0 skips a column).
void Czytaj_Wiersz_VAT7(const Wiersz_Karty_VAT7& karta, int kol_netto, int kol_vat, int lp, Kwoty_VAT7& k);
// Finds ("B", month) (ROCZ without regard to case), puts DANE65 of the row before it into V(2),
// sums DANE34 and DANE19 of up to five rows before it, and loads the rows marked "read".
Odczyt_Karty_VAT7 Czytaj_VAT7(const std::vector<Wiersz_Karty_VAT7>& karta, int miesiac, Kwoty_VAT7& k);

// The column assignments of one row for the write-back ("DANEn = ?" and its value), 0 skipped.
void Zapisz_Wiersz_VAT7(const Kwoty_VAT7& k, int kol_netto, int kol_vat, int lp, std::string& set,
                        platform::db::Params& wartosci);
// Writes the rows marked "written" into the card row, as one UPDATE in the caller's transaction.
void Zapisz_VAT7(platform::db::Transaction& tr, const Klucz_Karty_VAT7& klucz, const Kwoty_VAT7& k);

// ---- The worksheet ------------------------------------------------------------------------------

// The worksheet table ClientDataSet1: wpis, pods, nump, kwov, numv and the hidden lp, znak, wpro;
// indexed on lp, "?" rows filtered out.
std::unique_ptr<platform::memtable::Table> Utworz_Tabele_VAT7();
// Sets the title, kind and positions of row lp of the table (and wpro for the input rows).
void Ustaw_Wiersz_VAT7(platform::memtable::Table& t, const Definicja_Wiersza_VAT7& w);
// The amounts of the rows the table shows, and back.
Kwoty_VAT7 Kwoty_Z_Tabeli(const platform::memtable::Table& t);
void Kwoty_Do_Tabeli(const Kwoty_VAT7& k, platform::memtable::Table& t);

class Arkusz_VAT7 {
public:
    // Reads the register definitions FJ_REJV (a database error passes on).
    Arkusz_VAT7(platform::db::Database& baza, core::Stan_Wspolny& stan);

    platform::memtable::Table& Tabela() { return *tabela_; }
    const platform::memtable::Table& Tabela() const { return *tabela_; }

    // "&Start" for the month: reads the card and the month's VAT lines in one read transaction
    // under the working month, builds the rows and sums them. `krok` runs once per line read.
    // On any failure (month 0, a read error, a rate that does not read) the worksheet is left
    // empty with no write-back target, the working month is the system month again, and the
    // error passes on. True when the proportion could not be computed (Sumuj_VAT7).
    bool Start(int miesiac, bool bez_zaokraglen, const std::function<void()>& krok = {});
    // "S&umuj" on the amounts as they now stand; the cursor stays on its row.
    bool Sumuj(bool bez_zaokraglen);

    // The month of the last successful "&Start".
    std::optional<int> Miesiac_Obliczony() const { return miesiac_; }
    const std::optional<Klucz_Karty_VAT7>& Cel_Zapisu() const { return cel_; }
    platform::Money S34() const { return s34_; }
    platform::Money S19() const { return s19_; }

    // The write-back of the kept rows into the card row of the last "&Start", in one
    // transaction (retried on update conflicts). False when there is nothing to write; a
    // database error passes on with nothing written.
    bool Zapisz();

    // The rows of the print: one per shown row, wpis null on separators, amounts null when 0.
    std::unique_ptr<platform::memtable::Table> Tabela_Wydruku() const;

private:
    platform::db::Database& baza_;
    core::Stan_Wspolny& stan_;
    Rejestry_VAT7 rejestry_;
    std::unique_ptr<platform::memtable::Table> tabela_;
    std::optional<int> miesiac_;
    std::optional<Klucz_Karty_VAT7> cel_;
    platform::Money s34_, s19_;
};

}  // namespace vat
