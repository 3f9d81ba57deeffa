#pragma once
// The books of the registration tests: a fresh database per test holding the program's schema and
// tests/registration/fixture_books.sql, reached embedded (SuperClassic, the test process's lock
// folder) or through the private test server; the shared state as the program reads it at start
// (FJ_BAZA), the working month 3 writable; the account check open.
#include "core/account_check.h"
#include "core/message_service.h"
#include "core/shared_state.h"
#include "platform/db/db.h"
#include "platform/money/money.h"
#include "registration/registration_context.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace tests {

enum class Polaczenie { Wbudowane, Serwer };
std::string Nazwa_Polaczenia(Polaczenie p);

platform::Money Zl(const char* tekst);  // "100.00" -> 100.00

// The message service in test mode: a dialog without a scripted answer fails the test.
class Skrypt : public core::Skrypt_Komunikatow {
public:
    Skrypt() : core::Skrypt_Komunikatow([](const std::string& opis) { ADD_FAILURE() << opis; }) {}
};

class Ksiegi {
public:
    explicit Ksiegi(Polaczenie polaczenie = Polaczenie::Wbudowane);
    // The same books with a further script of tests/registration applied over them.
    explicit Ksiegi(const std::string& dodatkowy_skrypt);
    ~Ksiegi();

    // Another attachment to the same database (a second program).
    std::unique_ptr<platform::db::Database> Polacz() const;
    // The name another process attaches with, and the password it needs (empty embedded).
    std::string Nazwa_Bazy() const;
    std::string Haslo() const;

    // One-statement helpers in a transaction of their own.
    void Wykonaj(const std::string& sql, const platform::db::Params& p = {});
    std::int64_t Liczba(const std::string& sql, const platform::db::Params& p = {});
    std::string Tekst(const std::string& sql, const platform::db::Params& p = {});  // trimmed; "" for no row
    platform::Money Kwota(const std::string& sql, const platform::db::Params& p = {});
    // One turnover column of an account ("401", "SUMOB31"); 0 when the account has no row.
    platform::Money Obrot(const std::string& konto, const std::string& kolumna);
    bool Ma_Wiersz_Obrotow(const std::string& konto);
    // Every row of the tables a save writes, as text, for before/after comparisons.
    std::string Zrzut(int miesiac = 3);

private:
    Ksiegi(Polaczenie polaczenie, const std::string& dodatkowy_skrypt);

public:
    std::filesystem::path plik;
    Polaczenie polaczenie;
    std::unique_ptr<platform::db::Database> baza;
    core::Stan_Wspolny stan;
    core::Sprawdzanie_Konta sprawdzanie{stan.Wyniki};
    registration::Kontekst_Rejestracji kontekst{*baza, stan, sprawdzanie};
};

}  // namespace tests
