#pragma once
// Opening the program's connection for an operator who typed a name and a password.
//
// Server database: the server checks the password (Srp); the connection runs as the operator.
// Embedded database: the engine checks no password and trusts any name, so the program checks the
// typed password against the account's Srp verifier in the private security database first; only
// then does it attach, always under the owner name SYSDBA (the file's permissions are the guard of
// an embedded installation). An unknown or inactive account fails like a wrong password.
#include "core/message_service.h"
#include "platform/db/db.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace core {

// The database of a start: the mapped `sciezka` of setup.ini + "/Bazamoxo.adb" (a server name
// host[/port]:/folder stays a server name).
std::string Nazwa_Bazy(std::string_view sciezka, const std::filesystem::path& folder_programu);

// Whether the typed password is that of an active account of the private security database.
// A security database that cannot be read refuses.
bool Haslo_Poprawne(std::string_view login, std::string_view haslo);

// Why a login failed. A wrong name or password (and an unknown or inactive account, an empty name,
// any failure the engine does not explain) is one case: the operator types again. A database file
// that is not there and a server that does not answer are told apart, since typing again does not
// help and the message names what to check.
enum class Powod_Odmowy { Bledne_Haslo, Brak_Pliku, Brak_Serwera };

struct Wynik_Logowania {
    std::unique_ptr<platform::db::Database> baza;  // empty on failure
    Powod_Odmowy powod = Powod_Odmowy::Bledne_Haslo;
};

// The connection for the operator, or the reason it could not be had.
Wynik_Logowania Polacz_Operatora(const std::string& nazwa_bazy, const Dane_Logowania& dane);

// The message of a failed login: "Błędne Hasło ... spróbuj jeszcze raz ..." for a wrong password,
// the path of a missing file, the server of an unreachable one.
std::string Komunikat_Odmowy(Powod_Odmowy powod, const std::string& nazwa_bazy);

// The embedded connection of an operator already known to be who they say (the first
// administrator right after creating the account).
std::unique_ptr<platform::db::Database> Polacz_Wbudowana(const std::string& nazwa_bazy);

}  // namespace core
