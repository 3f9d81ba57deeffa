#pragma once
// The JPK_WB bank statement files of the working month, written from the leading-account list of
// the financial journal ("&Start JPK_WB"): one file per bank account (an account of the list
// beginning with "13") that has at least one statement row, each valid against the JPK_WB (1)
// schema on its own, and the error list JPK_WB.TXT in the program folder.
//
// A document's receipts and payments on the account are what it adds to the account's turnovers
// (in złoty for a currency document), so a file's balances agree with the trial balance. A row is
// left out only when both are 0; the last SaldoOperacji of a file is always its SaldoKoncowe.
// The files of a run are renamed into JPK/ only after every account was written; a failure leaves
// no file of the run and every earlier file as it was.
#include "core/bank_accounts_jpk.h"
#include "platform/memtable/table.h"
#include "platform/money/money.h"

#include <QDate>
#include <QDateTime>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace registration {

struct Kontekst_Rejestracji;
class Lista_Dziennikow;

inline constexpr std::string_view Naglowek_Bledow_JPK_WB = "Wykaz błędów znalezionych w pliku danych dla JPK_WB:";
inline constexpr std::string_view Komunikat_Brak_Pliku_Kont_Bankowych =
    "Brak pliku spisu kont bankowych do JPK_WB --> BANK_JPK.TXT";
inline constexpr std::string_view Przestrzen_JPK_WB = "http://jpk.mf.gov.pl/wzor/2016/03/09/03092/";

// Appends one line to JPK_WB.TXT of the folder (Windows-1250, CR LF), creating it when missing.
void Dopisz_Blad_JPK_WB(const std::filesystem::path& folder, std::string_view linia);

// The bank account number of a leading account (core::Rachunek_Z_Par) read from BANK_JPK.TXT of
// the folder; none when the file is missing. A file that cannot be read or decoded throws Blad.
std::optional<std::string> Rachunek_JPK(const std::filesystem::path& folder, std::string_view konto);
using core::Rachunek_Z_Par;

// "JPK_WB_2024-04-02_131_01.XML": the day and the trimmed account, every character other than a
// letter, a digit or "-" written as "_".
std::string Nazwa_Pliku_JPK_WB(QDate dzien, std::string_view konto);

// One document of the statement table: its receipts (kwown) and payments (kwoma) on the account.
struct Pozycja_Wyciagu {
    int numdok = 0;
    int numpoz = 0;
    std::string dokdat;  // yyyy-mm-dd, empty when the document has no date
    std::string k_naz;
    std::string opis;
    platform::Money kwown;
    platform::Money kwoma;
};

// A written row: its number, the document it shows, |r - p| and the balance after it.
struct Wiersz_Wyciagu {
    int numer = 0;
    std::size_t pozycja = 0;
    platform::Money kwota;
    platform::Money saldo;
};

struct Wyciag {
    platform::Money poczatkowe, koncowe;
    platform::Money uznania, obciazenia;  // SumaUznan (receipts), SumaObciazen (payments)
    std::vector<Wiersz_Wyciagu> wiersze;
};

// The statement of one account from its opening balance and its documents in table order.
Wyciag Policz_Wyciag(platform::Money saldo_poczatkowe, const std::vector<Pozycja_Wyciagu>& pozycje);

class Eksport_JPK_WB {
public:
    // `folder`: the program folder (JPK/, JPK_WB.TXT, BANK_JPK.TXT and jpk.ini are there).
    Eksport_JPK_WB(Kontekst_Rejestracji& kontekst, Lista_Dziennikow& lista, std::filesystem::path folder);

    // The moment of DataWytworzeniaJPK and of the files' names.
    std::function<QDateTime()> Zegar;
    // The progress bar: 0 at the start of an account, one step per document (1..100, wrapping),
    // 100 after its last document.
    std::function<void(int)> Postep;
    // Called before the documents of each bank account are read (tests put a failure there).
    std::function<void(std::string_view konto)> Przed_Kontem;

    enum class Wynik {
        Zapisany,    // at least one file renamed into place, the final message shown
        Brak_Pliku,  // no account had a row: no file, the message says so
        Blad,        // the error shown, no file of the run
    };
    Wynik Uruchom();

    // The statement table of the account being written (the Part's seven columns).
    const platform::memtable::Table& Tabela() const { return tabela_; }
    // The files of the last run, in list order.
    const std::vector<std::filesystem::path>& Pliki() const { return pliki_; }

private:
    Kontekst_Rejestracji& k_;
    Lista_Dziennikow& lista_;
    std::filesystem::path folder_;
    platform::memtable::Table tabela_;
    std::vector<std::filesystem::path> pliki_;
};

}  // namespace registration
