#pragma once
// The books of the listing of entries and of the card's outputs: a fresh embedded database with
// the program's schema, month 3 of 2024 with sounds on, today 2024-03-20, a scripted message
// service, and three contractors of 201 with open items in the opening balance and months 1 to 3
// (a month-4 line and a line without a document beside them).
#include "core/account_check.h"
#include "core/message_service.h"
#include "core/modal_dialog.h"
#include "core/picker.h"
#include "platform/memtable/table.h"
#include "settlements/settlements_menu.h"
#include "core/shared_state.h"
#include "platform/db/db.h"
#include "settlement_fixture.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace settlements_tests {

class Ksiegi_Wykazu : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    struct Linia {
        int numpoz;
        const char* strona;
        const char* konto;
        const char* kwota;
        const char* kworo;
    };
    // One document of month m with its lines.
    void Dokument(int m, int numewi, const char* typrej, const char* kontow, int numdok, int numpoz, int dzien,
                  const char* doktyp, const char* doknum, const char* opis1, const char* k_ad1, const char* terdat,
                  const std::string& opis2, const std::vector<Linia>& linie);

    std::filesystem::path plik;
    std::unique_ptr<platform::db::Database> baza;
    core::Stan_Wspolny stan;
    Skrypt skrypt;
};

// The same books for the windows: their context, the modal windows handed to the test's steps in
// the order they open, and a chart-of-accounts picker that hands over one account.
class Okna_Wykazu : public Ksiegi_Wykazu {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    void Potem(std::function<int(QDialog&)> krok) { kroki.push_back(std::move(krok)); }
    // The picker of the chart of accounts for a caller of that number: OK on the account.
    void Wybierak_Planu(int numer, std::string konto);

    struct Wybierak_Testowy : core::Wybierak {
        platform::memtable::Table t{{platform::memtable::Column::text("KONTO", 25)}};
        bool zamkniety = false;
        const platform::memtable::Table& Tabela() const override { return t; }
        void Zamknij() override { zamkniety = true; }
    };

    core::Sprawdzanie_Konta sprawdzanie{stan.Wyniki};
    std::unique_ptr<settlements::Kontekst_Rozrachunkow> kontekst;
    std::deque<std::function<int(QDialog&)>> kroki;
    std::unique_ptr<core::Przechwytywanie_Okien> przechwyc;
    Wybierak_Testowy wybierak;
};

}  // namespace settlements_tests
