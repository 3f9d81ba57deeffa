#pragma once
// The files of the headquarters delivery (YBN): the export name, the two "|" separated csv files
// of the account table, and the archive with its checksum and semaphore files.
#include "core/headquarters_accounts.h"

#include <QDateTime>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// nrjed + "F" + naybn + nadzi (each trimmed) + yyyyMMddhhmmss + milliseconds (Trzy_Cyfry) + "000".
std::string Nazwa_Eksportu(std::string_view nrjed, std::string_view naybn, std::string_view nadzi,
                           const QDateTime& chwila);
// The clock of the export name; a test sets a fixed moment (a null one restores the clock).
void Ustaw_Zegar_Eksportu_Dla_Testow(QDateTime chwila);
QDateTime Chwila_Eksportu();

// The export name names folders and files, so only letters A-Z and a-z, digits, "-" and "_"
// pass; anything else throws Blad "Niedozwolony znak w nazwie eksportu <E> (ustawienia nrjed,
// naybn, nadzi) ... !!!".
void Sprawdz_Nazwe_Eksportu(std::string_view e);

struct Pliki_CSV {
    std::filesystem::path folder;  // <program folder>/E/E
    std::filesystem::path stan;    // nadzi + "STK" + "20yy-mm-01.csv"
    std::filesystem::path plan;    // nadzi + "PBD" + "20yy-01-01.csv"
};

struct Zlecenie_CSV {
    std::filesystem::path folder_programu;
    std::string nazwa_eksportu;  // E
    std::string nadzi;
    int rok_ksiegowy = 0;        // two digits
    int miesiac = 0;             // M of the file name
    bool stan_kont = true;
    bool plan_budzetu = false;
};

// The lines (UTF-8, without line ends) of the two files.
std::string Naglowek_Stanu_Kont();
std::string Naglowek_Planu_Budzetu();
std::string Linia_Stanu_Kont(const Wiersz_YBN& w);
std::string Linia_Planu_Budzetu(const Wiersz_YBN& w);

// Checks the name, makes the folders E and E/E in the program folder, removes both files and
// writes the ticked ones (Windows-1250, CR LF), each whole. Failures throw Blad.
Pliki_CSV Zapisz_Pliki_CSV(const Zlecenie_CSV& zlecenie, const std::vector<Wiersz_YBN>& tabela);

struct Archiwum_YBN {
    std::filesystem::path zip, md5, sem;
    std::string suma;  // 32 upper-case hexadecimal digits
};

// The archive step: YBN/E.zip of every *.csv under <program folder>/E (entries "E\" + name for
// the inner folder, "\" as the separator), E.md5 with its digest, the empty E.sem, then the four
// setup.ini keys. An E without csv files throws Blad "Brak plików *.csv do spakowania w katalogu
// <path> ... !!!". Any failure throws Blad before setup.ini is touched.
Archiwum_YBN Utworz_Archiwum_YBN(const std::filesystem::path& folder_programu, const std::string& nazwa_eksportu);

}  // namespace core
