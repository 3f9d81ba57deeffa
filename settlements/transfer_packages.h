#pragma once
// The transfer packages (TForm79 "Paczki Przelewów") and the save of their header editor TForm80,
// without a screen: the list, a new package, the delete of an empty one, the emptying of one, the
// print and the export to a bank file.
//
// - A new package takes MAX(KOD) + 1 inside the transaction that inserts it.
// - The header editor writes only the columns that changed, keyed by the old KOD; a new number
//   moves the package's transfers with it in the same transaction, so they never fall out of
//   their package (and are never paid under a later package that takes the old number).
// - The export refuses what cannot be paid (no format, no transfers, an amount not above zero, no
//   payment date where the file is named after it) before anything is written, writes the one
//   file all or nothing through the bank-file writer, and only then marks the package as sent,
//   by its ZMIANA alone.
#include "core/bank_files.h"
#include "core/dictionary_description.h"
#include "core/dictionary_list.h"
#include "core/shared_state.h"
#include "platform/db/db.h"
#include "platform/memtable/table.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace settlements {

inline constexpr std::string_view Komunikat_Paczki_Z_Przelewami =
    "Aby Wykasować daną Paczkę Przelewów, wcześniej usuń związane z nią Przelewy ... !!!";
inline constexpr std::string_view Pytanie_Kasowania_Przelewow =
    "Czy wykasować wszystkie Przelewy z bieżącej Paczki Przelewów ?";
inline constexpr std::string_view Komunikat_Bez_Formatu = "Nie zaznaczono formatu eksportu Paczki Przelewów ... !!!";

// "Czy napewno chcesz wyeksportować bieżącą Paczkę Nr <kod> do przelewów elektronicznych ?"
std::string Pytanie_Eksportu(int kod);
// "Paczka Przelewów Nr <kod> nie zawiera Przelewów ... !!!"
std::string Komunikat_Pustej_Paczki(int kod);
// "Uwaga , Kwota przelewu Nr <kodpp> musi być > 0.00 ..."
std::string Komunikat_Kwoty_Przelewu(int kodpp);
// "Paczka Przelewów Nr <kod> nie ma Terminu Płatności ... !!!"
std::string Komunikat_Bez_Terminu(int kod);
// The caption of the export button for a format: "&Export VideoTel", "&Export PKO BP",
// "&Export Eliksir Typ1", "&Export Eliksir Typ2", "&Export Wydruk".
std::string_view Napis_Eksportu(core::Format_Paczki f);
// "N I E" for "N", "T A K" for anything else (an empty value included).
std::string Tekst_Banku(std::string_view zmiana);

class Lista_Paczek {
public:
    Lista_Paczek(platform::db::Database& baza, core::Stan_Wspolny& stan);

    platform::memtable::Table& Tabela() { return tabela_; }
    const platform::memtable::Table& Tabela() const { return tabela_; }

    // "select * from PACZKA order by kod", standing on that package (or on the row of that place,
    // else the last). A failed read is shown and leaves the list empty; false then.
    bool Otworz(std::optional<int> na_kodzie = {}, int na_miejscu = 0);
    std::optional<int> Kod() const;  // KOD of the current row

    // "&Nowa Paczka" and Insert; the list then stands on the new package. False on failure (shown).
    bool Nowa_Paczka();
    // The delete with its question; an empty package only. True when deleted.
    bool Usun();
    // "&Kasowanie Paczki": every transfer of the current package, the package stays.
    bool Kasuj_Przelewy_Paczki();

    // The header editor: the texts of the current row, and a save of what was typed.
    core::Wartosci Wartosci_Biezace() const;
    core::Wynik_Zapisu Zapisz(const core::Wartosci& wpisane);
    // The typed texts differ from the current row.
    bool Zmienione(const core::Wartosci& wpisane) const;
    // Runs the editor, then reopens the list: on the number last confirmed in the editor when a
    // package was created in this window since the editor was last opened, otherwise on the
    // package that was current (under its new number when the editor renumbered it).
    void Edytuj(const std::function<void()>& pokaz_edytor);

    // "Wyd&ruk Paczki": the layout Paczka (portrait) or Paczka2 (landscape). True when shown.
    bool Drukuj(bool portret, QWidget* rodzic = nullptr);

    // The export of the current package. `postep` hears the percentage while the lines are built.
    // True when the file was written (the mark then set, or its failure shown).
    bool Eksport(std::optional<core::Format_Paczki> format, bool zeruj, const std::function<void(int)>& postep = {},
                 const std::filesystem::path& folder = {});

private:
    void Dzwiek(const char* plik) const;
    void Odmowa(std::string_view tekst) const;

    platform::db::Database& baza_;
    core::Stan_Wspolny& stan_;
    platform::memtable::Table tabela_;
    bool nowa_od_edytora_ = false;
    std::optional<int> ostatni_kod_;
    std::map<int, int> przenumerowane_;  // old KOD -> new, during one editor
};

}  // namespace settlements
