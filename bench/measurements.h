#pragma once
// The measurements, each run in a process of its own by the runner (bench/bench_main.cpp), so
// that its peak memory is its own. Each prints "key=value" lines: sekundy= the measured work,
// and what else it counted. Returns the process's exit code.
#include <map>
#include <string>

namespace bench {

using Argumenty = std::map<std::string, std::string>;

int Pomiar(const std::string& nazwa, const Argumenty& a);

// True when the general ledger's engines (rebuild, trial balance, analytic card) are built in.
bool Jest_Ksiega_Glowna();
// True when the settlement card is built in.
bool Sa_Rozrachunki();
// True when the budget expenditures (the record card) are built in.
bool Jest_Budzet();
// True when Sturno, the administration tool, is built in (its backup, restore and month export).
bool Jest_Sturno();
// True when the budget revenues (the revenue statement and the cost card) are built in.
bool Sa_Dochody();
// True when the VAT subsystem (register view, VAT-7 worksheet) is built in.
bool Jest_VAT();

}  // namespace bench
