#pragma once
// The balance sheet without a screen: the positions of FJ_BILAN, their account rules in FJ_BILA2,
// the amounts each rule takes from the turnovers FJ_OBR, the roll-up through sub-items, items,
// chapters and sections, and the two-column table FJ_BILA3 that the print reads.
//
// Every amount is exact (złoty, as FJ_OBR holds them); nothing is rounded.
#include "platform/db/db.h"
#include "platform/money/money.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ledger {

// The sums of one account prefix over FJ_OBR up to month M.
struct Obroty_Prefiksu {
    platform::Money bo_wn;  // SUMOB01
    platform::Money bo_ma;  // SUMOB02
    platform::Money wn;     // debit of months 0..M, the opening balance included
    platform::Money ma;     // credit of months 0..M
};

// One aggregate statement over the FJ_OBR rows whose KONTO starts with the trimmed `konto` (bound
// as a parameter). `miesiac` must be 1..12, otherwise core::Blad.
Obroty_Prefiksu Sumuj_Obroty_Konta(platform::db::Transaction& tr, std::string_view konto, int miesiac);

// A position's code: five characters AP, DZ, RO, PA, PO.
struct Kod_Pozycji {
    std::string ap, dz, ro, pa, po;
    std::string Tekst() const { return ap + dz + ro + pa + po; }
    bool operator==(const Kod_Pozycji&) const = default;
};

// The code as the key binds it: a blank character stays a blank, so the CHAR(1) key is matched.
platform::db::Params Klucz_Pozycji(const Kod_Pozycji& kod);
// The code as five characters, a blank for an empty one (the grid keeps the saved key so).
std::string Klucz_Tekstem(const Kod_Pozycji& kod);

struct Regula_Bilansu {
    std::string konto;   // trimmed prefix
    std::string strona;  // "W" or "M"
    std::string znak;    // "+" or "-"
    std::string jak;     // "S" balance or "O" turnover
};

// A rule value outside W/M, +/-, S/O (after upper-casing) makes the rule contribute nothing.
bool Regula_Poprawna(const Regula_Bilansu& regula);

// What one rule adds to a position (its sign applied); zero for a rule that is not valid.
struct Czesci_Reguly {
    platform::Money poczatek;
    platform::Money koniec;
};
Czesci_Reguly Czesci_Reguly_Bilansu(const Regula_Bilansu& regula, const Obroty_Prefiksu& obroty);

struct Pozycja_Bilansu {
    Kod_Pozycji kod;
    std::string tytul;
    platform::Money kwp;
    platform::Money kwk;
};

// The sums of a rule's prefix; the computation reads them from FJ_OBR, tests may wrap it.
using Zrodlo_Sum = std::function<Obroty_Prefiksu(const std::string& konto)>;

// KWP and KWK of one position from its rules (0 and 0 without rules).
void Licz_Pozycje_Bilansu(Pozycja_Bilansu& pozycja, const std::vector<Regula_Bilansu>& reguly,
                          const Zrodlo_Sum& sumy);

struct Sumy_Bilansu {
    platform::Money aktywa_poczatek, aktywa_koniec;
    platform::Money pasywa_poczatek, pasywa_koniec;
};

// The three roll-up passes over positions in key order (items, chapters, sections; a position's
// own value stays in its sum), then the totals of the sections of each side. `krok` is called once
// per position in each pass (the progress bar).
Sumy_Bilansu Sumuj_Pozycje_Nadrzedne(std::vector<Pozycja_Bilansu>& pozycje, const std::function<void()>& krok = {});

// A row of FJ_BILA3: the left half (an assets position, a filler "X" or the totals "Z") and the
// liabilities position beside it (empty code when none).
struct Wiersz_Bilansu {
    Kod_Pozycji kod1;
    std::string tytul1;
    platform::Money kwp1, kwk1;
    Kod_Pozycji kod2;
    std::string tytul2;
    platform::Money kwp2, kwk2;
    bool prawa = false;  // the right half holds a position
};

inline constexpr std::string_view Komunikat_Za_Duzo_Pasywow =
    "Pasywa mają o ponad 99 pozycji więcej niż aktywa, nie można ułożyć bilansu ... !!!";

// Lays the positions out in two columns: assets rows in key order, each liabilities position beside
// the next row, filler rows "X00".."X99" once the assets rows run out (the table then ends with one
// empty filler). A 101st filler throws core::Blad with Komunikat_Za_Duzo_Pasywow.
class Uklad_Bilansu {
public:
    void Dopisz_Pozycje_Bilansu(const Pozycja_Bilansu& pozycja);
    // Adds the totals row "Z" and gives the rows in key order.
    std::vector<Wiersz_Bilansu> Zakoncz(const Sumy_Bilansu& sumy);

private:
    void Nowy_Wypelniacz();

    std::vector<Wiersz_Bilansu> wiersze_;
    int wypelniacze_ = 0;
    bool pasywa_ = false;
    std::size_t biezacy_ = 0;
};

struct Wynik_Bilansu {
    Sumy_Bilansu sumy;
    std::vector<Pozycja_Bilansu> pozycje;
    std::vector<Wiersz_Bilansu> tabela;
};

// "&Start": every position computed, rolled up and laid out, FJ_BILAN's amounts and FJ_BILA3
// written in one transaction, committed together or not at all. `sumy` defaults to
// Sumuj_Obroty_Konta in the same transaction (a wrapper gets that default to call).
using Opakowanie_Sum = std::function<Obroty_Prefiksu(const Zrodlo_Sum& zwykle, const std::string& konto)>;
Wynik_Bilansu Licz_Bilans(platform::db::Database& baza, int miesiac, const std::function<void()>& krok = {},
                          const Opakowanie_Sum& opakowanie = {});

// The clearing at the window's opening: FJ_BILA3 emptied and every non-zero amount of FJ_BILAN set
// to 0, in one transaction.
void Wyczysc_Bilans(platform::db::Database& baza);

// FJ_BILA3 in key order.
std::vector<Wiersz_Bilansu> Czytaj_Tabele_Bilansu(platform::db::Transaction& tr);

// FJ_BILAN in key order, with the amounts as stored (a null amount is 0).
std::vector<Pozycja_Bilansu> Czytaj_Pozycje_Bilansu(platform::db::Transaction& tr);

// The rules of one position as stored, ordered.
std::vector<Regula_Bilansu> Czytaj_Reguly(platform::db::Transaction& tr, const Kod_Pozycji& kod);

}  // namespace ledger
