/*
 * Writes and reads fixed-width Windows-1250 exchange files and loads their rows into database
 * tables. One layout table drives it all: the same field list gives the positions for encoding and
 * decoding and the columns for the insert. Laduj_Plik_Wymiany decodes the whole file before it
 * touches the table, so a bad row is reported with the old contents still there. Records point to
 * their layout and layouts are compared by address, so they must come from Uklad_Pliku or
 * Wszystkie_Uklady. The shared state that can change is the test date behind Dzisiaj, which a
 * mutex guards; it also moves the window of two-digit years.
 */
#include "core/exchange_records.h"

#include "core/file_group.h"
#include "core/ini_file.h"
#include "platform/os/program_folder.h"
#include "platform/text/text.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace core {

namespace fs = std::filesystem;
namespace txt = platform::text;
using platform::Money;

// ---------------------------------------------------------------------------------------------
// The layout table: every file's fields with their widths, kinds and target columns

namespace {

using R = Rodzaj_Pola;

// Without kol the database column has the field's own name; BANK1 and BANK2 of ROZR are the fields
// that differ.
Pole_Rekordu T(const char* n, int w, const char* kol = nullptr)
{
    return {n, w, R::Tekst, 0, kol ? kol : n, false};
}
// The width w limits the characters, sign included, and p limits the digits. With do_tekstu the
// number is checked as a number but handed to the database as text.
Pole_Rekordu N(const char* n, int w, int p, bool do_tekstu = false)
{
    return {n, w, R::Liczba, p, n, do_tekstu};
}
Pole_Rekordu A(const char* n, int w, int p)
{
    return {n, w, R::Kwota, p, n, false};
}
Pole_Rekordu D10(const char* n)
{
    return {n, 10, R::Data_RMD, 0, n, false};
}
// Month first, then day and a two-digit year; which century is meant depends on the window of
// years around Dzisiaj.
Pole_Rekordu D8(const char* n)
{
    return {n, 8, R::Data_MDR, 0, n, false};
}

// Adds up the field widths and refuses a layout whose sum differs from the declared record width,
// since one wrong width would shift every later field. For EXZ 6 + 4 + 1 + 25 + 13 + 13 + 6 gives
// 68.
Uklad_Rekordu zrob(Uklad u, const char* nazwa, int szerokosc, const char* tabela,
                   std::vector<Pole_Rekordu> pola)
{
    int suma = 0;
    for (const auto& p : pola)
        suma += p.szerokosc;
    if (suma != szerokosc)
        throw std::logic_error(std::string("Układ ") + nazwa + ": suma szerokości " +
                               std::to_string(suma) + " zamiast " + std::to_string(szerokosc));
    return Uklad_Rekordu{u, nazwa, szerokosc, tabela, std::move(pola)};
}

const std::vector<Uklad_Rekordu>& uklady()
{
    // Built once, on the first call, and constant afterwards, so references and pointers to its
    // elements stay valid for records to keep. A wrong width in any layout therefore shows on the
    // first use of whichever layout is asked for.
    static const std::vector<Uklad_Rekordu> u = {
        zrob(Uklad::EXD, "EXD", 497, "IMPORT_D",
             {T("TYPREJ", 1), T("KONTOW", 25), N("NUMDOK", 6, 6), N("NUMPOZ", 6, 6),
              N("DATDOK", 2, 2), T("DOKTYP", 2), T("DOKNUM", 20), D10("DOKDAT"), T("K_KOD", 25),
              T("K_IDN", 13), T("K_NAZ", 60), T("K_AD1", 30), T("K_AD2", 30), N("TERDNI", 5, 5),
              D10("TERDAT"), T("OPIS1", 100), T("OPIS2", 100), N("NUMEWI", 6, 6), T("KTO", 40),
              N("NUMEWI2", 6, 6)}),
        zrob(Uklad::EXZ, "EXZ", 68, "IMPORT_Z",
             {N("NUMEWI", 6, 6), N("NUMPOZ", 4, 4), T("STRONA", 1), T("KONTO", 25),
              A("KWOTA", 13, 13), A("KWORO", 13, 13), N("NUMEWI2", 6, 6)}),
        zrob(Uklad::ROZR, "ROZR", 238, "IMPORT_R",
             {T("KONTO", 25), T("IDENT", 13), T("NAZWA", 60), T("ADR_1", 30), T("ADR_2", 30),
              T("BANK1", 40, "BANK_1"), T("BANK2", 40, "BANK_2")}),
        zrob(Uklad::BO, "BO", 256, "FJ_BIL",
             {N("NUMZAP", 4, 4), T("KONTO", 25), A("KWOWN", 13, 13), A("KWOMA", 13, 13),
              A("KWORO", 13, 13), T("OPIS", 60), D8("TERDAT"), T("NAZWA1", 40), T("NAZWA2", 40),
              T("NAZWA3", 40)}),
        zrob(Uklad::ZPLK, "ZPLK", 91, "IMPORT_P",
             {T("KONTO", 25), T("NAZWA", 60), T("POZIOM", 1), T("RODZAJ", 1),
              N("NUMUKL", 3, 3, /*do_tekstu=*/true), T("REJFIN", 1)}),
        zrob(Uklad::PACZ, "PACZ", 211, "IMPORT_PA",
             {N("KOD", 5, 5), T("NAZWA", 40), T("OPIS1", 50), T("OPIS2", 50), T("numer", 15),
              T("autor", 30), D10("dataP"), D10("termin"), T("zmiana", 1)}),
        zrob(Uklad::PACZP, "PACZP", 527, "IMPORT_PP",
             {N("KODP", 5, 5), N("KODPP", 3, 3), T("NAZWA1", 60), T("ADR11", 30), T("ADR12", 30),
              T("BANK11", 40), T("BANK12", 40), T("NAZWA2", 60), T("ADR21", 30), T("ADR22", 30),
              T("BANK21", 40), T("BANK22", 40), A("KWOTA", 9, 9), T("OPIS", 100), D10("dataPP")}),
        // The turnovers for the KW's program: unit, account, then the 26 amounts of a FJ_OBR
        // row (opening balance, then debit and credit of January to December).
        zrob(Uklad::KW, "KW", 365, "FJ_OBR", [] {
            static const char* const kolumny[] = {
                "SUMOB01",  "SUMOB02",  "SUMOB11",  "SUMOB12",  "SUMOB21",  "SUMOB22",  "SUMOB31",
                "SUMOB32",  "SUMOB41",  "SUMOB42",  "SUMOB51",  "SUMOB52",  "SUMOB61",  "SUMOB62",
                "SUMOB71",  "SUMOB72",  "SUMOB81",  "SUMOB82",  "SUMOB91",  "SUMOB92",  "SUMOB101",
                "SUMOB102", "SUMOB111", "SUMOB112", "SUMOB121", "SUMOB122"};
            std::vector<Pole_Rekordu> p{T("nrkp", 2), T("KONTO", 25)};
            // The 26 amounts of 13 characters with the 2 and 25 before them make the declared 365.
            // The order of the names is the order in the file.
            for (const char* k : kolumny)
                p.push_back(A(k, 13, 18));
            return p;
        }()),
        // The definition files of a statistical statement: its positions and its account rules.
        zrob(Uklad::STATA, "STATA", 73, "FJ_STA1", {N("LP", 3, 3), T("TYTUL", 70)}),
        zrob(Uklad::STATB, "STATB", 31, "FJ_STA2",
             {N("LP", 3, 3), T("KONTO", 25), T("STRONA", 1), T("ZNAK", 1), T("JAK", 1)}),
    };
    return u;
}

std::string nazwa_sciezki(const fs::path& plik)
{
    return plik.string();
}

}  // namespace

