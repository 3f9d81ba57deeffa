#pragma once
// The save of an editor that writes only what the operator changed: the columns whose values
// differ from the row as it was read, found by the row's old key. A row written whole would put
// back what another operator changed meanwhile (a package marked as sent by an export, a title
// corrected on another workstation); a column nobody touched here is never written.
#include "platform/db/db.h"
#include "platform/memtable/table.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace settlements {

struct Zmieniona_Kolumna {
    std::string kolumna;
    platform::db::Param wartosc;
};

// The new value of a column as a parameter: null stays null, a text without its trailing blanks
// (an empty text is null), the rest as it is.
platform::db::Param Parametr_Wartosci(const platform::memtable::Value& v);

// Values as the operator sees them: texts without trailing blanks, an empty text as null.
bool Rowne_Wartosci(const platform::memtable::Value& a, const platform::memtable::Value& b);

// A whole number as typed: blanks around it and a leading "+" allowed, nothing else.
std::optional<long long> Liczba_Calkowita(std::string_view wpisana);

// Runs "update <tabela> set <changed> = ? ... where <warunek>" inside the caller's transaction;
// with nothing changed only looks the row up. False when no row answers the key (deleted by
// another operator meanwhile).
bool Zapisz_Zmienione_Kolumny(platform::db::Transaction& tr, std::string_view tabela,
                              const std::vector<Zmieniona_Kolumna>& zmiany, std::string_view warunek,
                              const platform::db::Params& klucz);

}  // namespace settlements
