#pragma once
// The fixed-width exchange files (month data, contractors, chart of accounts, opening balances,
// closing balances, transfer packages). The layout table in exchange_records.cpp is the
// only place in the source that knows positions and widths.
//
// Encoding: every field left-aligned and padded with blanks to its width; a text is cut to the
// width in characters, a whole number, amount or date that does not fit is refused (never cut,
// so no value is silently changed); a null number, amount or date is written as blanks and blanks
// read back as null; each record ends in CR LF; the line is in Windows-1250.
// Decoding is strict: a file with any fault is refused whole before anything changes.
#include "core/routines.h"
#include "platform/db/db.h"
#include "platform/money/money.h"

#include <QDate>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace core {

enum class Rodzaj_Pola {
    Tekst,       // text as given, padded and cut
    Liczba,      // whole number, DECIMAL(p,0)
    Kwota,       // amount, DECIMAL(p,2)
    Data_RMD,    // date yyyy-mm-dd (10 characters)
    Data_MDR,    // date mm-dd-yy (8 characters), yy in the two-digit-year window (Dzisiaj)
};

struct Pole_Rekordu {
    const char* nazwa;        // the field's name (its TA_* column)
    int szerokosc;            // characters
    Rodzaj_Pola rodzaj;
    int precyzja;             // digits of DECIMAL(p,0) / DECIMAL(p,2); 0 for texts and dates
    const char* kolumna;      // column of the target table
    bool do_tekstu = false;   // a number stored in a text column (IMPORT_P.NUMUKL CHAR(3))
};

enum class Uklad { EXD, EXZ, ROZR, BO, ZPLK, PACZ, PACZP, KW, STATA, STATB };

struct Uklad_Rekordu {
    Uklad uklad;
    const char* nazwa;        // "EXD", ... (the TA_* table's stem)
    int szerokosc;            // characters of a record without CR LF
    const char* tabela;       // target table of the conversion table
    std::vector<Pole_Rekordu> pola;

    // Index of the field, or -1.
    int Indeks(std::string_view pole) const;
    const Pole_Rekordu& Pole(std::string_view pole) const;  // throws Blad when unknown
};

const Uklad_Rekordu& Uklad_Pliku(Uklad uklad);
const std::vector<const Uklad_Rekordu*>& Wszystkie_Uklady();

// A field's value: null, text, whole number, amount, date, or ready text (written as it is and
// refused when it does not fit, e.g. the closing-balance file's "0.00").
struct Gotowy_Tekst {
    std::string tekst;
    bool operator==(const Gotowy_Tekst&) const = default;
};
using Wartosc_Pola = std::variant<std::monostate, std::string, std::int64_t, platform::Money, QDate, Gotowy_Tekst>;

class Rekord {
public:
    explicit Rekord(const Uklad_Rekordu& uklad);
    const Uklad_Rekordu& Uklad_() const { return *uklad_; }

    // Sets a field by name (Blad for an unknown name). A null QDate is null.
    Rekord& Ustaw_Wartosc(std::string_view pole, Wartosc_Pola wartosc);
    Rekord& Ustaw(std::string_view pole, std::string tekst) { return Ustaw_Wartosc(pole, std::move(tekst)); }
    Rekord& Ustaw(std::string_view pole, const char* tekst) { return Ustaw_Wartosc(pole, std::string(tekst)); }
    Rekord& Ustaw(std::string_view pole, int liczba) { return Ustaw_Wartosc(pole, std::int64_t(liczba)); }
    Rekord& Ustaw(std::string_view pole, long liczba) { return Ustaw_Wartosc(pole, std::int64_t(liczba)); }
    Rekord& Ustaw(std::string_view pole, long long liczba) { return Ustaw_Wartosc(pole, std::int64_t(liczba)); }
    Rekord& Ustaw(std::string_view pole, platform::Money kwota) { return Ustaw_Wartosc(pole, kwota); }
    Rekord& Ustaw(std::string_view pole, QDate data) { return Ustaw_Wartosc(pole, data); }
    Rekord& Ustaw(std::string_view pole, Gotowy_Tekst tekst) { return Ustaw_Wartosc(pole, std::move(tekst)); }
    Rekord& Ustaw_Null(std::string_view pole) { return Ustaw_Wartosc(pole, std::monostate{}); }
    // By the field's position in the layout.
    Rekord& Ustaw_Indeks(std::size_t indeks, Wartosc_Pola wartosc);

