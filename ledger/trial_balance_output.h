#pragma once
// What the trial balance hands out: the print ("&Drukuj") through the layouts KgZest*, the grid
// export ("&Export Excel") and the workbook of "E&xcel New".
#include "core/grid_export.h"
#include "ledger/trial_balance.h"
#include "platform/report/report.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace ledger {

// The items of "Format Wydruku", in order.
inline const std::vector<std::string> Formaty_Wydruku = {"A4 ", "A3 ciągły", "A3 pojedynczy"};

// The layout of a print format (an item of Formaty_Wydruku) and "Wydruk mały": KgZest, KgZest1 or
// KgZest2, with "S" for the small print. The orientation lives in the layout itself.
std::string Szablon_Zestawienia(std::string_view format, bool maly);

// "Maj  2022" for one month; "od Marzec  2022  do Maj  2022" with the month range.
std::string Okres_Wydruku(const Parametry_Zestawienia& parametry, int rok);

// The print's own parameters: od, wzor, saldo and the eight totals bBOw ... bSAm.
platform::report::Parameters Parametry_Zestawienia_Do_Wydruku(const Zestawienie_Obrotow_I_Sald& zestawienie,
                                                              const Parametry_Zestawienia& parametry, int rok);

// The rows the print receives: every statement row but the totals row, with the columns KONTO,
// BILWN ... SALMA and NAZWA, a zero amount handed over as null.
void Dane_Wydruku_Zestawienia(const platform::memtable::Table& zestawienie, platform::memtable::Table& dane);

// "&Drukuj": the preview of the chosen layout. The statement itself is not touched. False when
// there is nothing to print or the print failed (its error shown).
bool Drukuj_Zestawienie(Zestawienie_Obrotow_I_Sald& zestawienie, const Parametry_Zestawienia& parametry,
                        std::string_view format, bool maly, QWidget* rodzic = nullptr);

// "Zestawienie Obrotów i Sald za " + the month's name + " 20" + year, at most 100 characters.
std::string Tytul_Eksportu_Zestawienia(int miesiac, int rok);

// "&Export Excel": Tytul_Eksportu, then the grid export from column 1, row 1.
std::optional<std::filesystem::path> Eksportuj_Zestawienie(Zestawienie_Obrotow_I_Sald& zestawienie,
                                                           const core::Siatka_Eksportu& siatka, int miesiac);

// "E&xcel New": sheet "Zestawienie Obrotow i Sald", the caption in row 2, yellow titles in row 4,
// amounts as numbers in "####0.00" (zeros too); with the preview ticked a landscape page with its
// grid lines printed. The grid's formats ("1 234,50", zero empty) come back afterwards, also when
// the export fails.
std::optional<std::filesystem::path> Eksportuj_Zestawienie_Nowe(Zestawienie_Obrotow_I_Sald& zestawienie,
                                                                std::string_view tytul_okna, bool podglad,
                                                                QWidget* rodzic = nullptr);

}  // namespace ledger
