#pragma once
// The data map ("Mapa Zbiorów Danych"): the row counts of the eleven dictionaries and of every
// month's document and entry tables, apart from its window.
#include <functional>
#include <string>
#include <vector>

namespace core {

class TDataModule1;

struct Pole_Mapy {
    std::string opis;    // the caption (dictionaries) or "" for a month table
    std::string tabela;  // from this fixed list only
    int miesiac;         // 0 for a dictionary
};

// The 35 counts in their order: the dictionaries, then per month its documents and its entries.
const std::vector<Pole_Mapy>& Pola_Mapy();
// "1. Styczeń" .. "12. Grudzień" (October reads "10. Pażdziernik").
std::string Opis_Miesiaca_Mapy(int miesiac);

// The run: each table counted in one read transaction; after the k-th count `policzono` gets
// k (1..35), the count and the bar's value k * 100 / 36. A failure stops the run and is shown
// (false): the fields from the failing one on stay empty, and no sound plays. At the end
// "notify.wav" unless sounds are off (Obro "T").
bool Policz_Zbiory(TDataModule1& dm, const std::function<void(int k, long long ile, int procent)>& policzono);

}  // namespace core
