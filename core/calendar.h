#pragma once
// The calendar's decision (TForm17 "Zmiana Kalendarza"). Opened from the technical menu
// (Kalendarz_Systemu true) it moves the system month MIE of FJ_BAZA for everybody; opened from
// the journal menu it moves only this program's working month and decides whether that month may
// be written. The system month is the first month still open: only full rights move it back.
#include "core/shared_state.h"
#include "platform/db/db.h"

#include <functional>
#include <string_view>

namespace core {

inline constexpr std::string_view Komunikat_Cofania_Miesiaca = "Nie wolno cofać zamkniętego miesiąca ... !!!";

class Zmiana_Kalendarza {
public:
    // blokada: the data module's Blokada (re-reads the parameter row, which also resets the
    // working month; true when other programs are connected). odswiez_tytuly: rewrites the
    // captions that show the system month, after it moved.
    Zmiana_Kalendarza(platform::db::Database& baza, Stan_Wspolny& stan, std::function<bool()> blokada,
                      std::function<void()> odswiez_tytuly);

    // Month m (1..12) confirmed. True when the window closes; false when it stays open (others
    // connected in system mode, or a database error, which is rolled back and shown).
    bool Zmien_Miesiac(int m);

private:
    // Stores MIE := m and reads it back into Miesiac_Ksiegowy; false after a shown error.
    bool Zapisz_Miesiac_Systemu(int m);

    platform::db::Database& baza_;
    Stan_Wspolny& stan_;
    std::function<bool()> blokada_;
    std::function<void()> odswiez_tytuly_;
};

// Rewrites the captions of the open main window and technical menu from the shared state.
void Odswiez_Tytuly_Z_Miesiacem();

}  // namespace core
