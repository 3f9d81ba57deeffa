/*
 * Builds the dialog of one dictionary list from its description and hands the operator's actions
 * to the list object, which keeps the rows and the rules. The constructor creates the controls the
 * description asks for and only then opens the list. The grid, its model and the navigator all
 * follow the cursor of the list's one table. Keys, navigator and double-click share the methods
 * that edit, insert and delete, and the navigator is refreshed after them. Closing goes through
 * done() to Zakoncz(), where wybrano_ tells a picked row from a plain exit.
 */
#include "core/dictionary_list_window.h"

#include "core/font_fit.h"
#include "core/data_module.h"
#include "core/dictionary_editor.h"
#include "core/dictionary_navigator.h"
#include "core/modal_dialog.h"
#include "platform/memtable/table_model.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace mt = platform::memtable;

namespace core {
namespace {

// fromStdString reads the bytes as UTF-8, so the Polish letters of titles and captions survive.
QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

// The key columns stand out: bold on the info colour.
class Wyroznienie : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* opcje, const QModelIndex& indeks) const override
    {
        // The base call has to come first: it fills the option from the model and would overwrite
        // the background set below.
        QStyledItemDelegate::initStyleOption(opcje, indeks);
        opcje->font.setBold(true);
        opcje->backgroundBrush = opcje->palette.toolTipBase();
    }
};

}  // namespace

