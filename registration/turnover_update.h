#pragma once
// Adjusting the turnovers FJ_OBR inside a save's transaction. The new value is always computed
// by the database (SUMOB<m><s> = SUMOB<m><s> + ?), never written from a value read earlier, so a
// concurrent save of another operator is never lost: the row lock orders the two, and the later
// one gets an update conflict that its caller retries.
#include "platform/db/db.h"
#include "platform/money/money.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace registration {

// The column of month m (1..12; 0 is the opening balance, "SUMOB01"/"SUMOB02") and side "W"
// (suffix 1) or "M" (suffix 2): "SUMOB31". Anything
// else throws core::Blad: the name is built only from checked values.
std::string Kolumna_Obrotow(int miesiac, std::string_view strona);

// Adds `kwota` (negative: takes back) to the account's column of month m on side "W" or "M". The
// row is the upper-cased account padded to 25; a missing row is first inserted with all 26
// amounts 0. A duplicate key on that insert (another save inserted the same new row first) is
// reported as an update conflict, so that the caller's retry runs the save again.
void Aktualizuj_Obroty(platform::db::Transaction& tr, int miesiac, std::string_view strona, std::string_view konto,
                       platform::Money kwota);

// The adjustments of one save, collected and applied grouped by account in account order: the
// same final values, and concurrent saves take their row locks in the same order. Every account
// that was adjusted gets its row, even when its adjustments add up to 0.
class Zmiany_Obrotow {
public:
    void Dodaj(std::string_view konto, std::string_view strona, platform::Money kwota);
    void Zastosuj(platform::db::Transaction& tr, int miesiac) const;
    void Wyczysc() { zmiany_.clear(); }
    bool Puste() const { return zmiany_.empty(); }

private:
    std::map<std::pair<std::string, std::string>, platform::Money> zmiany_;  // (row key, side)
};

}  // namespace registration
