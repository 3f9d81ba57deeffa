#pragma once
// The 71 steps of the reindexing of the database (the technical functions' "Reindeksacja
// Danych"): the caption the window shows for each step and the statements it runs, in order.
// Steps 1-24 switch the month tables' secondary indices off and on and recompute their
// statistics; the rest recompute the statistics of the contractors' indices and of every
// primary key, by the key numbers the schema gives them.
#include <string>
#include <vector>

namespace core {

struct Krok_Reindeksacji {
    std::string opis;
    std::vector<std::string> polecenia;
};

const std::vector<Krok_Reindeksacji>& Kroki_Reindeksacji();

}  // namespace core
