/*
 * Computes the VAT-7 worksheet of one month and keeps it in an in-memory table. Arkusz_VAT7::Start
 * reads the month's card row, adds the month's postings register by register through
 * Licz_VAT7_z_Zapisow, derives the totals with Sumuj_VAT7 and fills the table. Amounts travel
 * between these steps as a Kwoty_VAT7 addressed by row number, and the constant row table ties a
 * row to its title, form positions and card columns. Start has to come first: Sumuj reuses the
 * earlier sales totals it kept, and Zapisz writes to the card row it found.
 */
#include "vat/vat7_worksheet.h"

#include "core/routines.h"
#include "core/shared_state.h"
#include "platform/text/text.h"
#include "vat/vat_month_reader.h"

#include <algorithm>
#include <stdexcept>

namespace vat {

namespace mt = platform::memtable;
namespace txt = platform::text;
using platform::Money;

namespace {

// A reserve row of kind '?': it keeps its number in the table but Start's filter hides it.
constexpr Definicja_Wiersza_VAT7 Pusty(int lp)
{
    return {lp, "", '?', "", "", false, 0, 0, false, false};
}
// A separator row; its title is drawn as a line of dashes by Tytul_Wiersza_VAT7.
constexpr Definicja_Wiersza_VAT7 Kreska(int lp)
{
    return {lp, "", '-', "", "", false, 0, 0, false, false};
}
// A heading has a title but no card columns, so it is neither read from nor written to the card.
constexpr Definicja_Wiersza_VAT7 Naglowek(int lp, std::string_view tytul)
{
    return {lp, tytul, '=', "", "", false, 0, 0, false, false};
}

// The Part's row table as the worksheet keeps it: lp, title, kind, positions, input, card
// columns, read, written.
const std::array<Definicja_Wiersza_VAT7, Wiersze_VAT7> Wiersze = {{
    Naglowek(1, "PRZENIESIENIA"),
    // Row 2 is loaded from the card row before the month's (Czytaj_VAT7), never written.
    {2, "Kwota nadwyżki z poprzedniej deklaracji", 'V', "", "39", true, 0, 0, false, false},
    {3, "Korekta na podstawie decyzji administracyjnej", 'V', "", "", true, 0, 37, true, true},
    Kreska(4),
    Naglowek(5, "ZAKUPY NIE ROZLICZONE W POPRZEDNICH MIESIĄCACH"),
    {6, "środki trwałe do odliczenia", 'P', "", "", true, 38, 39, true, true},
    {7, "środki trwałe do rozliczenia", 'P', "", "", true, 40, 41, true, true},
    {8, "pozostałe zakupy do odliczenia", 'P', "", "", true, 42, 43, true, true},
    {9, "pozostałe zakupy do rozliczenia", 'P', "", "", true, 44, 45, true, true},
    Kreska(10),
    Pusty(11), Pusty(12), Pusty(13), Pusty(14), Pusty(15), Pusty(16),
    Naglowek(17, "ZAKUPY TOWARÓW I USŁUG"),
    {18, "środki trwałe do odliczenia", 'P', "40", "41", false, 46, 47, false, true},
    {19, "środki trwałe do rozliczenia", 'P', "", "", false, 48, 49, false, true},
    {20, "pozostałe zakupy do odliczenia", 'P', "42", "43", false, 50, 51, false, true},
    {21, "pozostałe zakupy do rozliczenia", 'P', "", "", false, 52, 53, false, true},
    Kreska(22),
    Pusty(23), Pusty(24), Pusty(25), Pusty(26),
    Naglowek(27, "SPRZEDAŻ TOWARÓW I USŁUG"),
    {28, "sprzedaż zwolniona od podatku", 'Z', "10", "", false, 19, 0, false, true},
    {29, "sprzedaż opodatkowana stawką 0% EXPORT", 'P', "22", "", false, 20, 0, false, true},
    {30, "sprzedaż opodatkowana stawką 0% KRAJ", 'P', "13", "", false, 22, 0, false, true},
    {31, "sprzedaż opodatkowana stawką 8%", 'P', "17", "18", false, 29, 30, false, true},
    {32, "sprzedaż opodatkowana stawką 23%", 'P', "19", "20", false, 31, 32, false, true},
    {33, "sprzedaż opodatkowana stawką 5%", 'P', "15", "16", false, 24, 25, false, true},
    {34, "sprzedaż opodatkowana stawką 12%", 'P', "", "", false, 27, 28, false, true},
    {35, "SPRZEDAŻ RAZEM", 'P', "37", "38", false, 34, 35, false, true},
    Kreska(36),
    Naglowek(37, "PODATEK NALICZONY DO ODLICZENIA"),
    {38, "środki trwałe - kwota po rozliczeniu", 'V', "", "", false, 0, 54, false, true},
    {39, "pozostałe zakupy - kwota po rozliczeniu", 'V', "", "", false, 0, 55, false, true},
    {40, "kwota podatku naliczonego do odliczenia", 'V', "", "48", false, 0, 56, false, true},
    Kreska(41),
    Naglowek(42, "USTALENIE KWOTY PODATKU LUB ZWROTU"),
    {43, "nadwyżka podatku należnego", 'V', "", "51", false, 0, 57, false, true},
    {44, "kwota wydatk.na zakup kas fisk.do odliczenia", 'V', "", "", true, 0, 58, true, true},
    {45, "kwota podatku do wpłaty", 'V', "", "", false, 0, 60, true, true},
    {46, "nadwyżka podatku naliczonego", 'V', "", "", false, 0, 61, true, true},
    {47, "kwota wydatk.na zakup kas fisk.do zwrotu", 'V', "", "", true, 0, 62, true, true},
    {48, "razem nadwyżka podatku naliczonego", 'V', "", "53", false, 0, 63, true, true},
    {49, "w tym :   do zwrotu na rachunek", 'V', "", "", true, 0, 64, true, true},
    {50, "              kwota do przeniesienia", 'V', "", "62", false, 0, 65, true, true},
    Kreska(51),
    Naglowek(52, "DODATKOWE POLA DOT. SPRZEDAŻY TOWARÓW I USŁUG"),
    {53, "pole nr 31 i 32 z deklar. VAT-7", '=', "31", "32", false, 0, 0, false, false},
    {54, "pola nr 29 i 30 z deklar. VAT-7", '=', "29", "30", false, 0, 0, false, false},
    {55, "", '=', "", "", false, 0, 0, false, false},
    {56, "pola nr 23 i 24 z deklar. VAT-7", '=', "23", "24", false, 0, 0, false, false},
    Naglowek(57, "SPRZEDAŻ DODATKOWA RAZEM"),
    {58, "korekta pod. VAT od nabycia śr.trw. pole nr 44", 'V', "", "44", false, 0, 0, false, false},
    {59, "korekta pod. VAT od nabycia pozost. pole nr 45", 'V', "", "45", false, 0, 0, false, false},
}};

// A null cell enters the arithmetic as 0.
Money Kwota(const mt::Value& v)
{
    if (const auto* m = std::get_if<Money>(&v))
        return *m;
    return {};
}

// Whole złoty of licznik / (mianownik × 100), where both are hundredths (a product of two
// amounts over an amount), cut towards zero once: the exact value, not a floating one that can
// fall just below a whole result.
Money Uciety_Iloraz(__int128 licznik, __int128 mianownik)
{
    // Example: 800.00 × 123.45 over 1000.00 is 80000 × 12345 / (100000 × 100) = 98, returned as
    // 98.00. The 128-bit type holds the product of two 64-bit amounts; the divisor must not be 0,
    // which callers check.
    const __int128 zlote = licznik / (mianownik * 100);
    return Money::from_hundredths(std::int64_t(zlote * 100));
}

Money Uciete_Zlote(Money m)
{
    // Integer division drops the grosze towards zero: 12.99 gives 12.00 and -12.99 gives -12.00.
    return Money::from_hundredths(m.hundredths() / 100 * 100);
}

// Characters [od, od + ile) of a text.
std::string Znaki(std::string_view s, std::size_t od, std::size_t ile)
{
    // The first cut tells how many bytes the skipped characters take, so a Polish letter counts as
    // one character. The min keeps substr from throwing when the offset would pass the end.
    const std::string poczatek = txt::cut(s, od);
    return txt::cut(s.substr(std::min(poczatek.size(), s.size())), ile);
}

std::string Dane(int n)
{
    return "DANE" + std::to_string(n);
}

}  // namespace

const std::array<Definicja_Wiersza_VAT7, Wiersze_VAT7>& Tabela_Wierszy_VAT7()
{
    return Wiersze;
}

std::string Tytul_Wiersza_VAT7(const Definicja_Wiersza_VAT7& w)
{
    // Kinds '-' and '?' ignore the stored title and fill the full width; other kinds are padded to
    // it, so the column has one width.
    if (w.znak == '-')
        return std::string(Szerokosc_Tytulu_VAT7, '-');
    if (w.znak == '?')
        return std::string(Szerokosc_Tytulu_VAT7, '=');
    return txt::pad(w.tytul, Szerokosc_Tytulu_VAT7);
}

std::string Pozycja_VAT7(std::string_view numer)
{
    // A row without a form position gets two blanks, the same value Start first puts there.
    return txt::pad(numer, 2);
}

// ---- Amounts ------------------------------------------------------------------------------------

Kwoty_VAT7 Kwoty_VAT7::Wszystkie()
{
    // Marks all rows as present, so that a computation from scratch can store an amount in any of
    // them; Kwoty_Z_Tabeli marks only the rows it finds in a table.
    Kwoty_VAT7 k;
    for (int lp = 1; lp <= Wiersze_VAT7; ++lp)
        k.Dodaj_Wiersz(lp);
    return k;
}

void Kwoty_VAT7::Dodaj_Wiersz(int lp)
{
    // A row number outside 1 to Wiersze_VAT7 is ignored, which keeps the array index in range.
    if (lp >= 1 && lp <= Wiersze_VAT7)
        jest_[std::size_t(lp)] = true;
}

void Kwoty_VAT7::Ustaw_P(int lp, Money m)
{
    // An amount for a row that was not added is dropped without a message, so the sums can address
    // rows a table lacks.
    if (Jest(lp))
        p_[std::size_t(lp)] = m;
}

void Kwoty_VAT7::Ustaw_V(int lp, Money m)
{
    if (Jest(lp))
        v_[std::size_t(lp)] = m;
}

// Recomputes the derived rows in place. The order of the steps matters: rows 38 and 39 feed row
// 40, and row 40 decides between tax payable and surplus. True is returned when the proportion for
// row 39 could not be formed.
bool Sumuj_VAT7(Kwoty_VAT7& k, Money s34, Money s19, bool bez_zaokraglen)
{
    // Reads the current amount at each call, so a later step sees what an earlier one stored.
    const auto P = [&](int lp) { return k.P(lp); };
    const auto V = [&](int lp) { return k.V(lp); };
    // 1. Whole złoty, half away from zero.
    if (!bez_zaokraglen)
        for (int lp = 1; lp <= Wiersze_VAT7; ++lp) {
            // Rounding comes before the adding, so totals agree with the rows shown: 10.50 and
            // 10.50 become 11 and 11, and give 22, not 21.
            k.Ustaw_P(lp, core::Zaokraglij_0(P(lp)));
            k.Ustaw_V(lp, core::Zaokraglij_0(V(lp)));
        }
    // 2. Sales in total.
    k.Ustaw_P(35, Money::sum({P(28), P(29), P(30), P(31), P(32), P(33), P(34)}));
    // Rows 28 to 30, exempt and 0% sales, bring no VAT into the total.
    k.Ustaw_V(35, Money::sum({V(31), V(32), V(33), V(34)}));
    // 3. Additional sales (row 55 is not among them).
    k.Ustaw_V(57, Money::sum({V(53), V(54), V(56)}));
    // 4. Other purchases after the proportion of taxed sales. With exempt sales but a sales total
    //    of 0 the proportion has no value: row 39 keeps its own.
    bool bez_proporcji = false;
    {
        // Tax still to be settled: row 9 from the card plus row 21 from the month's postings.
        const Money o = V(9) + V(21);
        if (P(28) > Money()) {
            if (P(35) == Money())
                bez_proporcji = true;
            else
                k.Ustaw_V(39, Uciety_Iloraz(__int128((P(35) - P(28)).hundredths()) * o.hundredths(),
                                            P(35).hundredths()));
        } else {
            // Without positive exempt sales the whole amount is kept, less its grosze.
            k.Ustaw_V(39, Uciete_Zlote(o));
        }
    }
    // 5. Fixed assets after the proportion of the five months before; only with sales there.
    if (s34 != Money()) {
        // s34 and s19 add up DANE34 and DANE19, the card columns of total sales (row 35) and
        // exempt sales (row 28), so this is the same proportion taken from earlier rows. When s34
        // is 0, row 38 keeps its amount.
        const Money b = V(7) + V(19);
        if (s19 > Money())
            k.Ustaw_V(38, Uciety_Iloraz(__int128((s34 - s19).hundredths()) * b.hundredths(), s34.hundredths()));
        else
            k.Ustaw_V(38, Uciete_Zlote(b));
    }
    // 6. Input tax to deduct.
    k.Ustaw_V(40, Money::sum({V(2), V(3), V(6), V(8), V(18), V(20), V(38), V(39), V(58), V(59)}));
    // 7.-9. Tax payable, or the surplus and its refund capped to what there is.
    const Money n = V(35) + V(53) + V(54) + V(56) - V(40);
    // The rows of the other outcome are set to 0 in both branches, so that nothing from an earlier
    // computation stays when the result changes sides.
    if (n > Money()) {
        k.Ustaw_V(43, n);
        k.Ustaw_V(45, V(43) - V(44));
        k.Ustaw_V(46, Money());
        k.Ustaw_V(48, Money());
        k.Ustaw_V(50, Money());
    } else {
        k.Ustaw_V(43, Money());
        k.Ustaw_V(45, Money());
        // A result of exactly 0 also comes here and leaves rows 43, 45 and 46 at 0.
        k.Ustaw_V(46, -n);
        k.Ustaw_V(48, V(46) + V(47));
        k.Ustaw_V(50, V(48) - V(49));
        // Example: a surplus of 120 and 30 in row 47 make 150 in row 48; with 200 asked for in row
        // 49, row 50 comes to -50, so row 49 is lowered to 150 and row 50 becomes 0.
        if (V(50) < Money()) {
            k.Ustaw_V(49, V(49) + V(50));
            k.Ustaw_V(50, Money());
        }
    }
    return bez_proporcji;
}

// ---- Placement ----------------------------------------------------------------------------------

Rejestry_VAT7 Czytaj_Rejestry_VAT7(platform::db::Transaction& tr)
{
    Rejestry_VAT7 r;
    auto c = tr.query("select KONTO, RODZAJ from FJ_REJV order by KONTO");
    // Keys are upper case and padded to 25 characters; Rodzaj_Rejestru must build its key the same
    // way or nothing is found.
    while (c.next())
        r.emplace(txt::upper(txt::pad(c["KONTO"].text_or_empty(), 25)), c["RODZAJ"].text_or_empty());
    return r;
}

Rodzaj_Rejestru_VAT7 Rodzaj_Rejestru(const Rejestry_VAT7& rejestry, std::string_view rejestr)
{
    // The first character decides: "9" is a sale without any lookup, "3" is a purchase whose kind
    // comes from FJ_REJV, and anything else is not counted.
    const std::string pierwszy = txt::cut(rejestr, 1);
    if (pierwszy == "9")
        return Rodzaj_Rejestru_VAT7::Sprzedaz;
    if (pierwszy != "3")
        return Rodzaj_Rejestru_VAT7::Brak;
    const auto it = rejestry.find(txt::upper(txt::pad(rejestr, 25)));
    // A purchase register missing from FJ_REJV gives Brak, so its postings reach no row.
    if (it == rejestry.end())
        return Rodzaj_Rejestru_VAT7::Brak;
    // Only "I" means fixed assets; a blank or any other kind counts as other purchases.
    return txt::trim(it->second) == "I" ? Rodzaj_Rejestru_VAT7::Zakupy_Srodki_Trwale
                                         : Rodzaj_Rejestru_VAT7::Zakupy_Pozostale;
}

// Translates the two-character code of an account into an accumulator number, with 0 for a code
// that is not counted. Numbers are shared between the kinds: 1 ends in row 18 or 20 for purchases
// but in row 32 for sales, so the kind must stay the same until the accumulators are emptied.
int Akumulator_VAT7(Rodzaj_Rejestru_VAT7 rodzaj, std::string_view kod)
{
    struct Kod {
        std::string_view kod;
        int akumulator;
    };
    // Several codes share one accumulator: "01" to "06" are added together in 1 and "11" to "16"
    // in 3.
    static constexpr Kod Zakupy[] = {{"01", 1}, {"02", 1}, {"03", 1}, {"04", 1}, {"05", 1}, {"06", 1},
                                     {"00", 2}, {"11", 3}, {"12", 3}, {"13", 3}, {"14", 3}, {"15", 3},
                                     {"16", 3}, {"10", 4}, {"30", 22}};
    // Example: code "01" goes to accumulator 1 and from there to the net amount of row 32, code
    // "11" to accumulator 2 and the VAT of the same row.
    static constexpr Kod Sprzedaz[] = {{"01", 1},  {"11", 2},  {"05", 3},  {"15", 4},  {"02", 5},  {"12", 6},
                                       {"03", 7},  {"13", 8},  {"04", 9},  {"99", 10}, {"06", 11}, {"16", 12},
                                       {"07", 15}, {"08", 16}, {"18", 17}, {"09", 18}, {"19", 19}, {"10", 20},
                                       {"20", 21}, {"17", 23}};
    auto szukaj = [&](const auto& tabela) {
        for (const Kod& k : tabela)
            if (k.kod == kod)
                return k.akumulator;
        return 0;
    };
    switch (rodzaj) {
    case Rodzaj_Rejestru_VAT7::Zakupy_Srodki_Trwale:
    case Rodzaj_Rejestru_VAT7::Zakupy_Pozostale:
        return szukaj(Zakupy);
    case Rodzaj_Rejestru_VAT7::Sprzedaz:
        return szukaj(Sprzedaz);
    case Rodzaj_Rejestru_VAT7::Brak:
        break;
    }
    return 0;
}

// Moves one register's accumulators into the worksheet rows and empties them for the next
// register.
void Dodaj_Rejestr_VAT7(Kwoty_VAT7& k, Rodzaj_Rejestru_VAT7 rodzaj, Akumulatory_VAT7& a)
{
    // Adds to what the row already holds, because several registers can feed the same row.
    const auto P = [&](int lp, int nr) { k.Ustaw_P(lp, k.P(lp) + a[std::size_t(nr)]); };
    const auto V = [&](int lp, int nr) { k.Ustaw_V(lp, k.V(lp) + a[std::size_t(nr)]); };
    switch (rodzaj) {
    case Rodzaj_Rejestru_VAT7::Zakupy_Srodki_Trwale:
        // Accumulator 22 is the correction: it goes to row 58 for fixed assets and to row 59 for
        // other purchases.
        P(18, 1), P(19, 3), V(18, 2), V(19, 4), V(58, 22);
        break;
    case Rodzaj_Rejestru_VAT7::Zakupy_Pozostale:
        P(20, 1), P(21, 3), V(20, 2), V(21, 4), V(59, 22);
        break;
    case Rodzaj_Rejestru_VAT7::Sprzedaz:
        // Accumulators 10, 13 and 14 reach no row.
        P(28, 9), P(29, 8), P(30, 7), P(31, 5), P(32, 1), P(33, 3), P(34, 11), P(53, 15), P(54, 16), P(55, 18),
            P(56, 20);
        V(31, 6), V(32, 2), V(33, 4), V(34, 12), V(53, 23), V(54, 17), V(55, 19), V(56, 21);
        break;
    case Rodzaj_Rejestru_VAT7::Brak:
        break;
    }
    // Emptied for Brak as well, so nothing can leak into the register that follows.
    a.fill(Money());
}

// Takes one posting. The first three characters of the account are the register, the two from the
// fifth on are the code: "901-11" is register "901", a sale, code "11", accumulator 2. Registers
// need not come sorted, since a returning one is simply added again.
void Licz_VAT7_z_Zapisow::Linia(std::string_view konto, Money kwota)
{
    const std::string rejestr = txt::cut(konto, 3);
    // The finished register must be moved out before rodzaj_ changes, because its accumulators
    // have a meaning only with its own kind.
    if (rejestr_ && *rejestr_ != rejestr)
        Dodaj_Rejestr_VAT7(k_, rodzaj_, a_);
    if (!rejestr_ || *rejestr_ != rejestr) {
        rejestr_ = rejestr;
        rodzaj_ = Rodzaj_Rejestru(rejestry_, rejestr);
    }
    const int nr = Akumulator_VAT7(rodzaj_, Znaki(konto, 4, 2));
    if (nr > 0)
        a_[std::size_t(nr)] += kwota;
}

// Moves out the last register, which no later change of register would do; without this call its
// amounts would be lost. With no postings it adds nothing, and a second call adds nothing either.
void Licz_VAT7_z_Zapisow::Koniec()
{
    if (rejestr_)
        Dodaj_Rejestr_VAT7(k_, rodzaj_, a_);
    rejestr_.reset();
}

// ---- Card ---------------------------------------------------------------------------------------

std::vector<Wiersz_Karty_VAT7> Czytaj_Karte_VAT7(platform::db::Transaction& tr)
{
    std::string sql = "select ROCZ, MIES";
    for (int n = 19; n <= 70; ++n)
        sql += ", " + Dane(n);
    sql += " from FJ_VAT7 order by ROCZ, MIES";
    std::vector<Wiersz_Karty_VAT7> karta;
    auto c = tr.query(sql);
    while (c.next()) {
        Wiersz_Karty_VAT7 w;
        w.rocz = c["ROCZ"].text_or_empty();
        w.mies = int(c["MIES"].integer());
        for (int n = 19; n <= 70; ++n) {
            const auto f = c[2 + n - 19];
            // The array is indexed by the column's own number, so DANE19 is dane[19]; NULL becomes
            // 0.
            w.dane[std::size_t(n)] = f.is_null() ? Money() : f.money();
        }
        karta.push_back(std::move(w));
    }
    return karta;
}

// Column number 0 in the row table means "no column" and fails the range test, so that amount
// stays untouched.
void Czytaj_Wiersz_VAT7(const Wiersz_Karty_VAT7& karta, int kol_netto, int kol_vat, int lp, Kwoty_VAT7& k)
{
    if (kol_netto >= 19 && kol_netto <= 70)
        k.Ustaw_P(lp, karta.dane[std::size_t(kol_netto)]);
    if (kol_vat >= 19 && kol_vat <= 70)
        k.Ustaw_V(lp, karta.dane[std::size_t(kol_vat)]);
}

Odczyt_Karty_VAT7 Czytaj_VAT7(const std::vector<Wiersz_Karty_VAT7>& karta, int miesiac, Kwoty_VAT7& k)
{
    Odczyt_Karty_VAT7 o;
    const auto it = std::find_if(karta.begin(), karta.end(), [&](const Wiersz_Karty_VAT7& w) {
        return txt::equal_ignoring_case(txt::trim(w.rocz), "B") && w.mies == miesiac;
    });
    // Without a "B" row for the month the result has no key and k is unchanged; Start then still
    // computes, but Zapisz has no row to write to.
    if (it == karta.end())
        return o;
    const std::size_t i = std::size_t(it - karta.begin());
    // DANE65 is where row 50, the amount carried forward, is stored; the preceding card row's
    // value becomes this month's row 2. The first card row has no predecessor, and row 2 is left
    // alone.
    if (i > 0)
        k.Ustaw_V(2, karta[i - 1].dane[65]);
    // Up to five preceding rows are added: index 7 takes 2 to 6, index 3 takes 0 to 2.
    for (std::size_t j = i >= 5 ? i - 5 : 0; j < i; ++j) {
        o.s34 += karta[j].dane[34];
        o.s19 += karta[j].dane[19];
    }
    for (const Definicja_Wiersza_VAT7& w : Wiersze)
        if (w.czytany)
            Czytaj_Wiersz_VAT7(*it, w.kol_netto, w.kol_vat, w.lp, k);
    // The key is kept as stored, not trimmed, so that the later update finds the same row.
    o.wiersz = Klucz_Karty_VAT7{it->rocz, it->mies};
    return o;
}

// Adds the row's columns to the set list and their values to the parameters in step, since
// placeholders are bound by position. Row 31 adds DANE29 with its net amount, then DANE30 with its
// VAT.
void Zapisz_Wiersz_VAT7(const Kwoty_VAT7& k, int kol_netto, int kol_vat, int lp, std::string& set,
                        platform::db::Params& wartosci)
{
    const auto kolumna = [&](int n, Money m) {
        if (n < 19 || n > 70)
            return;
        set += (set.empty() ? "" : ", ") + Dane(n) + " = ?";
        wartosci.emplace_back(m);
    };
    kolumna(kol_netto, k.P(lp));
    kolumna(kol_vat, k.V(lp));
}

void Zapisz_VAT7(platform::db::Transaction& tr, const Klucz_Karty_VAT7& klucz, const Kwoty_VAT7& k)
{
    // The column names are the row table's constants; every value and the key are bound.
    std::string set;
    platform::db::Params wartosci;
    for (const Definicja_Wiersza_VAT7& w : Wiersze)
        if (w.zapisywany)
            Zapisz_Wiersz_VAT7(k, w.kol_netto, w.kol_vat, w.lp, set, wartosci);
    // Bound last, after the amounts, to match the two placeholders of the where clause.
    wartosci.emplace_back(klucz.rocz);
    wartosci.emplace_back(std::int64_t(klucz.mies));
    tr.execute("update FJ_VAT7 set " + set + " where ROCZ = ? and MIES = ?", wartosci);
}

// ---- Worksheet ----------------------------------------------------------------------------------

std::unique_ptr<mt::Table> Utworz_Tabele_VAT7()
{
    auto t = std::make_unique<mt::Table>(std::vector<mt::Column>{
        mt::Column::text("wpis", Szerokosc_Tytulu_VAT7, "Tytuł"),
        mt::Column::money("pods", "Netto", mt::Format::AmountEmptyWhenZero),
        mt::Column::text("nump", 2, "Nr"),
        mt::Column::money("kwov", "VAT", mt::Format::AmountEmptyWhenZero),
        mt::Column::text("numv", 2, "Nr"),
        mt::Column::integer("lp"),
        mt::Column::text("znak", 1),
        mt::Column::flag("wpro"),
    });
    // These columns steer the program: row number, kind and the input flag.
    for (const char* ukryta : {"lp", "znak", "wpro"})
        t->set_visible(t->require_column(ukryta), false);
    t->add_index("lp", {"lp"}, true);
    t->sort({{"lp"}});
    return t;
}

void Ustaw_Wiersz_VAT7(mt::Table& t, const Definicja_Wiersza_VAT7& w)
{
    // The row must already be in the table; a number not found is skipped.
    const int wiersz = t.find("lp", {std::int64_t(w.lp)});
    if (wiersz < 0)
        return;
    t.move_to(wiersz);
    t.edit();
    t.set("wpis", Tytul_Wiersza_VAT7(w));
    t.set("znak", std::string(1, w.znak));
    t.set("nump", Pozycja_VAT7(w.nump));
    t.set("numv", Pozycja_VAT7(w.numv));
    // Set only when true, as Start appends the rows with false.
    if (w.wpro)
        t.set("wpro", mt::Value(true));
    t.post();
}

// Collects the amounts as they stand in the table, typed ones included. Rows not found there stay
// absent, and later attempts to set them have no effect.
Kwoty_VAT7 Kwoty_Z_Tabeli(const mt::Table& t)
{
    Kwoty_VAT7 k;
    for (int i = 0; i < t.count(); ++i) {
        const auto* lp = std::get_if<std::int64_t>(&t.value(i, "lp"));
        if (!lp)
            continue;
        k.Dodaj_Wiersz(int(*lp));
        k.Ustaw_P(int(*lp), Kwota(t.value(i, "pods")));
        k.Ustaw_V(int(*lp), Kwota(t.value(i, "kwov")));
    }
    return k;
}

void Kwoty_Do_Tabeli(const Kwoty_VAT7& k, mt::Table& t)
{
    for (int i = 0; i < t.count(); ++i) {
        const auto* lp = std::get_if<std::int64_t>(&t.value(i, "lp"));
        if (!lp || !k.Jest(int(*lp)))
            continue;
        const Money p = k.P(int(*lp)), v = k.V(int(*lp));
        // Unchanged rows are left alone. Null is tested separately because Kwota reads it as 0: a
        // null cell would look equal to 0 and never get its real zero.
        if (Kwota(t.value(i, "pods")) == p && Kwota(t.value(i, "kwov")) == v && !mt::is_null(t.value(i, "pods")) &&
            !mt::is_null(t.value(i, "kwov")))
            continue;
        t.move_to(i);
        t.edit();
        t.set("pods", p);
        t.set("kwov", v);
        t.post();
    }
}

Arkusz_VAT7::Arkusz_VAT7(platform::db::Database& baza, core::Stan_Wspolny& stan)
    : baza_(baza), stan_(stan), tabela_(Utworz_Tabele_VAT7())
{
    platform::db::Transaction tr(baza_);
    // The registers are read once, at construction; later changes to FJ_REJV are seen by a new
    // worksheet only.
    rejestry_ = Czytaj_Rejestry_VAT7(tr);
    tr.commit();
}

bool Arkusz_VAT7::Start(int miesiac, bool bez_zaokraglen, const std::function<void()>& krok)
{
    // The old result is thrown away before anything is read, so a Start that fails leaves an empty
    // worksheet without a month or a card row, not last month's figures.
    tabela_->clear_filter();
    tabela_->clear();
    miesiac_.reset();
    cel_.reset();
    s34_ = s19_ = Money();

    // The working month is the window's month only while the month is read; whatever way the
    // read ends, it is the system month again.
    struct Miesiac_Roboczy {
        core::Stan_Wspolny& stan;
        ~Miesiac_Roboczy() { stan.Miesiac_Roboczy = stan.Miesiac_Ksiegowy; }
    } przywroc{stan_};
    stan_.Miesiac_Roboczy = miesiac;

    Odczyt_Miesiaca_VAT odczyt(baza_, miesiac, "");  // month 0 stops here
    Kwoty_VAT7 k = Kwoty_VAT7::Wszystkie();
    Odczyt_Karty_VAT7 karta;
    {
        // The card is read in its own short transaction, finished before the postings are read.
        platform::db::Transaction tr(baza_);
        karta = Czytaj_VAT7(Czytaj_Karte_VAT7(tr), miesiac, k);
        tr.commit();
    }
    // Postings are added to the same k that already holds the card's amounts.
    Licz_VAT7_z_Zapisow licz(rejestry_, k);
    odczyt.Czytaj([&](const Linia_VAT& l) {
        // Called once per posting, before it is counted; an empty function is allowed.
        if (krok)
            krok();
        licz.Linia(l.konto, l.kwota);
    });
    licz.Koniec();
    const bool bez_proporcji = Sumuj_VAT7(k, karta.s34, karta.s19, bez_zaokraglen);

    tabela_->begin_update();
    try {
        // All rows are first appended as reserve rows with zero amounts, then the ones with
        // another kind get their titles and positions.
        for (const Definicja_Wiersza_VAT7& w : Wiersze)
            tabela_->append_row({std::string(Szerokosc_Tytulu_VAT7, '='), Money(), std::string("  "), Money(),
                                 std::string("  "), std::int64_t(w.lp), std::string("?"), false});
        for (const Definicja_Wiersza_VAT7& w : Wiersze)
            if (w.znak != '?')
                Ustaw_Wiersz_VAT7(*tabela_, w);
        // Hides the ten reserve rows, 11 to 16 and 23 to 26.
        tabela_->set_filter([](const mt::RowRef& r) { return r.text("znak") != "?"; });
        Kwoty_Do_Tabeli(k, *tabela_);
    } catch (...) {
        // A half-filled table is emptied, and the update is closed before the error goes on.
        tabela_->clear_filter();
        tabela_->clear();
        tabela_->end_update();
        throw;
    }
    tabela_->end_update();
    tabela_->first();
    // Stored last, when the table is complete, so that a month here means a successful Start.
    miesiac_ = miesiac;
    cel_ = karta.wiersz;
    s34_ = karta.s34;
    s19_ = karta.s19;
    return bez_proporcji;
}

bool Arkusz_VAT7::Sumuj(bool bez_zaokraglen)
{
    // Kwoty_Do_Tabeli moves the current row as it writes, so the user's place is remembered and
    // restored afterwards.
    const mt::Bookmark biezacy = tabela_->bookmark();
    Kwoty_VAT7 k = Kwoty_Z_Tabeli(*tabela_);
    // The earlier sales totals are those Start kept; the card is not read again.
    const bool bez_proporcji = Sumuj_VAT7(k, s34_, s19_, bez_zaokraglen);
    tabela_->begin_update();
    Kwoty_Do_Tabeli(k, *tabela_);
    tabela_->end_update();
    if (biezacy.valid())
        tabela_->go_to(biezacy);
    return bez_proporcji;
}

bool Arkusz_VAT7::Zapisz()
{
    // The month has no card row, so nothing is written and the caller learns it from false.
    if (!cel_)
        return false;
    // Taken once before the transaction, so a repeated attempt writes the same amounts.
    const Kwoty_VAT7 k = Kwoty_Z_Tabeli(*tabela_);
    platform::db::retry_on_conflict(baza_, 8, [&](platform::db::Transaction& tr) { Zapisz_VAT7(tr, *cel_, k); });
    return true;
}

// Makes a separate copy for printing, so its changes to nulls and visible columns do not touch the
// worksheet.
std::unique_ptr<mt::Table> Arkusz_VAT7::Tabela_Wydruku() const
{
    auto w = Utworz_Tabele_VAT7();
    for (const char* kolumna : {"lp", "znak", "wpro"})
        w->set_visible(w->require_column(kolumna), true);
    // Zero amounts become null in the copy.
    const auto albo_null = [](Money m) { return m == Money() ? mt::Value() : mt::Value(m); };
    for (int i = 0; i < tabela_->count(); ++i) {
        const mt::RowRef r = tabela_->row(i);
        const std::string znak = r.text("znak");
        const auto* wpro = std::get_if<bool>(&r.value("wpro"));
        // Separator rows lose their dashes here and are recognised by their kind instead; a null
        // input flag is copied as false.
        w->append_row({znak == "-" ? mt::Value() : mt::Value(r.text("wpis")), albo_null(Kwota(r.value("pods"))),
                       mt::Value(r.text("nump")), albo_null(Kwota(r.value("kwov"))), mt::Value(r.text("numv")),
                       r.value("lp"), mt::Value(znak), mt::Value(wpro && *wpro)});
    }
    return w;
}

}  // namespace vat
