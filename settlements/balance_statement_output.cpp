/*
 * Turns a computed statement into a printed report or a spreadsheet. Printing copies the rows into
 * a separate report table, while the newer export hands over the live table and therefore changes
 * its amount format for the duration. The period text is shared by the print parameters and the
 * older export's title.
 */
#include "settlements/balance_statement_output.h"

#include "core/dataset_export.h"
#include "core/print_service.h"
#include "core/routines.h"
#include "ledger/trial_balance.h"
#include "platform/text/text.h"

namespace settlements {
namespace {

namespace mt = platform::memtable;
namespace text = platform::text;

// Puts the amount columns' display back however an export ends.
class Format_Kwot_Na_Czas {
public:
    // Each column's format is noted before it is replaced, so the destructor can restore differing
    // formats. The table is held by reference and must outlive this object.
    Format_Kwot_Na_Czas(mt::Table& tabela, mt::Format format) : tabela_(tabela)
    {
        for (const std::string& k : ledger::Kolumny_Kwot) {
            const int c = tabela_.require_column(k);
            poprzednie_.emplace_back(c, tabela_.column(c).format);
            tabela_.set_format(c, format);
        }
    }
    ~Format_Kwot_Na_Czas()
    {
        for (const auto& [c, f] : poprzednie_)
            tabela_.set_format(c, f);
    }
    // A copy would restore the formats a second time, possibly while the export still needs the
    // temporary one.
    Format_Kwot_Na_Czas(const Format_Kwot_Na_Czas&) = delete;
    Format_Kwot_Na_Czas& operator=(const Format_Kwot_Na_Czas&) = delete;

private:
    mt::Table& tabela_;
    std::vector<std::pair<int, mt::Format>> poprzednie_;
};

std::string Okres(const core::Stan_Wspolny& stan)
{
    return core::Nazwa_Miesiaca(stan.Miesiac_Ksiegowy) + " 20" + core::Dwie_Cyfry(stan.Rok_Ksiegowy);
}

}  // namespace

std::string Szablon_Zestawienia_Rozrachunkow(std::string_view format)
{
    if (format == Formaty_Wydruku_Rozrachunkow[1])
        return "RozZest1";
    if (format == Formaty_Wydruku_Rozrachunkow[2])
        return "RozZest2";
    // The first format and a name not in the list both end up with this template.
    return "RozZest";
}

platform::report::Parameters Parametry_Wydruku_Rozrachunkow(const Zestawienie_Rozrachunkow& z)
{
    const core::Stan_Wspolny& stan = z.Stan();
    // For prefix 201 the second text reads "[dla konta : 201]".
    return {{"od", Okres(stan)}, {"kto", "[dla konta : " + z.Prefiks() + "]"}};
}

bool Drukuj_Zestawienie_Rozrachunkow(Zestawienie_Rozrachunkow& z, std::string_view szablon, QWidget* rodzic)
{
    // Policzone is checked as well, because the prefix in the heading is valid only for a computed
    // statement.
    if (z.Tabela().empty() || !z.Policzone())
        return false;
    mt::Table dane;
    z.Dane_Wydruku(dane);
    return core::Drukuj_Raport(z.Stan(), szablon, dane, Parametry_Wydruku_Rozrachunkow(z), rodzic);
}

std::string Tytul_Eksportu_Rozrachunkow(const Zestawienie_Rozrachunkow& z)
{
    const core::Stan_Wspolny& stan = z.Stan();
    return text::cut("Wykaz Zapisów na Kartach dla konta [" + z.Prefiks() + "] za " + Okres(stan), 100);
}

std::optional<std::filesystem::path> Eksportuj_Zestawienie_Rozrachunkow(Zestawienie_Rozrachunkow& z,
                                                                        const core::Siatka_Eksportu& siatka)
{
    // The title travels in the shared state, so it is set before the export is called.
    z.Stan().Tytul_Eksportu = Tytul_Eksportu_Rozrachunkow(z);
    return core::Eksport_Excel(z.Stan(), siatka, 1, 1);
}

std::optional<std::filesystem::path> Eksportuj_Zestawienie_Rozrachunkow_Nowe(Zestawienie_Rozrachunkow& z,
                                                                             std::string_view tytul_okna,
                                                                             bool podglad, QWidget* rodzic)
{
    // Zeros go out as numbers, so the widths are measured with them shown.
    Format_Kwot_Na_Czas formaty(z.Tabela(), mt::Format::Amount);
    core::Opcje_Eksportu_Zbioru opcje;
    opcje.arkusz = "Zestawienie Obrotow i Sald";
    opcje.naglowek = {std::string(tytul_okna)};
    opcje.format_liczb = "####0.00";
    opcje.podglad = podglad;
    opcje.linie_siatki = podglad;
    // The result is evaluated before formaty is destroyed, so the export still works with the
    // temporary format.
    return core::Eksport_Zbioru(z.Tabela(), opcje, rodzic);
}

}  // namespace settlements