    const Wartosc_Pola& Wartosc(std::string_view pole) const;
    const Wartosc_Pola& Wartosc(std::size_t indeks) const { return wartosci_.at(indeks); }
    bool Jest_Null(std::string_view pole) const;
    // Typed reads: Tekst gives "" for null; the others nullopt / a null QDate.
    std::string Tekst(std::string_view pole) const;
    std::optional<std::int64_t> Liczba(std::string_view pole) const;
    std::optional<platform::Money> Kwota(std::string_view pole) const;
    QDate Data(std::string_view pole) const;

    bool operator==(const Rekord& o) const;

private:
    const Uklad_Rekordu* uklad_;
    std::vector<Wartosc_Pola> wartosci_;
};

// ---------------------------------------------------------------------------------------------
// Today for the two-digit-year window (this year - 49 .. this year + 50): the current date
// unless a test sets one.
void Ustaw_Dzisiaj_Dla_Testow(QDate dzien);  // a null date restores the current date
QDate Dzisiaj();

// ---------------------------------------------------------------------------------------------
// File names: the files lie in the program folder unless a folder is given.

std::string Nazwa_Pliku_EXD(int miesiac);  // "EX01D.TXT"; a month outside 1..12 throws Blad
std::string Nazwa_Pliku_EXZ(int miesiac);  // "EX12Z.TXT"
std::filesystem::path Folder_Programu();  // platform::os::program_folder()
std::filesystem::path Sciezka_EXD(int miesiac, const std::filesystem::path& folder = Folder_Programu());
std::filesystem::path Sciezka_EXZ(int miesiac, const std::filesystem::path& folder = Folder_Programu());
std::filesystem::path Sciezka_ROZR(const std::filesystem::path& folder = Folder_Programu());     // ROZR.TXT
std::filesystem::path Sciezka_BO(const std::filesystem::path& folder = Folder_Programu());       // BO.TXT
std::filesystem::path Sciezka_ZPLK(const std::filesystem::path& folder = Folder_Programu());     // ZPLK.TXT
std::filesystem::path Sciezka_BZBO(const std::filesystem::path& folder = Folder_Programu());     // BZBO.TXT
std::filesystem::path Sciezka_PACZKA(const std::filesystem::path& folder = Folder_Programu());   // paczki/PACZKA.TXT
std::filesystem::path Sciezka_PACZKAP(const std::filesystem::path& folder = Folder_Programu());  // paczki/PACZKAP.TXT

// An existing file found without regard to case (files come from Windows, where case does not
// matter): the path itself when it
// exists, else an entry of its folder whose name differs only in case (the folder itself looked
// up the same way); nullopt when there is none.
std::optional<std::filesystem::path> Znajdz_Plik(const std::filesystem::path& plik);

// ---------------------------------------------------------------------------------------------
// Codec

// One record as its Windows-1250 bytes with CR LF. `plik` names the file in the refusal
// "Wartość <tekst> nie mieści się w polu <POLE> (<n> znaków) pliku <ścieżka> ... !!!".
std::string Koduj_Rekord(const Rekord& rekord, const std::filesystem::path& plik = {});

// One record from its bytes (with or without the trailing CR LF): text fields as they stand,
// numbers, amounts and dates parsed strictly. Faults throw Blad with a message naming line
// `wiersz` of `plik`.
Rekord Dekoduj_Rekord(const Uklad_Rekordu& uklad, std::string_view bajty, std::size_t wiersz = 1,
                      const std::filesystem::path& plik = {});
// The same for the named fields only (same positions, parsing and messages): the others stay null
// and are never parsed, so nothing in them refuses the line. The length and the characters of the
// whole line are checked as above.
Rekord Dekoduj_Pola(const Uklad_Rekordu& uklad, std::string_view bajty, const std::vector<std::string_view>& pola,
                    std::size_t wiersz = 1, const std::filesystem::path& plik = {});

// The codec's two refusals of a value, for the readers and writers that check a value of their
// own the same way: "Wartość <tekst> nie mieści się w polu <POLE> (<n> znaków) pliku <ścieżka>
// ... !!!" and "Błędna wartość pola <POLE> w wierszu <n> pliku <ścieżka>: '<tekst>' ... !!!".
std::string Komunikat_Za_Dlugiej_Wartosci(std::string_view tekst, std::string_view pole, int szerokosc,
                                          const std::filesystem::path& plik);
