#pragma once
// A started program over a fresh embedded database holding the books the budget cards read:
// year 24, system and working month 3, KWY "130", KDO "133", grupa 16, sounds on, "Gmina
// Testowa", operator Jan Nowak, setup.ini plan "N", mode "A".
//
//   FJ_STRU 130 "W" and 133 "D": PO_ROZ 5, PO_PAR 8, PO_POZ 13, PO_KRE 17
//   FJ_ZPLK 130 and 133 NUMUKL 1, 131 NUMUKL 0
//   FJ_BWYD 01-4210-01 "Zakup materiałów"/"Materiały biurowe": BIL_WN1 1000, BIL_MA1 10,
//           BIL_WN2 1200, BIL_MA2 20, GR23 500
//   FJ_BWYD 01-4210-02 "Zakup materiałów"/"Paliwo": BIL_WN2 300, GR23 200
//   FJ_BDOC 01-0830-01 "Wpływy z usług"/"Czynsze": BIL_WN2 5000, BIL_MA2 100, GR21 4000
//   FJ_BDOC 01-0830-02 "Wpływy z usług"/"Opłaty": BIL_WN2 1000, GR21 500
//
//   month NUMEWI journal  number day type DOKNUM OPIS1     lines
//   1     1      F/130    1/1    15  WB   WB/1   Wyciąg 1  1 W 130-01-4210-01-3/01 100; 2 W 130-01-4300-01-3/01 100;
//                                                          3 M 130-01-4300-01-3/01 -100
//   2     1      F/130    2/1    10  WB   WB/2   Wyciąg 2  1 W 130-01-4210-01-3/01 250; 2 M ...-01-3/02 40;
//                                                          3 V ...-01-3/01 23; 4 W 130-01-4210-02-0/01 60;
//                                                          5 W 130-02-4210-01-3/01 70
//   2     2      Z/.      1/0    5   FV   FV/7   Faktura   1 W 130-01-4210-01-0/01 80
//   2     3      F/131    1/1    12  WB   WB/9   Wpłaty    1 M 133-01-0830-01-1/01 700; 2 W ... 50;
//                                                          3 M 133-01-0830-02-2/01 200
//   2     99     (no document)                             1 W 130-01-4210-01-3/01 999
//   3     1      F/130    3/1    2   WB   WB/3   Wyciąg 3  1 M 130-01-4210-01-3/01 30
#include "budget_expenditures/budget_card.h"
#include "dictionaries_fixture.h"

#include <string>
#include <vector>

namespace tests {

class Karty_Budzetowe_Baza : public Slowniki_Baza {
protected:
    void SetUp() override;

    // Through the second connection.
    void Dokument(int miesiac, int numewi, const std::string& typrej, const std::string& kontow, int numdok,
                  int numpoz, int dzien, const std::string& doktyp, const std::string& doknum,
                  const std::string& opis1, const std::string& opis2 = "");
    void Zapis(int miesiac, int numewi, int numpoz, const std::string& strona, const std::string& konto,
               const std::string& kwota);
};

// The rows of a card, each as "<Nr Dokumentu as shown, trimmed> <debit>/<credit>" with "-" for an
// empty amount: "WB/2 250.00/-", "saldo 1540.00/-".
std::vector<std::string> Wiersze_Karty(const budget_expenditures::Karta_Budzetowa& karta);

}  // namespace tests
