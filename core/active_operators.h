#pragma once
// The active operators ("Wykaz Aktywnych Operatorów"), apart from their window: the operator
// rows of the connected programs, and the message a full-rights operator sends to all of them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

class TDataModule1;

inline constexpr std::string_view Domyslny_Komunikat_Operatorow = "Proszę wyjść z programu księgowego !!!";
inline constexpr int Dlugosc_Komunikatu_Operatorow = 200;  // the width of KOMUN_R.NAZWA

// One line per FJ_FLOP row in LP order: "1. " + NAZWA without its trailing blanks. A failed
// read is shown and gives none.
std::optional<std::vector<std::string>> Czytaj_Aktywnych_Operatorow(TDataModule1& dm);
// "Wykaz Aktywnych Operatorów --> " + the count.
std::string Tytul_Aktywnych_Operatorow(std::size_t ile);

// Sends the trimmed text (cut to 200 characters) under the operator's name, in a transaction of
// its own. Refused with Komunikat_Uprawnien below full rights; a database error is rolled back
// and shown. The listeners of every connected program (this one too) show it.
bool Wyslij_Komunikat_Operatorom(TDataModule1& dm, std::string_view tekst);

}  // namespace core
