#pragma once
// "E&xcel New" of the contractors (TForm11): the bank accounts and NIPs normalised, the list
// written to a sheet "Kartoteka Kontrahentow" with every cell as text, and each address split
// into the cells the transfer programs read:
//
//   A..G   KONTO, NAZWA, ADR_2, ADR_1, IDENT, BANK_1, BANK_2 (IDENT and BANK_2 normalised)
//   J, K   postal code and city, from ADR_2 ("20-001 Lublin")
//   M, N   street and " " + house number, from ADR_1 ("ul. Polna 5")
//   P      the normalised bank account again
//   L5     the number of the first row after the data (a number)
//
// The normalisation is saved to the database only while the books are open, in one transaction:
// only rows whose value changes, and only where the stored value is still the one the list read
// (a newer value typed by another operator stays), each saved row logged after the commit. A
// database error rolls all of it back, is shown and stops the export. With the books closed the
// database is not touched and only the sheet carries the normalised values.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace core {

class Kartoteka_Kontrahentow;

// BANK_2 trimmed, without blanks and "-"; from three characters on, one blank after the second
// (cut to 40): "12 1020-3040 5060" gives "12 102030405060". A shorter result leaves the trimmed
// text as it was.
std::string Normuj_Konta_Bankowe(std::string_view bank_2);
// IDENT trimmed, without "-": "123-456-78-90" gives "1234567890".
std::string Normuj_NIP(std::string_view ident);

// The address split of one contractor; an empty optional writes no cell.
struct Podzial_Adresu {
    std::optional<std::string> kod;     // J: the first 6 characters of ADR_2, when it begins with a digit
    std::optional<std::string> miasto;  // K: ADR_2 from its 8th character on (empty when shorter)
    std::optional<std::string> ulica;   // M: ADR_1 after its first "." up to the first digit, trimmed
    std::optional<std::string> numer;   // N: " " + the rest from that digit on, trimmed
};
// adr_2 as cell C holds it (the postal code and city), adr_1 as cell D (the street). A street
// that is empty or begins with a digit gives no M and N; one without digits gives M = the street
// and N = one blank. Nothing is read outside the texts.
Podzial_Adresu Podziel_Adres(std::string_view adr_2, std::string_view adr_1);

// The whole export; afterwards the list stands on its first row. Returns the workbook written,
// empty when the normalisation failed or the workbook could not be written (shown).
std::optional<std::filesystem::path> Eksport_Kontrahentow(Kartoteka_Kontrahentow& kartoteka, bool podglad,
                                                          QWidget* rodzic = nullptr);

}  // namespace core
