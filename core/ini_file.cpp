/*
 * Keeps an INI file as a list of text lines and changes only the lines of the keys being set, so
 * comments, order and unknown entries survive a rewrite. Z_Tekstu records the encoding, byte-order
 * mark and line end next to the lines, and Do_Bajtow applies them again on output. Lookups parse
 * the lines afresh on each call through sekcja_wiersza and klucz_wiersza; there is no index to
 * keep in step. Reading and writing go through whole-file helpers that turn system errors into
 * Blad with the file's name.
 */
#include "core/ini_file.h"

#include "platform/text/text.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

namespace core {

namespace fs = std::filesystem;
namespace txt = platform::text;

// ---------------------------------------------------------------------------------------------
// Messages and whole-file writing

std::string Komunikat_Bledu_Zapisu(const fs::path& plik, int errno_value)
{
    return "Nie można zapisać pliku " + plik.string() + ": " + std::strerror(errno_value) +
           " ... !!!";
}

std::string Komunikat_Bledu_Odczytu(const fs::path& plik, int errno_value)
{
    return "Nie można odczytać pliku " + plik.string() + ": " + std::strerror(errno_value) +
           " ... !!!";
}

namespace {

// The platform writer's failure as the message that names the file.
template <typename F>
auto Jako_Blad(const fs::path& plik, F&& f)
{
    try {
        return f();
    } catch (const std::system_error& e) {
        // The error code is taken as an errno value, which the message turns into the system's
        // text.
        throw Blad(Komunikat_Bledu_Zapisu(plik, e.code().value()));
    }
}

// Called from the initializer list of Zapis_Atomowy, so a temporary file that can't be created
// already throws Blad with the target's name.
platform::os::AtomicFile Otworz_Tymczasowy(const fs::path& plik)
{
    try {
        return platform::os::AtomicFile(plik);
    } catch (const std::system_error& e) {
        throw Blad(Komunikat_Bledu_Zapisu(plik, e.code().value()));
    }
}

}  // namespace

// The second initializer reads plik_, as the parameter has been moved from by then; this needs
// plik_ to stay declared before plik_tymczasowy_ in the class.
Zapis_Atomowy::Zapis_Atomowy(fs::path plik) : plik_(std::move(plik)), plik_tymczasowy_(Otworz_Tymczasowy(plik_)) {}

Zapis_Atomowy::~Zapis_Atomowy() = default;

void Zapis_Atomowy::Pisz(std::string_view bajty)
{
    Jako_Blad(plik_, [&] { plik_tymczasowy_.write(bajty); });
}

bool Zapis_Atomowy::Zatwierdz(bool bez_zastepowania)
{
    return Jako_Blad(plik_, [&] { return plik_tymczasowy_.commit(bez_zastepowania); });
}

// If Pisz throws, zapis is destroyed without Zatwierdz and the target stays as it was.
void Zapisz_Plik_Atomowo(const fs::path& plik, std::string_view bajty)
{
    Zapis_Atomowy zapis(plik);
    zapis.Pisz(bajty);
    zapis.Zatwierdz();
}

// ---------------------------------------------------------------------------------------------
// Parsing

namespace {

struct Klucz_Wiersza {
    std::string klucz;
    std::string wartosc;
    std::size_t rownosc;  // position of "=" in the line
};

bool jest_komentarzem(std::string_view t)
{
    return !t.empty() && (t[0] == ';' || t[0] == '#');
}

// Text after the first "]" is ignored: " [ Dane ] ; x" gives "Dane". A line with "[" but no "]" is
// not a header, and klucz_wiersza rejects it too, so it stays as plain text inside the current
// section.
std::optional<std::string> sekcja_wiersza(const std::string& wiersz)
{
    const std::string t = txt::trim(wiersz);
    if (t.empty() || t[0] != '[')
        return std::nullopt;
    const std::size_t zamkniecie = t.find(']');
    if (zamkniecie == std::string::npos)
        return std::nullopt;
    return txt::trim(std::string_view(t).substr(1, zamkniecie - 1));
}

std::optional<Klucz_Wiersza> klucz_wiersza(const std::string& wiersz)
{
    const std::string t = txt::trim(wiersz);
    if (t.empty() || t[0] == '[' || jest_komentarzem(t))
        return std::nullopt;
    // The first "=" splits the line, so "a=b=c" is key "a" with value "b=c".
    const std::size_t r = wiersz.find('=');
    if (r == std::string::npos)
        return std::nullopt;
    Klucz_Wiersza k;
    k.klucz = txt::trim(std::string_view(wiersz).substr(0, r));
    if (k.klucz.empty())
        return std::nullopt;
    k.wartosc = txt::trim(std::string_view(wiersz).substr(r + 1));
    // Just one pair of quotes is removed, which is what zapisywana_wartosc relies on. The size
    // test keeps a value of a single quote character as it is.
    if (k.wartosc.size() >= 2 && k.wartosc.front() == '"' && k.wartosc.back() == '"')
        k.wartosc = k.wartosc.substr(1, k.wartosc.size() - 2);
    k.rownosc = r;
    return k;
}

// The value as it goes into a line: no line ends, and quoted when reading would change it.
std::string zapisywana_wartosc(std::string_view wartosc)
{
    std::string w(wartosc);
    for (char& c : w)
        if (c == '\r' || c == '\n')
            c = ' ';
    // The casts matter where char is signed: the bytes of Polish letters in UTF-8 would be
    // negative there and count as blanks.
    const bool krance = !w.empty() && (static_cast<unsigned char>(w.front()) <= 0x20 ||
                                       static_cast<unsigned char>(w.back()) <= 0x20);
    // A value already in quotes gets a second pair, because reading strips one: "x" with its
    // quotes is written as ""x"" and comes back unchanged.
    const bool cudzyslowy = w.size() >= 2 && w.front() == '"' && w.back() == '"';
    if (krance || cudzyslowy)
        w = "\"" + w + "\"";
    return w;
}

// An "=" inside the name would move the split on reading, so "a=b" becomes "a b". The result can
// be empty, which Ustaw refuses.
std::string czysty_klucz(std::string_view klucz)
{
    std::string k(klucz);
    for (char& c : k)
        if (c == '\r' || c == '\n' || c == '=')
            c = ' ';
    return txt::trim(k);
}

}  // namespace

Plik_Ini Plik_Ini::Z_Tekstu(std::string_view bajty)
{
    Plik_Ini p;
    p.istnial_ = true;
    // The mark is removed before parsing; left in place it would cling to the first line and hide
    // a section header there.
    if (bajty.substr(0, 3) == "\xEF\xBB\xBF") {
        p.bom_ = true;
        bajty.remove_prefix(3);
    }
    std::string tekst;
    // Plain ASCII passes this test too, so such a file counts as UTF-8 and is written back as
    // UTF-8 even after Polish letters are added.
    if (txt::is_valid_utf8(bajty)) {
        p.kodowanie_ = Kodowanie::UTF8;
        tekst = std::string(bajty);
    } else {
        p.kodowanie_ = Kodowanie::Windows1250;
        tekst = txt::decode(bajty, txt::CodePage::Windows1250);
    }
    const std::size_t lf = tekst.find('\n');
    // The first line end decides for the whole file; one with mixed line ends is written back with
    // this one throughout.
    p.crlf_ = lf != std::string::npos && lf > 0 && tekst[lf - 1] == '\r';
    p.konczy_nowym_wierszem_ = tekst.empty() || tekst.back() == '\n';
    std::size_t start = 0;
    // A final line end adds no empty line: "a\nb" and "a\n" give two lines and one, and
    // konczy_nowym_wierszem_ keeps the difference.
    while (start < tekst.size()) {
        std::size_t end = tekst.find('\n', start);
        if (end == std::string::npos)
            end = tekst.size();
        std::string wiersz = tekst.substr(start, end - start);
        if (!wiersz.empty() && wiersz.back() == '\r')
            wiersz.pop_back();
        p.wiersze_.push_back({std::move(wiersz)});
        start = end + 1;
    }
    return p;
}

std::optional<std::string> Czytaj_Plik_W_Calosci(const fs::path& plik)
{
    const int fd = ::open(plik.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Only a missing file yields nullopt. If other errors did so too, Zapisz_Klucze_Ini would
        // take an unreadable file for an empty one and replace it.
        if (errno == ENOENT)
            return std::nullopt;
        throw Blad(Komunikat_Bledu_Odczytu(plik, errno));
    }
    std::string bajty;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // Saved before close, which may change errno.
            const int e = errno;
            ::close(fd);
            throw Blad(Komunikat_Bledu_Odczytu(plik, e));
        }
        if (n == 0)
            break;
        bajty.append(buf, std::size_t(n));
    }
    ::close(fd);
    return bajty;
}

