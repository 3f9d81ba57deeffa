#pragma once
// The balance confirmation notes the unit sends to its contractors ("&Nota Saldowa" of the
// turnover statement): the firm's full name, address and tax number, the firm's town, the
// contractor's name, address, account and balance, and five lines of standing text kept by the
// user in nota.ini of the program folder:
//
//   [tresc]
//   linia1=...
//   ...
//   linia5=...
//
// The file is found without regard to case. A missing file is created with these five keys, each
// "..."; an existing file is only read, never completed or rewritten (a key or section it lacks
// reads "...", a key present with an empty value an empty line). A new file is UTF-8; a file
// brought from Windows is read as Windows-1250.
#include "core/shared_state.h"
#include "platform/report/report.h"

#include <array>
#include <filesystem>
#include <string>

class QWidget;

namespace settlements {

class Zestawienie_Rozrachunkow;

using Tresc_Noty = std::array<std::string, 5>;

// nota.ini of the folder, created when missing; its five lines. A file that cannot be created or
// read throws core::Blad naming it.
Tresc_Noty Czytaj_Nota_Ini(const std::filesystem::path& folder_programu);

// The note's own parameters: nzw1, nzw2, ad1, ad2, nip (the firm data of FJ_BAZA), tre1 ... tre5
// and miejs (FJ_BAZA's town, trimmed).
platform::report::Parameters Parametry_Noty(const core::Stan_Wspolny& stan, const Tresc_Noty& tresc);

// "&Nota Saldowa": nota.ini read afresh (kept in `tresc`), then raporty/nota.xml over the
// statement's report data, one note per contractor row (none for the total row). Nothing is
// printed while the statement has no contractor row. A nota.ini that cannot be created or read is
// shown and nothing is printed. True when the notes were printed.
bool Drukuj_Noty(const Zestawienie_Rozrachunkow& zestawienie, core::Stan_Wspolny& stan,
                 const std::filesystem::path& folder_programu, Tresc_Noty& tresc, QWidget* rodzic = nullptr);

}  // namespace settlements
