/*
 * Writes an in-memory table to a spreadsheet and, on request, opens a print preview of the same
 * table. Eksport_Zbioru first settles the columns, their kinds and the row positions, then gives
 * Zapisz_Eksport a lambda that fills the sheet: widths, heading, titles, data and an optional
 * total row. The preview is built from the table itself, not from the sheet, and only after a file
 * was produced. Row numbers are kept from 1 and lowered by one at each write, since the sheet
 * counts from 0.
 */
#include "core/dataset_export.h"

#include "core/export_file.h"
#include "core/message_service.h"
#include "core/print_service.h"
#include "platform/memtable/format.h"
#include "platform/report/report.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/text/text_width.h"

#include <algorithm>
#include <map>

namespace mt = platform::memtable;
namespace ss = platform::spreadsheet;
namespace rep = platform::report;

namespace core {
namespace {

constexpr std::uint32_t Zolty = 0xFFFF00;
constexpr int Wiersz_Naglowka = 2;  // from 1
constexpr int Wiersz_Tytulow = 4;

// A line of the preview shows typed text as it is, braces included.
std::string Bez_Znacznikow(const std::string& tekst)
{
    std::string wynik;
    // Doubles each brace, so "a{b}" becomes "a{{b}}". Only the preview needs this; the sheet
    // receives the heading lines unchanged.
    for (const char z : tekst) {
        wynik += z;
        if (z == '{' || z == '}')
            wynik += z;
    }
    return wynik;
}

// Decides which write call a cell gets and whether its column can be totalled.
enum class Rodzaj { Tekst, Liczba, Data };

// The position of an entry in its vector is the sheet column; the field below is the table column,
// and the two differ as soon as a column is hidden or reordered.
struct Kolumna_Eksportu {
    int kolumna;  // of the table
    Rodzaj rodzaj;
};

}  // namespace

std::optional<std::filesystem::path> Eksport_Zbioru(const mt::Table& tabela, const Opcje_Eksportu_Zbioru& opcje,
                                                    QWidget* rodzic)
{
    std::vector<int> wybrane;
    // Without a list the visible columns go out in table order. A given list sets its own order
    // and may name hidden columns too.
    if (opcje.kolumny.empty()) {
        for (int k = 0; k < tabela.column_count(); ++k)
            if (tabela.column(k).visible)
                wybrane.push_back(k);
    } else {
        for (const std::string& nazwa : opcje.kolumny)
            wybrane.push_back(tabela.require_column(nazwa));
    }
    std::vector<Kolumna_Eksportu> kolumny;
    for (const int k : wybrane) {
        const mt::Column& c = tabela.column(k);
        // The text choice wins over the column's type, so a numeric column exported as text also
        // gets no total.
        const bool jako_tekst = opcje.wszystko_jako_tekst || opcje.jako_tekst.count(c.name) > 0;
        kolumny.push_back({k, jako_tekst           ? Rodzaj::Tekst
                              : c.numeric()        ? Rodzaj::Liczba
                              : c.type == mt::Type::Date ? Rodzaj::Data
                                                   : Rodzaj::Tekst});
    }
    // Titles stay in row 4 until the heading needs more room: two lines fill rows 2 and 3 and
    // leave the titles in 4, three lines push them to 5 and the first data row to 6.
    const int wiersz_tytulow = std::max(Wiersz_Tytulow, Wiersz_Naglowka + int(opcje.naglowek.size()));
    const int pierwszy_wiersz = wiersz_tytulow + 1;

    // The window's own cells, gathered first: the widths and the rows are written in one pass.
    std::vector<std::vector<Komorka_Dodatkowa>> dodatkowe(std::size_t(tabela.count()));
    // The callback gets the table row from 0 and its sheet row from 1, for example 0 and 5 under a
    // short heading.
    if (opcje.dodatkowe)
        for (int w = 0; w < tabela.count(); ++w)
            dodatkowe[std::size_t(w)] = opcje.dodatkowe(w, pierwszy_wiersz + w);

    ss::CellFormat format_tytulow;
    format_tytulow.filled(Zolty).bordered();
    ss::CellFormat format_kwot;
    // Money falls back to two decimals when no number format is given; integers and doubles then
    // get no format at all.
    format_kwot.number(opcje.format_liczb.empty() ? "0.00" : opcje.format_liczb);
    ss::CellFormat format_liczb;
    format_liczb.number(opcje.format_liczb);
    const ss::CellFormat* format_innych = opcje.format_liczb.empty() ? nullptr : &format_liczb;
    ss::CellFormat format_sumy;
    format_sumy.number(opcje.format_podsumowania).filled(Zolty).bordered();

    // Everything is captured by reference, so this lambda must not outlive the call.
    auto wypelnij = [&](ss::Workbook& zeszyt) {
        ss::Sheet& arkusz = zeszyt.add_sheet(opcje.arkusz);
        if (opcje.podglad) {
            arkusz.set_landscape();
            arkusz.set_print_gridlines(opcje.linie_siatki);
        }

        std::map<int, std::size_t> szerokosci;
        for (std::size_t i = 0; i < kolumny.size(); ++i) {
            const int k = kolumny[i].kolumna;
            std::size_t szer = platform::text::char_count(tabela.column(k).title());
            for (int w = 0; w < tabela.count(); ++w)
                szer = std::max(szer, platform::text::char_count(tabela.display_text(w, k)));
            szerokosci[int(i)] = szer;
        }
        for (const auto& wiersz : dodatkowe)
            for (const auto& d : wiersz) {
                const std::size_t szer =
                    d.liczba ? platform::text::char_count(mt::floating_plain_text(*d.liczba)) : platform::text::char_count(d.tekst);
                // A column used only by the window's own cells is not in the map yet; the lookup
                // creates it with width 0 before the maximum is taken.
                szerokosci[d.kolumna] = std::max(szerokosci[d.kolumna], szer);
            }
        for (const auto& [kolumna, szer] : szerokosci)
            arkusz.set_column_width(kolumna, ss::column_width(szer));

        for (std::size_t i = 0; i < opcje.naglowek.size(); ++i)
            arkusz.write_text(Wiersz_Naglowka - 1 + int(i), 0, opcje.naglowek[i]);
        for (std::size_t i = 0; i < kolumny.size(); ++i)
            arkusz.write_text(wiersz_tytulow - 1, int(i), tabela.column(kolumny[i].kolumna).title(), &format_tytulow);

        for (int w = 0; w < tabela.count(); ++w) {
            const int r = pierwszy_wiersz - 1 + w;
            // Cells of one row go in column order, the window's own cells among the table's.
            std::map<int, std::function<void()>> komorki;
            for (std::size_t i = 0; i < kolumny.size(); ++i) {
                const int k = kolumny[i].kolumna;
                const int c = int(i);
                // The lambdas below keep pointers into this stored value and run only after the
                // whole row is gathered, so the table must not change in between.
                const mt::Value& v = tabela.value(w, k);
                // A blanked cell is left out entirely, though one of the window's own cells may
                // still fill its place.
                if (const mt::Column& kol = tabela.column(k); kol.blank_when && kol.blank_when(tabela.row(w)))
                    continue;
                switch (kolumny[i].rodzaj) {
                case Rodzaj::Tekst:
                    if (std::string tekst = tabela.display_text(w, k); !tekst.empty())
                        komorki[c] = [&arkusz, r, c, tekst] { arkusz.write_text(r, c, tekst); };
                    break;
                case Rodzaj::Data:
                    // An invalid date, like a value of another type, leaves the cell unwritten.
                    if (const auto* d = std::get_if<QDate>(&v); d && d->isValid())
                        komorki[c] = [&arkusz, r, c, d] { arkusz.write_date(r, c, *d); };
                    break;
                case Rodzaj::Liczba:
                    if (const auto* m = std::get_if<platform::Money>(&v))
                        komorki[c] = [&, r, c, m] { arkusz.write_money(r, c, *m, &format_kwot); };
                    else if (const auto* n = std::get_if<std::int64_t>(&v))
                        komorki[c] = [&, r, c, n] { arkusz.write_integer(r, c, *n, format_innych); };
                    else if (const auto* d = std::get_if<double>(&v))
                        komorki[c] = [&, r, c, d] { arkusz.write_number(r, c, *d, format_innych); };
                    break;
                }
            }
            // Added after the table's cells, so an own cell with the same column number replaces
            // the table's. Here the column counts from 0 in the sheet.
            for (const auto& d : dodatkowe[std::size_t(w)])
                komorki[d.kolumna] = [&arkusz, r, d] {
                    if (d.liczba)
                        arkusz.write_number(r, d.kolumna, *d.liczba);
                    else
                        arkusz.write_text(r, d.kolumna, d.tekst);
                };
            for (const auto& [c, zapisz] : komorki)
                zapisz();
        }

        if (opcje.podsumowanie) {
            // Directly below the last data row: with titles in row 4 and 10 records this is index
            // 14, sheet row 15. An empty table puts it right under the titles.
            const int r = pierwszy_wiersz - 1 + tabela.count();
            for (std::size_t i = 0; i < kolumny.size(); ++i) {
                const int c = int(i);
                const mt::Column& kol = tabela.column(kolumny[i].kolumna);
                // Columns without a total still get a formatted blank, which keeps the coloured
                // band unbroken. An empty set of total columns means every numeric one. A sum
                // supplied by the caller is preferred to one computed from the table.
                if (kolumny[i].rodzaj != Rodzaj::Liczba ||
                    (!opcje.kolumny_podsumowania.empty() && opcje.kolumny_podsumowania.count(kol.name) == 0))
                    arkusz.write_blank(r, c, &format_sumy);
                else if (const auto suma = opcje.sumy_podsumowania.find(kol.name);
                         suma != opcje.sumy_podsumowania.end())
                    arkusz.write_money(r, c, suma->second, &format_sumy);
                else if (kol.type == mt::Type::Money)
                    arkusz.write_money(r, c, tabela.sum(kol.name), &format_sumy);
                else if (kol.type == mt::Type::Integer)
                    arkusz.write_integer(r, c, tabela.integer_sum(kol.name), &format_sumy);
                else {
                    // Values that hold no double, such as empty ones, add nothing.
                    double suma = 0;
                    for (int w = 0; w < tabela.count(); ++w)
                        if (const auto* d = std::get_if<double>(&tabela.value(w, kolumny[i].kolumna)))
                            suma += *d;
                    arkusz.write_number(r, c, suma, &format_sumy);
                }
            }
        }
    };

    auto plik = Zapisz_Eksport(opcje.arkusz, wypelnij);
    // Without a file there is no preview, and the empty result goes back to the caller.
    if (plik && opcje.podglad) {
        try {
            std::vector<rep::Line> naglowek;
            for (const auto& linia : opcje.naglowek)
                naglowek.push_back({Bez_Znacznikow(linia), rep::Align::Left, false});
            // The preview receives the same column list, but neither the window's own cells nor
            // the caller's sums.
            const rep::Report raport(
                rep::Layout::from_table(tabela, naglowek, rep::Orientation::Landscape, 60, opcje.kolumny), tabela, {});
            Pokaz_Wydruk(raport, opcje.arkusz, rodzic);
        } catch (const std::exception& e) {
            // The file already exists at this point, so a failed preview is only shown and the
            // path is still returned.
            Pokaz_Blad(e.what());
        }
    }
    return plik;
}

}  // namespace core
