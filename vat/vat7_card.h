#pragma once
// The yearly VAT-7 card FJ_VAT7 as TForm65 shows and edits it: every row in the card's order
// (ROCZ, MIES), its amounts DANE19 .. DANE70 edited by hand column by column, a row read again,
// and a month cleared. Rows are never added or deleted here (the schema creates them).
#include "platform/db/db.h"
#include "platform/memtable/table.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vat {

class Kartoteka_VAT7 {
public:
    explicit Kartoteka_VAT7(platform::db::Database& baza);

    // ROCZ and MIES (hidden), "M-c" (MIES for a "B" row, MIES - 7 for an "A" row), then
    // DANE19 .. DANE70 captioned with their names; a NULL stays null.
    platform::memtable::Table& Tabela() { return *tabela_; }

    // Reads every row again (a database error passes on with the table empty).
    void Czytaj();
    // Moves onto ("B", month) (ROCZ without regard to case), else onto the first row.
    void Ustaw_Na_Miesiac(int miesiac);
    // Writes the amounts of a row that differ from what was last read of it, the row found by
    // its ROCZ and MIES, in one transaction (retried on update conflicts): only the changed
    // columns, so that what another operator's worksheet stored in the others survives. A
    // database error passes on and the row counts as unwritten.
    void Zapisz_Zmiany(int wiersz);
    // Reads the row's values from the database again.
    void Odswiez_Wiersz(int wiersz);
    // Sets the row's 52 amounts to 0 in one statement and one transaction, then reads it again.
    void Zeruj_Wiersz(int wiersz);

private:
    using Klucz = std::pair<std::string, std::int64_t>;
    Klucz Klucz_Wiersza(int wiersz) const;
    void Zapamietaj(int wiersz);

    platform::db::Database& baza_;
    std::map<Klucz, std::vector<platform::memtable::Value>> odczytane_;  // DANE19 .. DANE70 as read
    std::unique_ptr<platform::memtable::Table> tabela_;
};

}  // namespace vat
