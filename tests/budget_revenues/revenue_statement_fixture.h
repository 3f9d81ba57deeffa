#pragma once
// A started program over a fresh embedded database holding the books of the revenue statement:
// year 24, system month 3, KDO "133", grupa 16, sounds on, "Gmina Testowa", the unit's header
// data and the addressee and region names of setup.ini, no xml.ini.
//
//   FJ_STRU 130 "W", 133 "D" (5, 8, 13, 17); 1301 "D" and 1302 "d" (6, 9, 14, 0); FJ_ZPLK 133 NUMUKL 1
//   FJ_BDOC (KONTO 75618 for chapter 01, 85228 for 28), month 3:
//     01-0001-01 Przekazania/Zwroty      -
//     01-0830-01 Wpływy z usług/Czynsze  BIL_WN3 5000, BIL_MA3 100, GR31 4000
//     01-0830-02 Wpływy z usług/Opłaty   BIL_WN3 1000, GR31 500
//     01-0920-01 Odsetki                 BIL_WN3 0, BIL_MA3 0
//     28-0830-01 Usługi opiekuńcze       BIL_WN3 2000
//     28-0970-01 Różne                   BIL_WN3 300
//   FJ_OBR 133-01-0830-01-1/01 (1000 / 1500-100 / 2000), 133-01-0830-02-1/02 (300 in March),
//          133-01-0920-01-3/01 (40 in February), 133-01-0001-01-1/01 (900 in March),
//          133-01-0830-01-1/05 (10 credit in April), 1301-28-0830-012 (600 in March),
//          1301-28-0830-013 (100 / 400 in March), 1302-28-0970-011 (50 in February)
#include "budget_revenues/revenue_statement.h"
#include "dictionaries_fixture.h"

#include <string>
#include <vector>

namespace tests {

class Zestawienie_Dochodow_Baza : public Slowniki_Baza {
protected:
    void SetUp() override;

    // The March statement's selection over the whole classification in a mode.
    budget_revenues::Parametry_Zestawienia_Dochodow Marzec(const std::string& tryb = "A") const;
    // The three bank-account pages of the fixture, every box ticked: 1301, 1302, 133.
    static std::vector<budget_expenditures::Wybor_Konta_Budzetowego> Strony();
};

// The rows of a statement, each as "<key as shown> <bilwn> <bilma> <miewn> <narwn> <narma> <salma>"
// with "-" for an amount of 0: "01-0830-01 100.00 5000.00 2000.00 4500.00 5000.00 500.00".
std::vector<std::string> Wiersze_Zestawienia(const budget_revenues::Zestawienie_Dochodow& z);

}  // namespace tests
