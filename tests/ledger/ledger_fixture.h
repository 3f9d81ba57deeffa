#pragma once
// The database fixture of the ledger tests: a fresh embedded database with the program's schema,
// the shared state of a run in month 3 of year 22 (or the fixture's `rok`), the account check, the ledger context (the
// other programs are the connection count `ile` of FJ_BAZA), a scripted message service, and
// helpers that fill the chart, the opening balance and the turnovers, and post documents through
// the save.
#include "core/account_check.h"
#include "core/message_service.h"
#include "core/shared_state.h"
#include "ledger/ledger_context.h"
#include "platform/db/db.h"
#include "platform/money/money.h"
#include "registration/decree.h"
#include "registration/document_save.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace ledger_tests {

// A dialog without a scripted answer fails the running test.
class Skrypt : public core::Skrypt_Komunikatow {
public:
    Skrypt() : core::Skrypt_Komunikatow([](const std::string& opis) { ADD_FAILURE() << opis; }) {}
};

platform::Money K(const char* kwota);

std::int64_t Liczba(platform::db::Database& baza, const std::string& sql, const platform::db::Params& p = {});
void Wykonaj(platform::db::Database& baza, const std::string& sql, const platform::db::Params& p = {});

// One decree line for the save.
struct Linia {
    const char* kwota;
    const char* wn;
    const char* ma;
    const char* vat = "";
};

// Header fields of a posted document that differ from the defaults of Zaksieguj (day numdok % 28
// + 1, type "FV", number "DOK/<numdok>", date the 5th of the month, description "Dokument <journal>
// <numdok>", contractor "Kontrahent <numdok>", operator "Jan Nowak").
struct Naglowek_Testowy {
    std::optional<int> dzien;
    std::optional<std::string> doktyp, doknum, dokdat, opis1;
    std::optional<std::string> k_kod, k_naz;
    std::optional<std::string> kto;
};

// FJ_OBR as 26 amounts per account (trimmed).
using Obroty = std::map<std::string, std::array<platform::Money, 26>>;

// A second description of a currency document with the rate text `kurs`.
std::string Opis_Walutowy(const std::string& kurs);

class Baza_Ksiegi : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

public:

    void Konto(const std::string& konto, const std::string& nazwa, const std::string& rodzaj,
               const std::string& rejfin = "N", int numukl = 0);
    void Uklad(int numer, int pozycja, const std::string& nazwa);
    // The chart the card and the views books share: cash, the bank accounts (131 and 140 with
    // their calculation layouts), the receivables 201 named `nazwa_201`, costs and revenue.
    void Plan_Kont_Wspolny(const std::string& nazwa_201);
    void Kontrahent(const std::string& konto, const std::string& nazwa);
    void Bilans(const std::string& konto, const char* wn, const char* ma, const std::string& opis = "BO");
    void Dziennik(const std::string& typ, const std::string& konto);
    // A turnover row by SQL: (month, side) -> amount.
    void Obrot(const std::string& konto, const std::map<std::pair<int, int>, const char*>& sumy);
    // "Another program is connected" as Blokada sees it.
    void Inni_Uzytkownicy(bool sa);

    // A document through the save's transaction (no questions), in the year of the shared state. kontow: the leading account of
    // journal F ("101", "131/01"), "." for the other journals.
    registration::Rezultat_Zapisu Zaksieguj(int miesiac, const std::string& litera, const std::string& kontow,
                                            int numdok, int numpoz, const std::vector<Linia>& linie,
                                            const std::string& opis2 = {},
                                            std::optional<std::int64_t> numewi = std::nullopt,
                                            const Naglowek_Testowy& naglowek = {});
    // The same document saved again with other lines (a correction, or a deletion with none).
    registration::Rezultat_Zapisu Popraw(int miesiac, const std::string& litera, const std::string& kontow,
                                         int numdok, int numpoz, const std::vector<Linia>& linie,
                                         const std::string& opis2 = {});

    Obroty Czytaj_Obroty();
    platform::Money Obrot_Konta(const std::string& konto, int miesiac, int strona);

    // The two-digit year of the books (ROK, Rok_Ksiegowy, the documents' dates); a derived fixture
    // sets it before SetUp.
    int rok = 22;

    std::unique_ptr<platform::db::Database> baza;
    core::Stan_Wspolny stan;
    core::Sprawdzanie_Konta sprawdzanie{stan.Wyniki};
    std::unique_ptr<ledger::Kontekst_Ksiegi> kontekst;
    Skrypt skrypt;
};

// The chart, opening balance and documents of the card's fixture; the opening-balance columns
// come from the month-0 rebuild.
class Baza_Karty : public Baza_Ksiegi {
protected:
    void SetUp() override;
};

}  // namespace ledger_tests
