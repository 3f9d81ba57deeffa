#pragma once
// The turnover rebuild ("Kontrola Obrotów za Okres") without a screen: the opening-balance columns
// of FJ_OBR from FJ_BIL (month 0, Kontrola_BO), or the columns of one month from that month's
// entries (Kontrola_Miesiaca), after an import or whenever the turnovers no longer agree.
//
// A month's turnovers come out exactly as the save keeps them: every entry adds its contribution
// (registration/turnover_contribution.h: the group-1 rule of journal F and the currency rate,
// rounded per entry) through the save's turnover writer (registration/turnover_update.h). The
// rule is linear in the amount except for the rate, so the database sums the lines of
// home-currency documents per account, side, journal and leading account and the rule runs once
// per such sum; a currency document's lines are read and converted one by one.
//
// One run is one transaction, committed at its end and rolled back on any failure; the working
// month is the rebuilt month during the run and comes back afterwards, whatever the outcome.
#include "ledger/ledger_context.h"
#include "platform/db/db.h"
#include "platform/money/money.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

// A month whose lines could not be read (a reader's attachment lost, a read error): the run is
// rolled back and this, a carriage return and the error are shown.
std::string Komunikat_Bledu_Odczytu(int miesiac);

// What a run reports while it goes.
struct Obserwator_Kontroli {
    std::function<void(std::string_view tekst)> status;  // each phase
    std::function<void(std::string_view konto)> konto;   // the account being processed
    std::function<void(int licznik, int postep)> postep; // lines read so far, the bar (1..100, wrapping)
};

class Kontrola_Obrotow {
public:
    explicit Kontrola_Obrotow(Kontekst_Ksiegi& kontekst);
    ~Kontrola_Obrotow();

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

    // Readers of a month's lines at once, each on an attachment and a read transaction of its
    // own over one range of evidence numbers (nothing writes meanwhile: the run needs the program
    // alone on the database). At most the cores this process may use; 1 reads in the run's own
    // transaction.
    int Czytelnicy;
    // Documents of a month per reader (a smaller month has fewer readers, at least one).
    int Dokumenty_Na_Czytelnika = 1000;
    // Tests only: runs in each reader (0, 1, ...) before it reads; what it throws fails the run.
    std::function<void(int czytelnik)> Przed_Odczytem;

private:
    struct Grupa;
    std::vector<Grupa> Czytaj_Grupy(platform::db::Transaction& tr, int miesiac);
    void Status(std::string_view tekst);

    Kontekst_Ksiegi& k_;
    // The readers' attachments, kept from run to run of this object.
    std::vector<std::unique_ptr<platform::db::Database>> polaczenia_;
};

}  // namespace ledger
