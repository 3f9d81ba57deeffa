// Fixed-position windows fitted to the font in use.
#include "core/font_fit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>
#include <vector>

namespace core {
namespace {

// Widgets that place their own parts: their children are not laid out here.
bool Ma_Wlasne_Czesci(const QWidget* w)
{
    return qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QTabWidget*>(w) ||
           qobject_cast<const QCalendarWidget*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QProgressBar*>(w);
}

// The room a push or tool button's caption needs: the text, its icon and the style's margins and
// frame. The style's minimum width (a short caption's button kept from looking thin) is left out, so
// that a row of narrow buttons drawn side by side stays as drawn.
QSize Miejsce_Przycisku(const QAbstractButton* b)
{
    QStyle* s = b->style();
    const int rama = s->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
    const QSize tekst = QFontMetrics(b->font()).size(Qt::TextShowMnemonic, b->text());
    int szer = tekst.width() + s->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) + 2 * rama;
    if (!b->icon().isNull())
        szer += b->iconSize().width() + 4;
    if (auto* p = qobject_cast<const QPushButton*>(b); p && p->menu())
        szer += s->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, b);
    return {szer, tekst.height() + 2 * rama};
}

bool Z_Tekstem(const QWidget* w)
{
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w);
}

// The size a child needs in the font it has. A control whose size was set when the window was built
// keeps it unless its text needs more; one placed without a size (Qt gives it 100x30) takes the
// size its text asks for.
QSize Potrzebny_Rozmiar(const QWidget* w)
{
    const bool rozmiar_dany = w->testAttribute(Qt::WA_Resized);
    const QSize r = rozmiar_dany || !Z_Tekstem(w) ? w->size() : QSize(0, 0);
    QSize p = r;
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        if (!l->text().isEmpty() && !l->wordWrap())
            p = l->sizeHint();
        else if (!rozmiar_dany)
            p = QSize(0, QFontMetrics(l->font()).height());
    } else if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        p = w->sizeHint();
    } else if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
        p = b->text().isEmpty() ? w->sizeHint() : Miejsce_Przycisku(b);
    } else if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
               qobject_cast<const QAbstractSpinBox*>(w)) {
        p = QSize(r.width(), w->sizeHint().height());
    } else if (auto* g = qobject_cast<const QGroupBox*>(w)) {
        p = QSize(g->minimumSizeHint().width(), r.height());
    }
    if (w->layout())
        p = p.expandedTo(w->minimumSizeHint());
    return r.expandedTo(p).expandedTo(w->minimumSize()).boundedTo(w->maximumSize());
}

// A label placed without a size and without a text at build time gets its text later: it takes
// the room up to the next control on its row.
bool Etykieta_Na_Pozniej(const QWidget* w)
{
    auto* l = qobject_cast<const QLabel*>(w);
    return l && l->text().isEmpty() && !w->testAttribute(Qt::WA_Resized);
}

struct Element {
    QWidget* w;
    QRect rysunek;  // where it was drawn
    QRect teraz;    // where it goes
    bool jawny;     // drawn with a size of its own: drawn over another, it was meant to be
};

// Whether b keeps its distance from a, a standing before it (left of it, or above it). Two controls
// drawn over each other with sizes of their own were meant so (one of them is shown at times);
// a text control placed without a size only covers the next one because its text has grown.
bool Przed(const Element& a, const Element& b, bool poziomo)
{
    const int a_od = poziomo ? a.rysunek.left() : a.rysunek.top();
    const int a_do = poziomo ? a.rysunek.right() : a.rysunek.bottom();
    const int b_od = poziomo ? b.rysunek.left() : b.rysunek.top();
    return a_od < b_od && (a_do < b_od || !a.jawny);
}

// The gap drawn between a and b, at least a few pixels when a's text has grown over b.
int Odstep(const Element& a, const Element& b, bool poziomo)
{
    const int rysowany = poziomo ? b.rysunek.left() - a.rysunek.right() - 1 : b.rysunek.top() - a.rysunek.bottom() - 1;
    return rysowany >= 0 ? rysowany : 4;
}

bool Pionowo_Zachodza(const QRect& a, const QRect& b) { return a.top() <= b.bottom() && b.top() <= a.bottom(); }
bool Poziomo_Zachodza(const QRect& a, const QRect& b) { return a.left() <= b.right() && b.left() <= a.right(); }