// Takes over the list. A control the description does not ask for is never created, so zakres_,
// od_, do_, wydruki_, podglad_ and ok_ may stay null for the life of the window.
Okno_Listy_Slownika::Okno_Listy_Slownika(std::unique_ptr<Lista_Slownika> lista, QWidget* rodzic)
    : QDialog(rodzic), lista_(std::move(lista))
{
    const Opis_Slownika& opis = lista_->Opis();
    setWindowTitle(Q(opis.tytul_listy));

    model_ = new mt::TableModel(lista_->Tabela(), this);
    siatka_ = new QTableView(this);
    siatka_->setObjectName("DBGrid1");
    siatka_->setModel(model_);
    siatka_->setSelectionBehavior(QAbstractItemView::SelectRows);
    siatka_->setSelectionMode(QAbstractItemView::SingleSelection);
    siatka_->verticalHeader()->setDefaultSectionSize(siatka_->fontMetrics().height() + 6);
    mt::follow_cursor(siatka_, model_);
    for (int k = 0; k < lista_->Tabela().column_count(); ++k) {
        const auto& kolumna = opis.Kolumna(lista_->Tabela().column(k).name);
        // Table columns and grid columns are numbered separately; a negative result means the grid
        // does not show this column, so there is nothing to format.
        const int m = model_->model_column(k);
        if (m < 0)
            continue;
        // A view does not own its delegates, so the grid is passed as the parent to have this one
        // deleted with it.
        if (kolumna.wyrozniona)
            siatka_->setItemDelegateForColumn(m, new Wyroznienie(siatka_));
        // Only text columns with a declared width are sized here, and at most 60 characters count.
        // With an average character of 7 pixels, a width of 10 gives 10 * 7 + 12 = 82 pixels, and
        // a width of 100 gives 60 * 7 + 12 = 432.
        if (kolumna.typ == mt::Type::Text && kolumna.szerokosc > 0)
            siatka_->setColumnWidth(m, siatka_->fontMetrics().averageCharWidth() * std::min(kolumna.szerokosc, 60) + 12);
    }
    Naglowki_Na_Miare(siatka_);
    connect(siatka_, &QTableView::doubleClicked, this, [this] { Otworz_Edytor(false); });
    connect(model_, &mt::TableModel::current_row_changed, this, [this] { Odswiez_Nawigator(); });

    nawigator_ = new Nawigator_Slownika(opis.akcje, [this](Akcja_Nawigatora a) { Akcja(a); }, this);

    panel_ = new QHBoxLayout;
    if (!opis.kolumna_zakresu.empty()) {
        zakres_ = new QCheckBox(QStringLiteral("Zakres Kont "), this);
        zakres_->setObjectName("CheckBox1");
        od_ = new QLineEdit(this);
        od_->setObjectName("Edit3");
        do_ = new QLineEdit(this);
        do_->setObjectName("Edit1");
        const int szer = opis.Kolumna(opis.kolumna_zakresu).szerokosc;
        for (auto* e : {od_, do_}) {
            // A bound cannot be typed longer than the column it is compared with; a width of 0
            // leaves the edit's default limit.
            if (szer > 0)
                e->setMaxLength(szer);
            e->setEnabled(false);
        }
        connect(zakres_, &QCheckBox::toggled, this, [this](bool wlaczony) {
            od_->setEnabled(wlaczony);
            do_->setEnabled(wlaczony);
        });
        panel_->addWidget(zakres_);
        panel_->addWidget(new QLabel(QStringLiteral("od"), this));
        panel_->addWidget(od_);
        panel_->addWidget(new QLabel(QStringLiteral("do"), this));
        panel_->addWidget(do_);
    }
    // With a single layout there is nothing to choose: wydruki_ stays null and Wybrany_Wydruk()
    // returns the default layout.
    if (opis.wydruki.size() > 1) {
        wydruki_ = new QGroupBox(Q(opis.tytul_wydrukow), this);
        wydruki_->setObjectName("RadioGroup1");
        auto* grupa = new QButtonGroup(wydruki_);
        auto* uklad = new QVBoxLayout(wydruki_);
        for (std::size_t i = 0; i < opis.wydruki.size(); ++i) {
            auto* r = new QRadioButton(Q(opis.wydruki[i].napis), wydruki_);
            // The radio buttons are created in the order of opis.wydruki, and Wybrany_Wydruk()
            // relies on that order to turn the checked one into an index.
            grupa->addButton(r, int(i));
            uklad->addWidget(r);
            r->setChecked(int(i) == opis.wydruk_domyslny);
        }
        panel_->addWidget(wydruki_);
    }
    panel_->addStretch(1);

    auto* przyciski = new QHBoxLayout;
    auto przycisk = [&](const char* nazwa, const QString& napis, auto akcja) {
        auto* b = new QPushButton(napis, this);
        b->setObjectName(nazwa);
        connect(b, &QPushButton::clicked, this, akcja);
        przyciski->addWidget(b);
        return b;
    };
    if (!opis.wydruki.empty())
        przycisk("BitBtn1", QStringLiteral("&Drukuj"), [this] { Drukuj(); });
    if (!opis.tytul_eksportu.empty())
        przycisk("BitBtn3", QStringLiteral("&Export Excel"), [this] { lista_->Eksport_Excel(*siatka_); });
    if (!opis.arkusz_eksportu.empty()) {
        // The button's action reads podglad_ when clicked, not now, so the check box may be
        // created just after it.
        przycisk("BitBtn9", QStringLiteral("E&xcel New"),
                 [this] { lista_->Eksport_Zbioru(podglad_->isChecked(), this); });
        podglad_ = new QCheckBox(QStringLiteral("Podgląd wydruku"), this);
        podglad_->setObjectName("CheckBox3");
        przyciski->addWidget(podglad_);
    }
    przyciski->addStretch(1);
    // ok_ exists only for a dictionary that can serve as a picker; whether it is visible is
    // decided anew at each activation.
    if (opis.wybor)
        ok_ = przycisk("BitBtn6", QStringLiteral("O&K"), [this] { Wybierz(); });
    przycisk("BitBtn12", QStringLiteral("&Wyjście"), [this] { reject(); });

    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(siatka_, 1);
    uklad->addWidget(nawigator_);
    uklad->addLayout(panel_);
    uklad->addLayout(przyciski);
    resize(900, 600);

    // Opened last, when the grid and navigator are already connected. A failed opening does not
    // stop the window: it comes up with an empty list.
    lista_->Otworz();
    Aktywuj();
}

