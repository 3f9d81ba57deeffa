#pragma once
// The journal register (FJ_DKSI, "Kartoteka Dzienników") on the dictionary list pattern. A journal
// is a journal letter (TYPR) with a leading account (KONR), a name and the in-use flag BLOK that
// the journal choice sets while an operator works in it. The register renames journals, changes
// their leading accounts, adds journals of type "I" and deletes journals; full-rights operators
// may also clear a lock left behind. The windows are TForm25 (the list) and TForm26 (the editor).
//
// Where it differs from the other dictionaries: the books-closed rule does not bind it, it writes
// no activity-log lines, its navigator has no insert, edit or post, and a new journal goes into
// the database at once (Dodaj_Dziennik) with placeholder values that the operator then changes in
// the editor. A save writes only the changed columns, so a rename never writes back a lock that
// another operator's journal choice set or cleared meanwhile; a changed lock is refused from any
// operator without full rights.
#include "core/dictionary_list.h"

#include <string>

namespace core {

class TDataModule1;

inline constexpr std::string_view Komunikat_Uprawnien = "Za niskie uprawnienia ... pa,pa ...";

Opis_Slownika Opis_Kartoteki_Dziennikow();

// The placeholder key of a journal added by "&Nowy": type "I" (the ninth journal letter) and the
// leading account "." followed by 24 blanks.
std::string Typ_Nowego_Dziennika();
std::string Konto_Nowego_Dziennika();

class Kartoteka_Dziennikow : public Lista_Slownika {
public:
    explicit Kartoteka_Dziennikow(TDataModule1& dm);

    // Inserts the new journal ("I", "." + 24 blanks, "Inne" padded to 25, "N") in a transaction
    // of its own, committed at once. A database error (such a journal exists already) is rolled
    // back and passed on.
    void Dodaj_Dziennik();
    // "&Nowy" and the Insert key: Dodaj_Dziennik, then the list reopened and standing on the new
    // journal, Nowa_Pozycja set. A database error is shown and the list keeps its rows; false then.
    bool Nowy();

    // The lock may be changed only by an operator with full rights (Poziom_Dostepu 0). The
    // refusal for a save of `wpisane` over the current row, or empty.
    std::string Sprawdz_Uprawnienia(const Wartosci& wpisane);
};

}  // namespace core
