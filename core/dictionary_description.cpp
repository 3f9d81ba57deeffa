/*
 * Answers questions about one dictionary from its list of column descriptions: a column by name,
 * the names of the key columns, and the column definitions from which Lista_Slownika builds its
 * in-memory table.
 */
#include "core/dictionary_description.h"

#include <stdexcept>

namespace mt = platform::memtable;

namespace core {

const Kolumna_Slownika& Opis_Slownika::Kolumna(std::string_view nazwa) const
{
    for (const auto& k : kolumny)
        if (k.nazwa == nazwa)
            return k;
    throw std::out_of_range("Słownik " + tabela + ": brak kolumny " + std::string(nazwa));
}

std::vector<std::string> Opis_Slownika::Kolumny_Klucza() const
{
    std::vector<std::string> klucz;
    for (const auto& k : kolumny)
        if (k.klucz)
            klucz.push_back(k.nazwa);
    return klucz;
}

std::vector<mt::Column> Opis_Slownika::Kolumny_Tabeli() const
{
    std::vector<mt::Column> wynik;
    for (const auto& k : kolumny) {
        mt::Column c;
        c.name = k.nazwa;
        c.type = k.typ;
        // Only texts carry a width into the table; a width given for a column of another type is
        // dropped here and becomes 0.
        c.width = k.typ == mt::Type::Text ? k.szerokosc : 0;
        c.caption = k.tytul;
        c.visible = k.w_siatce;
        c.collation = k.porzadek;
        c.format = k.format;
        c.caption_fill = k.kolor_tytulu;
        wynik.push_back(std::move(c));
    }
    return wynik;
}

}  // namespace core
