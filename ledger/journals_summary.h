#pragma once
// The logic of the journals summary TForm41 ("Zestawienie Dzienników") without a screen: the
// debit and credit sums of every journal with documents in the period, on the accounts of the
// current ledger, then (balance ledger only) the internal turnover between the unit's own cash
// and bank journals, and the total "R A Z E M" with that turnover taken off.
//
//   ledger::Zestaw_Dzienniki z(kontekst);
//   z.Otworz_Zapytania();
//   z.Licz(ledger::Rodzaj_Zestawienia::Do_Biezacego);   // January to the system month
//
// Each entry counts in złoty (a currency document's entry at its rate, once per entry), so the
// total can stand beside the trial balance. A read that fails, or a rate that does not read,
// shows the error and leaves the table empty, with no sound. The working month is restored on
// every way out.
#include "core/account_check.h"
#include "ledger/ledger_context.h"
#include "platform/memtable/table.h"
#include "platform/money/money.h"

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace ledger {

// The period: the working month, January to the month before the system month, or January to
// the system month.
enum class Rodzaj_Zestawienia { Za_Miesiac, Do_Poprzedniego, Do_Biezacego };

// 1 -> "I" ... 12 -> "XII"; empty outside 1..12.
std::string Liczba_Rzymska(int n);
// The names of the two range choices: "od m-ca I do m-ca " + the numeral of the system month
// minus 1 and of the system month; both empty in January.
std::array<std::string, 2> Nazwy_Zakresow(int miesiac_systemowy);
// The caption: "Zestawienie Dzienników" padded to 40, the month name, "20" and the year.
std::string Tytul_Dziennikow(const core::Stan_Wspolny& stan);
// The print's period label `od` for that choice, and `bilan` of the ledger.
std::string Okres_Zestawienia(const core::Stan_Wspolny& stan, Rodzaj_Zestawienia rodzaj);
std::string Bilan_Zestawienia(const core::Stan_Wspolny& stan);
// "Zestawienie Dzienników za okres " + the month name of the system month + " 20" + the year.
std::string Tytul_Eksportu_Zestawienia(const core::Stan_Wspolny& stan);

inline constexpr std::string_view Nazwa_Obrotu_Wewnetrznego = "Obr.wewn.(-)";
inline constexpr std::string_view Nazwa_Razem = "R A Z E M";
inline constexpr std::string_view Typ_Razem = "Ż";

class Zestaw_Dzienniki {
public:
    explicit Zestaw_Dzienniki(Kontekst_Ksiegi& kontekst);

    // nazdz, kondz, sumwn, summa, typdz; ordered by typdz, then kondz, byte-wise.
    platform::memtable::Table& Tabela() { return tabela_; }
    const platform::memtable::Table& Tabela() const { return tabela_; }

    // Called once per document read with the progress bar's position (1..100, then 1 again).
    std::function<void(int postep)> Postep;

    // Activation and leaving: the account-check dictionaries. A failure is shown.
    void Otworz_Zapytania();
    void Zamknij_Zapytania();

    enum class Wynik { Policzony, Blad };
    // "&Start". The choice is remembered for the print.
    Wynik Licz(Rodzaj_Zestawienia rodzaj);
    Rodzaj_Zestawienia Ostatni() const { return ostatni_; }

    // "&Drukuj": KgDzien, landscape, every row as stored.
    bool Drukuj(QWidget* rodzic = nullptr);
    // "&Export Excel": the four columns of the grid.
    std::optional<std::filesystem::path> Eksportuj();

private:
    struct Wiersz {
        std::string typdz, kondz;  // kondz as stored
        platform::Money wn, ma;
    };
    struct Sumy {
        platform::Money wn, ma;
    };
    void Miesiac(int miesiac, std::vector<Wiersz>& wiersze, Sumy& razem, Sumy& wewnetrzne);
    bool Konto_W_Ksiedze(const std::string& konto);

    Kontekst_Ksiegi& k_;
    platform::memtable::Table tabela_;
    core::Wyniki_Konta wyniki_;
    core::Sprawdzanie_Konta sprawdzanie_{wyniki_};
    Rodzaj_Zestawienia ostatni_ = Rodzaj_Zestawienia::Za_Miesiac;
};

}  // namespace ledger
