#pragma once
// Drugi_Opis: the second description OPIS2 of a document, exactly 100 characters, which carries
// several things at once. This class owns its layout; every writer goes through one of its
// operations, and each operation touches only the characters it owns:
//
//   characters   content                                   owner
//   1-7          exchange rate ("4,2345"), left-aligned    currency operations
//   8-95         free text                                 the description edit
//   96           position of the currency in its list      currency operations
//   97-99        currency code ("EUR")                     currency operations
//   100          "$" currency document / "1" "0" transfer  currency operations / transfer mark
//   1-10, 11,    JPK date yyyy-mm-dd, a blank, then the    JPK markings
//   12 on        markings list "[GTU_06,TP,]"
//
// Rules that keep one owner from spoiling another's data:
// - A document is a currency document exactly when character 100 is "$". Only the currency
//   operations write characters 1-7 and 96-100 of a currency document.
// - The transfer mark is refused on a currency document (it would turn it into a rate-1 one).
// - The markings rewrite keeps, on a currency document, characters 1-10 (the rate) and 96-100;
//   on another document character 100 when it holds the transfer mark. The list always ends
//   before the kept characters; a code that does not fit whole is not written at all (nor any
//   code after it) and is returned to the caller, so no cut item can ever read as a code; the
//   closing "]" follows when there is room for it.
// - Typing in the description edit never changes character 100 (and, on a currency document,
//   none of the currency characters).
// - Copies (exchange files, imports, the invoice payment) carry all 100 characters unchanged.
//
// Texts are UTF-8; positions and widths count characters, never bytes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

class Drugi_Opis {
public:
    static constexpr int Dlugosc = 100;

    // The messages of leaving a currency description with a bad rate.
    static constexpr std::string_view Brak_Kursu = "Brak wpisania kwoty kursu waluty ..... proszę poprawić .... ";
    static constexpr std::string_view Zly_Kurs =
        "Niepoprawny format kwoty kursu waluty ..... proszę poprawić .... ";

    // 100 blanks (a new document).
    Drugi_Opis();
    // A stored or copied text: padded with blanks or cut to 100 characters, nothing else changed.
    explicit Drugi_Opis(std::string_view tekst);

    // The whole text, exactly 100 characters.
    std::string Tekst() const;
    // Characters od..od+n-1 (1-based), as they stand.
    std::string Znaki(int od, int n) const;

    // ---- Reading ---------------------------------------------------------------------------
    bool Jest_Walutowy() const;           // character 100 is "$"
    bool Zrobiono_Przelew() const;        // character 100 is "1"
    std::string Tekst_Kursu() const;      // characters 1-7, trimmed ("" on a home-currency text)
    char32_t Pozycja_Waluty() const;      // character 96 of a currency text (a blank otherwise)
    std::string Kod_Waluty() const;       // characters 97-99 of a currency text ("" otherwise)
    // The rate at which the document's amounts reach the turnovers: 1 for a home-currency
    // document; for a currency document the number in characters 1-7 (read with "," or "."),
    // none when that is blank or not a positive decimal number.
    std::optional<long double> Kurs() const;
    // Empty when the currency rate is usable, else the message saying what is wrong with it.
    // A home-currency text always passes.
    std::string Sprawdz_Kurs() const;

    // The JPK date: characters 1-10 of the trimmed text when its characters 5 and 8 are "-";
    // empty otherwise, and always empty on a currency document (its characters 1-7 are a rate).
    std::string Data_JPK() const;
    // A JPK code is marked when it stands in the first 100 characters of the trimmed text as a
    // whole item of the list: preceded by "[" or "," and followed by ",".
    bool Ma_Oznaczenie(std::string_view kod) const;

    // ---- Currency operations ---------------------------------------------------------------
    // Ticking the currency box: characters 96-100 from the chosen currency (its 0-based position
    // in the list, the list line), and, when characters 1-7 are blank, the default rate there.
    void Zaznacz_Walute(std::string_view kurs_domyslny, int pozycja, std::string_view linia_waluty);
    // Unticking: characters 1-7 and 96-100 become blanks; the free text stays.
    void Odznacz_Walute();
    // Choosing another currency in the list while the box is ticked: characters 96-100 anew.
    void Wybierz_Walute(int pozycja, std::string_view linia_waluty);
    // Leaving the description while the box is ticked: characters 96-100 from the selection,
    // the rate written back left-aligned with a decimal comma. Returns the message when the rate
    // is missing or not a number (the rate then stays as typed), empty when all is well.
    std::string Opusc(int pozycja, std::string_view linia_waluty);

    // ---- Other owners ----------------------------------------------------------------------
    // "Zrobiono przelew": character 100 becomes "1" or "0". Refused (false, nothing changed) on
    // a currency document.
    bool Ustaw_Przelew(bool zrobiono);
    // The text typed in the description edit (at most 100 characters are taken). Character 100
    // stays as stored; on a currency document characters 1-7 and 96-99 stay as well.
    void Wpisz_Tekst(std::string_view wpisany);
    // The JPK markings window's "O&K": the JPK date part, one blank and the list of the given
    // codes (in the given order). The date part is, on a currency document, characters 1-10 as
    // they stand; on another document the JPK date when the text holds one (Data_JPK), else
    // characters 1-10 trimmed. Returns the codes that did not fit, in order.
    std::vector<std::string> Zapisz_Oznaczenia_JPK(const std::vector<std::string>& kody);

private:
    void Wpisz_Walute(int pozycja, std::string_view linia_waluty);

    std::u32string z_;  // always exactly 100 characters
};

// A rate text read as a positive decimal number ("4,2345", "4.5", "12"); none otherwise.
std::optional<long double> Czytaj_Kurs(std::string_view tekst);

}  // namespace core