Plik_Ini Plik_Ini::Czytaj(const fs::path& plik)
{
    const auto odczytane = Czytaj_Plik_W_Calosci(plik);
    if (!odczytane) {
        Plik_Ini p;
        p.istnial_ = false;
        return p;
    }
    const std::string& bajty = *odczytane;
    // Bytes that can't be decoded end in Blad here, before a caller could write anything back.
    try {
        return Z_Tekstu(bajty);
    } catch (const txt::DecodeError& e) {
        throw Blad("Nie można odczytać pliku " + plik.string() + ": " + e.what() + " ... !!!");
    }
}

std::optional<std::size_t> Plik_Ini::znajdz_sekcje(std::string_view sekcja) const
{
    for (std::size_t i = 0; i < wiersze_.size(); ++i) {
        const auto s = sekcja_wiersza(wiersze_[i].tekst);
        if (s && txt::equal_ignoring_case(*s, sekcja))
            return i;
    }
    return std::nullopt;
}

// Gives the index just past the section: the next header or the number of lines. Blank lines and
// comments before the next header still belong to this section.
std::size_t Plik_Ini::koniec_sekcji(std::size_t sekcja_wiersz) const
{
    std::size_t i = sekcja_wiersz + 1;
    while (i < wiersze_.size() && !sekcja_wiersza(wiersze_[i].tekst))
        ++i;
    return i;
}

