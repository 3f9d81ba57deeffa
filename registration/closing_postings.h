#pragma once
// The closing postings: booking orders "PK" made from the turnovers FJ_OBR, without the
// registration window. Two kinds:
//   - the transfer to the financial result (TForm73, December): every account beginning with a
//     pattern gets the line that brings its yearly balance to zero, and each document ends with
//     one line on the financial-result account for the sum of its lines;
//   - the transfer of expenditures to 980 (TForm87, the system month): every analytic account of
//     the budget expenditure account with a credit balance in the month gives a credit line of
//     that amount on the matching analytic account of 980; these documents have one side only.
//
// A run has three layers, so that each can be tested on its own:
//   Czytaj_Salda   the selected turnover rows with their sums, read whole before anything is
//                  written (a cursor left open while the run posts could see the run's own rows);
//   Zaplanuj_PK    pure: from the balances, ILL and the target account to the documents and lines;
//   Zapisz_PK      one transaction: for each planned document its number, header and entries
//                  through the registration's own new-document step, and the turnover changes of
//                  the whole run applied once before the commit. An update conflict reruns the
//                  whole run (reading included) a few times before it is reported.
// Amounts are exact hundredths throughout: a balance that is 0 gives no line.
#include "core/account_check.h"
#include "platform/db/db.h"
#include "platform/money/money.h"

#include <QDate>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace registration {

enum class Rodzaj_PK {
    Wynik_Finansowy,  // TForm73
    Wydatki_980,      // TForm87
};

// "." followed by 24 blanks: the leading account of the journals the closing postings write to.
const std::string& Konto_PK();

// One selected account: its text as stored and the debit and credit sums of the run's columns
// (the 13 columns of the year for the financial result, the month's two for 980).
struct Saldo_PK {
    std::string konto;
    platform::Money wn;
    platform::Money ma;
};

// The FJ_OBR rows whose KONTO starts with the trimmed pattern, in KONTO order. The month is used
// only by Wydatki_980 (1..12, checked).
std::vector<Saldo_PK> Czytaj_Salda(platform::db::Transaction& tr, Rodzaj_PK rodzaj, std::string_view wzorzec,
                                   int miesiac);

// The 980 account of an expenditure account: when the account contains "-", the trimmed 980
// account followed by the account's text from its first "-" on; otherwise the account itself;
// trimmed either way ("130-75-4010-01" with "980" gives "980-75-4010-01").
std::string Konto_Przeciwne_980(std::string_view konto, std::string_view konto_980);

struct Linia_PK {
    int lp = 0;
    std::string strona;  // "W" (debit) or "M" (credit)
    std::string konto;
    platform::Money kwota;
    int postep = 0;      // the progress bar after this line: line counter x 100 / (ILL - 1), rounded
};
struct Dokument_PK {
    std::vector<Linia_PK> linie;
};
struct Plan_PK {
    std::vector<Dokument_PK> dokumenty;
    std::string odmowa;  // not empty: the run is refused with this message (nothing planned)
};

// The documents of a run. `konto_docelowe` is the financial-result account (Wynik_Finansowy) or
// the 980 account (Wydatki_980) as the run posts it. ILL must be at least 2.
Plan_PK Zaplanuj_PK(Rodzaj_PK rodzaj, const std::vector<Saldo_PK>& salda, int ill, std::string_view konto_docelowe);

// The number the next document of the journal gets in the month: the registration's numbering
// outside journal F (last number + 1, 1 for an empty journal), read in the caller's transaction
// so that the run's own documents count.
int Nastepny_Numer_PK(platform::db::Transaction& tr, int miesiac, std::string_view litera);

// What a run writes with.
struct Parametry_PK {
    Rodzaj_PK rodzaj = Rodzaj_PK::Wynik_Finansowy;
    std::string litera;          // target journal, trimmed
    std::string wzorzec;         // the selection's pattern (trimmed; kwy for 980)
    std::string konto_docelowe;  // as in Zaplanuj_PK
    int ill = 0;
    int miesiac = 0;             // 12 for the financial result, the system month for 980
    int rok = 0;                 // Rok_Ksiegowy, two digits
    std::string opis1;
    std::string operator_nazwa;  // KTO
    QDate dzis;                  // DOKDAT and TERDAT
    int proby = 5;               // runs of a transaction that meets update conflicts
    std::chrono::milliseconds przerwa{100};
};

// The header text of a run's documents.
std::string Opis_PK(Rodzaj_PK rodzaj, std::string_view wzorzec_lub_konto_980);

enum class Wynik_PK {
    Zapisany,  // committed, at least one document
    Pusty,     // nothing to transfer: nothing written
    Odmowa,    // refused before anything was written (the message)
    Blad,      // the transaction failed and was rolled back (the database's message)
};
struct Rezultat_PK {
    Wynik_PK wynik = Wynik_PK::Pusty;
    std::string komunikat;
    int pierwszy = 0;  // numbers of the first and the last document written
    int ostatni = 0;
    int dokumentow = 0;
    int przebiegi = 0;
};

// The whole run in one transaction. Shows nothing; the account check's snapshot is opened when it
// is not open. `postep` gets each line's progress.
Rezultat_PK Zapisz_PK(platform::db::Database& baza, core::Sprawdzanie_Konta& sprawdzanie, const Parametry_PK& p,
                      const std::function<void(int)>& postep = {});

}  // namespace registration
