#pragma once
// The first start of an embedded installation: while the private security database holds no
// account, the program asks for the first administrator (Okno_Pierwszego_Administratora) and
// creates that account with full rights (tag POZIOM = '0').
#include "core/message_service.h"

namespace core {

// Whether the private security database holds no operator account yet. A security database that
// cannot be read is reported as a DbError.
bool Brak_Kont_Operatorow();

// Creates the account (data checked by Sprawdz_Dane_Administratora) in the private security
// database; a DbError when the engine refuses.
void Utworz_Administratora(const Dane_Administratora& dane);

// Removes the account again, when the first start cannot finish; errors are swallowed.
void Usun_Administratora(std::string_view login) noexcept;

}  // namespace core