// Compares without regard to case, as the table mixes spellings such as "KOD" and "dataP". Returns
// -1 for an unknown name; the callers here turn that into an error.
int Uklad_Rekordu::Indeks(std::string_view pole) const
{
    for (std::size_t i = 0; i < pola.size(); ++i)
        if (txt::equal_ignoring_case(pola[i].nazwa, pole))
            return int(i);
    return -1;
}

const Pole_Rekordu& Uklad_Rekordu::Pole(std::string_view pole) const
{
    const int i = Indeks(pole);
    if (i < 0)
        throw Blad(std::string("Układ ") + nazwa + " nie ma pola " + std::string(pole) + " ... !!!");
    return pola[std::size_t(i)];
}

const Uklad_Rekordu& Uklad_Pliku(Uklad uklad)
{
    for (const auto& u : uklady())
        if (u.uklad == uklad)
            return u;
    throw std::logic_error("nieznany układ rekordu");
}

const std::vector<const Uklad_Rekordu*>& Wszystkie_Uklady()
{
    static const std::vector<const Uklad_Rekordu*> w = [] {
        std::vector<const Uklad_Rekordu*> v;
        // The loop variable has to be a reference: the address of a copy would dangle, and would
        // fail the comparisons of layouts by address.
        for (const auto& u : uklady())
            v.push_back(&u);
        return v;
    }();
    return w;
}

// ---------------------------------------------------------------------------------------------
// Records

Rekord::Rekord(const Uklad_Rekordu& uklad) : uklad_(&uklad), wartosci_(uklad.pola.size()) {}

Rekord& Rekord::Ustaw_Wartosc(std::string_view pole, Wartosc_Pola wartosc)
{
    const int i = uklad_->Indeks(pole);
    if (i < 0)
        throw Blad(std::string("Układ ") + uklad_->nazwa + " nie ma pola " + std::string(pole) +
                   " ... !!!");
    // A null date is stored as no value, so that a missing date has one form: Jest_Null sees it,
    // the file gets blanks and the database gets null. The kind of the value is not compared with
    // the field here; that happens in tekst_pola, when the record is encoded.
    if (const QDate* d = std::get_if<QDate>(&wartosc); d && d->isNull())
        wartosc = std::monostate{};
    wartosci_[std::size_t(i)] = std::move(wartosc);
    return *this;
}

Rekord& Rekord::Ustaw_Indeks(std::size_t indeks, Wartosc_Pola wartosc)
{
    if (const QDate* d = std::get_if<QDate>(&wartosc); d && d->isNull())
        wartosc = std::monostate{};
    // Unlike the setter by name, a bad index ends in std::out_of_range from `at`, not in a Blad.
    wartosci_.at(indeks) = std::move(wartosc);
    return *this;
}

const Wartosc_Pola& Rekord::Wartosc(std::string_view pole) const
{
    const int i = uklad_->Indeks(pole);
    if (i < 0)
        throw Blad(std::string("Układ ") + uklad_->nazwa + " nie ma pola " + std::string(pole) +
                   " ... !!!");
    return wartosci_[std::size_t(i)];
}

bool Rekord::Jest_Null(std::string_view pole) const
{
    return std::holds_alternative<std::monostate>(Wartosc(pole));
}