std::optional<std::size_t> Plik_Ini::znajdz_klucz(std::size_t sekcja_wiersz, std::string_view klucz) const
{
    const std::size_t koniec = koniec_sekcji(sekcja_wiersz);
    for (std::size_t i = sekcja_wiersz + 1; i < koniec; ++i) {
        const auto k = klucz_wiersza(wiersze_[i].tekst);
        if (k && txt::equal_ignoring_case(k->klucz, klucz))
            return i;
    }
    return std::nullopt;
}

std::optional<std::string> Plik_Ini::Wartosc(std::string_view sekcja, std::string_view klucz) const
{
    const auto s = znajdz_sekcje(sekcja);
    if (!s)
        return std::nullopt;
    const auto k = znajdz_klucz(*s, klucz);
    if (!k)
        return std::nullopt;
    // Safe to dereference without a test, because znajdz_klucz returns only lines that
    // klucz_wiersza has parsed.
    return klucz_wiersza(wiersze_[*k].tekst)->wartosc;
}

std::string Plik_Ini::Wartosc(std::string_view sekcja, std::string_view klucz,
                              std::string_view domyslna) const
{
    auto w = Wartosc(sekcja, klucz);
    return w ? *w : std::string(domyslna);
}

// A key with an empty value, as in "k=", counts as present.
bool Plik_Ini::Ma_Klucz(std::string_view sekcja, std::string_view klucz) const
{
    return Wartosc(sekcja, klucz).has_value();
}

std::vector<std::string> Plik_Ini::Klucze(std::string_view sekcja) const
{
    std::vector<std::string> wynik;
    const auto s = znajdz_sekcje(sekcja);
    if (!s)
        return wynik;
    const std::size_t koniec = koniec_sekcji(*s);
    for (std::size_t i = *s + 1; i < koniec; ++i) {
        const auto k = klucz_wiersza(wiersze_[i].tekst);
        if (!k)
            continue;
        bool byl = false;
        for (const auto& w : wynik)
            byl = byl || txt::equal_ignoring_case(w, k->klucz);
        if (!byl)
            wynik.push_back(k->klucz);
    }
    return wynik;
}

