#pragma once
// The description of one dictionary of the dictionary list pattern (the chart of accounts, the
// structures, the calculation layouts, the document types, the journal register, the
// contractors, the opening balance, ...): everything in which those lists differ, as data, plus
// hooks for each one's own checks. Lista_Slownika (dictionary_list.h) does the rest the same way
// for all of them.
#include "core/picker_protocol.h"
#include "platform/memtable/table.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace core {

struct Stan_Wspolny;

// The texts of a row, column name -> text without its padding blanks: what the editor shows and
// what the operator typed. An integer column holds its digits, a null value is empty.
using Wartosci = std::map<std::string, std::string>;

struct Kolumna_Slownika {
    std::string nazwa;                 // the database column
    std::string tytul;                 // grid title
    std::string etykieta;              // editor label; empty: not in the editor
    platform::memtable::Type typ = platform::memtable::Type::Text;
    int szerokosc = 0;                 // texts: the database column's width in characters
    bool klucz = false;                // part of the primary key
    bool wielkie_litery = false;       // typed in upper case
    bool wyrozniona = false;           // shown bold on the info colour
    bool w_siatce = true;              // a column of the grid
    bool tylko_odczyt = false;         // shown in the editor but not editable there
    // Display in the grid and prints (the opening balance: amounts empty when 0).
    platform::memtable::Format format = platform::memtable::Format::Default;
    std::optional<std::uint32_t> kolor_tytulu{};  // 0xRRGGBB behind the grid title
    // Texts: how a sort of the loaded list orders them (names for people: Polish).
    platform::memtable::Collation porzadek = platform::memtable::Collation::Bytes;
    // The objectName of its edit in the editor when the window's own name differs from the
    // column's (an edit bound to a column that changes with the month: "DBEdit7").
    std::string pole{};
    // A heading line the editor shows above this column's edit (a group of edits).
    std::string naglowek_edytora{};
};

struct Uklad_Wydruku {
    std::string napis;    // item of the layout radio group ("Pejzaż pojedynczy")
    std::string szablon;  // base name in raporty/ ("konrob")
};

// The buttons of the list's navigator, with their hints.
enum class Akcja_Nawigatora { Pierwszy, Poprzedni, Nastepny, Ostatni, Dodaj, Usun, Edycja, Zapisz, Cofnij, Odswiez };

struct Zapytanie_Listy {
    std::string sql;                    // "select * from FJ_ZPLK order by KONTO"
    std::vector<std::string> parametry; // bound in order
};

// Where a dictionary does something of its own.
struct Haki_Slownika {
    // Checks of the editor's OK after the empty-key check; the refusal text, or empty to save.
    std::function<std::string(const Wartosci& wpisane, bool nowa)> sprawdz;
    // Values of a row started with Insert, before the operator types.
    std::function<void(Wartosci& nowa)> nowa_pozycja;
    // The key copy remembered after a save, for positioning after an insertion (default: the key
    // columns, texts padded and cut to their widths).
    std::function<std::vector<platform::memtable::Value>(const Wartosci& zapisane)> klucz_kopii;
    // The query of this opening when it differs from the description's (a picker's filter).
    std::function<std::optional<Zapytanie_Listy>(const Stan_Wspolny& stan)> zapytanie;
    // Where the list stands after the editor saved a row started with Insert (default: on the
    // key copy). A dictionary whose new rows are numbered by the database finds them otherwise
    // (the opening balance: the last row). True when it found the row.
    std::function<bool(platform::memtable::Table& tabela)> pozycja_po_wstawieniu;
};

struct Opis_Slownika {
    std::string tabela;                       // FJ_ZPLK
    std::vector<Kolumna_Slownika> kolumny;    // in grid order
    Zapytanie_Listy zapytanie;                // the opening query, all rows in key order
    std::string tytul_listy;                  // "Wykaz Kont Roboczych"
    std::string tytul_edytora;                // "Korekta Konta Roboczego"

    // Activity-log lines; an empty log_dodanie and empty builders write none.
    std::string log_dodanie;                                  // a new row saved
    std::function<std::string(const Wartosci&)> log_zapis;   // a row saved (trimmed texts)
    std::function<std::string(const Wartosci&)> log_usuniecie;

    std::string pytanie_usuniecia = "Czy napewno wykasować daną pozycję ?";
    std::string tytul_pytania = "Ważne Pytanie";
    std::string komunikat_pustego_klucza;     // "Pole Konto nie może być puste !!! ..."; empty: none

    std::vector<Uklad_Wydruku> wydruki;       // the print layouts; one without a choice
    int wydruk_domyslny = 0;
    std::string tytul_wydrukow;               // caption of the layout radio group
    std::string kolumna_zakresu;              // the print's range column ("KONTO"); empty: no range

    std::string tytul_eksportu;               // Tytul_Eksportu of "&Export Excel"; empty: no button
    std::string arkusz_eksportu;              // "E&xcel New" sheet; empty: no button
    std::vector<std::string> naglowek_eksportu;
    // The columns "E&xcel New" writes (empty: every grid column), and those its summary line
    // sums (empty: no summary line).
    std::vector<std::string> kolumny_zbioru;
    std::set<std::string> sumy_zbioru;

    bool ksiegi_zamkniete = true;             // bound by the books-closed rule
    std::optional<Slownik> wybor;             // the picker this list is, if any
    std::set<Akcja_Nawigatora> akcje = {
        Akcja_Nawigatora::Pierwszy, Akcja_Nawigatora::Poprzedni, Akcja_Nawigatora::Nastepny,
        Akcja_Nawigatora::Ostatni,  Akcja_Nawigatora::Dodaj,     Akcja_Nawigatora::Usun,
        Akcja_Nawigatora::Edycja,   Akcja_Nawigatora::Zapisz,    Akcja_Nawigatora::Cofnij,
        Akcja_Nawigatora::Odswiez};
    Haki_Slownika haki;

    // The column of that name (throws std::out_of_range when the description has none).
    const Kolumna_Slownika& Kolumna(std::string_view nazwa) const;
    std::vector<std::string> Kolumny_Klucza() const;
    // The in-memory table's columns: every column of the description, the grid's visible.
    std::vector<platform::memtable::Column> Kolumny_Tabeli() const;
};

}  // namespace core
