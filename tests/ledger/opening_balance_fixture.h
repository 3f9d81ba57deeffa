#pragma once
// The opening balance's tests: a started program (embedded database, operator JAN, Obro "N") with
// a small chart, a calculation layout, two contractors and one classification; the second
// connection plays the other operators; the editor and other modal windows are handed to the
// test's steps.
#include "core/modal_dialog.h"
#include "ledger/tform22.h"
#include "startup_fixture.h"

#include <QDialog>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ledger_tests {

// One line of the closing-balance file as its Windows-1250 bytes without CR LF: the fields
// padded to their widths (and not cut, so a test can make a line too long or short).
struct Linia_BZBO {
    std::string numzap = "1";
    std::string konto = "130-01";
    std::string wn = "1000";
    std::string ma = "0";
    std::string kworo = "0.00";
    std::string opis = "Bilans Otwarcia 2025";
    std::string terdat = "01-01-40";
    std::string nazwa1 = "Rachunek bieżący";
    std::string Bajty() const;
};

class Bilans_Baza : public tests::Start_Wbudowany {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // Ends the program and starts it again (after a change of the schema by the second connection).
    void Uruchom_Ponownie();
    // An entry through the second connection, numbered by the database.
    void Wpis(const std::string& konto, const char* wn, const char* ma);
    void Obrot(const std::string& konto, const std::map<std::string, const char*>& kolumny);
    // A trigger that refuses `operacja` ("update", "insert", "delete") on `tabela` for the account.
    void Odmowa(const std::string& tabela, const std::string& operacja, const std::string& konto);
    // FJ_OBR and FJ_BIL as texts of whole rows, through the second connection.
    std::vector<std::string> Wiersze(const std::string& sql);
    // The file BZBO.TXT (or another name) in the program folder, the lines joined by CR LF.
    void Plik(const std::vector<std::string>& linie, const std::string& nazwa = "BZBO.TXT", bool koniec = true);

    // The modal windows opened meanwhile go to these steps, in order.
    void Potem(std::function<int(QDialog&)> krok) { kroki.push_back(std::move(krok)); }

    std::unique_ptr<core::TDataModule1> dm;
    std::deque<std::function<int(QDialog&)>> kroki;
    std::unique_ptr<core::Przechwytywanie_Okien> przechwyc;
};

}  // namespace ledger_tests
