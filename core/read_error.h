#pragma once
// The box a failed read raises in the listings and cards: an engine failure shows the engine's
// own message in the database error box, any other failure (a refusal of the program's own) its
// text in an error box.
#include <exception>

namespace core {

void Pokaz_Blad_Odczytu(const std::exception& e);

}  // namespace core
