/*
 * Creates the parts of a listing window that work on one in-memory table: a grid, a navigator and
 * a delegate that blanks repeated cells. The navigator only moves the table's cursor, and
 * follow_cursor ties the grid to that cursor, so the two need not know each other. The navigator
 * and the delegate keep a reference to the table, which must outlive them.
 */
#include "core/view_grid.h"

#include "core/font_fit.h"
#include "core/dictionary_navigator.h"
#include "platform/memtable/table.h"
#include "platform/memtable/table_model.h"

#include <QHeaderView>
#include <QStyledItemDelegate>

namespace core {
namespace {

class Pole_Pierwszego_Wiersza : public QStyledItemDelegate {
public:
    Pole_Pierwszego_Wiersza(const platform::memtable::Table& tabela, bool puste_zero, QObject* rodzic)
        : QStyledItemDelegate(rodzic), tabela_(tabela), puste_zero_(puste_zero)
    {
    }

protected:
    // The base class first fills in the text from the model; clearing it afterwards changes only
    // what is painted, not the table.
    void initStyleOption(QStyleOptionViewItem* opcja, const QModelIndex& i) const override
    {
        QStyledItemDelegate::initStyleOption(opcja, i);
        // Must come before row(): with 5 rows the last valid index is 4, and a view may still ask
        // for a row the table has already dropped.
        if (i.row() >= tabela_.count())
            return;
        // Anything but exactly "1" in poza blanks the cell, an empty value included. The zero test
        // looks at the displayed text, so "0" disappears but "0,00" stays.
        if (tabela_.row(i.row()).text("poza") != "1" || (puste_zero_ && opcja->text == QLatin1String("0")))
            opcja->text.clear();
    }

private:
    const platform::memtable::Table& tabela_;
    bool puste_zero_;
};

}  // namespace

QTableView* Utworz_Siatke(platform::memtable::TableModel* model, QWidget* rodzic)
{
    auto* siatka = new QTableView(rodzic);
    siatka->setObjectName(QStringLiteral("DBGrid1"));
    siatka->setModel(model);
    siatka->setSelectionBehavior(QAbstractItemView::SelectRows);
    siatka->setSelectionMode(QAbstractItemView::SingleSelection);
    // Closes the ways a user could open a cell editor, whatever the model allows.
    siatka->setEditTriggers(QAbstractItemView::NoEditTriggers);
    siatka->verticalHeader()->setDefaultSectionSize(20);
    siatka->verticalHeader()->hide();
    platform::memtable::follow_cursor(siatka, model);
    Naglowki_Na_Miare(siatka);
    return siatka;
}

core::Nawigator_Slownika* Utworz_Nawigator(platform::memtable::Table& tabela, QWidget* rodzic)
{
    using A = core::Akcja_Nawigatora;
    auto* n = new core::Nawigator_Slownika(
        {A::Pierwszy, A::Poprzedni, A::Nastepny, A::Ostatni},
        [&tabela](A akcja) {
            switch (akcja) {
            case A::Pierwszy: tabela.first(); break;
            case A::Poprzedni: tabela.prior(); break;
            case A::Nastepny: tabela.next(); break;
            case A::Ostatni: tabela.last(); break;
            default: break;
            }
        },
        rodzic);
    n->setObjectName(QStringLiteral("DBNavigator1"));
    return n;
}

QStyledItemDelegate* Utworz_Pole_Pierwszego_Wiersza(const platform::memtable::Table& tabela, QObject* rodzic,
                                                    bool puste_zero)
{
    // A view does not take ownership of a delegate set on it, so rodzic is what frees this one.
    return new Pole_Pierwszego_Wiersza(tabela, puste_zero, rodzic);
}

}  // namespace core
