#pragma once
// The opening balance of the year (FJ_BIL) without a screen: the list of its entries on the
// dictionary list pattern (core/dictionary_list.h), the recalculation of the opening-balance
// turnovers ("&Przelicz"), the load from the closing-balance file ("BZ --> BO"), and the pieces of
// its editor: the pick list of the four registers and the account check.
//
// Differences from the other dictionaries: no books-closed rule and no activity-log lines; a new
// entry is numbered by the database after every stored one, so after the editor the list stands on
// its last row; the grid shows amounts empty when 0.
#include "core/dictionary_list.h"
#include "ledger/ledger_context.h"
#include "ledger/opening_balance_import.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace core {
class TDataModule1;
}

namespace ledger {

inline constexpr std::string_view Komunikat_Pustego_Konta_BO = "Pole [Konto] nie może by puste ..... ";

// "Wczytano pozycji: <n>, pominięto błędnych wierszy: <k> ...!!!", then the first 20 reasons, one
// a line, and "..." when there are more.
std::string Komunikat_Pominietych(const Wynik_BZBO& wynik);

core::Opis_Slownika Opis_Bilansu_Otwarcia();

// The registers of the editor's pick list, in the order of its radio group "Kartoteki".
enum class Kartoteka { Kontrahenci, Plan_Kont, Uklady, Wydatki };

// The items of the drop-down list for a register, in its order, built from the stored
// (blank-padded) values; a database error throws.
std::vector<std::string> Wypelnij_Liste_Kartoteki(platform::db::Database& baza, Kartoteka kartoteka);
// What a chosen item puts into the account field: a contractor's 25 characters from the item's
// first "2" on, a chart account up to the first blank, "/" + a layout position, "-" + the
// classification's chapter-paragraph-position.
std::string Konto_Z_Pozycji(Kartoteka kartoteka, std::string_view pozycja);

// The check of the account field (when it is left, and again at OK): the account normalised
// (the code after "/" 5 wide for an account beginning with "2", else 2) and written back without
// its padding, then the account check. A failure shows Komunikat_Konta as an error and returns
// false.
bool Sprawdz_Konto_BO(core::TDataModule1& dm, std::string& konto);

class Bilans_Otwarcia : public core::Lista_Slownika {
public:
    explicit Bilans_Otwarcia(core::TDataModule1& dm);

    Kontekst_Ksiegi& Kontekst() { return kontekst_; }

    // The bar's position while a run goes: 0 at its start, then 1..100 per entry or line.
    using Postep = std::function<void(int postep)>;

    enum class Wynik_Przeliczenia {
        Odmowa,      // other operators connected: refused, the list reloaded
        Zakonczone,  // committed, "notify.wav"
        Blad,        // rolled back, the error shown, no sound
    };
    // "&Przelicz": the opening-balance columns of FJ_OBR from the entries, in one transaction; the
    // list reloaded and standing on the row it stood on.
    Wynik_Przeliczenia Przelicz(const Postep& postep = {});

    // "BZ --> BO" is possible: the list held no row at its last load and no load has completed
    // since this list was made.
    bool Import_Mozliwy() const;
    // "BZ --> BO" from BZBO.TXT of the program folder (a test passes its own folder). Shows the
    // missing file, the refusal of a non-empty balance, the skipped lines or the database error;
    // plays "notify.wav" after a clean load. True when the load was committed.
    bool Wczytaj_BZBO(const Postep& postep = {}, std::filesystem::path folder = {});

private:
    Kontekst_Ksiegi kontekst_;
    bool wczytano_ = false;
};

}  // namespace ledger
