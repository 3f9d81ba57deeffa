/*
 * Shows a Dekret as an editable table and moves the cursor through it from the keyboard. A typed
 * value travels from the cell editor through commitData to the model's setData, which asks the
 * zatwierdz_ callback and remembers a refusal in odrzucono_. Nastepna_Komorka reads that flag
 * right after committing and stays in the cell if it is set. Keys pressed in an open editor reach
 * the same code as keys pressed in the grid, through the two event filters.
 */
#include "registration/decree_grid.h"

#include "platform/memtable/format.h"
#include "platform/text/text.h"

#include <QKeyEvent>
#include <algorithm>
#include <QLineEdit>

namespace registration {

namespace text = platform::text;
namespace mt = platform::memtable;

// ---- Model -------------------------------------------------------------------------------------

Model_Dekretu::Model_Dekretu(QObject* rodzic) : QAbstractTableModel(rodzic) {}

void Model_Dekretu::Pokaz(Dekret* dekret)
{
    beginResetModel();
    // The model keeps just the pointer, so the Dekret must outlive its display. When the number of
    // lines changes, call this again: the refresh methods announce new values, not new rows.
    dekret_ = dekret;
    endResetModel();
}

void Model_Dekretu::Odswiez()
{
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, K_Liczba - 1));
}

void Model_Dekretu::Odswiez_Wiersz(int wiersz)
{
    if (wiersz >= 0 && wiersz < rowCount())
        emit dataChanged(index(wiersz, 0), index(wiersz, K_Liczba - 1));
}

int Model_Dekretu::rowCount(const QModelIndex& rodzic) const
{
    return rodzic.isValid() || !dekret_ ? 0 : int(dekret_->Linie().size());
}

int Model_Dekretu::columnCount(const QModelIndex& rodzic) const
{
    return rodzic.isValid() ? 0 : K_Liczba;
}

QVariant Model_Dekretu::data(const QModelIndex& i, int rola) const
{
    if (!dekret_ || !i.isValid() || i.row() >= rowCount())
        return {};
    const Linia_Dekretu& l = dekret_->Linie()[std::size_t(i.row())];
    if (rola == Qt::TextAlignmentRole)
        return i.column() <= K_Kwota ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter))
                                     : QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));
    if (rola != Qt::DisplayRole && rola != Qt::EditRole)
        return {};
    switch (i.column()) {
    case K_Lp:
        return l.lp;
    case K_Kwota:
        // The editor gets the plain amount text, whatever format the cell displays.
        if (rola == Qt::EditRole || liczbowy_)
            return QString::fromStdString(mt::plain_amount_text(l.kwota));
        return QString::fromStdString(mt::amount_text(l.kwota));
    case K_Wn:
        return QString::fromStdString(text::trim_right(l.konwn));
    case K_Ma:
        return QString::fromStdString(text::trim_right(l.konma));
    case K_VAT:
        return QString::fromStdString(text::trim_right(l.konrv));
    }
    return {};
}

QVariant Model_Dekretu::headerData(int sekcja, Qt::Orientation kierunek, int rola) const
{
    if (kierunek != Qt::Horizontal || rola != Qt::DisplayRole)
        return QAbstractTableModel::headerData(sekcja, kierunek, rola);
    static const char* const tytuly[K_Liczba] = {"Lp", "Kwota", "Konto [WN]", "Konto [MA]", "Konto [VAT]"};
    return sekcja >= 0 && sekcja < K_Liczba ? QString::fromUtf8(tytuly[sekcja]) : QVariant();
}

Qt::ItemFlags Model_Dekretu::flags(const QModelIndex& i) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(i);
    // The line number stays selectable but is never edited, as stored entries find their line by
    // it.
    if (i.isValid() && i.column() != K_Lp && !tylko_odczyt_)
        f |= Qt::ItemIsEditable;
    return f;
}

bool Model_Dekretu::setData(const QModelIndex& i, const QVariant& wartosc, int rola)
{
    if (rola != Qt::EditRole || !dekret_ || !i.isValid() || i.column() == K_Lp || !zatwierdz_)
        return false;
    // Nothing is written to the Dekret here; the callback receives the text and decides. Without a
    // callback every edit is refused before odrzucono_ is touched.
    const bool przyjete = zatwierdz_(i.row(), i.column(), wartosc.toString());
    odrzucono_ = !przyjete;
    // A refusal shows the line's previous value again.
    Odswiez_Wiersz(i.row());
    return przyjete;
}

// ---- View --------------------------------------------------------------------------------------

Siatka_Dekretu::Siatka_Dekretu(QWidget* rodzic) : QTableView(rodzic)
{
    // setItemDelegate does not take ownership; the delegate is freed as a child of the grid.
    setItemDelegate(new Delegat_Dekretu(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
}

void Siatka_Dekretu::Zatwierdz_Edycje()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget* edytor = indexWidget(currentIndex())) {
        // Commit has to precede closing, or the typed text would be lost. NoHint keeps the view
        // from opening another editor, leaving the move to Nastepna_Komorka.
        commitData(edytor);
        closeEditor(edytor, QAbstractItemDelegate::NoHint);
    }
}

