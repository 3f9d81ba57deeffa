#pragma once
// The rows of the card listing ("Wykaz Zapisów na Kartach") and how they show. The table holds the
// true values of each row; the grid, the print and the exports show them through
// Tekst_Komorki_Wykazu and the data builders below.
//
// Row kinds (data): the day of the document for an entry; 90 the account's header row;
// Dzien_Bilansu_Otwarcia (95) an opening-balance line; Dzien_Podsumowania (99) a summary row,
// whose newi is its kind (0 "stan pocz.", 1 "za okres", 2 "narastająco", 3 "saldo").
//
// Fields (grid order; newi and termin hidden), sorted stably by kont, mies, data, trej, tkon,
// tnum, tpoz, texts byte-wise:
//   data int "Dn", mies int "M-c", trej 1 "Dz", tnum int "Nr", tpoz int "Poz", tdok 2 "Typ",
//   ndok 20 "Nr Dokumentu", k_wn amount "kwota [WN]", k_ma amount "kwota [MA]", opis 100
//   "Opis zapisu", tkon 25 "konto wiodące", kont 25 "Konto", terdat date "Termin płat.",
//   knaz 40 "Kontrahent", kadr 30 "Adres Kontrahenta", newi int, termin 10.
//
// How each kind shows in the grid:
//   - header (90): data, mies, trej, tnum, tpoz, tdok "============", the amounts 61 "=", ndok
//     the trimmed account and 47 "=", kont empty, opis the account's description;
//   - summary (99): data, mies, trej, tnum, tpoz, tdok "............", ndok its label, kont and
//     opis empty;
//   - opening balance (95): data, mies, trej, tnum, tpoz 7 blanks;
//   - amounts empty when 0; in export mode data, mies, tnum and tpoz are empty on rows 90, 95, 99.
#include "ledger/card_table.h"
#include "platform/memtable/table.h"

#include <string>

namespace ledger {

inline constexpr int Dzien_Naglowka_Konta = 90;

void Utworz_Tabele_Wykazu(platform::memtable::Table& tabela);

std::string Tekst_Komorki_Wykazu(const platform::memtable::Table& wykaz, int wiersz, int kolumna,
                                 Tryb_Wyswietlania tryb);

// The thirteen values of each row that KgWyk and KgWyk1 receive: DATA, MIES, TREJ, TNUM, TPOZ,
// TDOK, NDOK, K_WN, K_MA, TKON, KONT, OPIS, termin; amounts of 0 handed over as null.
void Dane_Wydruku_Wykazu(const platform::memtable::Table& wykaz, platform::memtable::Table& dane);

// The listing for the spreadsheet exports, as the export mode shows it: the given columns with
// their titles, numbers as numbers (amounts whole, zeros included), the fillers of data, mies,
// tnum and tpoz left out (empty cells), the other cells as the grid shows them.
void Dane_Eksportu_Wykazu(const platform::memtable::Table& wykaz, const std::vector<std::string>& kolumny,
                          platform::memtable::Table& dane);

// The grid's visible columns, and those "E&xcel New" writes (newi, tkon, kont, knaz, kadr, terdat
// and termin left out).
std::vector<std::string> Kolumny_Siatki_Wykazu();
std::vector<std::string> Kolumny_Arkusza_Wykazu();

}  // namespace ledger
