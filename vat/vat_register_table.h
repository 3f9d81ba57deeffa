#pragma once
// Tabela_Rejestru_VAT: the VAT register of one register account for one month, one row per
// document that has VAT lines of that register, then two totals rows ("RAZEM FAKTURY", "RAZEM
// KOREKTY"). The register view draws it, the JPK rebuild fills its JPK columns, the JPK writers,
// the prints and the exports read it; its fields, their order and its calculated columns are
// therefore fixed here for all of them.
//
// The table remembers what it was built for (account, name, month, ordinary or JPK build): its
// captions, the columns it shows and the formulas of bru, net, vat and kontrola follow that, not
// the window's controls, so rows drawn for a purchase register are never shown or printed with
// the formulas of a sales register after the operator types another account. Before the first
// build the captions follow the kind the window asks for (Ustaw_Podpisy).
//
// Rows are kept in the order trej, tdok, data. trej and tdok compare under the Polish collation,
// under which "Zakup   " comes before "ZZZZZZ", the totals rows' label; byte order would put the
// purchase journal after the totals. Rows with equal keys stay in the order they were appended
// (NUMEWI order, the sort is stable), and the totals rows, appended last, stay last.
#include "platform/memtable/table.h"
#include "platform/money/money.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vat {

// The kind of a register by the first character of its account: "3" purchases, "9" sales.
enum class Rodzaj_Rejestru { Zakupy, Sprzedaz, Inny };
Rodzaj_Rejestru Rodzaj_Konta_Rejestru(std::string_view konto);

// How the table was last built: not yet, by "&Start", by the JPK rebuild.
enum class Budowa_Rejestru { Brak, Zwykla, JPK };

// Where a VAT line's amount goes: its column and, for a purchase net, the rate column as well
// (empty when none). nullopt: the code places nothing.
struct Miejsce_Kwoty {
    std::string kolumna;
    std::string kolumna_stawki;
};
std::optional<Miejsce_Kwoty> Miejsce_Kwoty_VAT(Rodzaj_Rejestru rodzaj, std::string_view kod);

// The JPK rebuilds: variants 1 and 2 (JPK_VAT (1), (2)) and variants 3 to 5 (JPK_VAT (3),
// JPK_V7M (1), (2)) place the same lines differently.
enum class Grupa_JPK { Warianty_1_2, Warianty_3_5 };
// Where the JPK rebuild puts a VAT line's amount: purchases as the register does (code "30" only
// in variants 3 to 5), sales in the JPK columns tvat51..tvat69 ("09" and "19" only in variants 1
// and 2, "17" only in 3 to 5). nullopt: the code adds nothing.
std::optional<Miejsce_Kwoty> Miejsce_Kwoty_JPK(Grupa_JPK grupa, Rodzaj_Rejestru rodzaj, std::string_view kod);

// The journal label of a document: "Sprzedaż", "Zakup   ", ...; for "F" and "I" the letter, a
// blank and the leading account, cut to 8 characters; empty for another letter.
std::string Etykieta_Dziennika(std::string_view typrej, std::string_view kontow);
// The JPK date of a document from its OPIS2 (core::Drugi_Opis::Data_JPK).
std::string Data_JPK_Dokumentu(std::string_view opis2);

// The totals rows' journal label and document numbers.
inline constexpr std::string_view Etykieta_Sum = "ZZZZZZ";
inline constexpr std::string_view Razem_Faktury = "RAZEM FAKTURY";
inline constexpr std::string_view Razem_Korekty = "RAZEM KOREKTY";

// The amount fields a row carries and the totals rows sum: tvat1..12, tvat51..62, tvat63..70.
const std::vector<std::string>& Pola_Kwot();

// A document's type marks a correction when its second character is "+" or "-".
bool Jest_Korekta(std::string_view tdok);

class Tabela_Rejestru_VAT {
public:
    Tabela_Rejestru_VAT();
    Tabela_Rejestru_VAT(const Tabela_Rejestru_VAT&) = delete;  // its formulas see this object
    Tabela_Rejestru_VAT& operator=(const Tabela_Rejestru_VAT&) = delete;

    platform::memtable::Table& Tabela() { return tabela_; }
    const platform::memtable::Table& Tabela() const { return tabela_; }

    // What the table holds now.
    const std::string& Konto() const { return konto_; }
    const std::string& Nazwa() const { return nazwa_; }
    int Miesiac() const { return miesiac_; }
    Budowa_Rejestru Budowa() const { return budowa_; }
    Rodzaj_Rejestru Rodzaj() const { return Rodzaj_Konta_Rejestru(konto_); }

    // Before the first build: the captions of tvat1..tvat12 for the kind of the account the
    // window shows (another kind leaves them as they are). After a build it does nothing.
    void Ustaw_Podpisy(std::string_view konto);

    // A build starts: rows emptied, the build recorded, the columns shown, the captions and the
    // label of dataJPK set for the kind. The caller fills inside Tabela().begin_update().
    void Zacznij(std::string konto, std::string nazwa, int miesiac, Budowa_Rejestru budowa);
    // A JPK build starts: every register of the month in one table, the purchase captions of
    // tvat1..tvat12, the JPK and declaration columns shown (tvat70 in variants 3 to 5 only, which
    // hide tvat66), dataJPK labelled "Data Wpływu Faktury/Sprzedaży".
    void Zacznij_JPK(int miesiac, Grupa_JPK grupa);

    // The grid's column order (field names); hidden fields stay in it and are skipped by grids.
    static const std::vector<std::string>& Kolejnosc_Siatki();

    // Sorts the rows into their order and numbers them 1, 2, ... (lp); krok after each row.
    void Numeruj(const std::function<void()>& krok = {});
    // Numbers the rows in their order and appends the two totals rows.
    void Numeruj_I_Sumuj(const std::function<void()>& krok = {});

private:
    void Podpisy(Rodzaj_Rejestru rodzaj);
    platform::memtable::Value Oblicz(const platform::memtable::RowRef& w, int ktora) const;

    platform::memtable::Table tabela_;
    std::string konto_, nazwa_;
    int miesiac_ = 0;
    Budowa_Rejestru budowa_ = Budowa_Rejestru::Brak;
};

}  // namespace vat
