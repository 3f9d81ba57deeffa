#pragma once
// Sturno in tests: a program folder of its own holding a copy of the schema database at the
// default sciezka (<folder>/MOXO_INTER/Bazamoxo.adb), the administrator accounts of the private
// security database, a scripted login, and a second connection playing the accounting program.
#include "../core/message_script.h"
#include "admin_tool/main_dm.h"
#include "core/data_module.h"
#include "admin_tool/main_form.h"
#include "platform/db/db.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace tests {

// The password of the test administrators (Polish letters, quotes: it must survive as typed).
inline const std::string Haslo_Sturno = "Hasło-Admina 7'\"x";

// ADMIN (POZIOM "0") and EWA (POZIOM "1") in the private security database, once per process.
void Utworz_Administratorow();

// The bytes of a file ("" when it cannot be read).
std::string Bajty(const std::filesystem::path& plik);
// Whether any file under the folder holds the text (byte search).
bool Plik_Zawiera(const std::filesystem::path& folder, const std::string& tekst);

// SQL of another connection, each in a committed transaction of its own.
std::int64_t Liczba_Z(platform::db::Database& db, const std::string& sql, const platform::db::Params& p = {});
void Wykonaj_W(platform::db::Database& db, const std::string& sql, const platform::db::Params& p = {});

// Keeps processing events until the condition holds or the limit passes.
bool Czekaj(const std::function<bool()>& warunek, int limit_ms = 20000);

// The attachment of the tool's connection (CURRENT_CONNECTION read through an operation).
std::int64_t Polaczenie_Sturno(admin_tool::Wykonawca_Operacji& operacje);

class Sturno_Wbudowany : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A data module of the folder, started with a scripted login of ADMIN (or the given one).
    std::unique_ptr<admin_tool::TMainDm> Uruchom(const std::string& login = "ADMIN",
                                                 const std::string& haslo = Haslo_Sturno,
                                                 admin_tool::Wynik_Startu oczekiwany = admin_tool::Wynik_Startu::Dziala);
    // Attachments of the database other than the second connection's.
    std::int64_t Inne_Polaczenia();

    std::filesystem::path folder;     // Sturno's program folder
    std::filesystem::path plik_bazy;  // folder/MOXO_INTER/Bazamoxo.adb
    std::unique_ptr<platform::db::Database> druga;
    Skrypt skrypt;
};

}  // namespace tests
