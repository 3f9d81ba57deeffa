#pragma once
// The shared routines of MOXU and Sturno (one unit, linked by both programs), with
// Kropka_Bez_Spacji. Names and results are those the callers rely on; texts are UTF-8.
#include "platform/db/db.h"
#include "platform/money/money.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace core {

// A refusal with a message for the operator (ending in " ... !!!" where the message has that
// form). Thrown by the routines, settings files and exchange-file records of core/.
class Blad : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "Bil.Otw. " for 0, "Styczeń " ... "Grudzień " for 1..12, 15 dashes for any other n.
std::string Nazwa_Miesiaca(int n);
// n right-aligned in two characters, cut to two, a leading blank made "0" (5 -> "05", 123 -> "12").
std::string Dwie_Cyfry(int n);
// n right-aligned in three characters, the leading blanks made "0" (5 -> "005").
std::string Trzy_Cyfry(int n);
// s trimmed, every "|" and every double quote replaced by "-" (a value of a "|" separated file).
std::string Czysc_Nazwe(std::string_view s);
// Days of the month; February has 29 days in every year divisible by 4 (two or four digits).
int Dni_Miesiaca(int year, int month);

// Upper-cases s, keeps its leading letters A..Z (at most 25) and left-pads the rest, trimmed,
// with "0" to the rest's untrimmed length ("A 12 " -> "A0012").
std::string Uzupelnij_Zerami(std::string_view s);
// The account padded to 25 characters, its code after "/" (width characters) normalised with
// Uzupelnij_Zerami; 25 characters in all.
std::string Normuj_Konto(std::string_view konto, int width);

// x rounded to 0.01 in these steps: y := x * 100 held as a double, plus 0.50001 when y >= 0
// else minus 0.50001, truncated towards zero; the truncated integer is the hundredths.
// A value beyond the Money range (or not a number) throws Blad.
platform::Money Zaokraglij_2(long double x);
// x rounded to a whole number in the same way (only the first decimal decides).
long double Zaokraglij_0(long double x);
// The same rule on an exact amount, giving whole złoty.
platform::Money Zaokraglij_0(platform::Money x);

// Table names of a month's documents and entries: "FJ_DOK3", "FJ_ZAP12". A month outside
// 1..12 throws Blad instead of naming a table that does not exist.
std::string Tabela_DOK(int miesiac);
std::string Tabela_ZAP(int miesiac);
// The same from the working month Miesiac_Roboczy: the shared state (core/data_module)
// registers the source of the month; until then (or with no source) these throw Blad.
using Zrodlo_Miesiaca = std::function<int()>;
void Ustaw_Zrodlo_Miesiaca_Roboczego(Zrodlo_Miesiaca zrodlo);
std::string Tabela_DOK();
std::string Tabela_ZAP();

// The amount in words of the cash vouchers ("Słownie : dwanaście zł / 5 gr"). An amount outside
// 0 .. 999 999 999 999.99 throws Blad "Kwota <kwota> poza zakresem zapisu słownego ... !!!".
std::string Kwota_Slownie(platform::Money x);

// Number text with "." whatever the locale: the Money shortest form (1234.5, 100, -17.03, 0), and
// for a floating value the shortest text of up to 15 significant digits, never with an exponent,
// "-0" written "0". Not a finite number throws Blad.
std::string Liczba_Z_Kropka(platform::Money x);
std::string Liczba_Z_Kropka(long double x);
// Trim, delete every blank, every "," to ".".
std::string Kropka_Bez_Spacji(std::string_view s);

// n blanks (0..255; a negative n gives none).
std::string Spacje(int n);
// s with every blank removed.
std::string Usun_Spacje(std::string_view s);
// s trimmed, every "-" removed.
std::string Usun_Kreski(std::string_view s);
// s trimmed, every "&" replaced by "i".
std::string Zamien_Ampersand(std::string_view s);

// Runs sql (with bound parameters; no caller puts a typed or file value into the text) in the
// caller's transaction and gives `field` of the first row as text: empty when there is no row or
// the value is null. The text is platform::db's Field::text(): a CHAR(n) column gives exactly n
// characters, an exact numeric its decimal text with its scale ("1234.50"), a date yyyy-mm-dd.
// A database error passes to the caller.
std::string Pobierz_Pole(platform::db::Transaction& tr, std::string_view sql,
                         const platform::db::Params& params, std::string_view field);
std::string Pobierz_Pole(platform::db::Transaction& tr, std::string_view sql, std::string_view field);
// Executes sql with bound parameters in the caller's transaction.
void Wykonaj_SQL(platform::db::Transaction& tr, std::string_view sql,
                 const platform::db::Params& params = {});

}  // namespace core
