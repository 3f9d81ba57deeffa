#pragma once
// The statistical statements without a screen: three statements, each a list of numbered positions
// (FJ_STA1/3/5) whose amounts add up the opening balances, turnovers or balances of account
// prefixes by their rules (FJ_STA2/4/6). The computation, the clearing of stored amounts, and the
// writes of the editing: a posted position, a deleted one, one position's rules.
//
// Table names are built only from a statement number checked to be 1..3; every value is bound.
// Every amount is exact (złoty, as FJ_OBR holds them); nothing is rounded.
#include "ledger/balance_sheet.h"
#include "platform/db/db.h"
#include "platform/money/money.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ledger {

struct Tabele_Zestawienia {
    std::string pozycje;  // FJ_STA1, FJ_STA3, FJ_STA5
    std::string reguly;   // FJ_STA2, FJ_STA4, FJ_STA6
};

// Statement n uses FJ_STA(2n-1) and FJ_STA(2n); any other n throws core::Blad.
Tabele_Zestawienia Tabele_Zestawienia_Nr(int nr);

struct Pozycja_Zestawienia {
    std::int64_t lp = 0;
    std::string tytul;
    std::optional<platform::Money> kwk;  // null: never computed (an imported position)
    bool operator==(const Pozycja_Zestawienia&) const = default;
};

struct Regula_Zestawienia {
    std::int64_t lp = 0;
    std::string konto;   // the prefix, trimmed
    std::string strona;  // "W" debit, "M" credit
    std::string znak;    // "+", "-"
    std::string jak;     // "S" balance, "O" turnover, "B" opening balance
    bool operator==(const Regula_Zestawienia&) const = default;
};

// The positions in LP order, titles without their trailing blanks.
std::vector<Pozycja_Zestawienia> Czytaj_Pozycje_Zestawienia(platform::db::Transaction& tr, int nr);
// Every rule of the statement in the order LP, KONTO.
std::vector<Regula_Zestawienia> Czytaj_Reguly_Zestawienia(platform::db::Transaction& tr, int nr);
// The rules of one position in the order KONTO.
std::vector<Regula_Zestawienia> Czytaj_Reguly_Pozycji(platform::db::Transaction& tr, int nr, std::int64_t lp);

// Opening the window or choosing a statement: every stored amount that is not 0 set to 0, in one
// transaction.
void Zeruj_Kwoty_Zestawienia(platform::db::Database& baza, int nr);

// The debit and credit sums of one rule's prefix up to the month.
Obroty_Prefiksu Sumuj_Obroty_Reguly(platform::db::Transaction& tr, const Regula_Zestawienia& regula, int miesiac);

// What a rule adds to its position, its sign applied: "S" the balance on its side, "O" and "B"
// the sum on its side (B from the opening balance only); any other side or method gives 0, and a
// sign other than "+"/"-" adds nothing.
platform::Money Wartosc_Reguly(const Regula_Zestawienia& regula, const Obroty_Prefiksu& sumy);

// The sums of a rule's prefix; the computation reads them from FJ_OBR, tests may wrap it.
using Zrodlo_Sum_Reguly = std::function<Obroty_Prefiksu(const Regula_Zestawienia& regula)>;

// The total of one position's rules.
platform::Money Licz_Pozycje_Zestawienia(const std::vector<Regula_Zestawienia>& reguly, const Zrodlo_Sum_Reguly& sumy);

// "&Start": every position of statement `nr` computed for month `miesiac` (1..12, else core::Blad)
// and stored, all in one transaction, committed together or not at all. `krok` runs once per
// position. `opakowanie` wraps the read of each rule's sums (tests inject a failure through it).
using Opakowanie_Sum_Reguly =
    std::function<Obroty_Prefiksu(const Zrodlo_Sum_Reguly& zwykle, const Regula_Zestawienia& regula)>;
std::vector<Pozycja_Zestawienia> Licz_Zestawienie(platform::db::Database& baza, int nr, int miesiac,
                                                  const std::function<void()>& krok = {},
                                                  const Opakowanie_Sum_Reguly& opakowanie = {});

// A posted position. Without `stary_lp` a new row is inserted (its amount null); otherwise only
// the changed columns are set, and a new number carries the position's rules with it. A number
// already taken is refused by the key (DbError) and nothing changes.
void Zapisz_Pozycje_Zestawienia(platform::db::Database& baza, int nr, std::optional<std::int64_t> stary_lp,
                                const std::string& stary_tytul, const Pozycja_Zestawienia& nowa);
// A position and its rules removed together.
void Usun_Pozycje_Zestawienia(platform::db::Database& baza, int nr, std::int64_t lp);

// The rule editor's save: the position's rules deleted, then every rule inserted with the
// position's LP and KONTO, STRONA, ZNAK, JAK upper-cased, in one transaction. An exact duplicate
// is refused by the key (DbError) and nothing changes.
void Zapisz_Reguly_Pozycji(platform::db::Database& baza, int nr, std::int64_t lp,
                           const std::vector<Regula_Zestawienia>& reguly);

// The import's replacement of a whole statement in one transaction: positions deleted and
// inserted with a null amount, rules deleted and inserted. A refused row rolls everything back and
// throws core::Blad "Nie można dopisać wiersza <n> pliku <ścieżka> do tabeli <T>: <engine's text>".
void Zastap_Zestawienie(platform::db::Database& baza, int nr, const std::vector<Pozycja_Zestawienia>& pozycje,
                        const std::string& plik_pozycji, const std::vector<Regula_Zestawienia>& reguly,
                        const std::string& plik_regul);

inline constexpr std::string_view Pytanie_Usun_Pozycje_Zestawienia = "Czy napewno wykasować daną pozycję ?";
inline constexpr std::string_view Tytul_Pytania_Usun_Zestawienia = "Ważne Pytanie";

}  // namespace ledger