void Dopasuj_Wnetrze(QWidget* rodzic, bool okno)
{
    std::vector<Element> e;
    for (QObject* o : rodzic->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow())
            continue;
        // A control never placed (one shown only in another's place, or not yet) has no place
        // of its own to keep.
        if (!w->testAttribute(Qt::WA_Moved) && !w->testAttribute(Qt::WA_Resized))
            continue;
        // Where the control was meant to stand: a text control placed without a size stands
        // where its text would have taken it.
        const QRect rysunek(w->pos(), w->testAttribute(Qt::WA_Resized) || !Z_Tekstem(w)
                                          ? w->size()
                                          : Potrzebny_Rozmiar(w));
        if (!Ma_Wlasne_Czesci(w))
            Dopasuj_Wnetrze(w, false);  // a panel's size is known before its place
        e.push_back({w, rysunek, QRect(w->pos(), Potrzebny_Rozmiar(w)), w->testAttribute(Qt::WA_Resized) || !Z_Tekstem(w)});
    }
    if (rodzic->layout() || e.empty())
        return;

    // Margins of the drawing, kept when the parent grows.
    int prawy = 0, dolny = 0;
    {
        QRect obrys;
        for (const Element& x : e)
            if (!x.w->isHidden())
                obrys |= x.rysunek;
        prawy = std::clamp(rodzic->width() - obrys.right() - 1, 4, 12);
        dolny = std::clamp(rodzic->height() - obrys.bottom() - 1, 4, 12);
    }

    // Left to right: a control keeps the drawn gap to every control left of it on its row.
    std::vector<size_t> po_x(e.size());
    for (size_t i = 0; i < e.size(); ++i)
        po_x[i] = i;
    std::stable_sort(po_x.begin(), po_x.end(), [&](size_t a, size_t b) { return e[a].rysunek.x() < e[b].rysunek.x(); });
    for (size_t bi : po_x) {
        Element& b = e[bi];
        int x = b.rysunek.x();
        for (const Element& a : e)
            if (&a != &b && Przed(a, b, true) && Pionowo_Zachodza(a.rysunek, b.rysunek))
                x = std::max(x, a.teraz.right() + 1 + Odstep(a, b, true));
        b.teraz.moveLeft(x);
    }
    // A label to be filled later reaches to the control right of it, or keeps the width Qt would
    // have given it.
    for (Element& b : e) {
        if (!Etykieta_Na_Pozniej(b.w))
            continue;
        int prawa = -1;
        for (const Element& a : e)
            if (&a != &b && b.rysunek.left() < a.rysunek.left() && Pionowo_Zachodza(a.rysunek, b.rysunek) &&
                (prawa < 0 || a.teraz.left() < prawa))
                prawa = a.teraz.left();
        const int szer = prawa >= 0 ? prawa - 4 - b.teraz.left() : 100;
        b.teraz.setWidth(std::max(b.teraz.width(), std::min(szer, b.w->maximumWidth())));
    }
    // Top to bottom, the same between a control and those above it that now reach over it.
    std::vector<size_t> po_y(po_x);
    std::stable_sort(po_y.begin(), po_y.end(), [&](size_t a, size_t b) { return e[a].rysunek.y() < e[b].rysunek.y(); });
    for (size_t bi : po_y) {
        Element& b = e[bi];
        int y = b.rysunek.y();
        for (const Element& a : e)
            if (&a != &b && Przed(a, b, false) && Poziomo_Zachodza(a.teraz, b.teraz))
                y = std::max(y, a.teraz.bottom() + 1 + Odstep(a, b, false));
        b.teraz.moveTop(y);
    }

    QRect obrys;
    for (Element& x : e) {
        if (x.teraz != x.w->geometry())
            x.w->setGeometry(x.teraz);
        if (!x.w->isHidden())
            obrys |= x.teraz;
    }
    const QSize potrzeba(obrys.right() + 1 + prawy, obrys.bottom() + 1 + dolny);
    const QSize nowy = rodzic->size().expandedTo(potrzeba);
    if (nowy == rodzic->size())
        return;
    if (okno && rodzic->minimumSize() == rodzic->maximumSize())
        rodzic->setFixedSize(nowy);  // a window of fixed size keeps a fixed size, the one it needs
    else if (okno)
        rodzic->resize(nowy);
    else
        rodzic->resize(nowy.boundedTo(rodzic->maximumSize()));
}

void Poszerz_Naglowek(QHeaderView* h)
{
    if (!h->model())
        return;
    const int margines = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h) + 2;
    for (int i = 0; i < h->count(); ++i) {
        if (h->isSectionHidden(i))
            continue;
        const QString t = h->model()->headerData(i, h->orientation(), Qt::DisplayRole).toString();
        if (t.trimmed().isEmpty())
            continue;
        QFont f = h->font();
        const QVariant font = h->model()->headerData(i, h->orientation(), Qt::FontRole);
        if (font.canConvert<QFont>())
            f = font.value<QFont>();
        const int potrzeba = QFontMetrics(f).size(0, t).width() + margines;
        if (h->sectionSize(i) < potrzeba && h->sectionResizeMode(i) == QHeaderView::Interactive)
            h->resizeSection(i, potrzeba);
    }
}

}  // namespace

void Naglowki_Na_Miare(QTableView* siatka)
{
    QHeaderView* h = siatka->horizontalHeader();
    Poszerz_Naglowek(h);
    if (h->property("moxu_naglowki_na_miare").toBool())
        return;
    h->setProperty("moxu_naglowki_na_miare", true);
    // After the header has taken the new columns in.
    QObject::connect(h, &QHeaderView::sectionCountChanged, h, [h] { Poszerz_Naglowek(h); });
    QObject::connect(h, &QHeaderView::geometriesChanged, h, [h] { Poszerz_Naglowek(h); });
}

void Dopasuj_Do_Czcionki(QWidget* okno)
{
    if (okno)
        Dopasuj_Wnetrze(okno, true);
}

}  // namespace core