// Gives an empty text for a null and also for a number, amount or date; ask Jest_Null to tell a
// missing value from an empty one.
std::string Rekord::Tekst(std::string_view pole) const
{
    const auto& w = Wartosc(pole);
    if (const auto* s = std::get_if<std::string>(&w))
        return *s;
    if (const auto* g = std::get_if<Gotowy_Tekst>(&w))
        return g->tekst;
    return {};
}

// Nothing is converted: a number kept as Gotowy_Tekst or as an amount gives none, just as a null
// does. Kwota and Data work the same way for their kinds.
std::optional<std::int64_t> Rekord::Liczba(std::string_view pole) const
{
    const auto& w = Wartosc(pole);
    if (const auto* v = std::get_if<std::int64_t>(&w))
        return *v;
    return std::nullopt;
}

std::optional<Money> Rekord::Kwota(std::string_view pole) const
{
    const auto& w = Wartosc(pole);
    if (const auto* v = std::get_if<Money>(&w))
        return *v;
    return std::nullopt;
}

QDate Rekord::Data(std::string_view pole) const
{
    const auto& w = Wartosc(pole);
    if (const auto* v = std::get_if<QDate>(&w))
        return *v;
    return {};
}

bool Rekord::operator==(const Rekord& o) const
{
    // Both records must point to the same layout object, and the values must match in kind as well
    // as content: the number 5 and the ready text "5" differ.
    return uklad_ == o.uklad_ && wartosci_ == o.wartosci_;
}

// ---------------------------------------------------------------------------------------------
// Today

namespace {
// Guards dzisiaj_testowy, which is set and read through the two functions below.
std::mutex dzisiaj_mutex;
QDate dzisiaj_testowy;
}  // namespace

void Ustaw_Dzisiaj_Dla_Testow(QDate dzien)
{
    std::lock_guard<std::mutex> lock(dzisiaj_mutex);
    dzisiaj_testowy = dzien;
}

// An invalid date means that no test day is set, so passing QDate() to Ustaw_Dzisiaj_Dla_Testow
// brings back the system date.
QDate Dzisiaj()
{
    {
        std::lock_guard<std::mutex> lock(dzisiaj_mutex);
        if (dzisiaj_testowy.isValid())
            return dzisiaj_testowy;
    }
    return QDate::currentDate();
}

// ---------------------------------------------------------------------------------------------
// File names

namespace {

void sprawdz_miesiac_pliku(int miesiac)
{
    // Checked before a name is built, so months 0 and 13 end in a message and not in a file that
    // belongs to no month.
    if (miesiac < 1 || miesiac > 12)
        throw Blad("Miesiąc " + std::to_string(miesiac) +
                   " nie ma pliku wymiany (dozwolone 1..12) ... !!!");
}

}  // namespace

std::string Nazwa_Pliku_EXD(int miesiac)
{
    sprawdz_miesiac_pliku(miesiac);
    return "EX" + Dwie_Cyfry(miesiac) + "D.TXT";
}

std::string Nazwa_Pliku_EXZ(int miesiac)
{
    sprawdz_miesiac_pliku(miesiac);
    return "EX" + Dwie_Cyfry(miesiac) + "Z.TXT";
}

fs::path Sciezka_EXD(int miesiac, const fs::path& folder)
{
    return folder / Nazwa_Pliku_EXD(miesiac);
}

fs::path Sciezka_EXZ(int miesiac, const fs::path& folder)
{
    return folder / Nazwa_Pliku_EXZ(miesiac);
}

fs::path Sciezka_ROZR(const fs::path& folder)
{
    return folder / "ROZR.TXT";
}

fs::path Sciezka_BO(const fs::path& folder)
{
    return folder / "BO.TXT";
}

fs::path Sciezka_ZPLK(const fs::path& folder)
{
    return folder / "ZPLK.TXT";
}

fs::path Sciezka_BZBO(const fs::path& folder)
{
    return folder / "BZBO.TXT";
}

fs::path Sciezka_PACZKA(const fs::path& folder)
{
    // The package files sit in a subfolder, which the writing functions create when it is missing.
    return folder / "paczki" / "PACZKA.TXT";
}

fs::path Sciezka_PACZKAP(const fs::path& folder)
{
    return folder / "paczki" / "PACZKAP.TXT";
}

fs::path Folder_Programu()
{
    return platform::os::program_folder();
}

// Looks for the path as given first, then without regard to case, one level at a time. For
// "dane/paczki/PACZKA.TXT" on a disk holding "dane/Paczki/paczka.txt", the missing folder is
// resolved by a recursive call to "dane/Paczki", and the scan there finds the file. Returns the
// spelling found on disk.
std::optional<fs::path> Znajdz_Plik(const fs::path& plik)
{
    std::error_code ec;
    if (fs::exists(plik, ec))
        return plik;
    if (!plik.has_filename())
        return std::nullopt;
    fs::path folder = plik.has_parent_path() ? plik.parent_path() : fs::path(".");
    if (folder != plik && !fs::is_directory(folder, ec)) {
        // The root has no parent to search, so the recursion must stop here.
        if (folder == folder.root_path())
            return std::nullopt;
        const auto znaleziony = Znajdz_Plik(folder);
        if (!znaleziony)
            return std::nullopt;
        folder = *znaleziony;
    }
    const std::string nazwa = plik.filename().string();
    // A folder that cannot be read ends the loop and counts as not found. The order of a directory
    // scan is unspecified, so with two spellings side by side either may be returned;
    // usun_inne_pisownie removes that case after a write.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (txt::equal_ignoring_case(it->path().filename().string(), nazwa))
            return it->path();
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Codec

namespace {

// yyyy-mm-dd; a year beyond four digits is written whole (for messages).
std::string data_rmd(QDate d)
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year(), d.month(), d.day());
    return buf;
}

