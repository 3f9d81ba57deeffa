#pragma once
// What the settlement card gives out besides its save: the jump from a row to its document, the
// printed card and its two spreadsheet exports. None of them changes the card or the database.
//
// The outputs are labelled with what the card last loaded (Karta_Rozliczen::Konto_Karty and
// Ostatni_Miesiac): leaving the account field with another account rewrites the field and the
// description without reloading the rows, and the jump puts the working month back to the system
// month, so neither may name the rows on the card.
#include "core/go_to_document.h"
#include "core/grid_export.h"
#include "core/print_service.h"
#include "core/shared_state.h"
#include "platform/memtable/table.h"
#include "settlements/settlement_card.h"

#include <filesystem>
#include <optional>
#include <string_view>

class QWidget;

namespace settlements {

// The document of the card's current row: its leading account (25 characters), journal, month,
// number and position. None on a row without a document (the opening balance: journal ".",
// month 0) and on an empty card.
std::optional<core::Dokument_Do_Podgladu> Dokument_Wiersza_Karty(const platform::memtable::Table& karta);

// The card's own print parameters: od, kto, own, oma, nsal, ksalw, ksalm.
platform::report::Parameters Parametry_Wydruku_Karty(const Karta_Rozliczen& karta, const core::Stan_Wspolny& stan);

// The eleven values per card row that RozAn and RozAn1 print: DATA, MIES, TREJ, TNUM, TPOZ, TDOK,
// NDOK (empty on opening-balance rows), ROZNICA, ROZNIC2 (empty when 0), TERD (empty on
// opening-balance rows), OPIS.
void Dane_Wydruku_Karty(const platform::memtable::Table& karta, platform::memtable::Table& dane);

// "&Drukuj": "Portret ciągły" prints RozAn1 in portrait, "Pejzaż pojedynczy" RozAn in landscape.
bool Drukuj_Karte(const Karta_Rozliczen& karta, const core::Stan_Wspolny& stan, std::string_view typ_wydruku,
                  QWidget* rodzic = nullptr);

// "&Export Excel" of the card's grid, Tytul_Eksportu set first.
std::optional<std::filesystem::path> Eksportuj_Karte(const Karta_Rozliczen& karta, core::Stan_Wspolny& stan,
                                                     const core::Siatka_Eksportu& siatka);

// The card as "E&xcel New" writes it: data, mies, trej, tnum, tpoz, tdok, ndok, roznica, roznic2,
// opis and tkon with their captions, the amounts as plain values, and the first five cells of an
// opening-balance row empty (the grid's fillers are display only).
void Dane_Arkusza_Karty(const platform::memtable::Table& karta, platform::memtable::Table& dane);

// "E&xcel New": sheet "Karta Kontrahenta", its header, and a summary row with the card's figures
// under roznica and roznic2. The grid's own table is not touched, so its display rules and
// columns stay as they are whatever the export does.
std::optional<std::filesystem::path> Eksportuj_Karte_Nowe(const Karta_Rozliczen& karta, bool podglad,
                                                          QWidget* rodzic = nullptr);

}  // namespace settlements
