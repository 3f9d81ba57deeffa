#pragma once
// Lista_Slownika: the logic of every list of the dictionary list pattern, without a screen. A
// description (dictionary_description.h) says which table, columns, texts, layouts and hooks; this
// class opens the list into an in-memory table and does the rest the same way for all of them:
//
//   - opening and reopening (one query into the table; a failed one is shown and leaves no rows);
//   - Insert (a pending row), the editor's OK (Zapisz) and cancel, and the return to the list
//     after the editor (Edytuj: reopen, then position on the new key or the remembered row);
//   - the deletion step (Usun) with its question;
//   - the books-closed rule, for every save and every deletion, whatever control starts them;
//   - the activity-log lines, each written after its change was committed;
//   - the print with an optional range, "&Export Excel" and "E&xcel New".
//
// Saves and deletions run in one transaction each, every value bound. A save writes only the
// columns the operator changed, found by the row's old key, so it never writes back what another
// operator changed meanwhile.
#include "core/dictionary_description.h"
#include "platform/memtable/table.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QTableView;
class QWidget;

namespace core {

class TDataModule1;

inline constexpr std::string_view Komunikat_Pozycja_Usunieta =
    "Ta pozycja została w międzyczasie usunięta przez innego użytkownika ... !!!";

// "Uwaga , Program Ksiegowy MOXO został zamknięty w dniu " + trimmed d2 + CR + "Brak możliwości
// zapisu !!!"
std::string Komunikat_Ksiag_Zamknietych(std::string_view d2);
// "Pole " + label + " musi być liczbą całkowitą !!! ..."
std::string Komunikat_Liczby_Calkowitej(std::string_view etykieta);
// "Pole " + label + " musi być kwotą !!! ..." and "... musi być datą rrrr-mm-dd !!! ..."
std::string Komunikat_Kwoty(std::string_view etykieta);
std::string Komunikat_Daty(std::string_view etykieta);
// "Pole " + label + " musi mieć wartość od <od> do <do> !!! ..."
std::string Komunikat_Zakresu(std::string_view etykieta, long long od, long long do_);

// The account range of a print: the texts of "od" and "do" (trimmed here; empty = no bound).
struct Zakres_Wydruku {
    std::string od;
    std::string do_;
};

// How the editor's OK ended.
enum class Wynik_Zapisu {
    Zapisano,  // saved and committed: the editor closes
    Zamknij,   // nothing can be saved (books closed, the row deleted by another operator): closes
    Popraw,    // refused with a reason shown; the editor stays open with what was typed
};

class Lista_Slownika {
public:
    Lista_Slownika(TDataModule1& dm, Opis_Slownika opis);
    virtual ~Lista_Slownika();
    Lista_Slownika(const Lista_Slownika&) = delete;
    Lista_Slownika& operator=(const Lista_Slownika&) = delete;

    const Opis_Slownika& Opis() const { return opis_; }
    TDataModule1& DM() { return dm_; }
    platform::memtable::Table& Tabela() { return tabela_; }
    const platform::memtable::Table& Tabela() const { return tabela_; }

    // Opens the list with the description's query (or the hook's for this opening); false after
    // showing the database error, the list then empty.
    bool Otworz();
    // Reopens with the same query and stands on the same row (by key) when it is still there.
    bool Odswiez();

    // The books-closed rule: d2 of setup.ini, trimmed, is not empty (and the dictionary is bound).
    bool Ksiegi_Zamkniete() const;
    // Under the rule: shows its message and returns true.
    bool Odmowa_Ksiag() const;

    // An insertion is under way (set by Insert, cleared by the editor's cancel and after the list
    // has been positioned), and the key copy of the row last saved.
    bool Nowa_Pozycja = false;
    std::vector<platform::memtable::Value> Klucz_Nowej_Pozycji;

    bool Oczekuje() const;  // a row started with Insert is pending
    void Wstaw();           // Insert: Nowa_Pozycja, a pending row with the dictionary's new-row values
    void Cofnij();          // drops the pending row

    // The texts of the current row (the pending one included), as the editor shows them.
    Wartosci Wartosci_Biezace() const;

    // The editor's OK with what was typed (columns of the editor; others keep their values).
    Wynik_Zapisu Zapisz(const Wartosci& wpisane);
    // The editor's cancel.
    void Anuluj();
    // Enter (z_klawisza) or a double-click: remembers the row, runs the editor, reopens the list,
    // then stands on the saved new row (Enter after Insert) or on the remembered one.
    void Edytuj(bool z_klawisza, const std::function<void()>& pokaz_edytor);
    // The navigator's "zapisz": the pending row saved as it stands, as by the editor's OK.
    void Zapisz_Oczekujaca();

    // The deletion step of the current row: the books-closed rule, the question, the deletion in
    // one transaction, the log line, the reopened list on the next row. True when deleted.
    bool Usun();

    // Prints with the layout of that radio item; with a range (and a range column) through a
    // query of its own, the list keeping its rows and position. False when nothing was printed.
    bool Drukuj(int uklad, const std::optional<Zakres_Wydruku>& zakres = std::nullopt, QWidget* rodzic = nullptr);
    // "&Export Excel" of the list's grid with the dictionary's title.
    void Eksport_Excel(const QTableView& siatka);
    // "E&xcel New" with the dictionary's sheet and header.
    void Eksport_Zbioru(bool podglad, QWidget* rodzic = nullptr);

protected:
    // Moves onto the row holding the key (texts compared without padding and case); false when none.
    bool Ustaw_Na_Kluczu(const std::vector<platform::memtable::Value>& klucz);
    // One activity-log line (after the change it tells of was committed).
    void Dopisz_Do_Logu(const std::string& tekst) const;

private:
    bool Wczytaj(bool zachowaj_pozycje);
    std::vector<platform::memtable::Value> Klucz_Kopii(const Wartosci& zapisane) const;
    Wartosci Do_Logu(const std::vector<platform::memtable::Value>& wiersz) const;

    TDataModule1& dm_;
    Opis_Slownika opis_;
    platform::memtable::Table tabela_;
    Zapytanie_Listy zapytanie_;
    std::vector<std::string> klucz_;  // key columns
    // Where the list stood when Insert started the pending row.
    platform::memtable::Bookmark przed_wstawieniem_;
    int pozycja_przed_wstawieniem_ = -1;
    bool zapisano_ = false;  // the editor now running saved its row
};

}  // namespace core
