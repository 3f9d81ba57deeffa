#pragma once
// Bank files: the transfer lines a home-banking program loads, written beside the program (the
// program folder). The line builders here are the only code that knows the layouts; the writer is
// the only code that puts such lines into files. The registration (a transfer from a document),
// the transfer order and the transfer packages use them, so a line looks the same whoever writes it.
//
// Nothing inside a value is escaped: a quote, comma, bar or blank is written as it stands (a comma
// in a name moves the later fields of a comma-separated line, as the banks' loaders expect). Only
// a control character (below U+0020, and U+007F) becomes one blank before a line is built: a line
// break inside a value would end the record early and start another payment order in the bank's
// eyes. One character stands for one, so no cut or position moves.
//
// Every line is single-byte Windows-1250 (a character the code page lacks becomes "?", one byte,
// so no field shifts); the PROFFICE names and title can carry the code page 852 bytes of the
// Polish letters. The builders return the bytes of one line without its CR LF.
#include "platform/db/db.h"

#include "platform/money/money.h"

#include <QDate>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// ---- Value rules, each used by every layout that names it ----------------------------------------

// A control character (below U+0020, and U+007F) becomes one blank; nothing else changes.
std::string Bez_Znakow_Sterujacych(std::string_view s);
// Every blank removed, the rest trimmed (account numbers).
std::string Bez_Spacji(std::string_view s);
// Every "," to "."; trimmed.
std::string Przecinek_Na_Kropke(std::string_view s);
// Every ",", "." and blank removed; trimmed (an amount in grosze from its two-decimal text).
std::string Kwota_W_Groszach(std::string_view s);
// Characters 3 to 10 of Bez_Spacji of the account number (fewer when shorter): the bank's
// settlement number inside a 26-digit account number.
std::string Numer_Rozliczeniowy_Banku(std::string_view rachunek);
// The trimmed text as Windows-1250 bytes; with `cp852` the 18 Polish letters take their code page
// 852 bytes (PROFFICE's "Codepage 852").
std::string Znaki_852(std::string_view s, bool cp852);
// Characters od to do (from 1, both included) of the text; a shorter text gives what there is.
std::string Znaki(std::string_view s, std::size_t od, std::size_t do_);

// The amount forms: B the shortest decimal text (5.2, 100, 0.05); C grosze (520, 005); D exactly
// two decimals (5.20). Form A is Przecinek_Na_Kropke of the typed text.
std::string Kwota_B(platform::Money kwota);
std::string Kwota_C(platform::Money kwota);
std::string Kwota_D(platform::Money kwota);

// ---- The sources of a line ----------------------------------------------------------------------

// The firm's name and address lines (FJ_BAZA NZWPE1, NZWPE2, ADR1, ADR2) for Elixir type 1.
struct Firma_Przelewu {
    std::string nzwpe1, nzwpe2, adr1, adr2;
};

// A transfer order: what the controls of the order window hold, as typed.
struct Zlecenie_Przelewu {
    std::string nazwa1, nazwa2, adres1, adres2;  // debtor Edit1, Edit2, Edit3, Edit4
    std::string rachunek1;                       // debtor's account Edit9
    std::string nazwa, adres_1, adres_2;         // creditor Edit5, Edit6, Edit7
    std::string konto;                           // creditor's settlement account Edit8
    std::string bank;                            // creditor's bank Edit11
    std::string rachunek2;                       // creditor's account Edit12
    std::string kwota_wpisana;                   // Edit16 as typed
    platform::Money kwota;                       // the amount it reads as
    std::string tytul;                           // Edit13
    bool znaki_852 = false;                      // "Codepage 852"
    Firma_Przelewu firma;
};

// One transfer of a package: a PRZELEWY row as the database layer reads it (CHAR columns padded
// to their width; the fields a layout does not trim keep the padding).
struct Przelew_Paczki {
    int kodpp = 0;
    std::string nazwa1, adr11, adr12, bank11, bank12;
    std::string nazwa2, adr21, adr22, bank21, bank22;
    std::optional<platform::Money> kwota;  // none: the row has no amount
    std::string opis;
};
// The row under the cursor (columns by name: KODPP, NAZWA1 ... OPIS).
Przelew_Paczki Przelew_Z_Wiersza(const platform::db::Cursor& c);

// The package around its transfers.
struct Paczka_Przelewow {
    int kod = 0;
    QDate termin;  // TERMIN: the payment date, in the VideoTEL and PKO BP Kontakt names and lines
    Firma_Przelewu firma;
};

// One line of a bank file: the file's name (no folder) and the line's bytes without CR LF.
struct Linia_Banku {
    std::string plik;
    std::string bajty;
};

// ---- Line builders (today is core::Dzisiaj()) ---------------------------------------------------