namespace {

// A key that moves to the next cell (1), the previous one (-1), or neither (0).
int Ruch_Klawisza(const QKeyEvent* z)
{
    // The keypad flag is masked out, so Enter on the numeric keypad counts as unmodified.
    const auto mod = z->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    switch (z->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return mod == Qt::NoModifier ? 1 : 0;
    case Qt::Key_Tab:
        return mod == Qt::NoModifier ? 1 : mod == Qt::ShiftModifier ? -1 : 0;
    // Qt delivers Shift+Tab as Key_Backtab, usually with Shift still set, so both forms move back.
    case Qt::Key_Backtab:
        return mod == Qt::NoModifier || mod == Qt::ShiftModifier ? -1 : 0;
    default:
        return 0;
    }
}

}  // namespace

void Siatka_Dekretu::Nastepna_Komorka(bool wstecz)
{
    // Kept before the editor closes, because closing it can move the current cell.
    const QModelIndex biezaca = currentIndex();
    if (!model() || !biezaca.isValid())
        return;
    if (Edytuje()) {
        auto* m = qobject_cast<Model_Dekretu*>(model());
        Zatwierdz_Edycje();
        if (m && m->Odrzucono()) {
            // The refused value's message was shown; the cursor stays in its cell for another try
            // (the focus coming back from the closed editor may have moved it).
            setCurrentIndex(biezaca);
            return;
        }
    }
    int wiersz = biezaca.row();
    int kolumna = std::max(int(K_Kwota), biezaca.column());
    if (!wstecz) {
        if (++kolumna >= K_Liczba) {
            kolumna = K_Kwota;
            ++wiersz;
        }
    } else if (--kolumna < K_Kwota) {
        kolumna = K_VAT;
        --wiersz;
    }
    // At either end of the table the cursor stays, though an open edit has already been committed
    // above.
    if (wiersz < 0 || wiersz >= model()->rowCount())
        return;
    setCurrentIndex(model()->index(wiersz, kolumna));
}

void Siatka_Dekretu::keyPressEvent(QKeyEvent* z)
{
    if (const int ruch = Ruch_Klawisza(z)) {
        Nastepna_Komorka(ruch < 0);
        z->accept();
        return;
    }
    if (z->key() == Qt::Key_Insert && z->modifiers() == Qt::NoModifier) {
        if (Klawisz_Insert)
            Klawisz_Insert();
        z->accept();
        return;
    }
    if (z->key() == Qt::Key_Up || z->key() == Qt::Key_Down) {
        // Set while the base moves the cursor, hence also during the callbacks that currentChanged
        // makes for this move.
        strzalka_ = true;
        // Lines are never added: the last line's Down stays on it.
        QTableView::keyPressEvent(z);
        strzalka_ = false;
        z->accept();
        return;
    }
    QTableView::keyPressEvent(z);
}

void Siatka_Dekretu::currentChanged(const QModelIndex& nowa, const QModelIndex& poprzednia)
{
    // The base posts the editor of the cell being left first.
    QTableView::currentChanged(nowa, poprzednia);
    // Leaving is reported before entering, after the old cell's value is posted. Either index may
    // be invalid, for instance when the first cell is chosen or the model is reset.
    if (poprzednia.isValid() && Opuszczenie_Komorki)
        Opuszczenie_Komorki(poprzednia);
    if (nowa.isValid() && Wejscie_W_Komorke)
        Wejscie_W_Komorke(nowa);
}

bool Siatka_Dekretu::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    // Catches these keys in cell editors, where a line edit would otherwise get them. The viewport
    // is left out, so its events go straight to the base.
    if (zdarzenie->type() == QEvent::KeyPress && obiekt->isWidgetType() && obiekt != viewport()) {
        auto* k = static_cast<QKeyEvent*>(zdarzenie);
        if ((k->key() == Qt::Key_Up || k->key() == Qt::Key_Down || k->key() == Qt::Key_Insert) &&
            k->modifiers() == Qt::NoModifier) {
            keyPressEvent(k);
            return true;
        }
    }
    return QTableView::eventFilter(obiekt, zdarzenie);
}

Delegat_Dekretu::Delegat_Dekretu(Siatka_Dekretu* siatka) : QStyledItemDelegate(siatka), siatka_(siatka) {}

QWidget* Delegat_Dekretu::createEditor(QWidget* rodzic, const QStyleOptionViewItem& opcje, const QModelIndex& i) const
{
    QWidget* w = QStyledItemDelegate::createEditor(rodzic, opcje, i);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setMaxLength(i.column() == K_Kwota ? 20 : 25);
    // The grid filters arrows and Insert in the editor, while the delegate's own filter handles
    // Enter and Tab.
    if (w)
        w->installEventFilter(siatka_);
    return w;
}

bool Delegat_Dekretu::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    // Taken before the base delegate, which would commit and close on Tab by itself and move on
    // even after a refused value.
    if (zdarzenie->type() == QEvent::KeyPress)
        if (const int ruch = Ruch_Klawisza(static_cast<QKeyEvent*>(zdarzenie))) {
            siatka_->Nastepna_Komorka(ruch < 0);
            return true;
        }
    return QStyledItemDelegate::eventFilter(obiekt, zdarzenie);
}

}  // namespace registration
