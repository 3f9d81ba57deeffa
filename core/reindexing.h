#pragma once
// The reindexing of the database (Kroki_Reindeksacji, "Reindeksacja Danych"), apart from its
// window.
//
// The steps run on a second attachment opened for the run, never on the program's own: the
// program keeps its connection, its message listener, its operator row and the connection count
// throughout, and its prepared statements cannot hold an index "in use". Embedded, the
// attachment is the program's own user (the engine checks no password); on a server the
// statements need the tables' owner, an administrator or an account granted ALTER ANY TABLE, so
// Okno_Logowania_Administratora asks for one at every run. What is typed serves that one
// attachment only: it is never written, logged or kept.
//
// Every statement is committed on its own, so each step has taken effect when the run reports
// success. A failed "ALTER INDEX ... ACTIVE" is tried once more, so no index that keeps a month's
// document numbers unique is left off.
#include <functional>
#include <string>
#include <string_view>

namespace core {

class TDataModule1;

inline constexpr std::string_view Komunikat_Reindeksacji = "Reindeksacja danych zakończona pomyślnie ...";

// "Indeks <nazwa> pozostał nieaktywny ... !!!"
std::string Komunikat_Nieaktywnego_Indeksu(std::string_view indeks);

// Progress: step k (1..71) with its caption before its statements run, step k done with the
// bar's value k * 100 / 71, and the bar set apart from a step (0 at the start and after a
// failure, 100 at the end).
struct Postep_Reindeksacji {
    std::function<void(int krok, const std::string& opis)> krok;
    std::function<void(int krok, int procent)> po_kroku;
    std::function<void(int procent)> pasek;
};

enum class Wynik_Reindeksacji { Zakonczona, Odmowa, Anulowana, Blad };

// "&Start": Blokada, the attachment, the 71 steps, the success message. A refusal, a failed
// login or a failed statement is shown; a cancelled login shows nothing.
Wynik_Reindeksacji Reindeksuj(TDataModule1& dm, const Postep_Reindeksacji& postep);

}  // namespace core
