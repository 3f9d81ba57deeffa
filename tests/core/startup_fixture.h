#pragma once
// Start-up of the program in tests: operators' accounts, a database named Bazamoxo.adb in its own
// program folder with setup.ini pointing at it, and a second connection that plays the other
// programs and the administration tool in plain SQL.
#include "core/data_module.h"
#include "message_script.h"
#include "platform/db/db.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tests {

// The password of every test operator.
inline const std::string Haslo_Testowe = "Tajne-Hasło 1'\"";

struct Konto_Testowe {
    std::string login, imie, nazwisko;
    std::vector<std::pair<std::string, std::string>> tagi;
};
// JAN, EWA, OLA, PIOTR, ADAM (as the operator identity table has them) and a 25-character login.
const std::vector<Konto_Testowe>& Konta_Testowe();
inline const std::string Login_25 = "KSIEGOWA_NUMER_25_ZNAKOW1";

// The operator identity each account gives.
struct Wiersz_Tozsamosci {
    std::string login;
    std::string nazwa;  // Nazwa_Operatora
    int poziom;         // Poziom_Dostepu
    std::string flop;   // FJ_FLOP.NAZWA
};
std::vector<Wiersz_Tozsamosci> Tabela_Tozsamosci();

// Creates (again) every test account through `db` (any attachment: embedded ones reach the
// private security database, a server attachment the server's).
void Utworz_Konta(platform::db::Database& db);
// The same once per test process in the private security database.
void Utworz_Konta_Wbudowane();

// setup.ini of `folder` with these sciezka and user.
void Zapisz_Setup(const std::filesystem::path& folder, const std::string& sciezka, const std::string& user);
std::string Uzytkownik_Z_Setup(const std::filesystem::path& folder);

// SQL of the second connection.
std::int64_t Liczba(platform::db::Database& db, const std::string& sql, const platform::db::Params& p = {});
std::string Tekst(platform::db::Database& db, const std::string& sql, const platform::db::Params& p = {});
void Wykonaj(platform::db::Database& db, const std::string& sql, const platform::db::Params& p = {});
// "Zeruj Połączenia" of the administration tool.
void Zeruj_Polaczenia(platform::db::Database& db);

// Ends a running module as the main window and the program entry do.
void Zakoncz(std::unique_ptr<core::TDataModule1>& dm);

// Keeps processing events until the condition holds or the limit passes.
bool Czekaj_Az(const std::function<bool()>& warunek, int limit_ms = 20000);

// An embedded database in a program folder of its own, the accounts made, a script installed.
class Start_Wbudowany : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A data module of this folder, started with a scripted login.
    std::unique_ptr<core::TDataModule1> Uruchom(const std::string& login, const std::string& haslo = Haslo_Testowe,
                                                core::Wynik_Startu oczekiwany = core::Wynik_Startu::Dziala);

    std::filesystem::path folder;
    std::filesystem::path plik_bazy;
    std::unique_ptr<platform::db::Database> druga;  // the second connection
    Skrypt skrypt;
};

}  // namespace tests
