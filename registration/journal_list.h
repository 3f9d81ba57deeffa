#pragma once
// The list of the journal choice: one row per leading account of the financial journal F
// (Lista_Kont_Wiodacych) or per "other" journal I (Lista_Dziennikow_Innych). The list window
// TForm28 shows it and leaves its cursor on the picked row; the journal menu and the registration
// read that row (Konto(), Nazwa()) for their captions while the journal is open, and the jump to a
// document puts its one row in with Dodaj.
//
//   konto  text 25  leading account, blank-padded
//   nazwa  text 40  name shown in the list
//   typkf  text 1   "Z" a whole group-1 account, "A" one position of its calculation layout,
//                   "X" an "other" journal
//   saldo  amount   balance at the start of the working month (0 for "X")
#include "platform/db/db.h"
#include "platform/memtable/table.h"
#include "platform/money/money.h"

#include <string>
#include <string_view>

namespace registration {

class Lista_Dziennikow {
public:
    Lista_Dziennikow();

    platform::memtable::Table& Tabela() { return tabela_; }
    const platform::memtable::Table& Tabela() const { return tabela_; }

    // The balance shown as currency, or as a plain number when w64 of setup.ini is "T".
    void Ustaw_Format_Salda(std::string_view w64);

    void Wyczysc();
    void Dodaj(std::string_view konto, std::string_view nazwa, std::string_view typkf, platform::Money saldo);

    // The current row; empty texts and 0 while the list has no rows.
    std::string Konto() const;
    std::string Nazwa() const;
    std::string Typ() const;
    platform::Money Saldo() const;

    // Journal F: the group-1 accounts of the chart whose REJFIN is "Z" (one row each) or "A" (one
    // row per position of their calculation layout), with their balances at the start of
    // `miesiac_roboczy` (1..12). A database error leaves the list empty and passes on.
    void Lista_Kont_Wiodacych(platform::db::Database& baza, int miesiac_roboczy);
    // Journal I: one row per FJ_DKSI row of type "I", in KONR order. Errors as above.
    void Lista_Dziennikow_Innych(platform::db::Database& baza);

private:
    platform::memtable::Table tabela_;
};

// The balance (debit minus credit) of a leading account at the start of month `miesiac` (1..12):
// the opening balance and months 1..miesiac-1 over the turnover rows that belong to it.
// rodzaj "Z" (a whole account such as "130"): the row of the account and the rows continuing it
// with "-" or "/" ("130-01", "130/01"), never a longer number ("1300").
// rodzaj "A" (a position such as "135/02"): the rows continuing "135" with "-" or "/" whose two
// characters after their first "/" are the position ("135/02", "135-05/02"), never the bare "135".
platform::Money Saldo_Na_Poczatek_Miesiaca(platform::db::Transaction& tr, std::string_view konto, char rodzaj,
                                          int miesiac);

}  // namespace registration
