#pragma once
// The books of the settlement card tests: a fresh database with the program's schema (embedded,
// or on the private server), the shared state of a run in month 3 of year 24 with sounds off, a
// scripted message service, and the chart, contractors, opening balance and documents of months
// 1 to 5 that every test starts from.
#include "core/message_service.h"
#include "core/shared_state.h"
#include "platform/db/db.h"
#include "platform/money/money.h"
#include "settlements/settlement_card.h"

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace settlements_tests {

// A dialog without a scripted answer fails the running test.
class Skrypt : public core::Skrypt_Komunikatow {
public:
    Skrypt() : core::Skrypt_Komunikatow([](const std::string& opis) { ADD_FAILURE() << opis; }) {}
};

platform::Money K(const char* kwota);

void Wykonaj(platform::db::Database& baza, const std::string& sql, const platform::db::Params& p = {});
// The first column of the first row, as money (NULL: -1 grosz, no row: -2 grosze).
platform::Money Kwota(platform::db::Database& baza, const std::string& sql, const platform::db::Params& p = {});

class Baza_Rozliczen : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // A second attachment to the same database (another operator).
    std::unique_ptr<platform::db::Database> Drugie_Polaczenie();

    // Stored KWORO of an opening-balance entry and of a month line.
    platform::Money Bo(int numzap);
    platform::Money Zap(int miesiac, int numewi, int numpoz, const char* strona);

    // A trigger that fails every update of the table with the text "Awaria testowa".
    void Awaria(const std::string& tabela);
    void Bez_Awarii(const std::string& tabela);

    // The card's row of an entry: month, NUMEWI / NUMZAP, line, side; -1 when absent.
    int Wiersz(int miesiac, int numer, int numpoz = 0, const char* strona = nullptr) const;
    // "<mies>:<newi>/<npoz> [Wn]|[Ma]|f1|f2" of every row, in order, as the grid shows them.
    std::vector<std::string> Wiersze() const;

    bool serwer = false;  // a derived fixture sets it before SetUp
    std::filesystem::path plik;
    std::unique_ptr<platform::db::Database> baza;
    core::Stan_Wspolny stan;
    Skrypt skrypt;
    std::unique_ptr<settlements::Karta_Rozliczen> karta;
};

}  // namespace settlements_tests
