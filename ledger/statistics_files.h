#pragma once
// The definition files of a statistical statement, moved between units: "STATA_" + yyyy-mm-dd +
// ".TXT" with one line per position (LP in 3 characters, TYTUL in 70) and "STATB_" + the same
// date + ".TXT" with one line per rule (LP 3, KONTO 25, STRONA, ZNAK, JAK one each), Windows-1250,
// CR LF. The amounts are not exported.
//
// Reading is lenient where files edited by hand differ (a line ending in LF only, a line shorter
// than its layout reads blanks for the missing characters) and strict where a value would change:
// an LP that is not a whole number refuses the whole import before anything changes.
#include "ledger/statistics.h"
#include "platform/db/db.h"

#include <QDate>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ledger {

std::string Nazwa_Pliku_STATA(QDate dzien);  // "STATA_2023-03-31.TXT"
std::string Nazwa_Pliku_STATB(QDate dzien);  // "STATB_2023-03-31.TXT"

// The two files' bytes. An LP that does not fit 3 characters throws core::Blad (the codec's
// refusal naming the file), so no position turns into another's number.
std::string Koduj_Pozycje_Zestawienia(const std::vector<Pozycja_Zestawienia>& pozycje, const std::filesystem::path& plik);
std::string Koduj_Reguly_Zestawienia(const std::vector<Regula_Zestawienia>& reguly, const std::filesystem::path& plik);

// The files' lines decoded whole (core::Blad naming the line and the file on a fault).
std::vector<Pozycja_Zestawienia> Dekoduj_Pozycje_Zestawienia(std::string_view bajty, const std::filesystem::path& plik);
std::vector<Regula_Zestawienia> Dekoduj_Reguly_Zestawienia(std::string_view bajty, const std::filesystem::path& plik);

inline constexpr std::string_view Komunikat_Wybierz_STATA = "Wybierz plik pozycji STATA_rrrr-mm-dd.TXT ... !!!";
// "Brak pliku reguł <nazwa> ... !!!"
std::string Komunikat_Brak_Regul(const std::filesystem::path& plik);

// The rules file that belongs to a chosen positions file: its base name must begin with "STATA_"
// (case ignored); the rules file is the same folder's "STATB_" + the rest of the name, found
// without regard to case. core::Blad with one of the two messages above otherwise.
std::filesystem::path Plik_Regul_Do(const std::filesystem::path& plik_pozycji);

// "Export do pliku": both files of statement `nr` into `folder` (STAT/ of the program folder,
// made when missing), written together; returns their paths. Failures throw (nothing replaced).
std::pair<std::filesystem::path, std::filesystem::path> Eksportuj_Definicje(platform::db::Database& baza, int nr,
                                                                            const std::filesystem::path& folder,
                                                                            QDate dzien);
// The message after the export; `folder_programu` is shown as an absolute path.
std::string Komunikat_Eksportu_Definicji(const std::filesystem::path& folder_programu, QDate dzien);

// "Import z pliku" from a chosen positions file: both files decoded whole, then the statement
// replaced in one transaction. Failures throw core::Blad and change nothing.
void Importuj_Definicje(platform::db::Database& baza, int nr, const std::filesystem::path& plik_pozycji);

}  // namespace ledger
