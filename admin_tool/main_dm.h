#pragma once
// TMainDm: the data module of Sturno. A plain object, created by the program entry before the main
// window and destroyed after it. It holds the settings as read at start, the values fixed for the
// run (the database path and the connection kind, the backup file, the administrator's name and
// password), the one connection to the database and the parameters of every service run.
//
// Transactions: the connection holds none between operations. Every operation runs in a
// transaction of its own (Wykonawca_Operacji), committed at its end and rolled back on failure, so
// a failed operation leaves nothing behind and no transaction holds back the garbage collection of
// the accounting program's users.
//
// The administrator's name and password live in this object only: they are never written to a
// file, logged, shown or passed on a command line.
#include "core/settings.h"
#include "platform/db/db.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace platform::db {
class Transaction;
}

namespace admin_tool {

// The title of every box the tool shows.
inline constexpr std::string_view Tytul_Sturno = "Sturno";
inline constexpr std::string_view Komunikat_Za_Niskie_Uprawnienia = "Za niskie uprawnienia ... pa,pa ...";
// The names of the files Sturno alone gives (the database itself is named as the accounting
// program names it, core::Nazwa_Bazy).
inline constexpr std::string_view Nazwa_Pliku_Kopii = "bazamoxo.abk";

enum class Wynik_Startu {
    Dziala,  // the main window comes (also when the database could not be opened: the error shown)
    Koniec,  // the program ends: the login refused or cancelled, its message already shown
};

// The coordination state of FJ_BAZA the tool shows: the connection count ile as text and the
// archiving lock Bila.
struct Stan_Bazy {
    std::string ile;
    std::string bila;
    bool Blokada() const { return !bila.empty() && bila.front() == 'T'; }
};

class TMainDm {
public:
    // folder: the program folder (setup.ini, the private Firebird root). Firebird must have been
    // prepared for the process (platform::db::prepare_firebird).
    explicit TMainDm(std::filesystem::path folder);
    TMainDm();  // the program folder of the run
    ~TMainDm();
    TMainDm(const TMainDm&) = delete;
    TMainDm& operator=(const TMainDm&) = delete;

    // The start-up: the settings, the values of the run, the administrator's login, then the
    // connection and the read of ile. A failure of the connection is shown and the start goes on.
    Wynik_Startu DataModuleCreate();

    // ---- Settings (setup.ini in the program folder, section Ogolne) --------------------------
    // Creates setup.ini as the accounting program does when it is missing, then reads it. Throws
    // core::Blad naming the file.
    void Czytaj_Setup_Sturno();
    // Writes sciezka, serwer, protokol and cien in this order, as given; other keys, comments and
    // their order stay. Throws core::Blad naming the file.
    void Zapisz_Setup_Sturno(std::string_view sciezka, std::string_view serwer, std::string_view protokol,
                             std::string_view cien) const;
    const core::Ustawienia_Setup& Ustawienia() const { return setup_; }
    const std::filesystem::path& Folder() const { return folder_; }

    // ---- Values fixed for the run --------------------------------------------------------------
    // The database path as the accounting program names it: a folder (embedded) or
    // host[/port]:/folder (server), + "/Bazamoxo.adb".
    const std::string& Sciezka_Bazy() const { return sciezka_bazy_; }
    bool Serwerowa() const;  // the connection kind: the form of the path alone decides
    // The database file as the service manager that serves it names it (the host part removed).
    std::string Plik_Bazy() const;
    std::string Folder_Bazy() const;  // its folder, in the same form
    std::string Plik_Kopii() const;   // Folder_Bazy() + "/bazamoxo.abk"
    // The parameters of every service run: the local service manager for an embedded database,
    // else the host[/port] of the database path; the administrator's name and password.
    platform::db::ServiceParams Ustaw_Usluge() const;

    // ---- The connection ------------------------------------------------------------------------
    // Attaches as the administrator when detached; every operation calls it first, so the next
    // operation after zamknij() reconnects. A failure is thrown (DbError).
    platform::db::Database& otworz();
    // Detaches; nothing is pending, since no transaction outlives its operation.
    void zamknij();
    bool Polaczona() const;
    // A second attachment as the administrator, apart from the tool's connection (a check that
    // must be made while the tool's own connection is closed).
    std::unique_ptr<platform::db::Database> Polacz_Osobno() const;

    // Reads ile and Bila of the row LP 1 in the caller's transaction ("select * from FJ_BAZA where
    // LP =1"); throws when the row is missing.
    static Stan_Bazy Czytaj_Stan_Bazy(platform::db::Transaction& tr);

private:
    enum class Logowanie { Dalej, Koniec };
    Logowanie Zaloguj();
    Logowanie Zaloguj_Wbudowana();
    Logowanie Zaloguj_Na_Serwer();
    Logowanie Sprawdz_Uprawnienia();
    Logowanie Zakoncz(std::string_view komunikat);

    std::filesystem::path folder_;
    core::Ustawienia_Setup setup_;
    std::string sciezka_bazy_;
    // The administrator as typed (the account's name) and the name the connection uses.
    std::string login_;
    std::string login_polaczenia_;
    std::string haslo_;
    std::unique_ptr<platform::db::Database> baza_;
    bool blad_pokazany_ = false;  // a connection error of the login, shown once at start
};

}  // namespace admin_tool