std::string Komunikat_Blednej_Wartosci(std::string_view pole, std::size_t wiersz, const std::filesystem::path& plik,
                                       std::string_view tekst);

// ---------------------------------------------------------------------------------------------
// Files

// A missing file (each reader shows its own message).
class Brak_Pliku : public Blad {
public:
    explicit Brak_Pliku(std::filesystem::path plik);
    const std::filesystem::path& Plik() const { return plik_; }

private:
    std::filesystem::path plik_;
};

// Writes the records in the given order into a temporary file in the target's folder (created
// when missing) and renames it over the target once all are written; a refusal or an I/O error
// leaves an earlier file as it was and throws Blad. No records give a zero-byte file. After the
// rename, every other file of the folder whose name equals the target's without regard to case is
// removed, so a reader that finds the file that way finds the new one.
void Zapisz_Plik_Wymiany(const Uklad_Rekordu& uklad, const std::filesystem::path& plik,
                         const std::vector<Rekord>& rekordy);
// The same with records produced one by one: `nastepny` fills the record and returns true, or
// returns false when there are no more.
void Zapisz_Plik_Wymiany(const Uklad_Rekordu& uklad, const std::filesystem::path& plik,
                         const std::function<bool(Rekord&)>& nastepny);

// One file of a set written together: its layout, its path and the producer of its records (as
// above).
struct Plik_Wymiany {
    const Uklad_Rekordu* uklad;
    std::filesystem::path plik;
    std::function<bool(Rekord&)> nastepny;
};
// Several exchange files that belong together (the files of one month's export), replaced all or
// none: the files are written in the given order, each streamed from its producer into a temporary
// file beside its target; only when every file is complete are they renamed into place, after
// every target has been checked to be absent or a plain file (core::Zapis_Grupy_Plikow). A
// refusal, a producer's exception or a write error leaves every earlier file byte-identical and no
// temporary file; the exception passes on (a file error as Blad naming the file). Differently
// spelt old files are then removed as above.
void Zapisz_Plik_Wymiany(const std::vector<Plik_Wymiany>& pliki);

// Reads and decodes the whole file (found without regard to case). Missing: Brak_Pliku; any
// fault refuses the whole file with Blad.
std::vector<Rekord> Czytaj_Plik_Wymiany(const Uklad_Rekordu& uklad, const std::filesystem::path& plik);

// ---------------------------------------------------------------------------------------------
// Loads into the staging tables (each file into the table of its layout)

enum class Cel_Ladowania {
    IMPORT_D,       // EXD
    IMPORT_Z,       // EXZ
    IMPORT_R,       // ROZR
    IMPORT_P,       // ZPLK
    FJ_BIL_Dopisz,  // BO lines appended (TA_BO)
    FJ_BIL_Zastap,  // BO lines replacing every row (TA_BZBO)
    IMPORT_PA,      // PACZ
    IMPORT_PP,      // PACZP
};

const Uklad_Rekordu& Uklad_Celu(Cel_Ladowania cel);

// Progress: records inserted so far and the file's record count.
using Postep_Ladowania = std::function<void(std::size_t zrobione, std::size_t wszystkie)>;

// Reads and decodes the whole file, then empties the target (FJ_BIL_Dopisz keeps its rows) and
// inserts every record through one prepared insert inside the caller's transaction; FJ_BIL loads
// then raise NUMZAP_BIL to at least the largest NUMZAP, so that an imported number is never
// handed out again. Returns the record count.
// A refused insert throws Blad "Nie można dopisać wiersza <n> pliku <ścieżka> do tabeli <T>: ..."
// and the caller rolls back.
std::size_t Laduj_Plik_Wymiany(platform::db::Transaction& tr, Cel_Ladowania cel,
                               const std::filesystem::path& plik, const Postep_Ladowania& postep = {});
// The same in a transaction of its own, committed at the end and rolled back on any failure.
std::size_t Laduj_Plik_Wymiany(platform::db::Database& db, Cel_Ladowania cel,
                               const std::filesystem::path& plik, const Postep_Ladowania& postep = {});
// Loads already decoded records (the file named only in messages).
std::size_t Laduj_Rekordy(platform::db::Transaction& tr, Cel_Ladowania cel,
                          const std::vector<Rekord>& rekordy, const std::filesystem::path& plik,
                          const Postep_Ladowania& postep = {});

}  // namespace core
