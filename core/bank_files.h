#pragma once
// Bank files: the transfer lines a home-banking program loads, written beside the program. The two
// line builders are the only code that knows the layouts; the writer is the only code that puts
// such a line into a file. Both the registration (a transfer from a document) and the settlements
// (transfer orders and packages) use them, so a line looks the same whoever writes it.
//
// Nothing inside a value is escaped: a quote, comma or blank is written as it stands (a comma in a
// name moves the later fields of the comma-separated line, as the banks' loaders expect).
#include "platform/db/db.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

class QProgressBar;

namespace core {

// The values of one line of the quoted, blank-separated layout (file yyyymmdd + ".IMP"). The
// builder trims and cuts: bank, account and payer account to 35 characters, each of the payee's
// three name parts to 34 (joined by "???"); the title and the two names are written as given.
struct Pola_VideoTel {
    std::string bank;                      // field 1
    std::string nazwa, adres1, adres2;     // field 2
    std::string rachunek;                  // field 3
    std::string kwota;                     // field 5, already in its text form
    std::string rachunek_zleceniodawcy;    // field 8
    std::string tytul;                     // field 9
    std::string nazwa_11, nazwa_12;        // fields 11 and 12
};
// The 14 fields, each quoted, one blank between fields and none after the last; no line end.
std::string Linia_VideoTel(const Pola_VideoTel& p);

// The values of one line of "WZOR.TXT", written as given (the callers trim where their layouts
// say so).
struct Pola_Wzoru {
    std::string data;                   // fields 1 and 15, yyyymmdd
    std::string nazwa1, nazwa2;         // fields 2 and 3 (payer)
    std::string rachunek1;              // field 6
    std::string nazwa, adres1, adres2;  // fields 7, 8, 9 (payee)
    std::string rachunek2;              // field 11
    std::string tytul;                  // field 12
    std::string kwota;                  // field 14
};
// The 23 comma-separated fields; no line end.
std::string Linia_Wzoru(const Pola_Wzoru& p);

inline constexpr std::string_view Plik_Wzoru = "WZOR.TXT";
// yyyymmdd + ".IMP".
std::string Plik_VideoTel(std::string_view data_yyyymmdd);

// Writes one line (UTF-8; encoded in Windows-1250, then CR LF) to the file. With `od_nowa` the
// file is replaced by this line alone, otherwise the line is appended and a missing file created.
// A failure leaves the file exactly as it was and throws Blad "Nie można zapisać pliku <path> ...
// !!!", a carriage return and the system's reason.
void Zapisz_Linie_Banku(const std::filesystem::path& plik, std::string_view linia, bool od_nowa);

// Tests only: the next append stops with a write error after that many bytes (0: never).
void Awaria_Dopisania_Dla_Testow(std::size_t po_bajtach);

// The next transfer number of a package: the largest KODPP of its PRZELEWY rows + 1, or 1 for an
// empty package. Read inside the caller's transaction that inserts the row.
int Nastepny_Numer_Przelewu(platform::db::Transaction& tr, int paczka);

// The end of a transfer: the bar shows, runs once from 0 to 100 in a short bounded time, and
// hides.
void Pasek_Raz(QProgressBar* pasek);

}  // namespace core
