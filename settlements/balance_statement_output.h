#pragma once
// What the turnover statement of the settlement accounts hands out: the prints ("&Drukuj" through
// RozZest, RozZest1 or RozZest2 by the print format, "D&rukuj Salda" through RozZesS), the grid
// export ("&Export Excel") and the workbook of "E&xcel New". Every label names the prefix the
// statement was computed for, never a prefix typed since.
#include "core/grid_export.h"
#include "platform/report/report.h"
#include "settlements/balance_statement.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace settlements {

// The items of "Format Wydruku", in order.
inline const std::vector<std::string> Formaty_Wydruku_Rozrachunkow = {"A4 ", "A3 ciągły", "A3 pojedynczy"};

// The layout of a print format: RozZest, RozZest1 or RozZest2 (paper and orientation live in the
// layouts themselves).
std::string Szablon_Zestawienia_Rozrachunkow(std::string_view format);
inline constexpr std::string_view Szablon_Sald = "RozZesS";

// od = the system month's name + " 20" + the year; kto = "[dla konta : " + prefix + "]".
platform::report::Parameters Parametry_Wydruku_Rozrachunkow(const Zestawienie_Rozrachunkow& zestawienie);

// "&Drukuj" in the chosen format, or "D&rukuj Salda" (szablon Szablon_Sald). False when there is
// nothing to print or the print failed (its error shown).
bool Drukuj_Zestawienie_Rozrachunkow(Zestawienie_Rozrachunkow& zestawienie, std::string_view szablon,
                                     QWidget* rodzic = nullptr);

// "Wykaz Zapisów na Kartach dla konta [" + prefix + "] za " + month + " 20" + year, at most 100
// characters.
std::string Tytul_Eksportu_Rozrachunkow(const Zestawienie_Rozrachunkow& zestawienie);

// "&Export Excel": Tytul_Eksportu, then the grid export from column 1, row 1.
std::optional<std::filesystem::path> Eksportuj_Zestawienie_Rozrachunkow(Zestawienie_Rozrachunkow& zestawienie,
                                                                        const core::Siatka_Eksportu& siatka);

// "E&xcel New": sheet "Zestawienie Obrotow i Sald", the caption from row 2, the titles in row 4,
// amounts as numbers in "####0.00" (zeros too); with the preview a landscape page with grid lines.
// The grid's blank-for-zero display comes back afterwards, also when the export fails.
std::optional<std::filesystem::path> Eksportuj_Zestawienie_Rozrachunkow_Nowe(Zestawienie_Rozrachunkow& zestawienie,
                                                                             std::string_view tytul_okna,
                                                                             bool podglad, QWidget* rodzic = nullptr);

}  // namespace settlements
