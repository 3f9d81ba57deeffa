#pragma once
// The turnover rebuild ("Kontrola Obrotów za Okres") without a screen: the opening-balance columns
// of FJ_OBR from FJ_BIL (month 0, Kontrola_BO), or the columns of one month from that month's
// entries (Kontrola_Miesiaca), after an import or whenever the turnovers no longer agree.
//
// A month's turnovers come out exactly as the save keeps them: every entry adds its contribution
// (registration/turnover_contribution.h: the group-1 rule of journal F and the currency rate,
// rounded per entry) through the save's turnover writer (registration/turnover_update.h).
//
// One run is one transaction, committed at its end and rolled back on any failure; the working
// month is the rebuilt month during the run and comes back afterwards, whatever the outcome.
#include "ledger/ledger_context.h"
#include "platform/db/db.h"
#include "platform/money/money.h"

#include <functional>
#include <string>
#include <string_view>

namespace ledger {

// The status texts, in the order a run shows them.
namespace Status_Kontroli {
inline constexpr std::string_view BO_Zerowe_Kwoty = "Porządkowanie Bilansu Otwarcia, usuwanie zerowych kwot ...";
inline constexpr std::string_view BO_Zerowanie =
    "Porządkowanie Zbioru Obrotów Księgowych, zerowanie obrotów Bilansu Otwarcia ...";
inline constexpr std::string_view Koniec_Zerowania = "Koniec zerowania obrotów miesięcznych ...";
inline constexpr std::string_view BO_Tworzenie = "Tworzenie Zbioru Obrotów dla Bilansu Otwarcia  ...";
inline constexpr std::string_view BO_Koniec = "Kontrola Obrotów Bilansu Otwarcia zakończona pomyślnie ...";
inline constexpr std::string_view Zerowe_Kwoty = "Porządkowanie Zbioru Zapisów Księgowych, usuwanie zerowych kwot ...";
inline constexpr std::string_view Zerowe_Pozycje =
    "Porządkowanie Zbioru Zapisów Księgowych, usuwanie zerowych pozycji ...";
inline constexpr std::string_view Zerowanie =
    "Porządkowanie Zbioru Obrotów Księgowych, zerowanie obrotów miesięcznych ...";
inline constexpr std::string_view Tworzenie = "Tworzenie Zbioru Obrotów miesięcznych  ...";
inline constexpr std::string_view Koniec = "Kontrola Obrotów za Okres zakończona pomyślnie ...";
}  // namespace Status_Kontroli

// What a run reports while it goes.
struct Obserwator_Kontroli {
    std::function<void(std::string_view tekst)> status;  // each phase
    std::function<void(std::string_view konto)> konto;   // the account being processed
    std::function<void(int licznik, int postep)> postep; // lines read so far, the bar (1..100, wrapping)
};

class Kontrola_Obrotow {
public:
    explicit Kontrola_Obrotow(Kontekst_Ksiegi& kontekst);

    Obserwator_Kontroli Obserwator;

    enum class Wynik {
        Odmowa,      // other programs connected: the refusal shown, nothing changed
        Zakonczona,  // committed
        Blad,        // rolled back, the error shown
    };
    // "&Start" for month 0 (the opening balance) or 1..12.
    Wynik Start(int miesiac);

    // The two rebuilds inside the caller's transaction. Both throw on failure; the caller rolls
    // back. Kontrola_BO deletes the opening-balance lines whose amounts are both 0, then runs
    // Przelicz_BO.
    void Kontrola_BO(platform::db::Transaction& tr);
    // The opening-balance columns SUMOB01/SUMOB02 of FJ_OBR from FJ_BIL, inside the caller's
    // transaction: zeroed where they hold something, then every account of FJ_BIL gets the exact
    // sums of its lines (its row inserted when missing, even for sums of 0). Deletes no line; the
    // month columns and FJ_BIL stay as they are. The opening balance's "&Przelicz" runs this too,
    // so that the recalculation and the rebuild can never disagree.
    void Przelicz_BO(platform::db::Transaction& tr);
    void Kontrola_Miesiaca(platform::db::Transaction& tr, int miesiac);
    // One account's month sums added to its month-m columns (its row inserted when missing);
    // nothing for a blank account or two zero sums.
    void Zapisz_Obroty_Konta(platform::db::Transaction& tr, int miesiac, std::string_view konto,
                             platform::Money wn, platform::Money ma);

private:
    void Status(std::string_view tekst);

    Kontekst_Ksiegi& k_;
};

}  // namespace ledger
