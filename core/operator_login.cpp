/*
 * Opens the operator's database connection by one of two paths, chosen by whether the database
 * name is a server name. A server attach uses the typed name and password and leaves the check to
 * the server; for a local file the password is checked here before the attach. Database failures
 * come back as an empty connection with a reason, which the message function turns into text.
 */
#include "core/operator_login.h"

#include "core/data_module.h"
#include "core/operator_identity.h"
#include "core/settings.h"
#include "platform/db/srp_verifier.h"

namespace fs = std::filesystem;
namespace db = platform::db;

namespace core {

std::string Nazwa_Bazy(std::string_view sciezka, const fs::path& folder_programu)
{
    std::string folder = Mapuj_Sciezke(sciezka, folder_programu);
    // Trailing slashes go so that the join has just one: "/data//" becomes "/data/Bazamoxo.adb".
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder + "/Bazamoxo.adb";
}

bool Haslo_Poprawne(std::string_view login, std::string_view haslo)
{
    try {
        const auto konto = db::read_srp_account(Nazwa_Konta(login));
        return konto && db::srp_password_matches(*konto, haslo);
    } catch (const std::exception&) {
        return false;
    }
}

std::unique_ptr<db::Database> Polacz_Wbudowana(const std::string& nazwa_bazy)
{
    // A missing file is a failed connection, never a new empty database.
    std::error_code ec;
    // The error_code overload reports a path it cannot examine as false instead of throwing.
    if (!fs::is_regular_file(nazwa_bazy, ec))
        return nullptr;
    try {
        return db::Database::attach({nazwa_bazy, "SYSDBA", ""});
    } catch (const db::DbError&) {
        return nullptr;
    }
}

namespace {

// Engine status codes of the failures the login names.
constexpr std::intptr_t isc_network_error = 335544721;  // the server does not answer
constexpr std::intptr_t isc_io_error = 335544344;       // the server cannot open the file

// "host[/port]" of a server name "host[/port]:/folder/file".
std::string Serwer(const std::string& nazwa_bazy)
{
    // "srv/3050:/data/x" gives "srv/3050"; without a colon find returns npos and the whole name
    // comes back.
    return nazwa_bazy.substr(0, nazwa_bazy.find(':'));
}

std::string Plik(const std::string& nazwa_bazy)
{
    return db::is_server_name(nazwa_bazy) ? nazwa_bazy.substr(nazwa_bazy.find(':') + 1) : nazwa_bazy;
}

}  // namespace

Wynik_Logowania Polacz_Operatora(const std::string& nazwa_bazy, const Dane_Logowania& dane)
{
    // The reason starts as a wrong password, so a return that sets neither field means that.
    Wynik_Logowania w;
    if (!db::is_server_name(nazwa_bazy)) {
        // The file is looked for first: without it no password is worth asking again.
        std::error_code ec;
        if (!fs::is_regular_file(nazwa_bazy, ec)) {
            w.powod = Powod_Odmowy::Brak_Pliku;
            return w;
        }
        // The check must come first: the attach passes SYSDBA and an empty password, so nothing
        // the operator typed reaches the engine there.
        if (!Nazwa_Konta(dane.uzytkownik).empty() && Haslo_Poprawne(dane.uzytkownik, dane.haslo))
            w.baza = Polacz_Wbudowana(nazwa_bazy);
        return w;
    }
    if (Nazwa_Konta(dane.uzytkownik).empty())
        return w;
    try {
        w.baza = db::Database::attach({nazwa_bazy, Nazwa_Konta(dane.uzytkownik), dane.haslo});
    } catch (const db::DbError& e) {
        // A refused login keeps the default reason even if the error also carries one of these
        // codes; an error with neither code keeps it too.
        if (e.kind() != db::ErrorKind::LoginRefused && e.has_code(isc_network_error))
            w.powod = Powod_Odmowy::Brak_Serwera;
        else if (e.kind() != db::ErrorKind::LoginRefused && e.has_code(isc_io_error))
            w.powod = Powod_Odmowy::Brak_Pliku;
    }
    return w;
}

std::string Komunikat_Odmowy(Powod_Odmowy powod, const std::string& nazwa_bazy)
{
    switch (powod) {
    case Powod_Odmowy::Brak_Pliku:
        return "Brak pliku bazy danych " + Plik(nazwa_bazy) +
               " ...\rSprawdź ścieżkę (sciezka) w pliku setup.ini ...";
    case Powod_Odmowy::Brak_Serwera:
        return "Serwer bazy danych " + Serwer(nazwa_bazy) +
               " nie odpowiada ...\rSprawdź połączenie z serwerem i ścieżkę (sciezka) w pliku setup.ini ...";
    case Powod_Odmowy::Bledne_Haslo:
        break;
    }
    return std::string(Komunikat_Bledne_Haslo);
}

}  // namespace core
