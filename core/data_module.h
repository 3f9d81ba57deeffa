#pragma once
// TDataModule1: the one object every window of MOXU reaches. It owns the program's database
// connection, the shared state (Stan()), the account check and the listener of operators'
// messages. The program entry creates it before the main window, runs DataModuleCreate (the whole
// start-up: settings, login, the parameter row, the start-up refusals, the connection count, the
// operator's identity and row) and destroys it after the main window.
//
// Transactions: every unit of work runs in its own short transaction with the parameters every
// program of the system uses (read_committed, rec_version, wait), committed at its end and rolled
// back on failure. The comments name what each unit serves (1: parameter row, operator rows and
// most writers; 2: the account check's dictionaries; 4: messages and record counts).
#include "core/account_check.h"
#include "core/shared_state.h"
#include "platform/db/db.h"

#include <QObject>

#include <filesystem>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>

namespace platform::db {
class EventListener;
}

namespace core {

// The messages of the start-up.
inline constexpr std::string_view Komunikat_Bledne_Haslo = "Błędne Hasło ... spróbuj jeszcze raz ...";
inline constexpr std::string_view Komunikat_Funkcje_Techniczne =
    "Inny użytkownik w Funkcjach Technicznych ... spróbuj za parę minut jeszcze raz ...";
inline constexpr std::string_view Komunikat_Dostep_Zablokowany =
    "Dostęp do programu księgowego został zablokowany ... spróbuj za parę minut jeszcze raz ...";
inline constexpr std::string_view Komunikat_Archiwizacja =
    "Dostęp do programu księgowego został zablokowany ... \r\rTrwa archiwizacja danych ...\r\r"
    "Spróbuj za parę minut jeszcze raz ...";
inline constexpr std::string_view Komunikat_Brak_Uzytkownika = "User not found.";
inline constexpr std::string_view Komunikat_Wyslano =
    "Komunikat wysłano do wszystkich użytkowników programu księgowego ...";

enum class Wynik_Startu {
    Dziala,  // running: counted, operator known, the main window may come
    Odmowa,  // refused: its message already shown, connection closed; the program ends
};

// Entering the technical functions (the main window's "Funkcje Techniczne").
enum class Wejscie_Techniczne {
    Wszedl,  // ftech set to "T" by this program
    Zajete,  // another operator is inside: nothing opens
    Blad,    // the flag could not be set (rolled back silently); the menu opens all the same
};

// The FJ_BAZA row as read by Czytaj_Baza, kept apart from the shared state: a caller that
// changes the row re-reads it in its own transaction and moves it into the shared state only
// after the commit.
class Wiersz_Bazy {
public:
    // The row LP = 1 in the caller's transaction (with lock: taken for update); none when there
    // is no such row. A database error passes to the caller.
    static std::optional<Wiersz_Bazy> Czytaj(platform::db::Transaction& tr, bool z_blokada = false);
    // A column (upper-case name) as text ("" for null; CHAR columns padded), or as an integer.
    std::string Tekst(std::string_view kolumna) const;
    int Liczba(std::string_view kolumna) const;
    // Every column into its shared variable; the working month := the system month.
    void Przenies_Do(Stan_Wspolny& s) const;

private:
    std::map<std::string, std::optional<std::string>> kolumny_;
};

// The connection count ile of FJ_BAZA moved by krok (+1 or -1) in one atomic update, never
// below 0; an update conflict with another program's start or end is retried, never lost.
void Zmien_Licznik_Polaczen(platform::db::Database& baza, int krok);

class TDataModule1 : public QObject {
    Q_OBJECT
public:
    // folder: the program folder (settings files, a database created at the first start).
    // Firebird must have been prepared for the process (platform::db::prepare_firebird).
    explicit TDataModule1(std::filesystem::path folder, QObject* parent = nullptr);
    TDataModule1();  // the program folder of the run
    ~TDataModule1() override;  // DataModuleDestroy

    // The start-up. Ends in Dziala, or in Odmowa with the reason already shown.
    Wynik_Startu DataModuleCreate();
    // Deletes the own FJ_FLOP row (errors rolled back silently) and disconnects. The connection
    // count is lowered before, by the main window's closing (Zapisz_Licz_OS(-1)).
    void DataModuleDestroy();

    Stan_Wspolny& Stan() { return stan_; }
    const Stan_Wspolny& Stan() const { return stan_; }
    const std::filesystem::path& Folder() const { return folder_; }
    bool Polaczona() const;
    // The connection (throws std::logic_error while there is none).
    platform::db::Database& IBDatabase1();

    // Reads the FJ_BAZA row into the shared state and sets Miesiac_Roboczy to the system month.
    // On error rolls back and shows the database error; false then.
    bool Czytaj_Baza();
    // Zmien_Licznik_Polaczen on this connection. Other database errors are rolled back and thrown.
    void Zapisz_Licz_OS(int krok);
    // Inserts the operator's FJ_FLOP row and remembers its LP (Numer_Operatora); a database error
    // is rolled back silently and the number stays 0.
    void Dodaj_Operator(std::string_view nazwa);
    // Re-reads the parameter row; true when any other program is connected (ile is not 1). The
    // caller then refuses with Komunikat_Blokady. A row that cannot be read (the error shown)
    // counts as not alone.
    bool Blokada();

    // The operator's identity (start-up step after the count): name, level and FJ_FLOP row; an
    // account the connection does not see gives "User not found.", level 2 and no row.
    void Ustal_Operatora();

    // The account check (results in Stan().Wyniki).
    bool Otworz_Zapytania();
    void Zamknij_Zapytania();
    bool Konto_OK(std::string_view spr);
    bool Konto_OK_Zest(std::string_view spr);
    bool KontoRV_OK(std::string_view spr);
    Sprawdzanie_Konta& Sprawdzanie() { return sprawdzanie_; }

    // The flag ftech around the technical functions: set only when nobody else holds it.
    Wejscie_Techniczne Wejdz_Do_Funkcji_Technicznych();
    void Wyjdz_Z_Funkcji_Technicznych();  // ftech "N"; errors rolled back silently

    // The handler of the database event KOMUNIKAT: shows the newest message.
    void IBEvents1EventAlert();

private:
    Wynik_Startu Odmow(std::string_view komunikat);
    Wynik_Startu Odmow_Bledem_Bazy(const std::exception& blad);
    bool Zaloguj(std::string* login);
    void Polaczono(std::unique_ptr<platform::db::Database> baza);
    void Rozlacz();

    std::filesystem::path folder_;
    Stan_Wspolny stan_;
    Sprawdzanie_Konta sprawdzanie_;
    std::unique_ptr<platform::db::Database> baza_;
    std::unique_ptr<platform::db::EventListener> IBEvents1_;
};

}  // namespace core