Okno_Listy_Slownika::~Okno_Listy_Slownika()
{
    // Covers a window destroyed without being closed, and does nothing if done() has already run
    // the steps. It must run in the destructor body, while lista_ still exists.
    Zakoncz();
    // The list's table goes before the grid's model, and the model resets itself when its table
    // goes: a window that listens to the model (to enable a button) is already half destroyed then.
    if (model_)
        model_->blockSignals(true);
}

// Finds a button by its object name, for example "BitBtn1" for the print; null when the
// description left that button out.
QPushButton* Okno_Listy_Slownika::Przycisk(std::string_view nazwa) const
{
    return findChild<QPushButton*>(QString::fromUtf8(nazwa.data(), qsizetype(nazwa.size())));
}

// ---- Activation ---------------------------------------------------------------------------------------

void Okno_Listy_Slownika::Aktywuj()
{
    siatka_->setFocus();
    if (ok_)
        ok_->setVisible(Pokaz_OK(lista_->DM().Stan()));
    // Hiding the navigator does not block the Insert and Delete keys; the books-closed rule itself
    // is applied by the list.
    nawigator_->setVisible(!lista_->Ksiegi_Zamkniete());
    Odswiez_Nawigator();
}

void Okno_Listy_Slownika::showEvent(QShowEvent* zdarzenie)
{
    // Enter belongs to the list (it opens the editor): no button may take it as the default.
    for (auto* b : findChildren<QPushButton*>()) {
        // Done at show time rather than in the constructor, so that buttons added by a derived
        // window are covered too.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    QDialog::showEvent(zdarzenie);
    Aktywuj();
}

bool Okno_Listy_Slownika::event(QEvent* zdarzenie)
{
    // Activation also happens on return from another window, so the picker mode and the closed
    // books are checked again then, and the focus goes back to the grid.
    if (zdarzenie->type() == QEvent::WindowActivate)
        Aktywuj();
    return QDialog::event(zdarzenie);
}

void Okno_Listy_Slownika::Odswiez_Nawigator()
{
    const auto& t = lista_->Tabela();
    nawigator_->Ustaw_Stan(t.count(), t.position(), lista_->Oczekuje());
}

// ---- Keys and actions -----------------------------------------------------------------------------

void Okno_Listy_Slownika::keyPressEvent(QKeyEvent* zdarzenie)
{
    // The list's keys act unless the operator is typing into an edit (the search, the range).
    const bool w_polu = qobject_cast<QLineEdit*>(focusWidget()) != nullptr;
    switch (zdarzenie->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Inside a text edit these keys leave the switch and go to QDialog, so typing there cannot
        // open the editor or insert or delete a row.
        if (!w_polu) {
            Otworz_Edytor(true);
            return;
        }
        break;
    case Qt::Key_Insert:
        if (!w_polu) {
            Wstaw();
            return;
        }
        break;
    case Qt::Key_Delete:
        if (!w_polu) {
            Usun();
            return;
        }
        break;
    case Qt::Key_Escape:
        // Escape works from a text edit too. reject() ends in done(), so a picker still gets its
        // closing steps.
        reject();
        return;
    default: break;
    }
    QDialog::keyPressEvent(zdarzenie);
}

void Okno_Listy_Slownika::Akcja(Akcja_Nawigatora akcja)
{
    auto& t = lista_->Tabela();
    switch (akcja) {
    case Akcja_Nawigatora::Pierwszy: t.first(); break;
    case Akcja_Nawigatora::Poprzedni: t.prior(); break;
    case Akcja_Nawigatora::Nastepny: t.next(); break;
    case Akcja_Nawigatora::Ostatni: t.last(); break;
    case Akcja_Nawigatora::Dodaj: Wstaw(); break;
    case Akcja_Nawigatora::Usun: Usun(); break;
    // Passed as if Enter had been pressed, so that after an insertion the list returns to the
    // newly saved row.
    case Akcja_Nawigatora::Edycja: Otworz_Edytor(true); break;
    case Akcja_Nawigatora::Zapisz: lista_->Zapisz_Oczekujaca(); break;
    case Akcja_Nawigatora::Cofnij: lista_->Cofnij(); break;
    case Akcja_Nawigatora::Odswiez: lista_->Odswiez(); break;
    }
    // Saving or dropping a pending row changes which buttons apply even if the cursor does not
    // move, so the refresh cannot be left to current_row_changed alone.
    Odswiez_Nawigator();
}

std::unique_ptr<Edytor_Slownika> Okno_Listy_Slownika::Utworz_Edytor()
{
    return std::make_unique<Edytor_Slownika>(*lista_, this);
}

void Okno_Listy_Slownika::Otworz_Edytor(bool z_klawisza)
{
    // A negative position means no current row, as in an empty list, so there is nothing to edit.
    if (lista_->Tabela().position() < 0)
        return;
    // The editor is created inside the callback, after Edytuj() has remembered the row, and is
    // destroyed when the callback returns, before the list is reopened.
    lista_->Edytuj(z_klawisza, [this] {
        auto edytor = Utworz_Edytor();
        Pokaz_Modalnie(*edytor);
    });
    Aktywuj();
}

void Okno_Listy_Slownika::Wstaw()
{
    lista_->Wstaw();
    // With the focus on the grid, the next Enter opens the editor on the pending row.
    siatka_->setFocus();
    Odswiez_Nawigator();
}

void Okno_Listy_Slownika::Usun()
{
    lista_->Usun();
    Odswiez_Nawigator();
}

int Okno_Listy_Slownika::Wybrany_Wydruk() const
{
    if (!wydruki_)
        return lista_->Opis().wydruk_domyslny;
    // findChildren returns the buttons in creation order, so the index is that of the layout in
    // opis.wydruki: with the second of three checked, the result is 1.
    const auto radia = wydruki_->findChildren<QRadioButton*>();
    for (int i = 0; i < int(radia.size()); ++i)
        if (radia[i]->isChecked())
            return i;
    return lista_->Opis().wydruk_domyslny;
}

// No value means the whole list is printed. A ticked box with both edits blank still gives a
// range, one without bounds.
std::optional<Zakres_Wydruku> Okno_Listy_Slownika::Zakres() const
{
    if (!zakres_ || !zakres_->isChecked())
        return std::nullopt;
    return Zakres_Wydruku{od_->text().toStdString(), do_->text().toStdString()};
}

void Okno_Listy_Slownika::Drukuj()
{
    lista_->Drukuj(Wybrany_Wydruk(), Zakres(), this);
}

// ---- Picker ---------------------------------------------------------------------------------------

void Okno_Listy_Slownika::Wybierz()
{
    // The window passes itself as the Wybierak: the caller's callback reads the current row
    // through Tabela() and closes the picker through Zamknij(). Without a current row nothing is
    // handed over.
    if (lista_->Opis().wybor && lista_->Tabela().position() >= 0)
        Przekaz_Wybor(lista_->DM().Stan(), *lista_->Opis().wybor, *this);
}

const mt::Table& Okno_Listy_Slownika::Tabela() const
{
    return lista_->Tabela();
}

void Okno_Listy_Slownika::Zamknij()
{
    // Set before accept(), which runs done() and Zakoncz() at once; set later, the pick would be
    // treated as an exit.
    wybrano_ = true;
    accept();
}

void Okno_Listy_Slownika::done(int wynik)
{
    Zakoncz();
    QDialog::done(wynik);
}

void Okno_Listy_Slownika::Zakoncz()
{
    if (zakonczono_)
        return;
    // Set before the steps run, so that closing again from within them, or the destructor
    // afterwards, cannot repeat them.
    zakonczono_ = true;
    const auto& opis = lista_->Opis();
    if (!opis.wybor)
        return;
    auto& stan = lista_->DM().Stan();
    // The exit step is for leaving without a pick; the closing step below runs in both cases, and
    // after it.
    if (!wybrano_)
        Wyjscie_Z_Wybierania(stan, *opis.wybor, *this);
    Zamknij_Wybor(lista_->DM(), *opis.wybor);
}

}  // namespace core
