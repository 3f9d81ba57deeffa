/*
 * Turns a grid on the screen into a spreadsheet sheet. The view is first reduced to a plain
 * description (table, visible columns, selected rows), and everything after that works on the
 * description alone, so an export can also start from one built by hand. The sheet is then filled
 * from top to bottom: column widths, title, captions, records. Positions are counted from 1 in the
 * parameters and from 0 in the sheet, hence the "- 1" at each write.
 */
#include "core/grid_export.h"

#include "core/export_file.h"
#include "core/shared_state.h"
#include "platform/memtable/format.h"
#include "platform/memtable/table_model.h"
#include "platform/text/text.h"
#include "platform/text/text_width.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>
#include <stdexcept>

namespace mt = platform::memtable;
namespace ss = platform::spreadsheet;

namespace core {
namespace {

// The spreadsheet's "#,##0.00": thousands grouped, two decimals (shown as "1 234,50" by a
// spreadsheet set to Polish).
constexpr const char* Format_Liczb = "#,##0.00";

// The cell text of a record: the column's display text (texts without their padding blanks);
// `pierwsza` marks the grid's first column, when it is visible.
std::string Tekst_Komorki(const Siatka_Eksportu& s, int wiersz, int kolumna, bool pierwsza)
{
    // The underscore keeps an account number made of digits from being taken for a number.
    const std::string tekst = s.tabela->display_text(wiersz, kolumna);
    return pierwsza ? "_" + tekst : tekst;
}

// Characters the cell takes on screen: numbers as "#,##0.00" shows them.
std::size_t Szerokosc_Komorki(const Siatka_Eksportu& s, int wiersz, int kolumna, bool pierwsza)
{
    const mt::Column& k = s.tabela->column(kolumna);
    const mt::Value& v = s.tabela->value(wiersz, kolumna);
    if (!pierwsza && k.numeric()) {
        if (const auto* m = std::get_if<platform::Money>(&v))
            return platform::text::char_count(mt::amount_text(*m));
        // An integer has no decimals of its own, but the number format adds a separator and two
        // zeros: 5 is shown as "5,00", so 1 + 3 = 4 characters.
        if (const auto* i = std::get_if<std::int64_t>(&v))
            return platform::text::char_count(mt::grouped_integer_text(*i)) + 3;
        if (const auto* d = std::get_if<double>(&v))
            return platform::text::char_count(mt::floating_amount_text(*d));
        // A numeric column without a value gives an empty cell, which asks for no width.
        return 0;
    }
    return platform::text::char_count(Tekst_Komorki(s, wiersz, kolumna, pierwsza));
}

std::vector<int> Wiersze_Eksportu(const Siatka_Eksportu& s)
{
    // In a grid of single selection the highlighted row is just the current one, so it does not
    // narrow the export; nor does an empty selection.
    if (s.wiele_zaznaczen && !s.zaznaczone.empty())
        return s.zaznaczone;
    std::vector<int> wszystkie(std::size_t(s.tabela->count()));
    for (int i = 0; i < s.tabela->count(); ++i)
        wszystkie[std::size_t(i)] = i;
    return wszystkie;
}

}  // namespace

Siatka_Eksportu Siatka_Z_Widoku(const QTableView& widok)
{
    // The model must be the TableModel itself: a proxy model between it and the view fails the
    // cast and throws. The description keeps only a pointer to the table, which therefore has to
    // outlive it.
    const auto* model = dynamic_cast<const mt::TableModel*>(widok.model());
    if (!model || !model->table())
        throw std::logic_error("Eksport_Excel: siatka bez tabeli w pamięci");
    Siatka_Eksportu s;
    s.tabela = model->table();
    const QHeaderView* naglowek = widok.horizontalHeader();
    for (int wizualna = 0; wizualna < naglowek->count(); ++wizualna) {
        const int logiczna = naglowek->logicalIndex(wizualna);
        const bool ukryta = widok.isColumnHidden(logiczna);
        // Tells whether the column at visual place 0 is shown. If it is hidden, kolumny starts
        // with the grid's second column, which then gets no underscore and keeps its numbers as
        // numbers.
        if (wizualna == 0)
            s.pierwsza_widoczna = !ukryta;
        // Three numberings meet here: the visual place gives the order, the logical index asks the
        // view, and table_column turns it into the table's own column.
        if (!ukryta)
            s.kolumny.push_back(model->table_column(logiczna));
    }
    s.tytuly = !naglowek->isHidden();
    s.wiele_zaznaczen = widok.selectionMode() == QAbstractItemView::MultiSelection ||
                        widok.selectionMode() == QAbstractItemView::ExtendedSelection;
    s.zaznaczone = mt::TableModel::selected_rows(widok.selectionModel());
    return s;
}

std::optional<std::filesystem::path> Eksport_Excel(const Stan_Wspolny& stan, const QTableView& siatka,
                                                   int kolumna_startowa, int wiersz_startowy)
{
    return Eksport_Excel(stan, Siatka_Z_Widoku(siatka), kolumna_startowa, wiersz_startowy);
}

std::optional<std::filesystem::path> Eksport_Excel(const Stan_Wspolny& stan, const Siatka_Eksportu& siatka,
                                                   int kolumna_startowa, int wiersz_startowy)
{
    const std::string tytul = platform::text::trim(stan.Tytul_Eksportu.str());
    return Zapisz_Eksport(tytul, [&](ss::Workbook& zeszyt) {
        ss::Sheet& arkusz = zeszyt.add_sheet("Arkusz1");
        Eksport_Siatki(arkusz, siatka, tytul, kolumna_startowa, true, ss::HAlign::Right, ss::HAlign::Center,
                       wiersz_startowy);
    });
}

// With start row 1, titles shown and 10 records, the title is in row 1, the captions in row 3, the
// records in rows 4 to 13, and 14 is returned. Without titles the records take rows 1 to 10 and 11
// is returned.
int Eksport_Siatki(ss::Sheet& arkusz, const Siatka_Eksportu& siatka, std::string_view tytul, int kolumna_startowa,
                   bool formaty, ss::HAlign dane, ss::HAlign tytuly, int wiersz_startowy)
{
    const std::vector<int> wiersze = Wiersze_Eksportu(siatka);

    // Widths before any row (the workbook is written row by row): caption or longest cell.
    for (std::size_t i = 0; i < siatka.kolumny.size(); ++i) {
        const int k = siatka.kolumny[i];
        // The title is left out of the widths, so a long one does not stretch the first column.
        std::size_t szer = siatka.tytuly ? platform::text::char_count(siatka.tabela->column(k).grid_title()) : 0;
        for (const int w : wiersze)
            szer = std::max(szer, Szerokosc_Komorki(siatka, w, k, i == 0 && siatka.pierwsza_widoczna));
        arkusz.set_column_width(kolumna_startowa - 1 + int(i), ss::column_width(szer));
    }

    int r = wiersz_startowy;
    if (siatka.tytuly) {
        arkusz.write_text(r - 1, kolumna_startowa - 1, platform::text::trim(tytul));
        r += 2;
        ss::CellFormat format_tytulu;
        format_tytulu.align = tytuly;
        format_tytulu.middle().bordered();
        for (std::size_t i = 0; i < siatka.kolumny.size(); ++i)
            arkusz.write_text(r - 1, kolumna_startowa - 1 + int(i), siatka.tabela->column(siatka.kolumny[i]).grid_title(),
                              formaty ? &format_tytulu : nullptr);
        r += 1;
    }
    ss::CellFormat format_danych;
    format_danych.align = dane;
    format_danych.middle().bordered().number(Format_Liczb);
    // Eksport_Wiersz takes r by reference and moves it on, so r ends up as the row after the last
    // record.
    for (const int w : wiersze)
        Eksport_Wiersz(arkusz, siatka, w, kolumna_startowa, r, formaty ? &format_danych : nullptr);
    return r;
}

void Eksport_Wiersz(ss::Sheet& arkusz, const Siatka_Eksportu& siatka, int wiersz_tabeli, int kolumna_startowa,
                    int& wiersz, const ss::CellFormat* format)
{
    for (std::size_t i = 0; i < siatka.kolumny.size(); ++i) {
        const int k = siatka.kolumny[i];
        const int kolumna = kolumna_startowa - 1 + int(i);
        const mt::Value& v = siatka.tabela->value(wiersz_tabeli, k);
        const bool pierwsza = i == 0 && siatka.pierwsza_widoczna;
        // The grid's first column goes to the text branch even when it is numeric.
        if (!pierwsza && siatka.tabela->column(k).numeric()) {
            // Numbers stay numbers: an amount written as text would not add up in the sheet.
            if (const auto* m = std::get_if<platform::Money>(&v))
                arkusz.write_money(wiersz - 1, kolumna, *m, format);
            else if (const auto* n = std::get_if<std::int64_t>(&v))
                arkusz.write_integer(wiersz - 1, kolumna, *n, format);
            else if (const auto* d = std::get_if<double>(&v))
                arkusz.write_number(wiersz - 1, kolumna, *d, format);
            else if (format)
                arkusz.write_blank(wiersz - 1, kolumna, format);
            continue;
        }
        arkusz.write_text(wiersz - 1, kolumna, Tekst_Komorki(siatka, wiersz_tabeli, k, pierwsza), format);
    }
    ++wiersz;
}

}  // namespace core
