#pragma once
// The rows of the analytic card and how they show. The card table holds the true values of each
// row; the grid, the print and the exports show them through Tekst_Komorki_Karty:
//   - a summary row (data 99) shows "============" in data, mies, trej, tnum, tpoz and tdok, 183
//     "=" in opis and its label in ndok ("stan pocz. ", "za okres   ", "narastająco", "saldo      ");
//   - an opening-balance row (data 95) shows 7 blanks in data, mies, trej, tnum and tpoz;
//   - the print and the exports leave those fillers out (empty cells) and keep the labels.
//
// Fields (grid order; newi hidden), sorted by mies, data, trej, tkon, tnum, tpoz, rows with equal
// keys in the order they were added:
//   data int "Dn", mies int "M-c", trej 1 "Dz", tnum int "Nr", tpoz int "Poz", tdok 2 "Typ",
//   ndok 20 "Nr dokumentu", dokdat 10 "Data dokum.", k_wn amount "kwota [WN]", k_ma amount
//   "kwota [MA]", opis 100 "Opis zapisu", tkon 25 "Konto wiodące", kont 25 "Konto",
//   knaz 40 "Kontrahent", kadr 30 "Adres Kontrahenta", newi int (hidden).
#include "platform/memtable/table.h"

#include <string>

namespace ledger {

inline constexpr int Dzien_Bilansu_Otwarcia = 95;
inline constexpr int Dzien_Podsumowania = 99;

// The kinds of the summary rows (their newi).
enum class Podsumowanie_Karty { Stan_Poczatkowy = 0, Za_Okres = 1, Narastajaco = 2, Saldo = 3 };
std::string Etykieta_Podsumowania(int rodzaj);

// The rate text shown after an entry's description: ",KURS: " and the first 7 characters of the
// trimmed second description of a currency document; empty otherwise. The card and the card
// listing both show it, so a row tells why its sum differs from its amount.
std::string Tekst_Kursu(const std::string& opis2);

// Creates the card's columns and its sort in an empty table.
void Utworz_Tabele_Karty(platform::memtable::Table& tabela);

enum class Tryb_Wyswietlania { Normalny, Eksport };
std::string Tekst_Komorki_Karty(const platform::memtable::Table& karta, int wiersz, int kolumna,
                                Tryb_Wyswietlania tryb);

// The 13 values of each row that the card's print receives, as the card shows them for export
// (fillers left out, labels kept), in grid order; amounts of 0 handed over as null. The fields:
// data, mies, trej, tnum, tpoz, tdok, ndok, k_wn, k_ma, opis, tkon, kont, dokdat.
void Dane_Wydruku_Karty(const platform::memtable::Table& karta, platform::memtable::Table& dane);

// The card for the spreadsheet exports: its visible columns with their titles, the fillers left
// out (empty cells), the summary labels in ndok, numbers as numbers and amounts shown whole (zeros
// included).
void Dane_Eksportu_Karty(const platform::memtable::Table& karta, platform::memtable::Table& dane);

}  // namespace ledger
