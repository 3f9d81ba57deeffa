/*
 * Turns a finished trial balance into a printed report or a spreadsheet. For the print, the
 * statement's rows are copied into a separate table without the totals row, and the totals travel
 * beside it as named report parameters. The grid export hands over the caller's grid after setting
 * a title in the shared state, while the workbook export works on the statement's own table with
 * its amount formats swapped for the duration. Kolumny_Kwot drives the copied columns, the totals
 * and the format swap, so its order matters to all three.
 */
#include "ledger/trial_balance_output.h"

#include "core/dataset_export.h"
#include "core/print_service.h"
#include "core/routines.h"
#include "platform/memtable/format.h"
#include "platform/text/text.h"

namespace ledger {
namespace {

namespace mt = platform::memtable;
namespace text = platform::text;
using platform::Money;

// Puts the amount columns' format back however an export ends.
class Format_Kwot_Na_Czas {
public:
    Format_Kwot_Na_Czas(mt::Table& tabela, mt::Format format) : tabela_(tabela)
    {
        for (const std::string& k : Kolumny_Kwot) {
            const int c = tabela_.require_column(k);
            // The old format has to be recorded before set_format replaces it, or the destructor
            // would have nothing to put back.
            poprzednie_.emplace_back(c, tabela_.column(c).format);
            tabela_.set_format(c, format);
        }
    }
    ~Format_Kwot_Na_Czas()
    {
        for (const auto& [c, f] : poprzednie_)
            tabela_.set_format(c, f);
    }

private:
    // Held by reference, so the table must outlive this object.
    mt::Table& tabela_;
    std::vector<std::pair<int, mt::Format>> poprzednie_;
};

}  // namespace

std::string Szablon_Zestawienia(std::string_view format, bool maly)
{
    std::string szablon = "KgZest";
    // The match is on the exact item text. The first item and any unknown text keep the base name,
    // so "A3 ciągły" with the small print gives KgZest1S.
    if (format == Formaty_Wydruku[1])
        szablon += "1";
    else if (format == Formaty_Wydruku[2])
        szablon += "2";
    return maly ? szablon + "S" : szablon;
}

std::string Okres_Wydruku(const Parametry_Zestawienia& p, int rok)
{
    // The century is fixed, so rok is the year within it: 22 gives 2022. Both ends of a month
    // range share this one year.
    const std::string r = " 20" + core::Dwie_Cyfry(rok);
    if (p.zakres)
        return "od " + core::Nazwa_Miesiaca(p.od_miesiaca) + r + "  do " + core::Nazwa_Miesiaca(p.do_miesiaca) + r;
    return core::Nazwa_Miesiaca(p.miesiac) + r;
}

platform::report::Parameters Parametry_Zestawienia_Do_Wydruku(const Zestawienie_Obrotow_I_Sald& z,
                                                              const Parametry_Zestawienia& p, int rok)
{
    platform::report::Parameters parametry = {
        {"od", Okres_Wydruku(p, rok)},
        {"wzor", "Wzór Konta : [" + p.wzor + "]"},
        {"saldo", z.Persaldo()},
    };
    // Paired with Kolumny_Kwot by position: the total of column 2 goes out as bMIw. A change to
    // either list must be matched in the other.
    const char* const nazwy[] = {"bBOw", "bBOm", "bMIw", "bMIm", "bNAw", "bNAm", "bSAw", "bSAm"};
    const int razem = z.Wiersz_Razem();
    for (std::size_t i = 0; i < Kolumny_Kwot.size(); ++i) {
        Money suma;
        // A negative row index means there is no totals row. The parameter is still set then, from
        // a default amount, so the layout receives all its names.
        if (razem >= 0)
            if (const auto* m = std::get_if<Money>(&z.Tabela().value(razem, Kolumny_Kwot[i])))
                suma = *m;
        parametry[nazwy[i]] = mt::amount_text(suma);
    }
    return parametry;
}

void Dane_Wydruku_Zestawienia(const mt::Table& z, mt::Table& dane)
{
    // Columns are created only for a table that has none, so a table filled earlier can be passed
    // again; its old rows are dropped below.
    if (dane.column_count() == 0) {
        dane.add_column(mt::Column::text("KONTO", 25));
        for (const std::string& k : Kolumny_Kwot)
            dane.add_column(mt::Column::money(text::upper(k), {}, mt::Format::AmountEmptyWhenZero));
        dane.add_column(mt::Column::text("NAZWA", 60));
    }
    dane.clear();
    dane.begin_update();
    const std::string razem = text::fit(Klucz_Razem, 25);
    for (int w = 0; w < z.count(); ++w) {
        // Both keys are brought to the same width of 25, so a difference in trailing blanks cannot
        // let the totals row through.
        if (text::fit(z.row(w).text("konto"), 25) == razem)
            continue;
        // Values are appended by position, in the order the columns were added above: account,
        // amounts, name.
        std::vector<mt::Value> wiersz{z.value(w, "konto")};
        for (const std::string& k : Kolumny_Kwot) {
            const mt::Value& v = z.value(w, k);
            const auto* m = std::get_if<Money>(&v);
            wiersz.push_back(m && !m->is_zero() ? v : mt::Value());
        }
        wiersz.push_back(z.value(w, "nazwa"));
        dane.append_row(std::move(wiersz));
    }
    dane.end_update();
}

bool Drukuj_Zestawienie(Zestawienie_Obrotow_I_Sald& z, const Parametry_Zestawienia& p, std::string_view format,
                        bool maly, QWidget* rodzic)
{
    if (z.Tabela().empty())
        return false;
    mt::Table dane;
    Dane_Wydruku_Zestawienia(z.Tabela(), dane);
    const core::Stan_Wspolny& stan = z.Kontekst().stan;
    return core::Drukuj_Raport(stan, Szablon_Zestawienia(format, maly), dane,
                               Parametry_Zestawienia_Do_Wydruku(z, p, stan.Rok_Ksiegowy), rodzic);
}

std::string Tytul_Eksportu_Zestawienia(int miesiac, int rok)
{
    return text::cut("Zestawienie Obrotów i Sald za " + core::Nazwa_Miesiaca(miesiac) + " 20" + core::Dwie_Cyfry(rok),
                     100);
}

std::optional<std::filesystem::path> Eksportuj_Zestawienie(Zestawienie_Obrotow_I_Sald& z,
                                                           const core::Siatka_Eksportu& siatka, int miesiac)
{
    core::Stan_Wspolny& stan = z.Kontekst().stan;
    // The export call takes no title of its own, so the title is placed in the shared state first,
    // and it stays there afterwards.
    stan.Tytul_Eksportu = Tytul_Eksportu_Zestawienia(miesiac, stan.Rok_Ksiegowy);
    return core::Eksport_Excel(stan, siatka, 1, 1);
}

std::optional<std::filesystem::path> Eksportuj_Zestawienie_Nowe(Zestawienie_Obrotow_I_Sald& z,
                                                                std::string_view tytul_okna, bool podglad,
                                                                QWidget* rodzic)
{
    // Zeros go out as numbers, so the widths are measured with them shown.
    Format_Kwot_Na_Czas formaty(z.Tabela(), mt::Format::Amount);
    core::Opcje_Eksportu_Zbioru opcje;
    opcje.arkusz = "Zestawienie Obrotow i Sald";
    opcje.naglowek = {std::string(tytul_okna)};
    opcje.format_liczb = "####0.00";
    opcje.podglad = podglad;
    opcje.linie_siatki = podglad;
    // The export runs while formaty is still alive; the earlier formats return only once the
    // result exists or an exception leaves the function.
    return core::Eksport_Zbioru(z.Tabela(), opcje, rodzic);
}

}  // namespace ledger