// Handles three cases: a missing section is appended with the key, an existing key has its value
// replaced in place, and a new key is inserted into its section.
void Plik_Ini::Ustaw(std::string_view sekcja, std::string_view klucz, std::string_view wartosc)
{
    const std::string nazwa = czysty_klucz(klucz);
    if (nazwa.empty())
        throw Blad("Pusta nazwa klucza pliku ustawień ... !!!");
    const std::string w = zapisywana_wartosc(wartosc);
    const auto s = znajdz_sekcje(sekcja);
    if (!s) {
        std::string naglowek(sekcja);
        // A bracket or line end in the name would break the header line when it is read again.
        for (char& c : naglowek)
            if (c == '\r' || c == '\n' || c == '[' || c == ']')
                c = ' ';
        wiersze_.push_back({"[" + naglowek + "]"});
        wiersze_.push_back({nazwa + "=" + w});
        konczy_nowym_wierszem_ = true;
        return;
    }
    if (const auto k = znajdz_klucz(*s, nazwa)) {
        std::string& wiersz = wiersze_[*k].tekst;
        const std::size_t r = wiersz.find('=');
        // Spacing around "=" is kept: "Klucz =  stara" set to "nowa" becomes "Klucz =  nowa".
        // Everything after those blanks is replaced, old quotes included.
        std::size_t poczatek = r + 1;
        while (poczatek < wiersz.size() && (wiersz[poczatek] == ' ' || wiersz[poczatek] == '\t'))
            ++poczatek;
        wiersz = wiersz.substr(0, poczatek) + w;
        return;
    }
    // A new key goes after the last key line of its section (or right after the header).
    const std::size_t koniec = koniec_sekcji(*s);
    // Starting at the header covers a section without keys. For "[A]", "x=1", an empty line and
    // "[B]", po ends at 1 and the key goes in at 2, so the empty line still separates the
    // sections.
    std::size_t po = *s;
    for (std::size_t i = *s + 1; i < koniec; ++i)
        if (klucz_wiersza(wiersze_[i].tekst))
            po = i;
    // The new line becomes the last one of the file and gets a line end even if the old last line
    // had none.
    if (po + 1 == wiersze_.size())
        konczy_nowym_wierszem_ = true;
    wiersze_.insert(wiersze_.begin() + std::ptrdiff_t(po + 1), Wiersz{nazwa + "=" + w});
}

std::string Plik_Ini::Do_Bajtow() const
{
    const char* koniec_wiersza = crlf_ ? "\r\n" : "\n";
    std::string tekst;
    for (std::size_t i = 0; i < wiersze_.size(); ++i) {
        tekst += wiersze_[i].tekst;
        // Lines between others need their line end in any case; only the last one depends on the
        // flag.
        if (i + 1 < wiersze_.size() || konczy_nowym_wierszem_)
            tekst += koniec_wiersza;
    }
    std::string bajty = bom_ ? "\xEF\xBB\xBF" : "";
    if (kodowanie_ == Kodowanie::Windows1250)
        bajty += txt::encode(tekst, txt::CodePage::Windows1250);
    else
        bajty += tekst;
    return bajty;
}

void Plik_Ini::Zapisz(const fs::path& plik) const
{
    Zapisz_Plik_Atomowo(plik, Do_Bajtow());
}

// ---------------------------------------------------------------------------------------------
// Whole-file operations

void Zapisz_Klucze_Ini(const fs::path& plik, std::string_view sekcja,
                       const std::vector<std::pair<std::string, std::string>>& klucze)
{
    // All keys are set in memory before the single write, so a Blad from reading or from an empty
    // key name leaves the file untouched.
    Plik_Ini p = Plik_Ini::Czytaj(plik);
    for (const auto& [k, w] : klucze)
        p.Ustaw(sekcja, k, w);
    p.Zapisz(plik);
}

void Zapisz_Klucz_Ini(const fs::path& plik, std::string_view sekcja, std::string_view klucz,
                      std::string_view wartosc)
{
    Zapisz_Klucze_Ini(plik, sekcja, {{std::string(klucz), std::string(wartosc)}});
}

bool Utworz_Plik_Ini(const fs::path& plik, std::string_view sekcja,
                     const std::vector<std::pair<std::string, std::string>>& klucze)
{
    Plik_Ini p;
    // Without keys Ustaw never runs and would not create the section, so the header is parsed from
    // text.
    if (klucze.empty())
        p = Plik_Ini::Z_Tekstu("[" + std::string(sekcja) + "]\n");
    for (const auto& [k, w] : klucze)
        p.Ustaw(sekcja, k, w);
    Zapis_Atomowy zapis(plik);
    zapis.Pisz(p.Do_Bajtow());
    // Existence isn't tested beforehand; the commit decides, which leaves no gap in which another
    // program's new file could be overwritten.
    return zapis.Zatwierdz(/*bez_zastepowania=*/true);
}

}  // namespace core
