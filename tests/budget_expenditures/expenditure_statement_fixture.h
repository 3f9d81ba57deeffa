#pragma once
// A started program over a fresh embedded database holding the books of the expenditure turnover
// statement: year 24, system month 3, KWY "130", grupa 16, Tech "0", sounds on, "Gmina Testowa",
// operator Jan Nowak, setup.ini plan "N".
//
//   FJ_STRU 130 "W" (PO_ROZ 5, PO_PAR 8, PO_POZ 13, PO_KRE 17); 980 and 981 (5, 8, 13, 0); no 982
//   FJ_ZPLK 130 NUMUKL 1, 131 NUMUKL 0
//   FJ_BWYD (month 3)  01-4210-01 "Zakup materiałów"/"Materiały biurowe" BIL_WN3 1000, BIL_MA3 50, GR33 600
//                      01-4210-02 "Zakup materiałów"/"Paliwo"            BIL_WN3 0, BIL_MA3 0
//                      01-4300-01 "Zakup usług pozostałych"/"Usługi pocztowe" BIL_WN3 400
//                      02-0001-01 "Zasilenie"/"Środki z budżetu"          BIL_WN3 200
//                      03-4210-01 "Zakup materiałów"/"Szkoły"             BIL_WN3 900
//   FJ_OBR  130-01-4210-01-3/01 SUMOB12 100, SUMOB21 10, SUMOB22 250, SUMOB32 300
//           130-01-4210-01-0/02 SUMOB32 50        130-01-4210-02-3/01 SUMOB12 80
//           130-01-4300-01-3/01 SUMOB02 999       130-01-4400-01-3/01 SUMOB22 70
//           130-02-0001-01-3/01 SUMOB32 500       130-01-4210-01-3/03 SUMOB42 77
//           980-01-4210-01-03 SUMOB01 100, SUMOB11 900, SUMOB31 50, SUMOB41 7
//           981-01-4300-01-03 SUMOB21 300         982-01-4210-01-03 SUMOB31 5
#include "budget_expenditures/expenditure_statement.h"
#include "dictionaries_fixture.h"

#include <string>
#include <vector>

namespace tests {

class Zestawienie_Wydatkow_Baza : public Slowniki_Baza {
protected:
    void SetUp() override;

    // The statement's selection with the window's opening values: month 3, "130", "99", the range
    // 01/4210 to 03/4210.
    static budget_expenditures::Parametry_Zestawienia_Wydatkow Domyslne();
};

// Each row as "<key as shown>: bilwn, bilma, miema, narwn, narma, salwn" with "–" for 0, and a
// trailing " !" when miewn or salma is not 0.
std::vector<std::string> Wiersze_Zestawienia(const platform::memtable::Table& t);

}  // namespace tests