std::string data_mdr(QDate d)
{
    char buf[32];
    // The century is lost here. tekst_pola has checked the year against the window before this
    // call, and that is what lets dekoduj_pole restore the same year.
    std::snprintf(buf, sizeof buf, "%02d-%02d-%02d", d.month(), d.day(), d.year() % 100);
    return buf;
}

// The window of two-digit years: from this year - 49 to this year + 50.
int pierwszy_rok_okna()
{
    return Dzisiaj().year() - 49;
}

[[noreturn]] void nie_miesci_sie(const std::string& tekst, const Pole_Rekordu& pole, const fs::path& plik)
{
    throw Blad(Komunikat_Za_Dlugiej_Wartosci(tekst, pole.nazwa, pole.szerokosc, plik));
}

// The callers use the pointer right after their test for null, so this function must not return.
[[noreturn]] void zly_rodzaj(const Pole_Rekordu& pole, const fs::path& plik)
{
    throw Blad(std::string("Wartość niewłaściwego rodzaju dla pola ") + pole.nazwa + " pliku " +
               nazwa_sciezki(plik) + " ... !!!");
}

bool miesci_sie_w_precyzji(std::int64_t v, int precyzja)
{
    // A 64-bit integer has at most 19 digits, so it fits, and returning early keeps the power of
    // ten below from overflowing.
    if (precyzja >= 19)
        return true;
    std::uint64_t granica = 1;
    for (int i = 0; i < precyzja; ++i)
        granica *= 10;
    // The magnitude is taken in unsigned arithmetic because the smallest 64-bit value has no
    // positive counterpart. With a precision of 3 the limit is 1000: -999 passes and 1000 does
    // not.
    const std::uint64_t m = v < 0 ? std::uint64_t(0) - std::uint64_t(v) : std::uint64_t(v);
    return m < granica;
}

// The field's text before padding (UTF-8).
std::string tekst_pola(const Pole_Rekordu& pole, const Wartosc_Pola& w, const fs::path& plik)
{
    // A null gives an empty text, which the padding in Koduj_Rekord turns into a field of blanks,
    // whatever its kind.
    if (std::holds_alternative<std::monostate>(w))
        return {};
    // A ready text is accepted for every kind of field and tested for width alone; its content
    // goes into the file as it stands.
    if (const auto* g = std::get_if<Gotowy_Tekst>(&w)) {
        if (txt::length(g->tekst) > std::size_t(pole.szerokosc))
            nie_miesci_sie(g->tekst, pole, plik);
        return g->tekst;
    }
    switch (pole.rodzaj) {
    case R::Tekst: {
        const auto* s = std::get_if<std::string>(&w);
        if (!s)
            zly_rodzaj(pole, plik);
        // A text that is too long is cut to the field, while numbers, amounts and dates that do
        // not fit stop the write with an error.
        return txt::cut(*s, std::size_t(pole.szerokosc));
    }
    case R::Liczba: {
        const auto* v = std::get_if<std::int64_t>(&w);
        if (!v)
            zly_rodzaj(pole, plik);
        const std::string t = std::to_string(*v);
        // The minus sign uses up width too: -1234 has four digits but five characters, so it is
        // refused in a field of width 4 and precision 4.
        if (t.size() > std::size_t(pole.szerokosc) || !miesci_sie_w_precyzji(*v, pole.precyzja))
            nie_miesci_sie(t, pole, plik);
        return t;
    }
    case R::Kwota: {
        const auto* v = std::get_if<Money>(&w);
        if (!v)
            zly_rodzaj(pole, plik);
        const std::string t = v->shortest();
        if (t.size() > std::size_t(pole.szerokosc) || !v->fits_precision(pole.precyzja))
            nie_miesci_sie(t, pole, plik);
        return t;
    }
    case R::Data_RMD: {
        const auto* d = std::get_if<QDate>(&w);
        if (!d)
            zly_rodzaj(pole, plik);
        // Outside 1 to 9999 the year would not take exactly four digits, and the date would not
        // fill its ten characters.
        if (d->year() < 1 || d->year() > 9999)
            nie_miesci_sie(data_rmd(*d), pole, plik);
        return data_rmd(*d);
    }
    case R::Data_MDR: {
        const auto* d = std::get_if<QDate>(&w);
        if (!d)
            zly_rodzaj(pole, plik);
        const int od = pierwszy_rok_okna();
        // A year outside the window would be read back in another century. With today in 2026 the
        // window is 1977 to 2076, so 1976 is refused.
        if (d->year() < od || d->year() > od + 99)
            nie_miesci_sie(data_rmd(*d), pole, plik);
        return data_mdr(*d);
    }
    }
    zly_rodzaj(pole, plik);
}

}  // namespace

std::string Komunikat_Za_Dlugiej_Wartosci(std::string_view tekst, std::string_view pole, int szerokosc,
                                          const fs::path& plik)
{
    return "Wartość " + std::string(tekst) + " nie mieści się w polu " + std::string(pole) + " (" +
           std::to_string(szerokosc) + " znaków) pliku " + nazwa_sciezki(plik) + " ... !!!";
}

std::string Komunikat_Blednej_Wartosci(std::string_view pole, std::size_t wiersz, const fs::path& plik,
                                       std::string_view tekst)
{
    return "Błędna wartość pola " + std::string(pole) + " w wierszu " + std::to_string(wiersz) + " pliku " +
           nazwa_sciezki(plik) + ": '" + std::string(tekst) + "' ... !!!";
}

