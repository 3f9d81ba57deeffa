#pragma once
// The logic of the leading-account list TForm28, without a screen: its caption, the pick that
// sets the journal context, and the JPK_WB error list it can show.
#include "core/shared_state.h"
#include "registration/journal_list.h"

#include <filesystem>
#include <optional>
#include <string>

namespace registration {

// "Wybór Kont Wiodących Zespołu Nr 1" (journal F) or "Wybór Dzienników Innych" (journal I) padded
// to 55 characters, the name of the working month, "20" and the year's two digits; empty for
// another journal.
std::string Tytul_Listy_Kont(const core::Stan_Wspolny& stan);

// Enter or a double-click: the current row becomes the journal context (Konto_Biezace padded to
// 25, Typ_Konta_Fin the first character of typkf, Saldo_Konta_Wiodacego). An empty list picks
// nothing: the context is emptied as by Porzuc_Wybor.
void Wybierz_Konto(core::Stan_Wspolny& stan, const Lista_Dziennikow& lista);
// Esc, "&Wyjście" or any other close: no journal is to be opened.
void Porzuc_Wybor(core::Stan_Wspolny& stan);

// The error list of the last JPK run, "JPK_WB.TXT" (or the list named, e.g. "JPK_KR.TXT") in the
// folder: core::Czytaj_Liste_Bledow_JPK (found without regard to case, read from Windows-1250);
// none when the file is missing. A file that cannot be read throws.
inline constexpr std::string_view Plik_Bledow_JPK_WB = "JPK_WB.TXT";
inline constexpr std::string_view Komunikat_Brak_Bledow_JPK_WB = "Brak pliku błędów --> JPK_WB.TXT";
std::optional<std::string> Czytaj_Bledy_JPK_WB(const std::filesystem::path& folder,
                                               std::string_view nazwa_pliku = Plik_Bledow_JPK_WB);

}  // namespace registration