Linia_Banku Eksport_VideoTEL(const Zlecenie_Przelewu& z);
Linia_Banku Eksport_PKO_BP(const Zlecenie_Przelewu& z);
Linia_Banku Eksport_Elixir1(const Zlecenie_Przelewu& z);
Linia_Banku Eksport_BS(const Zlecenie_Przelewu& z);
Linia_Banku Eksport_PROFFICE(const Zlecenie_Przelewu& z);
Linia_Banku Eksport_DefCom(const Zlecenie_Przelewu& z);
Linia_Banku Zapisz_Linie_Wzoru(const Zlecenie_Przelewu& z);

// Called only for a transfer with an amount, and for VideoTEL and PKO BP Kontakt only for a
// package with a TERMIN (the package window refuses the others first).
Linia_Banku Eksport_VideoTEL_Paczki(const Paczka_Przelewow& p, const Przelew_Paczki& t);
Linia_Banku Eksport_PKO_BP_Paczki(const Paczka_Przelewow& p, const Przelew_Paczki& t);
Linia_Banku Eksport_Elixir1_Paczki(const Paczka_Przelewow& p, const Przelew_Paczki& t);
Linia_Banku Eksport_Elixir2_Paczki(const Paczka_Przelewow& p, const Przelew_Paczki& t);
Linia_Banku Zapisz_Linie_Wzoru(const Paczka_Przelewow& p, const Przelew_Paczki& t);

inline constexpr std::string_view Linia_Zlecen = "Zlecenia";  // opens a DEFCOM.TXT started anew

// ---- One export: its files, then the writer ------------------------------------------------------

// The lines one export adds to one file (bytes, without CR LF).
struct Plik_Banku {
    std::string nazwa;
    std::vector<std::string> linie;
};

// The formats ticked in the order window.
struct Formaty_Zlecenia {
    bool videotel = false, pko_bp = false, elixir1 = false, bs = false, proffice = false, defcom = false;
};
// The order's export: the ticked formats in the order VideoTEL, PKO BP Kontakt, Elixir type 1, BS,
// PROFFICE, defComm2000, then WZOR.TXT always. With `zeruj` only the first file is started anew, so
// "Zlecenia" opens DEFCOM.TXT exactly when it is that first file.
std::vector<Plik_Banku> Eksport_Zlecenia(const Zlecenie_Przelewu& z, const Formaty_Zlecenia& f, bool zeruj);

enum class Format_Paczki { VideoTEL, PKO_BP, Elixir1, Elixir2, Wzor };
// The package's export: one file, one line per transfer in the order given (KODPP order). After
// each line `postep` (when given) hears how many lines are built, so a window can show how far it is.
Plik_Banku Eksport_Paczki(const Paczka_Przelewow& p, const std::vector<Przelew_Paczki>& przelewy, Format_Paczki f,
                          const std::function<void(std::size_t zrobione)>& postep = {});

// Writes one export into the folder (the program folder by default), all or nothing: every file's
// new content (with `zeruj` the first file holds its new lines alone; every other file keeps its
// bytes and gets the new lines after them, created when missing; each line ends with CR LF) goes
// through the platform's group writer. A failure leaves every file byte-identical and throws Blad
// "Nie można zapisać pliku <path> ... !!!", a carriage return and the system's reason; the caller
// turns its overwrite switch off only after success.
void Zapisz_Pliki_Banku(const std::vector<Plik_Banku>& pliki, bool zeruj,
                        const std::filesystem::path& folder = {});

// The registration's one line (UTF-8, encoded here in Windows-1250): an export of one file.
void Zapisz_Linie_Banku(const std::filesystem::path& plik, std::string_view linia, bool od_nowa);

// Tests only: the next bank-file write fails with a write error after that many bytes of its new
// lines (0: never).
void Awaria_Dopisania_Dla_Testow(std::size_t po_bajtach);

// The next transfer number of a package: the largest KODPP of its PRZELEWY rows + 1, or 1 for an
// empty package. Read inside the caller's transaction that inserts the row.
int Nastepny_Numer_Przelewu(platform::db::Transaction& tr, int paczka);

// Adds one transfer to a package inside the caller's transaction: numbered by
// Nastepny_Numer_Przelewu, every value bound, each text cut to its column in characters (the
// callers trim as their own rules say); KODPP of `t` is not used. A package number need not be in
// PACZKA. Returns the number given. An amount beyond the column's 9 digits, or a package that
// already holds transfer 999, throws Blad. The registration and the transfer order both add
// through it.
int Dopisz_Przelew(platform::db::Transaction& tr, int paczka, const Przelew_Paczki& t, const QDate& datapp);

// The end of a transfer: the bar shows, runs once from 0 to 100 in a short bounded time, and
// hides.
void Pasek_Raz(QProgressBar* pasek);

}  // namespace core
