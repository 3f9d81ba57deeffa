#pragma once
// The ranges of the index on KONTO that hold a contractor's entries. A contractor's code follows
// the first "/" of an account (201/00012, 201-01/00012), so its entries lie in one narrow range
// per sub-account of the synthetic part, not in one range of their own: reading the whole
// synthetic part (all of 201) and dropping the other codes in the program reads every
// contractor's lines of the month to keep one contractor's few.
//
// Zakresy_Kodu walks the accounts of a table under the prefix in the index's order, one index
// step per distinct part before "/": for each such part S it gives "S/" followed by the code (cut
// to the column's 25 characters), and then jumps past every account that starts with "S/". A
// STARTING WITH on the texts given, in the order given, selects every entry of the prefix whose
// account passes the code rule (and possibly a few more, e.g. a longer code that starts with
// this one: the caller still applies Kod_Pasuje), in the order of KONTO. Without a code the one
// text given is the prefix itself.
#include "platform/db/db.h"

#include <functional>
#include <string>

namespace settlements {

// tabela: a table with an indexed KONTO (FJ_ZAP<m>). The walk reads in the caller's transaction.
void Zakresy_Kodu(platform::db::Transaction& tr, const std::string& tabela, const std::string& prefiks,
                  const std::string& kod, const std::function<void(const std::string& poczatek)>& na_zakres);

}  // namespace settlements
