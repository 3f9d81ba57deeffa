#pragma once
// What the VAT register window hands out of the register it has drawn: the two prints
// ("&Drukuj(1)", the full register with the twelve amount columns; "Dr&ukuj(2)", the short one),
// the grid export ("&Export Excel") and the workbook of the whole register table ("E&xcel New").
// None of them computes anything or changes the table, its current row or the grid.
//
// Every label (the print's "kto" and amount captions, the export title, the workbook's header,
// sheet and field set) names the register account, its name, the month and the mode the table
// was last built for, never a register or month picked since without a new "&Start".
#include "core/grid_export.h"
#include "platform/report/report.h"
#include "vat/vat_register_table.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace platform::memtable {
class Table;
}
namespace core {
struct Stan_Wspolny;
}

namespace vat {

// The items of "Format Wydruku", in order; the second is chosen when the window opens.
inline const std::vector<std::string> Formaty_Wydruku_Rejestru = {"A3 ciągły", "A3 pojedynczy"};

// The layout of a print: its base name in raporty/ and the paper and orientation it prints on
// (the layout files carry the same).
struct Szablon_Rejestru {
    std::string nazwa;
    platform::report::Paper papier;
    platform::report::Orientation orientacja;
    bool operator==(const Szablon_Rejestru&) const = default;
};

// przycisk: 1 for "&Drukuj(1)", 2 for "Dr&ukuj(2)". Continuous A3 prints portrait on A3, single
// sheets landscape on A3, the small print landscape on A4 whatever the format.
Szablon_Rejestru Szablon_Wydruku_Rejestru(std::string_view format, bool maly, int przycisk);

// "kto" for both prints; "p12" to "p23" (the captions of tvat1..tvat9, tvat11, tvat12, tvat10 of
// the built register's kind) for "&Drukuj(1)" of a purchase or sales register only. The common
// "firma" and "osoba" come from the print service.
platform::report::Parameters Parametry_Wydruku_Rejestru(const Tabela_Rejestru_VAT& rejestr,
                                                        const core::Stan_Wspolny& stan, int przycisk);

// The print's data: one row per register row in its order with the 29 fields lp..ddok; the
// numbers and the journal label empty on the totals rows, every zero amount empty (null).
std::unique_ptr<platform::memtable::Table> Dane_Wydruku_Rejestru(const Tabela_Rejestru_VAT& rejestr);

// "&Drukuj(1)" / "Dr&ukuj(2)" through the print service. False when nothing was shown (no
// register drawn yet, or a missing or faulty layout, whose message is shown).
bool Drukuj_Rejestr_VAT(const Tabela_Rejestru_VAT& rejestr, const core::Stan_Wspolny& stan,
                        std::string_view format, bool maly, int przycisk, QWidget* rodzic = nullptr);

// "Rejestr VAT za okres " + the month's name + " 20" + the year, at most 100 characters.
std::string Tytul_Eksportu_Rejestru(const Tabela_Rejestru_VAT& rejestr, const core::Stan_Wspolny& stan);

// "&Export Excel": Tytul_Eksportu set, then the grid export from column 1, row 1.
std::optional<std::filesystem::path> Eksportuj_Rejestr_VAT(const Tabela_Rejestru_VAT& rejestr, core::Stan_Wspolny& stan,
                                                           const core::Siatka_Eksportu& siatka);

// The fields "E&xcel New" writes, in field order: every field but newi; in the ordinary mode a
// purchase register also leaves out tvat51..tvat69 and a sales register tvat51..tvat62 and
// tvat70. Computed for each export from the build alone, so the same table always exports the
// same way.
std::vector<std::string> Pola_Eksportu_Rejestru(Budowa_Rejestru budowa, Rodzaj_Rejestru rodzaj);

// The workbook of "E&xcel New": sheet and header "Rejestr VAT" (+ " " + the register account) or
// "Rejestr JPK", the fields' labels in row 4, every row from row 5 (the totals rows as the grid
// shows them); with the preview a landscape page and the print preview.
std::optional<std::filesystem::path> Eksportuj_Rejestr_VAT_Nowy(const Tabela_Rejestru_VAT& rejestr, bool podglad,
                                                                QWidget* rodzic = nullptr);

}  // namespace vat
