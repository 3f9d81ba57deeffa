// The layout guard: texts against their widgets' room, siblings against each other.
#include "layout_guard.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusFrame>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QRubberBand>
#include <QScrollArea>
#include <QSizeGrip>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

namespace tests {
namespace {

QString Nazwa(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Builds the path from the widget upwards, putting each parent in front, down from the window:
// okno/grupa/etykieta. For the window itself the loop does not run and the path is its own name.
std::string Sciezka(const QWidget* w, const QWidget* okno)
{
    QString s = Nazwa(w);
    for (const QWidget* p = w->parentWidget(); p && w != okno; p = p->parentWidget()) {
        s = Nazwa(p) + "/" + s;
        if (p == okno)
            break;
    }
    return s.toStdString();
}

// The text as drawn: "&&" is one ampersand, a single "&" marks the mnemonic and takes no room.
QString Bez_Mnemonika(const QString& t)
{
    QString s;
    for (int i = 0; i < t.size(); ++i) {
        // "&Save" gives "Save" and "a&&b" gives "a&b": the marker is dropped and the character
        // after it is taken unread, so the second ampersand survives. A lone "&" at the very end
        // has nothing to mark and stays.
        if (t[i] == '&' && i + 1 < t.size()) {
            ++i;
            s += t[i];
        } else {
            s += t[i];
        }
    }
    return s;
}

// Returns what the reader sees, so that tags are not measured as text. An ampersand is a mnemonic
// only when the label has a buddy; without one it is drawn and must be counted.
QString Tekst_Etykiety(const QLabel* l)
{
    const bool bogaty = l->textFormat() == Qt::RichText ||
                        (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
    if (bogaty) {
        QTextDocument d;
        d.setHtml(l->text());
        return d.toPlainText();
    }
    return l->buddy() ? Bez_Mnemonika(l->text()) : l->text();
}

QString Rozmiar(QSize s) { return QString("%1x%2").arg(s.width()).arg(s.height()); }

// Compares the room left after frame, margin and indent with what the text needs in the label's
// own font. A text exactly as large as its room passes.
void Sprawdz_Etykiete(const QLabel* l, const QWidget* okno, std::vector<std::string>& bledy)
{
    const QString t = Tekst_Etykiety(l);
    if (t.trimmed().isEmpty())
        return;
    QRect r = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    // A negative indent means that none was set, so it takes nothing off here. A positive one
    // narrows the room only on the side the text is aligned to.
    if (l->indent() > 0) {
        if (l->alignment() & Qt::AlignLeft)
            r.setLeft(r.left() + l->indent());
        if (l->alignment() & Qt::AlignRight)
            r.setRight(r.right() - l->indent());
    }
    const QFontMetrics fm(l->font());
    QSize potrzeba;
    if (l->wordWrap()) {
        // The width is fixed to the label's and the height is practically unlimited, so the result
        // tells how tall the wrapped text becomes. Wrapping breaks only between words, which is
        // why the longest word is measured separately.
        potrzeba = fm.boundingRect(QRect(0, 0, r.width(), 100000), Qt::TextWordWrap, t).size();
        // A single word longer than the line is cut as well.
        for (const QString& slowo : t.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
            potrzeba.setWidth(std::max(potrzeba.width(), fm.horizontalAdvance(slowo)));
    } else {
        // Line breaks in the text count here: the width is that of the longest line and the height
        // covers all lines.
        potrzeba = fm.size(0, t);
    }
    if (potrzeba.width() > r.width() || potrzeba.height() > r.height())
        bledy.push_back(Sciezka(l, okno) + ": the text \"" + t.toStdString() + "\" needs " +
                        Rozmiar(potrzeba).toStdString() + " and has " + Rozmiar(r.size()).toStdString());
}

// The stripped text serves the empty check and the message. An icon-only button therefore passes
// without being measured.
void Sprawdz_Przycisk(const QAbstractButton* b, const QWidget* okno, std::vector<std::string>& bledy)
{
    const QString t = Bez_Mnemonika(b->text());
    if (t.trimmed().isEmpty())
        return;
    const QFontMetrics fm(b->font());
    QSize potrzeba;
    // Here the size hint is used whole, since it includes the indicator and the gap before the
    // text.
    if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b)) {
        potrzeba = b->sizeHint();
    } else {
        // A push or tool button: the text, its icon and the style's margins and frame, without the
        // style's minimum width, which only keeps short buttons from looking thin.
        QStyle* s = b->style();
        // With a button margin of 6 and a frame of 2, for example, 6 + 2 * 2 = 10 pixels are added
        // to the text width. The height further down gets the frame alone.
        const int margines = s->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
                             2 * s->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
        // The raw text goes in, because the flag makes Qt itself leave the mnemonic marker out of
        // the width.
        const QSize tekst = fm.size(Qt::TextShowMnemonic, b->text());
        int szer = tekst.width() + margines;
        if (!b->icon().isNull())
            szer += b->iconSize().width() + 4;
        // A push button with a menu also draws an arrow, which takes room beside the text.
        if (auto* p = qobject_cast<const QPushButton*>(b); p && p->menu())
            szer += s->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, b);
        potrzeba = QSize(szer, tekst.height() + 2 * s->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b));
    }
    if (potrzeba.width() > b->width() || potrzeba.height() > b->height())
        bledy.push_back(Sciezka(b, okno) + ": the text \"" + t.toStdString() + "\" needs " +
                        Rozmiar(potrzeba).toStdString() + " and has " + Rozmiar(b->size()).toStdString());
}

void Sprawdz_Grupe(const QGroupBox* g, const QWidget* okno, std::vector<std::string>& bledy)
{
    if (g->title().trimmed().isEmpty())
        return;
    // The minimum size hint covers the title and also the minimum of a layout inside, so a group
    // too narrow for its contents is reported with its title as well. Only the width is compared.
    const QSize potrzeba = g->minimumSizeHint();
    if (potrzeba.width() > g->width())
        bledy.push_back(Sciezka(g, okno) + ": the title \"" + Bez_Mnemonika(g->title()).toStdString() +
                        "\" needs " + std::to_string(potrzeba.width()) + " and has " + std::to_string(g->width()));
}

// Takes a null header, so callers can pass on what the view returns. Sections go by logical index,
// which keeps title and size together even when the user has moved columns.
void Sprawdz_Naglowek(const QHeaderView* h, const QWidget* okno, std::vector<std::string>& bledy)
{
    if (!h || !h->isVisible() || !h->model())
        return;
    const int margines = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    for (int i = 0; i < h->count(); ++i) {
        if (h->isSectionHidden(i) || h->sectionSize(i) == 0)
            continue;
        const QString t = h->model()->headerData(i, h->orientation(), Qt::DisplayRole).toString();
        if (t.trimmed().isEmpty())
            continue;
        QFont f = h->font();
        const QVariant font = h->model()->headerData(i, h->orientation(), Qt::FontRole);
        // The model may give a section its own font, such as bold, which needs more room. Without
        // one the variant is invalid, does not convert, and the header's font stays.
        if (font.canConvert<QFont>())
            f = font.value<QFont>();
        const QSize potrzeba = QFontMetrics(f).size(0, t) + QSize(margines, 0);
        // A section's size runs along the header: it is the width in a horizontal header and the
        // height in a vertical one. The other dimension comes from the header widget.
        const int ma = h->orientation() == Qt::Horizontal ? h->sectionSize(i) : h->width();
        const int wys = h->orientation() == Qt::Horizontal ? h->height() : h->sectionSize(i);
        if (potrzeba.width() > ma || potrzeba.height() > wys)
            bledy.push_back(Sciezka(h, okno) + ": the column title \"" + t.toStdString() + "\" needs " +
                            Rozmiar(potrzeba).toStdString() + " and has " + Rozmiar(QSize(ma, wys)).toStdString());
    }
}

// Widgets whose children are their own parts, placed by themselves.
bool Zlozony(const QWidget* w)
{
    // Scroll areas and tab widgets match here too, but Sprawdz_Widget looks into their contents
    // before it asks this.
    return qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QTabWidget*>(w) ||
           qobject_cast<const QCalendarWidget*>(w) || qobject_cast<const QMenuBar*>(w) ||
           qobject_cast<const QToolBar*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QProgressBar*>(w) ||
           qobject_cast<const QTabBar*>(w);
}

// A child that is a window has its own place on the screen, and grips, rubber bands and focus
// frames are meant to lie over other widgets. Counting them would report overlaps that are no
// fault.
bool Pomijany(const QWidget* w)
{
    return w->isWindow() || !w->isVisible() || qobject_cast<const QSizeGrip*>(w) ||
           qobject_cast<const QRubberBand*>(w) || qobject_cast<const QFocusFrame*>(w) ||
           w->geometry().isEmpty();
}

// Declared ahead because Sprawdz_Widget and Sprawdz_Wnetrze call each other down the widget tree.
void Sprawdz_Wnetrze(const QWidget* rodzic, const QWidget* okno, std::vector<std::string>& bledy);

// Checks the widget's own text, then its header if it is a table or tree, and last its children.
// Its position is the business of Sprawdz_Wnetrze on the parent, so the window itself is not
// checked for place.
void Sprawdz_Widget(const QWidget* w, const QWidget* okno, std::vector<std::string>& bledy)
{
    if (auto* l = qobject_cast<const QLabel*>(w))
        Sprawdz_Etykiete(l, okno, bledy);
    else if (auto* b = qobject_cast<const QAbstractButton*>(w))
        Sprawdz_Przycisk(b, okno, bledy);
    else if (auto* g = qobject_cast<const QGroupBox*>(w))
        Sprawdz_Grupe(g, okno, bledy);
    if (auto* t = qobject_cast<const QTableView*>(w))
        Sprawdz_Naglowek(t->horizontalHeader(), okno, bledy);
    else if (auto* d = qobject_cast<const QTreeView*>(w))
        Sprawdz_Naglowek(d->header(), okno, bledy);

    // These two cases must come before Zlozony, which would stop the walk at them. The content of
    // a scroll area may be larger than the visible part, so it is only a parent for its children
    // and is not held against the viewport.
    if (auto* s = qobject_cast<const QScrollArea*>(w)) {
        if (s->widget() && s->widget()->isVisible())
            Sprawdz_Wnetrze(s->widget(), okno, bledy);
    } else if (auto* k = qobject_cast<const QTabWidget*>(w)) {
        // The other pages are hidden; a test that wants them checked has to switch to each and run
        // the guard again.
        if (k->currentWidget())
            Sprawdz_Wnetrze(k->currentWidget(), okno, bledy);
    } else if (!Zlozony(w)) {
        Sprawdz_Wnetrze(w, okno, bledy);
    }
}

void Sprawdz_Wnetrze(const QWidget* rodzic, const QWidget* okno, std::vector<std::string>& bledy)
{
    std::vector<const QWidget*> dzieci;
    // The children include layouts and other objects that are not widgets, which the cast leaves
    // out.
    for (QObject* o : rodzic->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !Pomijany(w))
            dzieci.push_back(w);
    // A child's geometry is in its parent's coordinates, so it is compared with rect(), which
    // starts at 0,0. In a parent 200 wide, a child at x 150 and 60 wide ends at 209, past the last
    // column 199.
    const QRect wnetrze = rodzic->rect();
    for (size_t i = 0; i < dzieci.size(); ++i) {
        const QRect g = dzieci[i]->geometry();
        if (!wnetrze.contains(g))
            bledy.push_back(Sciezka(dzieci[i], okno) + " reaches out of its parent: " +
                            QString("(%1,%2 %3) in %4").arg(g.x()).arg(g.y()).arg(Rozmiar(g.size()))
                                .arg(Rozmiar(wnetrze.size())).toStdString());
        // Starting at i + 1 reports each pair once. Widgets that only touch pass: one at x 0 and
        // 50 wide ends at 49, and its neighbour may start at 50.
        for (size_t j = i + 1; j < dzieci.size(); ++j)
            if (g.intersects(dzieci[j]->geometry()))
                bledy.push_back(Sciezka(dzieci[i], okno) + " overlaps " + Nazwa(dzieci[j]).toStdString());
        Sprawdz_Widget(dzieci[i], okno, bledy);
    }
}

}  // namespace

std::vector<std::string> Bledy_Ukladu(QWidget* okno)
{
    std::vector<std::string> bledy;
    // A window not shown counts as a fault, so a test that forgot show() fails instead of passing
    // with an empty list.
    if (!okno || !okno->isVisible()) {
        bledy.push_back("the window is not shown");
        return bledy;
    }
    // Layouts asked for at show settle first; nothing else queued runs here.
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    Sprawdz_Widget(okno, okno, bledy);
    return bledy;
}

// A null window is accepted: the list then holds the "not shown" fault, and the name is printed as
// "(none)".
void Sprawdz_Uklad_Okna(QWidget* okno)
{
    for (const std::string& b : Bledy_Ukladu(okno))
        ADD_FAILURE() << "layout of " << (okno ? Nazwa(okno).toStdString() : std::string("(none)")) << ": " << b;
}

}  // namespace tests