std::string Koduj_Rekord(const Rekord& rekord, const fs::path& plik)
{
    const Uklad_Rekordu& u = rekord.Uklad_();
    std::string linia;
    // Room for letters that take two bytes in UTF-8, and for the line end.
    linia.reserve(std::size_t(u.szerokosc) * 2 + 2);
    for (std::size_t i = 0; i < u.pola.size(); ++i) {
        const Pole_Rekordu& pole = u.pola[i];
        // Padding counts characters, not bytes; the positions are right because each character
        // becomes one byte in the code page below.
        linia += txt::pad(tekst_pola(pole, rekord.Wartosc(i), plik), std::size_t(pole.szerokosc));
    }
    std::string bajty = txt::encode(linia, txt::CodePage::Windows1250);
    // A last check on the whole record: a wrong length would make every later record of the file
    // unreadable, as the reader steps by a fixed length.
    if (bajty.size() != std::size_t(u.szerokosc))
        throw std::logic_error("Koduj_Rekord: długość rekordu " + std::to_string(bajty.size()));
    bajty += "\r\n";
    return bajty;
}

namespace {

[[noreturn]] void bledna_wartosc(const Pole_Rekordu& pole, std::size_t wiersz, const fs::path& plik,
                                 const std::string& tekst)
{
    throw Blad(Komunikat_Blednej_Wartosci(pole.nazwa, wiersz, plik, tekst));
}

[[noreturn]] void bledna_dlugosc(const Uklad_Rekordu& u, std::size_t wiersz, const fs::path& plik)
{
    throw Blad("Błędna długość wiersza " + std::to_string(wiersz) + " pliku " + nazwa_sciezki(plik) +
               " (oczekiwano " + std::to_string(u.szerokosc) + " znaków i CR LF) ... !!!");
}

// Removes spaces and nothing else, so a tab stays and makes the later parse fail. The result
// points into the argument's characters, which must outlive it.
std::string_view bez_spacji(std::string_view t)
{
    while (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ')
        t.remove_suffix(1);
    return t;
}

// An empty text is not a number, which is also how a lone "-" gets refused in liczba_z_tekstu.
bool cyfry(std::string_view t)
{
    if (t.empty())
        return false;
    for (char c : t)
        if (c < '0' || c > '9')
            return false;
    return true;
}

std::optional<std::int64_t> liczba_z_tekstu(std::string_view t)
{
    bool minus = false;
    if (!t.empty() && t.front() == '-') {
        minus = true;
        t.remove_prefix(1);
    }
    if (!cyfry(t))
        return std::nullopt;
    std::int64_t v = 0;
    for (char c : t) {
        // Each step is checked for overflow, so too long a number gives none and does not wrap.
        // The digits are gathered as a positive value, so the smallest 64-bit number, whose
        // magnitude is one too large, is refused as well.
        if (__builtin_mul_overflow(v, 10, &v) || __builtin_add_overflow(v, c - '0', &v))
            return std::nullopt;
    }
    return minus ? -v : v;
}

// Both positions must exist and hold digits; the date branches test that with cyfry before
// calling.
int dwie(std::string_view t, std::size_t pos)
{
    return (t[pos] - '0') * 10 + (t[pos + 1] - '0');
}

}  // namespace

namespace {

// One field's value from its raw bytes: a text as it stands, blanks as null, numbers, amounts and
// dates parsed strictly.
Wartosc_Pola dekoduj_pole(const Pole_Rekordu& pole, std::string_view surowy, std::size_t wiersz,
                          const fs::path& plik)
{
    std::string tekst = txt::decode(surowy, txt::CodePage::Windows1250);
    // Returned before any trimming, so padding blanks stay in the value and a field of blanks is a
    // text, not a null.
    if (pole.rodzaj == R::Tekst)
        return tekst;
    // This view points into tekst, so tekst must stay unchanged while t is in use.
    const std::string_view t = bez_spacji(tekst);
    if (t.empty())
        return std::monostate{};
    switch (pole.rodzaj) {
    case R::Liczba: {
        const auto v = liczba_z_tekstu(t);
        if (!v || !miesci_sie_w_precyzji(*v, pole.precyzja))
            bledna_wartosc(pole, wiersz, plik, std::string(t));
        return *v;
    }
    case R::Kwota: {
        const auto v = Money::parse(t);
        if (!v || !v->fits_precision(pole.precyzja))
            bledna_wartosc(pole, wiersz, plik, std::string(t));
        return *v;
    }
    case R::Data_RMD: {
        // The length is tested first, as the indexes and substrings after it rely on ten
        // characters.
        if (t.size() != 10 || t[4] != '-' || t[7] != '-' || !cyfry(t.substr(0, 4)) ||
            !cyfry(t.substr(5, 2)) || !cyfry(t.substr(8, 2)))
            bledna_wartosc(pole, wiersz, plik, std::string(t));
        // "2024-05-31" gives 20 * 100 + 24, 5 and 31. isValid then refuses days the calendar
        // lacks, such as 2024-02-30.
        const QDate d(dwie(t, 0) * 100 + dwie(t, 2), dwie(t, 5), dwie(t, 8));
        if (!d.isValid() || d.year() < 1)
            bledna_wartosc(pole, wiersz, plik, std::string(t));
        return d;
    }
    case R::Data_MDR: {
        if (t.size() != 8 || t[2] != '-' || t[5] != '-' || !cyfry(t.substr(0, 2)) ||
            !cyfry(t.substr(3, 2)) || !cyfry(t.substr(6, 2)))
            bledna_wartosc(pole, wiersz, plik, std::string(t));
        const int od = pierwszy_rok_okna();
        const int yy = dwie(t, 6);
        // With today in 2026, od is 1977 and its century starts at 1900. For 77 that gives 1977,
        // which stands; for 76 it gives 1976, which lies before the window and becomes 2076.
        int rok = od - ((od % 100) + 100) % 100 + yy;  // the century of `od`, then shifted
        if (rok < od)
            rok += 100;
        const QDate d(rok, dwie(t, 0), dwie(t, 3));
        if (!d.isValid())
            bledna_wartosc(pole, wiersz, plik, std::string(t));
        return d;
    }
    case R::Tekst:
        break;
    }
    return tekst;
}

// The record's bytes without CR LF, checked for length and for characters Windows-1250 lacks.
std::string_view sprawdz_wiersz(const Uklad_Rekordu& uklad, std::string_view bajty, std::size_t wiersz,
                                const fs::path& plik)
{
    // The line end is optional here, so a caller may pass a row with or without it;
    // Czytaj_Plik_Wymiany passes it and has checked it already.
    if (bajty.size() == std::size_t(uklad.szerokosc) + 2 && bajty.substr(bajty.size() - 2) == "\r\n")
        bajty.remove_suffix(2);
    if (bajty.size() != std::size_t(uklad.szerokosc))
        bledna_dlugosc(uklad, wiersz, plik);
    try {
        // The decoded text is thrown away; the call is there to turn a bad character into a
        // message with the row number. It covers the whole row, including fields that Dekoduj_Pola
        // skips.
        txt::decode(bajty, txt::CodePage::Windows1250);
    } catch (const txt::DecodeError&) {
        throw Blad("Niedozwolony znak w wierszu " + std::to_string(wiersz) + " pliku " +
                   nazwa_sciezki(plik) + " ... !!!");
    }
    return bajty;
}

}  // namespace

Rekord Dekoduj_Rekord(const Uklad_Rekordu& uklad, std::string_view bajty, std::size_t wiersz,
                      const fs::path& plik)
{
    bajty = sprawdz_wiersz(uklad, bajty, wiersz, plik);
    Rekord rekord(uklad);
    std::size_t pos = 0;
    for (std::size_t i = 0; i < uklad.pola.size(); ++i) {
        const Pole_Rekordu& pole = uklad.pola[i];
        // The row length has been checked and the layout's widths add up to it, so every slice is
        // complete. The row number serves the error messages alone.
        rekord.Ustaw_Indeks(i, dekoduj_pole(pole, bajty.substr(pos, std::size_t(pole.szerokosc)), wiersz, plik));
        pos += std::size_t(pole.szerokosc);
    }
    return rekord;
}

// Decodes just the named fields. The others stay null and are not parsed, so a malformed number in
// a field nobody asked for does not stop the read. A name the layout lacks is passed over without
// an error.
Rekord Dekoduj_Pola(const Uklad_Rekordu& uklad, std::string_view bajty, const std::vector<std::string_view>& pola,
                    std::size_t wiersz, const fs::path& plik)
{
    bajty = sprawdz_wiersz(uklad, bajty, wiersz, plik);
    Rekord rekord(uklad);
    std::size_t pos = 0;
    for (std::size_t i = 0; i < uklad.pola.size(); ++i) {
        const Pole_Rekordu& pole = uklad.pola[i];
        bool potrzebne = false;
        for (const auto nazwa : pola)
            potrzebne = potrzebne || txt::equal_ignoring_case(pole.nazwa, nazwa);
        if (potrzebne)
            rekord.Ustaw_Indeks(i, dekoduj_pole(pole, bajty.substr(pos, std::size_t(pole.szerokosc)), wiersz, plik));
        // The position moves on for skipped fields as well; otherwise the next wanted field would
        // be cut from the wrong place.
        pos += std::size_t(pole.szerokosc);
    }
    return rekord;
}

// ---------------------------------------------------------------------------------------------
// Files

Brak_Pliku::Brak_Pliku(fs::path plik)
    : Blad("Brak pliku " + plik.string() + " ... !!!"), plik_(std::move(plik))
{
}

namespace {

void utworz_folder_pliku(const fs::path& plik)
{
    if (plik.has_parent_path()) {
        std::error_code ec;
        // A folder that already exists is no error; any real failure is reported as a failed write
        // of the file itself.
        fs::create_directories(plik.parent_path(), ec);
        if (ec)
            throw Blad(Komunikat_Bledu_Zapisu(plik, ec.value()));
    }
}

// Encodes every record the producer gives into the writer.
void pisz_rekordy(Zapis_Atomowy& zapis, const Uklad_Rekordu& uklad, const fs::path& plik,
                  const std::function<bool(Rekord&)>& nastepny)
{
    for (;;) {
        // A new record for each row, so a field the producer leaves unset is written as blanks and
        // does not repeat the row before.
        Rekord rekord(uklad);
        if (!nastepny(rekord))
            break;
        // The producer may assign a whole record, as the overload for vectors does, and that
        // replaces the layout pointer too. A foreign layout would give rows of another shape.
        if (&rekord.Uklad_() != &uklad)
            throw std::logic_error("Zapisz_Plik_Wymiany: rekord innego układu");
        zapis.Pisz(Koduj_Rekord(rekord, plik));
    }
}

// Readers find an exchange file without regard to case: a differently spelt old file beside the
// new one could be the one they read, so only the new spelling stays.
void usun_inne_pisownie(const fs::path& plik)
{
    const fs::path folder = plik.has_parent_path() ? plik.parent_path() : fs::path(".");
    const std::string nazwa = plik.filename().string();
    std::error_code ec;
    // If the folder cannot be listed, the loop has no entries and nothing is removed.
    for (const auto& wpis : fs::directory_iterator(folder, ec)) {
        const std::string inna = wpis.path().filename().string();
        if (inna != nazwa && platform::text::equal_ignoring_case(inna, nazwa)) {
            std::error_code usun;
            // remove returns false without an error code when the file is already gone, and that
            // is accepted.
            if (!fs::remove(wpis.path(), usun) && usun)
                throw Blad(Komunikat_Bledu_Zapisu(wpis.path(), usun.value()));
        }
    }
}

}  // namespace

void Zapisz_Plik_Wymiany(const Uklad_Rekordu& uklad, const fs::path& plik,
                         const std::function<bool(Rekord&)>& nastepny)
{
    utworz_folder_pliku(plik);
    Zapis_Atomowy zapis(plik);
    pisz_rekordy(zapis, uklad, plik, nastepny);
    // Reached when every record has been encoded; an exception from the producer or from a value
    // that does not fit leaves the file unconfirmed. Other spellings are deleted after this step,
    // so a failed write does not cost the old file.
    zapis.Zatwierdz();
    usun_inne_pisownie(plik);
}

// Writes several files as one group. All are filled before the single Zatwierdz, so a bad value in
// the second file stops the first from being confirmed too; other spellings are removed once the
// whole group is through.
void Zapisz_Plik_Wymiany(const std::vector<Plik_Wymiany>& pliki)
{
    Zapis_Grupy_Plikow grupa;
    for (const auto& p : pliki) {
        utworz_folder_pliku(p.plik);
        pisz_rekordy(grupa.Dodaj(p.plik), *p.uklad, p.plik, p.nastepny);
    }
    grupa.Zatwierdz();
    for (const auto& p : pliki)
        usun_inne_pisownie(p.plik);
}

void Zapisz_Plik_Wymiany(const Uklad_Rekordu& uklad, const fs::path& plik,
                         const std::vector<Rekord>& rekordy)
{
    std::size_t i = 0;
    Zapisz_Plik_Wymiany(uklad, plik, [&](Rekord& r) {
        // Returning false ends the file, so an empty vector gives a file without records.
        if (i == rekordy.size())
            return false;
        r = rekordy[i++];
        return true;
    });
}

std::vector<Rekord> Czytaj_Plik_Wymiany(const Uklad_Rekordu& uklad, const fs::path& plik)
{
    const auto znaleziony = Znajdz_Plik(plik);
    if (!znaleziony)
        throw Brak_Pliku(plik);
    const fs::path& p = *znaleziony;
    const auto odczytane = Czytaj_Plik_W_Calosci(p);
    // The file can disappear between the search and the read, so its absence is tested twice, with
    // the same error naming the path that was asked for.
    if (!odczytane)
        throw Brak_Pliku(plik);
    const std::string& bajty = *odczytane;
    // Two more bytes for CR LF: an EXZ row takes 70, so a file of 140 bytes holds two.
    const std::size_t dl = std::size_t(uklad.szerokosc) + 2;
    std::vector<Rekord> rekordy;
    rekordy.reserve(bajty.size() / dl);
    std::size_t pos = 0;
    std::size_t wiersz = 1;
    while (pos < bajty.size()) {
        // The last row needs its line end like the rest, and a shorter remainder is an error, not
        // a partial record. The size is tested first to keep both indexes in range. An empty file
        // skips the loop and gives no records.
        if (bajty.size() - pos < dl || bajty[pos + dl - 2] != '\r' || bajty[pos + dl - 1] != '\n')
            bledna_dlugosc(uklad, wiersz, p);
        rekordy.push_back(Dekoduj_Rekord(uklad, std::string_view(bajty).substr(pos, dl), wiersz, p));
        pos += dl;
        ++wiersz;
    }
    return rekordy;
}

// ---------------------------------------------------------------------------------------------
// Loads

const Uklad_Rekordu& Uklad_Celu(Cel_Ladowania cel)
{
    switch (cel) {
    case Cel_Ladowania::IMPORT_D:
        return Uklad_Pliku(Uklad::EXD);
    case Cel_Ladowania::IMPORT_Z:
        return Uklad_Pliku(Uklad::EXZ);
    case Cel_Ladowania::IMPORT_R:
        return Uklad_Pliku(Uklad::ROZR);
    case Cel_Ladowania::IMPORT_P:
        return Uklad_Pliku(Uklad::ZPLK);
    case Cel_Ladowania::FJ_BIL_Dopisz:
    // Adding and replacing share one layout; the difference is made in Laduj_Rekordy, which
    // empties the table or leaves it.
    case Cel_Ladowania::FJ_BIL_Zastap:
        return Uklad_Pliku(Uklad::BO);
    case Cel_Ladowania::IMPORT_PA:
        return Uklad_Pliku(Uklad::PACZ);
    case Cel_Ladowania::IMPORT_PP:
        return Uklad_Pliku(Uklad::PACZP);
    }
    throw std::logic_error("nieznany cel ładowania");
}

namespace {

// The parameter's type follows the value held, not the field's kind, so a ready text is sent as
// text even for a number field.
platform::db::Param parametr(const Pole_Rekordu& pole, const Wartosc_Pola& w)
{
    if (std::holds_alternative<std::monostate>(w))
        return platform::db::Null{};
    if (const auto* s = std::get_if<std::string>(&w))
        return *s;
    if (const auto* g = std::get_if<Gotowy_Tekst>(&w))
        return g->tekst;
    if (const auto* v = std::get_if<std::int64_t>(&w)) {
        // NUMUKL of ZPLK is the field that uses this: the number 12 is sent as "12".
        if (pole.do_tekstu)
            return std::to_string(*v);
        return static_cast<long long>(*v);
    }
    if (const auto* m = std::get_if<Money>(&w))
        return *m;
    return std::get<QDate>(w);
}

// Brings the generator NUMZAP_BIL up to the highest NUMZAP in FJ_BIL, so that numbers drawn later
// do not repeat loaded ones. It is raised but not lowered: with a maximum of 120 and the generator
// at 100 it moves by 20, and with the generator at 150 nothing happens. Firebird generators stand
// outside transactions, so the new value remains after a rollback.
void podnies_numzap_bil(platform::db::Transaction& tr)
{
    // coalesce covers an empty table, where max would be null.
    auto c = tr.query("select coalesce(max(NUMZAP), 0) from FJ_BIL");
    c.next();
    const std::int64_t najwiekszy = c[0].integer();
    c.close();
    // A step of 0 reads the generator without moving it.
    auto g = tr.query("select gen_id(NUMZAP_BIL, 0) from RDB$DATABASE");
    g.next();
    const std::int64_t generator = g[0].integer();
    g.close();
    if (najwiekszy > generator) {
        // Both numbers come from the database, none from a file or an operator.
        auto r = tr.query("select gen_id(NUMZAP_BIL, " + std::to_string(najwiekszy - generator) +
                          ") from RDB$DATABASE");
        r.next();
    }
}

}  // namespace

std::size_t Laduj_Rekordy(platform::db::Transaction& tr, Cel_Ladowania cel,
                          const std::vector<Rekord>& rekordy, const fs::path& plik,
                          const Postep_Ladowania& postep)
{
    const Uklad_Rekordu& u = Uklad_Celu(cel);
    const std::string tabela = u.tabela;
    // Every target except FJ_BIL_Dopisz is emptied first. The delete belongs to the caller's
    // transaction, so rolling that back restores the old rows.
    if (cel != Cel_Ladowania::FJ_BIL_Dopisz)
        tr.execute("delete from " + tabela);

    std::string kolumny, znaki;
    for (const auto& p : u.pola) {
        if (!kolumny.empty()) {
            kolumny += ", ";
            znaki += ", ";
        }
        // The columns follow the order of the layout's fields; the parameters below are filled by
        // the same index, so the two must stay aligned.
        kolumny += p.kolumna;
        znaki += "?";
    }
    // Prepared once and executed for each record.
    platform::db::Statement insert(tr, "insert into " + tabela + " (" + kolumny + ") values (" +
                                           znaki + ")");
    // Reused for all rows; each pass overwrites every position, so nothing carries over from the
    // row before.
    platform::db::Params params(u.pola.size());
    for (std::size_t n = 0; n < rekordy.size(); ++n) {
        const Rekord& r = rekordy[n];
        // The values are read by index, so a record of another layout would put them in the wrong
        // columns.
        if (&r.Uklad_() != &u)
            throw std::logic_error("Laduj_Rekordy: rekord innego układu");
        for (std::size_t i = 0; i < u.pola.size(); ++i)
            params[i] = parametr(u.pola[i], r.Wartosc(i));
        try {
            insert.execute(tr, params);
        } catch (const platform::db::DbError& e) {
            // The database error is passed on with the row number, counted from 1, and the file
            // name. Rows inserted so far are left to the caller's transaction.
            throw Blad("Nie można dopisać wiersza " + std::to_string(n + 1) + " pliku " +
                       nazwa_sciezki(plik) + " do tabeli " + tabela + ": " + e.what() + " ... !!!");
        }
        if (postep)
            postep(n + 1, rekordy.size());
    }
    // Runs after the inserts, so that the maximum includes the rows just loaded; both FJ_BIL
    // targets use the BO layout and come through here.
    if (u.uklad == Uklad::BO)
        podnies_numzap_bil(tr);
    return rekordy.size();
}

// Works inside the caller's transaction and does not commit, so the load can be joined with other
// changes.
std::size_t Laduj_Plik_Wymiany(platform::db::Transaction& tr, Cel_Ladowania cel, const fs::path& plik,
                               const Postep_Ladowania& postep)
{
    const auto rekordy = Czytaj_Plik_Wymiany(Uklad_Celu(cel), plik);
    // The path is looked up again to name the file in messages as it is spelt on disk; the
    // requested path serves if it is no longer found.
    return Laduj_Rekordy(tr, cel, rekordy, Znajdz_Plik(plik).value_or(plik), postep);
}

std::size_t Laduj_Plik_Wymiany(platform::db::Database& db, Cel_Ladowania cel, const fs::path& plik,
                               const Postep_Ladowania& postep)
{
    const auto rekordy = Czytaj_Plik_Wymiany(Uklad_Celu(cel), plik);
    // Opened after the file has been read and decoded, so a missing or malformed file is reported
    // without a transaction. An exception during the load skips the commit below.
    platform::db::Transaction tr(db);
    const std::size_t n = Laduj_Rekordy(tr, cel, rekordy, Znajdz_Plik(plik).value_or(plik), postep);
    tr.commit();
    return n;
}

}  // namespace core
