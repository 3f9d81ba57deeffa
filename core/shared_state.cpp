/*
 * Cuts texts to a character width for the shared variables and finds a journal's padded name by
 * the position of its letter.
 */
#include "core/shared_state.h"

#include "platform/text/text.h"

namespace core {

std::string Pierwsze_Znaki(std::string_view tekst, std::size_t n)
{
    return platform::text::cut(tekst, n);
}

const std::string Nazwy_Dziennikow[9] = {
    "Finansowy                ", "Sprzedaży                ", "Handlowy                 ",
    "Zakupu                   ", "Usług O.                 ", "Rozliczeń                ",
    "Pozostałe                ", "Detal                    ", "Inne                     ",
};

std::string Nazwa_Dziennika(std::string_view litera)
{
    if (litera.size() != 1)
        return {};
    // The position selects the name, so both lists must keep one order: "H" is at 2, giving
    // Handlowy.
    const auto k = Typy_Dziennikow.find(litera[0]);
    return k == std::string_view::npos ? std::string() : Nazwy_Dziennikow[k];
}

}  // namespace core
