#pragma once
// The header of the RB prints (the revenue statement's RB-27, the synthetic statement's RB-28 and
// RB-50): who reports to whom, read afresh at each print.
//
//   "wk", "pk", "gk", "gt"      the package header settings of xml.ini (created with its
//                               defaults when missing)
//   "nzw1", "nzw2"              nzwpe1, nzwpe2 of the system parameters
//   "adr1", "adr2", "regon"     of the system parameters
//   "adrz1" .. "adrz3"          the report's addressee lines of setup.ini
//   "dan1" .. "dan3"            the region names dane1 .. dane3 of setup.ini
// Every value trimmed. A settings file that cannot be read or written throws core::Blad.
#include "platform/report/report.h"

#include <filesystem>
#include <string>

namespace core {
struct Stan_Wspolny;
}

namespace budget_expenditures {

platform::report::Parameters Naglowek_RB(const core::Stan_Wspolny& stan, const std::filesystem::path& folder);
platform::report::Parameters Naglowek_RB(const core::Stan_Wspolny& stan);

// "dataMax" of the RB prints: the last day of the system month (not of the statement's month),
// "31/03/2024".
std::string Data_Max(const core::Stan_Wspolny& stan);

}  // namespace budget_expenditures
