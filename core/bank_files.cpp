/*
 * Turns a transfer into a line of a bank's import format and writes sets of such lines to files.
 * The builders work on a copy with control characters made blanks and return a file name with
 * bytes already encoded. Eksport_Zlecenia and Eksport_Paczki collect these, and Zapisz_Pliki_Banku
 * merges lines of the same file, adds CR LF and replaces the files as one group. The order of the
 * files matters, since only the first can be started anew. Transfers are also read from, numbered
 * in and inserted into a package within the caller's transaction.
 */
#include "core/bank_files.h"

#include "core/exchange_records.h"
#include "core/ini_file.h"
#include "core/routines.h"
#include "platform/os/atomic_file.h"
#include "platform/os/program_folder.h"
#include "platform/text/text.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>
#include <utility>

namespace core {

namespace text = platform::text;
namespace fs = std::filesystem;
using platform::Money;

namespace {

// Number of new bytes after which the next write fails on purpose, 0 for none. Zapisz_Pliki_Banku
// takes the value and resets it, so it affects one call.
std::size_t awaria_po_ = 0;

std::string W_Cudzyslowie(std::string_view s)
{
    std::string w = "\"";
    w.append(s).append("\"");
    return w;
}

// Trims first, so leading blanks do not count towards n, but the cut may leave a blank at the end.
// The c lambdas of the Elixir builders work the other way round.
std::string Przytnij(std::string_view s, std::size_t n)
{
    return text::cut(text::trim(s), n);
}

std::string Polacz(const std::vector<std::string>& pola, std::string_view separator)
{
    std::string linia;
    for (std::size_t i = 0; i < pola.size(); ++i) {
        // An empty field still gets its separator and keeps its place: "a", "" and "b" give
        // "a,,b".
        if (i > 0)
            linia.append(separator);
        linia.append(pola[i]);
    }
    return linia;
}

std::string W1250(std::string_view s)
{
    return text::encode(s, text::CodePage::Windows1250);
}

std::string Data(const QDate& d, const char* wzor)
{
    return d.toString(wzor).toStdString();
}

std::string Dzis()
{
    return Data(Dzisiaj(), "yyyyMMdd");
}

[[noreturn]] void Blad_Pliku(const fs::path& plik, std::string_view powod)
{
    std::string k = "Nie można zapisać pliku ";
    k.append(plik.string()).append(" ... !!!\r").append(powod);
    throw Blad(k);
}

// The values as the builders see them: no control character inside (see the header).
void Oczysc(std::string& s)
{
    s = Bez_Znakow_Sterujacych(s);
}

// The record is taken by value, so the caller's own keeps its text.
Firma_Przelewu Czysta(Firma_Przelewu f)
{
    for (std::string* s : {&f.nzwpe1, &f.nzwpe2, &f.adr1, &f.adr2})
        Oczysc(*s);
    return f;
}

Zlecenie_Przelewu Czyste(Zlecenie_Przelewu z)
{
    for (std::string* s : {&z.nazwa1, &z.nazwa2, &z.adres1, &z.adres2, &z.rachunek1, &z.nazwa, &z.adres_1,
                           &z.adres_2, &z.konto, &z.bank, &z.rachunek2, &z.kwota_wpisana, &z.tytul})
        Oczysc(*s);
    // The payer's company is a nested record and needs its own pass.
    z.firma = Czysta(z.firma);
    return z;
}

Przelew_Paczki Czysty(Przelew_Paczki t)
{
    for (std::string* s : {&t.nazwa1, &t.adr11, &t.adr12, &t.bank11, &t.bank12, &t.nazwa2, &t.adr21, &t.adr22,
                           &t.bank21, &t.bank22, &t.opis})
        Oczysc(*s);
    return t;
}

// VideoTEL field 2: the payee's three name parts, each trimmed and cut to 34, joined by "???".
std::string Nazwa_VideoTel(std::string_view nazwa, std::string_view adres1, std::string_view adres2)
{
    return Przytnij(nazwa, 34) + "???" + Przytnij(adres1, 34) + "???" + Przytnij(adres2, 34);
}

// VideoTEL field 9 of an order or a package: the trimmed title's characters 1 to 35, 36 to 70
// and 71 to 105, joined by "???" also where a piece is empty.
std::string Tytul_VideoTel(std::string_view tytul)
{
    const std::string t = text::trim(tytul);
    return Znaki(t, 1, 35) + "???" + Znaki(t, 36, 70) + "???" + Znaki(t, 71, 105);
}

// Elixir type 1 field 8, in both sources.
std::string Zleceniodawca_Elixir1(const Firma_Przelewu& f)
{
    // Empty parts keep their bars, so the field has four parts whatever is filled in.
    auto c = [](std::string_view s) { return text::trim(text::cut(s, 35)); };
    return W_Cudzyslowie(c(f.nzwpe1) + "|" + c(f.nzwpe2) + "|" + c(f.adr1) + "|" + c(f.adr2));
}

std::string Plik_PKO_BP(std::string_view data_yyyymmdd)
{
    return std::string(data_yyyymmdd) + ".TXT";
}

// PKO BP Kontakt, the 61 fields of both sources.
struct Pola_PKO_BP {
    std::string rachunek1, rachunek2, kwota, data, tytul, nazwa, adres1, adres2;
};
std::string Linia_PKO_BP(const Pola_PKO_BP& p)
{
    // The fields start empty and only those set below get a value; the others come out as nothing
    // between two commas, which keeps later fields at their numbers.
    std::vector<std::string> f(61);
    // Fields are numbered from 1 as in the layout: pole(3) is f[2].
    auto pole = [&f](int n) -> std::string& { return f[std::size_t(n - 1)]; };
    pole(3) = W_Cudzyslowie(Bez_Spacji(p.rachunek1));
    pole(4) = W_Cudzyslowie(Bez_Spacji(p.rachunek2));
    // Written without quotes, so the amount must come with a decimal point; a comma would split it
    // into two fields.
    pole(5) = p.kwota;
    pole(6) = "111";
    pole(7) = p.data;
    pole(8) = "1";
    pole(10) = "593";
    pole(11) = "43";
    pole(12) = W_Cudzyslowie(Znaki(p.tytul, 1, 35));
    // The title ends here: characters past the 70th are not exported.
    pole(13) = W_Cudzyslowie(Znaki(p.tytul, 36, 70));
    pole(18) = "1";
    pole(41) = W_Cudzyslowie(Numer_Rozliczeniowy_Banku(p.rachunek2));
    pole(42) = "616";
    pole(45) = "111";
    pole(46) = "0";
    pole(47) = "0";
    pole(48) = "1";
    pole(49) = "0";
    pole(50) = W_Cudzyslowie(text::cut(p.nazwa, 20));
    pole(51) = W_Cudzyslowie(text::cut(p.nazwa, 35));
    pole(52) = W_Cudzyslowie(text::cut(p.adres1, 35));
    pole(53) = W_Cudzyslowie(text::cut(p.adres2, 35));
    pole(55) = "616";
    pole(58) = "0";
    return Polacz(f, ",");
}

// Elixir type 1, the 16 fields of both sources (field 9 already joined and quoted).
std::string Linia_Elixir1(std::string_view kwota_c, std::string_view rachunek1, std::string_view rachunek2,
                          const Firma_Przelewu& firma, std::string wierzyciel, std::string_view tytul)
{
    // The date is today's for a package too, whatever its term. Of the title only the first 35
    // characters go out.
    return Polacz({"110", Dzis(), std::string(kwota_c), "0", "0", W_Cudzyslowie(Bez_Spacji(rachunek1)),
                   W_Cudzyslowie(Bez_Spacji(rachunek2)), Zleceniodawca_Elixir1(firma), std::move(wierzyciel),
                   Numer_Rozliczeniowy_Banku(rachunek1), Numer_Rozliczeniowy_Banku(rachunek2),
                   W_Cudzyslowie(Znaki(tytul, 1, 35)), "\"\"", "\"\"", "\"51\"", "\"\""},
                  ",");
}

std::string Bajty_Przyciete(std::string_view bajty, std::size_t od, std::size_t ile)
{
    // Offsets are bytes counted from 0, so the text must be in a single-byte code page. The test
    // also keeps substr from throwing when the offset lies past the end.
    return od >= bajty.size() ? std::string() : text::trim(bajty.substr(od, ile));
}

// The file's bytes as they are; none for a missing file. A folder or another non-file in the
// way reads as none: the group writer refuses it before anything is renamed.
std::string Obecna_Zawartosc(const fs::path& plik)
{
    // The error_code form makes a missing file an ordinary result instead of an exception. Links
    // are not followed, so a symbolic link counts as a non-file.
    std::error_code ec;
    const auto stan = fs::symlink_status(plik, ec);
    if (ec || !fs::is_regular_file(stan))
        return {};
    const auto bajty = Czytaj_Plik_W_Calosci(plik);
    return bajty ? *bajty : std::string();
}

}  // namespace

// ---- Value rules -----------------------------------------------------------------------------------

std::string Bez_Znakow_Sterujacych(std::string_view s)
{
    std::string w(s);
    for (char& c : w) {
        // Where char is signed, the bytes of UTF-8 letters are negative and would pass for control
        // characters; the cast prevents that. One byte becomes one blank, so the length stays the
        // same, and a line break inside a title cannot split the bank's record in two.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7f)
            c = ' ';
    }
    return w;
}

std::string Bez_Spacji(std::string_view s)
{
    return text::trim(Usun_Spacje(s));
}

std::string Przecinek_Na_Kropke(std::string_view s)
{
    std::string w(s);
    for (char& c : w)
        if (c == ',')
            c = '.';
    return text::trim(w);
}

// Drops the separators without scaling: "1234,50" gives "123450", but "12,5" would give "125". The
// input therefore needs exactly two decimals, which is why Kwota_C starts from two_decimals.
std::string Kwota_W_Groszach(std::string_view s)
{
    std::string w;
    for (char c : s)
        if (c != ',' && c != '.' && c != ' ')
            w += c;
    return text::trim(w);
}

std::string Numer_Rozliczeniowy_Banku(std::string_view rachunek)
{
    // The eight digits after the two check digits of a Polish account number: "12 3456 7890 1234"
    // gives "34567890". The blanks must go first, or they would shift the positions. A text
    // shorter than three characters gives an empty result.
    return Znaki(Bez_Spacji(rachunek), 3, 10);
}

std::string Znaki_852(std::string_view s, bool cp852)
{
    // The result is bytes of a code page, no longer UTF-8, so it must not be encoded again or cut
    // with the character functions.
    const std::string bajty = W1250(text::trim(s));
    return cp852 ? text::polish_letters_to_cp852(bajty) : bajty;
}

// Characters od to do_, both included and counted from 1. A range that starts below 1 or ends
// before it starts gives an empty text, and so does a start past the end.
std::string Znaki(std::string_view s, std::size_t od, std::size_t do_)
{
    if (od < 1 || do_ < od)
        return {};
    // Composed first, so that a letter and its separate accent count as one character.
    const std::string n = text::nfc(s);
    // The byte length of the characters to skip. For characters 2 to 3 of "łódka" it is 2, the
    // size of "ł", and the cut below then returns "ód".
    const std::size_t przed = text::cut(n, od - 1).size();
    return text::cut(std::string_view(n).substr(przed), do_ - od + 1);
}

std::string Kwota_B(Money kwota)
{
    return Przecinek_Na_Kropke(kwota.shortest());
}

std::string Kwota_C(Money kwota)
{
    // Twelve and a half goes out as "1250", the amount in hundredths.
    return Kwota_W_Groszach(kwota.two_decimals());
}

std::string Kwota_D(Money kwota)
{
    return Bez_Spacji(Przecinek_Na_Kropke(kwota.two_decimals()));
}

// ---- The registration's two layouts, shared with the order and the package -----------------------

std::string Linia_VideoTel(const Pola_VideoTel& pola)
{
    // Cleaned here as well, because this function can be called directly with raw values. For
    // values from the builders the second pass changes nothing.
    Pola_VideoTel p = pola;
    for (std::string* s : {&p.bank, &p.nazwa, &p.adres1, &p.adres2, &p.rachunek, &p.kwota,
                           &p.rachunek_zleceniodawcy, &p.tytul, &p.nazwa_11, &p.nazwa_12})
        Oczysc(*s);
    // The title and the two names of fields 11 and 12 are taken without trimming or cutting, so
    // the caller must have shaped them; the order and the package do it differently.
    const std::string pola_linii[] = {
        Przytnij(p.bank, 35),
        Nazwa_VideoTel(p.nazwa, p.adres1, p.adres2),
        Przytnij(p.rachunek, 35),
        "1",
        p.kwota,
        " ",
        " ",
        Przytnij(p.rachunek_zleceniodawcy, 35),
        p.tytul,
        "PLN",
        p.nazwa_11,
        p.nazwa_12,
        "N",
        "SF",
    };
    std::string linia;
    for (const std::string& pole : pola_linii) {
        // The test works as "not the first field" because even an empty field adds its two quotes.
        if (!linia.empty())
            linia += ' ';
        linia += W_Cudzyslowie(pole);
    }
    return linia;
}

std::string Linia_Wzoru(const Pola_Wzoru& pola)
{
    Pola_Wzoru p = pola;
    for (std::string* s : {&p.data, &p.nazwa1, &p.nazwa2, &p.rachunek1, &p.nazwa, &p.adres1, &p.adres2,
                           &p.rachunek2, &p.tytul, &p.kwota})
        Oczysc(*s);
    // The 23 fields go out without quotes, so the amount must already have a decimal point. The
    // date stands twice, as fields 1 and 15.
    return Polacz({p.data, p.nazwa1, p.nazwa2, "", " ", p.rachunek1, p.nazwa, p.adres1, p.adres2, " ", p.rachunek2,
                   p.tytul, "", p.kwota, p.data, "B3", Spacje(27), Spacje(27), Spacje(10), "1", Spacje(14), "S", "01"},
                  ",");
}

std::string Plik_VideoTel(std::string_view data_yyyymmdd)
{
    return std::string(data_yyyymmdd) + ".IMP";
}

// ---- The transfer order ----------------------------------------------------------------------------

Linia_Banku Eksport_VideoTEL(const Zlecenie_Przelewu& zlecenie)
{
    const Zlecenie_Przelewu z = Czyste(zlecenie);
    Pola_VideoTel p;
    p.bank = z.bank;
    p.nazwa = z.nazwa;
    p.adres1 = z.adres_1;
    p.adres2 = z.adres_2;
    p.rachunek = z.rachunek2;
    // The amount is the text as typed, as in the PKO BP and pattern lines of an order. The Elixir,
    // BS, PROFFICE and DEFCOM lines use the Money value instead.
    p.kwota = Przecinek_Na_Kropke(z.kwota_wpisana);
    p.rachunek_zleceniodawcy = z.rachunek1;
    p.tytul = Tytul_VideoTel(z.tytul);
    // The whole trimmed name goes into both fields, while a package cuts the first to 35
    // characters and puts the three-part name in the second.
    p.nazwa_11 = text::trim(z.nazwa);
    p.nazwa_12 = p.nazwa_11;
    return {Plik_VideoTel(Dzis()), W1250(Linia_VideoTel(p))};
}

Linia_Banku Eksport_PKO_BP(const Zlecenie_Przelewu& zlecenie)
{
    const Zlecenie_Przelewu z = Czyste(zlecenie);
    const Pola_PKO_BP p{z.rachunek1, z.rachunek2, Przecinek_Na_Kropke(z.kwota_wpisana), Dzis(), z.tytul,
                        z.nazwa,     z.adres_1,   z.adres_2};
    return {Plik_PKO_BP(Dzis()), W1250(Linia_PKO_BP(p))};
}

Linia_Banku Eksport_Elixir1(const Zlecenie_Przelewu& zlecenie)
{
    const Zlecenie_Przelewu z = Czyste(zlecenie);
    auto c = [](std::string_view s) { return text::trim(text::cut(s, 35)); };
    // The name and the first address line are cut to 35 characters; the second address line and
    // the account are only trimmed.
    const std::string wierzyciel =
        W_Cudzyslowie(c(z.nazwa) + "|" + c(z.adres_1) + "|" + text::trim(z.adres_2) + "|" + text::trim(z.konto));
    return {"ELIKSIR.TXT",
            W1250(Linia_Elixir1(Kwota_C(z.kwota), z.rachunek1, z.rachunek2, z.firma, wierzyciel, z.tytul))};
}

Linia_Banku Eksport_BS(const Zlecenie_Przelewu& zlecenie)
{
    const Zlecenie_Przelewu z = Czyste(zlecenie);
    // The name parts are not trimmed; every part after the first opens with a double quote.
    std::string wierzyciel = "\"";
    // For "Jan", "A", "B" and account "201" the field reads "Jan|"A|"B|"------201", outer quotes
    // included.
    wierzyciel.append(text::cut(z.nazwa, 35))
        .append("|\"")
        .append(text::cut(z.adres_1, 35))
        .append("|\"")
        .append(text::cut(z.adres_2, 35))
        .append("|\"------")
        .append(text::trim(z.konto))
        .append("\"");
    // Unlike the Elixir line, the payer's name is left empty and both bank code fields are "0".
    const std::string linia = Polacz({"111", Dzis(), Kwota_C(z.kwota), "0", "0", W_Cudzyslowie(Bez_Spacji(z.rachunek1)),
                                      W_Cudzyslowie(Bez_Spacji(z.rachunek2)), "\"\"", wierzyciel, "0", "0",
                                      W_Cudzyslowie(Znaki(z.tytul, 1, 35))},
                                     ",");
    return {"BS.TXT", W1250(linia)};
}

Linia_Banku Eksport_PROFFICE(const Zlecenie_Przelewu& zlecenie)
{
    const Zlecenie_Przelewu z = Czyste(zlecenie);
    // Built as bytes: the names and the title may carry code page 852 letters.
    auto n = [&z](std::string_view s) { return Znaki_852(s, z.znaki_852).substr(0, 35); };
    // The title is encoded whole and sliced below by bytes. In a single-byte code page 35 bytes
    // are 35 characters, so no letter is cut in half; the same holds for the names in n.
    const std::string tytul = Znaki_852(z.tytul, z.znaki_852);
    // Each field is encoded on its own because some already are bytes. The title takes four slices
    // of 35 from offsets 0, 35, 70 and 105, so up to 140 characters go out.
    const std::string pola[] = {
        "110",
        W1250(Dzis()),
        W1250(Kwota_C(z.kwota)),
        W1250(Numer_Rozliczeniowy_Banku(z.rachunek1)),
        "0",
        W_Cudzyslowie(W1250(text::cut(Bez_Spacji(z.rachunek1), 34))),
        W_Cudzyslowie(W1250(text::cut(Bez_Spacji(z.rachunek2), 34))),
        W_Cudzyslowie(n(z.nazwa1) + "|||" + n(z.nazwa2)),
        W_Cudzyslowie(n(z.nazwa) + "|" + n(z.adres_1) + "||" + n(z.adres_2)),
        "0",
        W1250(Numer_Rozliczeniowy_Banku(z.rachunek2)),
        W_Cudzyslowie(Bajty_Przyciete(tytul, 0, 35) + "|" + Bajty_Przyciete(tytul, 35, 35) + "|" +
                      Bajty_Przyciete(tytul, 70, 35) + "|" + Bajty_Przyciete(tytul, 105, 35)),
        "\"\"",
        "\"\"",
        "\"51\"",
    };
    // The joined line must not pass through W1250 as the other builders' lines do: its bytes are
    // no longer UTF-8.
    return {"PROFFICE.TXT", Polacz(std::vector<std::string>(std::begin(pola), std::end(pola)), ",")};
}

Linia_Banku Eksport_DefCom(const Zlecenie_Przelewu& zlecenie)
{
    const Zlecenie_Przelewu z = Czyste(zlecenie);
    // The date has the month first and a two-digit year, so 5 March 2024 is 03/05/24. The last two
    // fields are a blank and nothing, which makes the line end with "| |".
    const std::string linia = Polacz({Data(Dzisiaj(), "MM/dd/yy"), Kwota_D(z.kwota), text::cut(Bez_Spacji(z.rachunek1), 40),
                                      text::cut(Bez_Spacji(z.rachunek2), 40), Znaki(z.tytul, 1, 35), " ", ""},
                                     "|");
    return {"DEFCOM.TXT", W1250(linia)};
}

Linia_Banku Zapisz_Linie_Wzoru(const Zlecenie_Przelewu& zlecenie)
{
    const Zlecenie_Przelewu z = Czyste(zlecenie);
    Pola_Wzoru p;
    p.data = Dzis();
    p.nazwa1 = z.nazwa1;
    p.nazwa2 = z.nazwa2;
    p.rachunek1 = z.rachunek1;
    p.nazwa = z.nazwa;
    p.adres1 = z.adres_1;
    p.adres2 = z.adres_2;
    p.rachunek2 = z.rachunek2;
    // The account opens the title, followed by two blanks, which stay even when the account is
    // empty. The package's line has the trimmed title alone.
    p.tytul = text::trim(z.konto) + "  " + z.tytul;
    p.kwota = Przecinek_Na_Kropke(z.kwota_wpisana);
    return {std::string(Plik_Wzoru), W1250(Linia_Wzoru(p))};
}

// ---- A transfer of a package -------------------------------------------------------------------------

Linia_Banku Eksport_VideoTEL_Paczki(const Paczka_Przelewow& paczka, const Przelew_Paczki& przelew)
{
    const Przelew_Paczki t = Czysty(przelew);
    Pola_VideoTel p;
    p.bank = t.bank21;
    p.nazwa = t.nazwa2;
    p.adres1 = t.adr21;
    p.adres2 = t.adr22;
    p.rachunek = t.bank22;
    // A transfer without an amount is not skipped: it goes out with the default Money value, as in
    // the other package builders.
    p.kwota = Kwota_B(t.kwota.value_or(Money()));
    p.rachunek_zleceniodawcy = t.bank12;
    p.tytul = Tytul_VideoTel(t.opis);
    p.nazwa_11 = Przytnij(t.nazwa2, 35);
    p.nazwa_12 = Nazwa_VideoTel(t.nazwa2, t.adr21, t.adr22);
    // The file is named after the package's term, not after today as for an order, so packages
    // with the same term share a file.
    return {Plik_VideoTel(Data(paczka.termin, "yyyyMMdd")), W1250(Linia_VideoTel(p))};
}

Linia_Banku Eksport_PKO_BP_Paczki(const Paczka_Przelewow& paczka, const Przelew_Paczki& przelew)
{
    const Przelew_Paczki t = Czysty(przelew);
    // The term serves both as the date field and as the file name.
    const std::string termin = Data(paczka.termin, "yyyyMMdd");
    const Pola_PKO_BP p{t.bank12, t.bank22, Kwota_B(t.kwota.value_or(Money())), termin, t.opis, t.nazwa2, t.adr21, t.adr22};
    return {Plik_PKO_BP(termin), W1250(Linia_PKO_BP(p))};
}

Linia_Banku Eksport_Elixir1_Paczki(const Paczka_Przelewow& paczka, const Przelew_Paczki& przelew)
{
    const Przelew_Paczki t = Czysty(przelew);
    auto c = [](std::string_view s) { return text::trim(text::cut(s, 35)); };
    // The fourth part stays empty, but its bar is kept so that the field still has four parts.
    const std::string wierzyciel = W_Cudzyslowie(c(t.nazwa2) + "|" + c(t.adr21) + "|" + text::trim(t.adr22) + "|");
    // Czysty cleans only the transfer, so the company from the package is cleaned here. The file
    // name differs from the order's ELIKSIR.TXT, which keeps the two sources apart.
    return {"ELIKSIR1.TXT", W1250(Linia_Elixir1(Kwota_C(t.kwota.value_or(Money())), t.bank12, t.bank22,
                                                Czysta(paczka.firma), wierzyciel, t.opis))};
}

Linia_Banku Eksport_Elixir2_Paczki(const Paczka_Przelewow&, const Przelew_Paczki& przelew)
{
    const Przelew_Paczki t = Czysty(przelew);
    auto z = [](std::string_view s, std::size_t od, std::size_t do_) { return text::trim(Znaki(s, od, do_)); };
    // The payer comes from the transfer itself, not from the package's company. A name of 40
    // characters fills the first part with 35 and the second with 5.
    const std::string zleceniodawca = W_Cudzyslowie(z(t.nazwa1, 1, 35) + "|" + z(t.nazwa1, 36, 70) + "|" +
                                                    z(t.adr11, 1, 35) + "|" + z(t.adr12, 1, 35));
    const std::string wierzyciel = W_Cudzyslowie(z(t.nazwa2, 1, 35) + "|" + z(t.nazwa2, 36, 70) + "|" +
                                                 z(t.adr21, 1, 35) + "|" + text::trim(t.adr22));
    // The payer's bank code stands in field 4 here, right after the amount, where the type 1 line
    // has it in field 10.
    const std::string linia =
        Polacz({"110", Dzis(), Kwota_C(t.kwota.value_or(Money())), Numer_Rozliczeniowy_Banku(t.bank12), "0",
                W_Cudzyslowie(Bez_Spacji(t.bank12)), W_Cudzyslowie(Bez_Spacji(t.bank22)), zleceniodawca, wierzyciel,
                "0", Numer_Rozliczeniowy_Banku(t.bank22), W_Cudzyslowie(Znaki(t.opis, 1, 35)), "\"\"", "\"\"",
                "\"51\""},
               ",");
    return {"ELIKSIR2.TXT", W1250(linia)};
}

Linia_Banku Zapisz_Linie_Wzoru(const Paczka_Przelewow&, const Przelew_Paczki& przelew)
{
    const Przelew_Paczki t = Czysty(przelew);
    Pola_Wzoru p;
    p.data = Dzis();
    p.nazwa1 = t.nazwa1;
    p.rachunek1 = t.bank12;
    p.nazwa = t.nazwa2;
    p.adres1 = t.adr21;
    p.adres2 = t.adr22;
    p.rachunek2 = t.bank22;
    p.tytul = text::trim(t.opis);
    p.kwota = Kwota_B(t.kwota.value_or(Money()));
    return {std::string(Plik_Wzoru), W1250(Linia_Wzoru(p))};
}

Przelew_Paczki Przelew_Z_Wiersza(const platform::db::Cursor& c)
{
    // NULL reads as an empty text, so the builders need not tell the two apart.
    auto t = [&c](std::string_view kolumna) {
        const auto pole = c[kolumna];
        return pole.is_null() ? std::string() : pole.text();
    };
    Przelew_Paczki p;
    p.kodpp = int(c["KODPP"].integer_or(0));
    p.nazwa1 = t("NAZWA1");
    p.adr11 = t("ADR11");
    p.adr12 = t("ADR12");
    p.bank11 = t("BANK11");
    p.bank12 = t("BANK12");
    p.nazwa2 = t("NAZWA2");
    p.adr21 = t("ADR21");
    p.adr22 = t("ADR22");
    p.bank21 = t("BANK21");
    p.bank22 = t("BANK22");
    // NULL stays "no amount" instead of becoming zero, and Dopisz_Przelew passes it on in the same
    // form.
    if (!c["KWOTA"].is_null())
        p.kwota = c["KWOTA"].money();
    p.opis = t("OPIS");
    return p;
}

// ---- Exports and the writer ------------------------------------------------------------------------------

std::vector<Plik_Banku> Eksport_Zlecenia(const Zlecenie_Przelewu& z, const Formaty_Zlecenia& f, bool zeruj)
{
    std::vector<Plik_Banku> pliki;
    auto dodaj = [&pliki](Linia_Banku l) { pliki.push_back({std::move(l.plik), {std::move(l.bajty)}}); };
    if (f.videotel)
        dodaj(Eksport_VideoTEL(z));
    if (f.pko_bp)
        dodaj(Eksport_PKO_BP(z));
    if (f.elixir1)
        dodaj(Eksport_Elixir1(z));
    if (f.bs)
        dodaj(Eksport_BS(z));
    if (f.proffice)
        dodaj(Eksport_PROFFICE(z));
    if (f.defcom) {
        // Only the first file of an export is started anew, and a DEFCOM.TXT started anew opens
        // with its heading line.
        const bool od_nowa = zeruj && pliki.empty();
        // od_nowa has to be worked out before this call, after which the list is no longer empty.
        dodaj(Eksport_DefCom(z));
        if (od_nowa)
            pliki.back().linie.insert(pliki.back().linie.begin(), std::string(Linia_Zlecen));
    }
    // The pattern line is added whatever formats are chosen. With none chosen it is the first
    // file, so it is the one started anew when zeruj is set.
    dodaj(Zapisz_Linie_Wzoru(z));
    return pliki;
}

Plik_Banku Eksport_Paczki(const Paczka_Przelewow& p, const std::vector<Przelew_Paczki>& przelewy, Format_Paczki f,
                          const std::function<void(std::size_t)>& postep)
{
    // The pointer's type also selects the package overload of Zapisz_Linie_Wzoru. A new
    // Format_Paczki value needs a case below, or the null pointer would be called.
    Linia_Banku (*budowniczy)(const Paczka_Przelewow&, const Przelew_Paczki&) = nullptr;
    switch (f) {
    case Format_Paczki::VideoTEL: budowniczy = Eksport_VideoTEL_Paczki; break;
    case Format_Paczki::PKO_BP: budowniczy = Eksport_PKO_BP_Paczki; break;
    case Format_Paczki::Elixir1: budowniczy = Eksport_Elixir1_Paczki; break;
    case Format_Paczki::Elixir2: budowniczy = Eksport_Elixir2_Paczki; break;
    case Format_Paczki::Wzor: budowniczy = Zapisz_Linie_Wzoru; break;
    }
    Plik_Banku plik;
    for (const Przelew_Paczki& t : przelewy) {
        Linia_Banku l = budowniczy(p, t);
        // The name depends on the format and the package's term alone, so each transfer gives the
        // same one and overwriting it is harmless.
        plik.nazwa = std::move(l.plik);
        plik.linie.push_back(std::move(l.bajty));
        // The callback gets the number of transfers done so far, starting from 1.
        if (postep)
            postep(plik.linie.size());
    }
    if (plik.nazwa.empty()) {
        // No transfer: the file's name all the same, so that an overwrite empties it.
        plik.nazwa = budowniczy(p, Przelew_Paczki{}).plik;
    }
    return plik;
}

void Zapisz_Pliki_Banku(const std::vector<Plik_Banku>& pliki, bool zeruj, const fs::path& folder)
{
    const fs::path katalog = folder.empty() ? platform::os::program_folder() : folder;
    // One file named twice in an export gets its lines once, in order (never two rewrites of it).
    std::vector<Plik_Banku> razem;
    for (const Plik_Banku& p : pliki) {
        // A merged file keeps the place of its first mention: A, B, A becomes A with both sets of
        // lines, then B. The first place decides which file is started anew.
        auto it = std::find_if(razem.begin(), razem.end(), [&](const Plik_Banku& r) { return r.nazwa == p.nazwa; });
        if (it == razem.end())
            razem.push_back(p);
        else
            it->linie.insert(it->linie.end(), p.linie.begin(), p.linie.end());
    }
    // Reset before anything can throw, so a failure set for a test cannot reach a later export.
    const std::size_t limit = std::exchange(awaria_po_, 0);
    std::size_t nowe_bajty = 0;
    // This list owns the temporary files and grupa only points to them. The unique_ptr keeps each
    // address valid while the list grows.
    std::vector<std::unique_ptr<platform::os::AtomicFile>> zapisy;
    std::vector<platform::os::AtomicFile*> grupa;
    try {
        for (std::size_t i = 0; i < razem.size(); ++i) {
            const fs::path plik = katalog / razem[i].nazwa;
            const bool od_nowa = zeruj && i == 0;
            std::string bajty;
            try {
                // Appending means reading the old content and writing the whole file again, which
                // lets a failure leave the old file untouched.
                bajty = od_nowa ? std::string() : Obecna_Zawartosc(plik);
            } catch (const std::exception& e) {
                Blad_Pliku(plik, e.what());
            }
            for (const std::string& linia : razem[i].linie) {
                std::string nowe = linia + "\r\n";
                // Only new bytes count, summed over the files. With a limit of 100 and 80 bytes
                // already added, a line of 30 exceeds it and its first 20 bytes are written before
                // the failure.
                if (limit > 0 && nowe_bajty + nowe.size() > limit) {
                    // The injected failure: part of the line reaches the temporary file, never
                    // the file itself.
                    bajty.append(nowe, 0, limit - nowe_bajty);
                    zapisy.push_back(std::make_unique<platform::os::AtomicFile>(plik));
                    zapisy.back()->write(bajty);
                    // Takes the same way out as a real disk error, before the commit, so none of
                    // the files is replaced.
                    throw platform::os::FileError(EIO, plik);
                }
                nowe_bajty += nowe.size();
                bajty += nowe;
            }
            zapisy.push_back(std::make_unique<platform::os::AtomicFile>(plik));
            grupa.push_back(zapisy.back().get());
            zapisy.back()->write(bajty);
        }
        // Reached only when every temporary file has been written in full; up to here the files in
        // the folder are unchanged.
        platform::os::commit_atomically(grupa);
    } catch (const platform::os::FileError& e) {
        Blad_Pliku(e.file(), std::strerror(e.code().value()));
    }
}

void Zapisz_Linie_Banku(const fs::path& plik, std::string_view linia, bool od_nowa)
{
    // The line is encoded here, so it must come as UTF-8. A bare file name gets the folder ".",
    // because an empty folder would mean the program folder.
    Zapisz_Pliki_Banku({{plik.filename().string(), {W1250(linia)}}}, od_nowa,
                       plik.has_parent_path() ? plik.parent_path() : fs::path("."));
}

void Awaria_Dopisania_Dla_Testow(std::size_t po_bajtach)
{
    awaria_po_ = po_bajtach;
}

int Nastepny_Numer_Przelewu(platform::db::Transaction& tr, int paczka)
{
    auto c = tr.query("select max(KODPP) as M from PRZELEWY where KODP = ?", {std::int64_t(paczka)});
    // max over a package without transfers returns one row holding NULL, so the numbering starts
    // at 1. Gaps are not filled again: after 1, 2 and 5 comes 6.
    if (!c.next() || c["M"].is_null())
        return 1;
    return int(c["M"].integer()) + 1;
}

int Dopisz_Przelew(platform::db::Transaction& tr, int paczka, const Przelew_Paczki& t, const QDate& datapp)
{
    // The engine keeps DECIMAL(9,2) and DECIMAL(3,0) in wider integers and would store a value
    // beyond the declared digits; such a transfer is refused before the insert.
    if (t.kwota && (t.kwota->hundredths() > 999999999 || t.kwota->hundredths() < -999999999))
        throw Blad("Kwota przelewu " + t.kwota->display() + " przekracza zakres zapisu w paczce ... !!!");
    const int numer = Nastepny_Numer_Przelewu(tr, paczka);
    // 999 is the largest number the three-digit KODPP holds.
    if (numer > 999)
        throw Blad("Paczka Nr " + std::to_string(paczka) + " ma już 999 przelewów ... !!!");
    std::optional<Money> kwota = t.kwota;
    // The texts are cut to fixed widths so that a long one is shortened instead of refused. The
    // commit is left to the caller, which keeps the number and the row in one transaction.
    tr.execute("insert into PRZELEWY (KODP, KODPP, NAZWA1, ADR11, ADR12, BANK11, BANK12, NAZWA2, ADR21, ADR22, "
               "BANK21, BANK22, KWOTA, OPIS, DATAPP) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {paczka, numer, text::cut(t.nazwa1, 60), text::cut(t.adr11, 30), text::cut(t.adr12, 30),
                text::cut(t.bank11, 40), text::cut(t.bank12, 40), text::cut(t.nazwa2, 60), text::cut(t.adr21, 30),
                text::cut(t.adr22, 30), text::cut(t.bank21, 40), text::cut(t.bank22, 40), kwota,
                text::cut(t.opis, 100), datapp});
    return numer;
}

void Pasek_Raz(QProgressBar* pasek)
{
    // A caller without a progress bar may pass null.
    if (!pasek)
        return;
    pasek->setRange(0, 100);
    pasek->show();
    QElapsedTimer zegar;
    zegar.start();
    // Eleven steps from 0 to 100, not tied to any real work; with pauses of 10 ms they take a
    // little over a tenth of a second.
    for (int i = 0; i <= 100; i += 10) {
        pasek->setValue(i);
        // Lets the bar repaint while clicks and keys wait, so the user cannot start another action
        // in the middle of the loop.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // At most about a fifth of a second in all, whatever the machine.
        if (zegar.elapsed() < 200)
            QThread::msleep(10);
    }
    pasek->hide();
}

}  // namespace core
