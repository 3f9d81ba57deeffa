#pragma once
// The books of the turnover statement of the settlement accounts: a fresh embedded database with
// the program's schema, the shared state of month 3 of 2024 with the firm's data, the chart (201
// of kind R, 202 of kind B), four contractors under 201, and stored turnovers FJ_OBR written
// directly (opening balance and months 1 to 4), as the statement reads them.
#include "core/message_service.h"
#include "core/shared_state.h"
#include "platform/db/db.h"
#include "platform/memtable/table.h"
#include "settlements/balance_statement.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace settlements_tests {

class Baza_Zestawienia : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    void Sql(const std::string& sql, const platform::db::Params& p = {});
    // The first column of the first row as a whole number.
    std::int64_t Liczba(const std::string& sql);
    // One FJ_OBR row: account, then SUMOB01, SUMOB02, SUMOB11, SUMOB22, SUMOB31, SUMOB32, SUMOB41.
    void Obroty(const char* konto, const std::vector<const char*>& kwoty);

    // The visible rows as "konto nazwa: BO wn/ma, Mie wn/ma, Nar wn/ma, Sal wn/ma", each amount as
    // the grid shows it, "–" for an empty cell.
    static std::vector<std::string> Wiersze(const platform::memtable::Table& t);

    std::filesystem::path plik;
    std::unique_ptr<platform::db::Database> baza;
    core::Stan_Wspolny stan;
    std::unique_ptr<core::Skrypt_Komunikatow> skrypt;
};

}  // namespace settlements_tests
