/*
 * Turns the raw bytes of a log into coloured lines ready to draw. The caller opens the file and
 * then asks for batches until the end. Each raw line loses its carriage return, is decoded and
 * goes through the filters, which may give no line, one or several. The state of the stream itself
 * marks the end, so no separate flag has to be kept in step.
 */
#include "core/log_viewer.h"

#include "platform/text/text.h"

#include <array>
#include <system_error>

namespace core {
namespace {

namespace text = platform::text;

// A line of the file in Windows-1250. A byte the code page lacks (a damaged or foreign line) is
// shown as "?" rather than hiding the rest of the log.
std::string Odkoduj(std::string_view bajty)
{
    std::string wynik;
    while (!bajty.empty()) {
        try {
            wynik += text::decode(bajty, text::CodePage::Windows1250);
            break;
        } catch (const text::DecodeError& e) {
            // Keeps the part before the reported position, puts "?" for the byte there and goes on
            // behind it. With position 3 in 10 bytes, four are dropped and six remain. At least
            // one byte goes each time, so the loop ends.
            wynik += text::decode(bajty.substr(0, e.position()), text::CodePage::Windows1250);
            wynik += '?';
            bajty.remove_prefix(e.position() + 1);
        }
    }
    return wynik;
}

struct Kategoria {
    // A pointer to member, so one loop can test whichever check box belongs to the entry.
    bool Filtry_Logu::*pole;
    std::string_view slowo;
    Kolor_Linii kolor;
};

const std::array<Kategoria, 5> Kategorie{{
    {&Filtry_Logu::usuniecie, "usunięcie", Kolor_Linii::Czerwony},
    {&Filtry_Logu::korekta, "zapis", Kolor_Linii::Niebieski},
    {&Filtry_Logu::dodanie, "dodanie", Kolor_Linii::Domyslny},
    {&Filtry_Logu::uruchomienie, "uruchomienie", Kolor_Linii::Domyslny},
    {&Filtry_Logu::zamkniecie, "zamknięcie", Kolor_Linii::Domyslny},
}};

bool Zawiera(const std::string& wielkie, std::string_view slowo)
{
    // Only the word is upper-cased here. The line must come in already upper-cased, which the
    // caller does once for all the words.
    return wielkie.find(text::upper(slowo)) != std::string::npos;
}

}  // namespace

std::optional<QColor> Kolor_Qt(Kolor_Linii kolor)
{
    switch (kolor) {
    case Kolor_Linii::Czerwony:
        return QColor(Qt::red);
    case Kolor_Linii::Niebieski:
        return QColor(Qt::blue);
    case Kolor_Linii::Domyslny:
        break;
    }
    return std::nullopt;
}

std::vector<Linia_Logu> Linie_Do_Pokazania(std::string_view linia, const Filtry_Logu& filtry)
{
    const std::string tekst(linia);
    const std::string wielkie = text::upper(linia);
    if (filtry.zaden()) {
        Kolor_Linii kolor = Kolor_Linii::Domyslny;
        if (Zawiera(wielkie, "usunięcie"))
            kolor = Kolor_Linii::Czerwony;
        // Must stay after the red test, because it overwrites that colour when both words occur.
        if (Zawiera(wielkie, "zapis"))
            kolor = Kolor_Linii::Niebieski;
        return {{tekst, kolor}};
    }
    std::vector<Linia_Logu> wynik;
    for (const Kategoria& k : Kategorie)
        if (filtry.*k.pole && Zawiera(wielkie, k.slowo))
            wynik.push_back({tekst, k.kolor});
    return wynik;
}

std::optional<std::filesystem::path> Znajdz_Plik_Logu(const std::filesystem::path& folder)
{
    // With an error code, a folder that cannot be opened gives an empty iteration and so no file,
    // not an exception.
    std::error_code ec;
    const auto dokladna = folder / "Log.txt";
    if (std::filesystem::is_regular_file(dokladna, ec))
        return dokladna;
    for (const auto& wpis : std::filesystem::directory_iterator(folder, ec))
        if (wpis.is_regular_file(ec) && text::equal_ignoring_case(wpis.path().filename().string(), "Log.txt"))
            return wpis.path();
    return std::nullopt;
}

Pokaz_Logi::Pokaz_Logi(std::filesystem::path plik, Filtry_Logu filtry)
    : plik_(std::move(plik)), filtry_(filtry)
{
}

bool Pokaz_Logi::Otworz()
{
    // Binary mode leaves line ends untouched, so Nastepna_Partia removes the "\r" itself.
    wejscie_.open(plik_, std::ios::binary);
    return wejscie_.is_open();
}

bool Pokaz_Logi::Koniec() const
{
    // Also true before Otworz and after the closing at the end of the file.
    return !wejscie_.is_open() || !wejscie_.good();
}

std::vector<Linia_Logu> Pokaz_Logi::Nastepna_Partia(std::size_t ile_linii)
{
    std::vector<Linia_Logu> wynik;
    std::string bajty;
    // The count is tested first, so a full batch does not swallow one more line. It counts lines
    // of the file, not lines shown: with filters set a batch can be empty before the end, and
    // Koniec is what tells the end.
    for (std::size_t i = 0; i < ile_linii && std::getline(wejscie_, bajty); ++i) {
        if (!bajty.empty() && bajty.back() == '\r')
            bajty.pop_back();
        for (Linia_Logu& l : Linie_Do_Pokazania(Odkoduj(bajty), filtry_))
            wynik.push_back(std::move(l));
    }
    if (Koniec())
        wejscie_.close();
    return wynik;
}

std::vector<Linia_Logu> Pokaz_Logi::Wszystkie()
{
    std::vector<Linia_Logu> wynik;
    while (!Koniec()) {
        auto partia = Nastepna_Partia(1000);
        wynik.insert(wynik.end(), std::make_move_iterator(partia.begin()), std::make_move_iterator(partia.end()));
    }
    return wynik;
}

}  // namespace core
