#pragma once
// The transfers of one package (TForm81 "Wykaz Przelewów w Paczce ") and the save of their editor
// TForm82, without a screen.
//
// - A new transfer is numbered by the larger of the window's counter and the package's largest
//   number + 1, read in the insert's transaction: a copy into the same package, another operator
//   or a number raised in the editor never makes the next insert fail on the key.
// - The editor writes only the columns that changed, keyed by the old (KODP, KODPP), and keeps
//   itself open after a refused or failed save.
// - A copy takes its number in the transaction that inserts it, after the question was answered,
//   and inserts through the one shared insert of a package transfer (core::Dopisz_Przelew).
#include "core/dictionary_description.h"
#include "core/dictionary_list.h"
#include "core/shared_state.h"
#include "platform/db/db.h"
#include "platform/memtable/table.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace settlements {

inline constexpr std::string_view Komunikat_Zera_Numeru = "Pole Nr Przelewu nie może być równe zeru !!! ...";
inline constexpr std::string_view Komunikat_Zera_Kwoty = "Pole Kwoty Przelewu nie może być równa zeru !!! ...";
inline constexpr std::string_view Komunikat_Ujemnej_Kwoty =
    "Pole Kwoty Przelewu musi być kwotą większą od zera !!! ...";
inline constexpr std::string_view Pytanie_Usuniecia = "Czy napewno wykasować daną pozycję ?";
inline constexpr std::string_view Tytul_Waznego_Pytania = "Ważne Pytanie";

// "Czy napewno chcesz skopiować Przelew Nr <kodpp> do Paczki Nr <cel> ?"
std::string Pytanie_Kopii(int kodpp, int cel);

// The columns of PRZELEWY as the lists read them; the grid shows KODPP "Kod", KWOTA "Kwota"
// (grouped, two decimals), DATAPP "Data", OPIS "Opis przelewu", NAZWA2 "Nazwa Wierzyciela", BANK22
// "Nr rachunku Wierzyciela", NAZWA1 "Nazwa Dłużnika", BANK12 "Nr rachunku Dłużnika".
void Kolumny_Przelewow(platform::memtable::Table& tabela);
// "select * from PRZELEWY where KODP = ? order by KODP, KODPP" into the table (columns set by
// Kolumny_Przelewow when it has none). A failed read is shown and leaves the table empty; false then.
bool Otworz_Przelewy_Paczki(platform::db::Database& baza, int kodp, platform::memtable::Table& tabela);

class Przelewy_Paczki {
public:
    Przelewy_Paczki(platform::db::Database& baza, core::Stan_Wspolny& stan, int kodp);

    platform::memtable::Table& Tabela() { return tabela_; }
    int Paczka() const { return kodp_; }
    // The next transfer number of the window (the last KODPP + 1 when the window was created).
    int Nastepny_Numer() const { return nastepny_; }
    // A transfer was created since the editor was last opened, and the number last confirmed there.
    bool Nowy_Od_Edytora() const { return nowy_od_edytora_; }
    std::optional<int> Ostatni_Numer() const { return ostatni_numer_; }

    // Reopens the list, standing on that transfer (or, without one or when it is gone, on the row
    // of the same place, else the last).
    bool Otworz(std::optional<int> na_numerze = {}, int na_miejscu = 0);
    std::optional<int> Numer() const;  // KODPP of the current row

    // "&Nowy Przelew". False when nothing was inserted (the error shown).
    bool Nowy_Przelew();
    // The delete of the current transfer with its question. True when deleted.
    bool Usun();
    // "&Kopiuj" of the current transfer into the package `cel`. True when copied.
    bool Kopiuj(int cel);

    // The editor: the texts of the current row (KWOTA without grouping, "1500,50"), and its OK.
    core::Wartosci Wartosci_Biezace() const;
    core::Wynik_Zapisu Zapisz(const core::Wartosci& wpisane);
    // Runs the editor, then reopens the list positioned as the window's rule says.
    void Edytuj(const std::function<void()>& pokaz_edytor);

private:
    void Dzwiek(const char* plik) const;
    bool Odmowa(std::string_view tekst) const;

    platform::db::Database& baza_;
    core::Stan_Wspolny& stan_;
    int kodp_;
    platform::memtable::Table tabela_;
    int nastepny_ = 1;
    bool nowy_od_edytora_ = false;
    std::optional<int> ostatni_numer_;
    std::map<int, int> przenumerowane_;  // old KODPP -> new, during one editor
};

}  // namespace settlements
