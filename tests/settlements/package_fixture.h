#pragma once
// The transfer packages on a fresh embedded database: package 5 "Paczka testowa" (payment date
// 2024-03-20, not sent) holding the bank files' package transfer as number 1 and the same with
// 0.05 and 1500.50 as numbers 2 and 3; package 1 with transfers 1, 2 and 3; package 2 with 1 and 4;
// package 3 empty. Today is 2024-03-15, the operator "Jan Nowak", sounds on (and recorded), the
// message service scripted, no bank file in the program folder.
#include "core/message_service.h"
#include "core/shared_state.h"
#include "platform/db/db.h"
#include "settlement_fixture.h"

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace settlements_tests {

class Baza_Paczek : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    std::unique_ptr<platform::db::Database> Drugie_Polaczenie();
    void Wykonaj(const std::string& sql, const platform::db::Params& p = {});
    // The first column of the first row as text ("<brak>" without a row, "<null>" for null),
    // trailing blanks removed.
    std::string Pole(const std::string& sql, const platform::db::Params& p = {});
    // "KODP,KODPP" of every transfer, in key order.
    std::string Przelewy();
    // A trigger that fails every delete (or update) of the table with "Awaria testowa".
    void Awaria(const std::string& tabela, const char* kiedy = "delete");

    static std::filesystem::path W_Programie(const std::string& nazwa);
    static std::string Czytaj(const std::filesystem::path& p);
    static void Usun_Pliki();

    std::filesystem::path plik;
    std::unique_ptr<platform::db::Database> baza;
    core::Stan_Wspolny stan;
    Skrypt skrypt;
};

}  // namespace settlements_tests
