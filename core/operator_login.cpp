#include "core/operator_login.h"

#include "core/operator_identity.h"
#include "core/settings.h"
#include "platform/db/srp_verifier.h"

namespace fs = std::filesystem;
namespace db = platform::db;

namespace core {

std::string Nazwa_Bazy(std::string_view sciezka, const fs::path& folder_programu)
{
    std::string folder = Mapuj_Sciezke(sciezka, folder_programu);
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
    if (!fs::is_regular_file(nazwa_bazy, ec))
        return nullptr;
    try {
        return db::Database::attach({nazwa_bazy, "SYSDBA", ""});
    } catch (const db::DbError&) {
        return nullptr;
    }
}

std::unique_ptr<db::Database> Polacz_Operatora(const std::string& nazwa_bazy, const Dane_Logowania& dane)
{
    if (Nazwa_Konta(dane.uzytkownik).empty())
        return nullptr;
    if (!db::is_server_name(nazwa_bazy)) {
        if (!Haslo_Poprawne(dane.uzytkownik, dane.haslo))
            return nullptr;
        return Polacz_Wbudowana(nazwa_bazy);
    }
    try {
        return db::Database::attach({nazwa_bazy, Nazwa_Konta(dane.uzytkownik), dane.haslo});
    } catch (const db::DbError&) {
        return nullptr;
    }
}

}  // namespace core
