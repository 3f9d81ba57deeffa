#pragma once
// The table of the listing of entries on settlement accounts (TForm56) and how its rows show.
//
// Columns: those of the settlement card's table without f1, f2 and tkon, with the same types,
// sizes and captions (the hidden rate kurs included): data, mies, trej, tnum, tpoz, tdok, ndok,
// roznica, roznic2 (calculated as on the card), opis, knaz, kadr, terd, k_do, k_ro, npoz, newi,
// s_do, bylo, kont, koni. Sorted stably by koni, mies, data, trej, newi (texts byte-wise).
//
// Three kinds of rows share the table; the stored values follow the kind, and the grid, the print
// and the spreadsheet read them through the functions below:
//   - an item: an open entry of the opening balance (mies 0, newi NUMZAP) or of a month;
//   - a header (mies 0, data 0, newi 0): the contractor's name in opis, first in its group;
//   - a balance (mies 99, data 99, newi 1): the group's balance in k_do on side s_do, last.
#include "platform/memtable/table.h"

#include <string>
#include <string_view>

namespace settlements {

void Utworz_Tabele_Wykazu(platform::memtable::Table& tabela);

enum class Rodzaj_Wiersza_Wykazu { Pozycja, Naglowek, Saldo };
Rodzaj_Wiersza_Wykazu Rodzaj_Wiersza(const platform::memtable::Table& wykaz, int wiersz);

// The group key of an entry's account under a prefix of n characters: the first n characters of
// the trimmed account, "/", and the 5 characters after the account's first "/" (nothing when it
// has none). 201-01/00001 and 201/00001 fall into one group "201/00001" under "201".
std::string Klucz_Grupy(std::string_view konto, std::size_t n);

// Display mode: "0" the grid, "1" while "E&xcel New" runs.
enum class Tryb_Wykazu { Siatka, Arkusz };

// The text of a cell as the grid shows it in that mode:
//   item:    data, mies the value (12 blanks on the opening balance); trej, tnum, tpoz the value
//            when tnum is not 0, else 12 blanks; the amounts with two decimals, blank when 0;
//   header:  data .. tpoz 12 "=", tdok 13 "=", ndok the trimmed key and 47 "=", amounts 48 "=";
//   balance: data .. tpoz 12 blanks, tdok 5 blanks, ndok "S A L D O", the balance in its column.
// Mode "1" shows the blanks and "=" runs of data, mies, tnum and tpoz as empty texts and the
// amounts as plain values ("-1234,50", empty when there is none).
std::string Tekst_Komorki_Wykazu(const platform::memtable::Table& wykaz, int wiersz, int kolumna, Tryb_Wykazu tryb);

// The eleven values per row that RozWyk and RozWyk1 print: DATA, MIES, TREJ, TNUM, TPOZ, TDOK,
// NDOK, ROZNICA, ROZNIC2, TERD, OPIS (empty values as null).
void Dane_Wydruku_Wykazu(const platform::memtable::Table& wykaz, platform::memtable::Table& dane);

// The listing as "E&xcel New" writes it, in mode "1": the grid's columns less terd, k_do, k_ro,
// npoz, newi, s_do, bylo and koni, with their captions; data, mies, tnum and tpoz as numbers or
// empty where mode "1" shows them empty, the amounts as their plain values, the other texts as
// the grid shows them.
void Dane_Arkusza_Wykazu(const platform::memtable::Table& wykaz, platform::memtable::Table& dane);

}  // namespace settlements
