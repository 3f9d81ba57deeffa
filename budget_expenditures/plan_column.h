#pragma once
// Kolumna_Planu: the names of the plan columns of the budget classifications (FJ_BWYD, FJ_BDOC),
// the one place that builds them. Month m is 1..12 without a leading zero, group g 0..9:
//   BIL_WN<m>  the plan of month m           BIL_WN3
//   BIL_MA<m>  the execution of month m      BIL_MA12
//   GR<m><g>   the plan of group g, month m  GR38, GR120
// Anything else throws core::Blad and never becomes part of a statement: a month 0 (the opening
// balance) or 13 would name another column or none.
#include <string>

namespace budget_expenditures {

struct Kolumna_Planu {
    static std::string Plan(int miesiac);                 // BIL_WN<m>
    static std::string Wykonanie(int miesiac);            // BIL_MA<m>
    static std::string Grupa(int miesiac, int grupa);     // GR<m><g>

    static constexpr int Grup = 10;
};

}  // namespace budget_expenditures
