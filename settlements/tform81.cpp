/*
 * Shows the transfers of one package in a read-only grid and lets the user add, edit, delete or
 * copy them. Grid, navigator, buttons and keys all work on the cursor of the one table in
 * przelewy_, which also does the data work. After adding, editing or deleting, Aktywuj gives the
 * focus back to the grid and brings the navigator up to date. Editing opens TForm82 inside a
 * callback passed to przelewy_.Edytuj.
 */
#include "settlements/tform81.h"

#include "core/bank_files.h"
#include "core/dictionary_navigator.h"
#include "core/font_fit.h"
#include "core/message_service.h"
#include "core/modal_dialog.h"
#include "platform/memtable/table_model.h"
#include "platform/text/text.h"
#include "settlements/tform82.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace settlements {

namespace mt = platform::memtable;
using A = core::Akcja_Nawigatora;

TForm81::TForm81(platform::db::Database& baza, core::Stan_Wspolny& stan, int kodp, const std::string& nazwa,
                 QWidget* rodzic)
    : QDialog(rodzic), stan_(stan), przelewy_(baza, stan, kodp)
{
    setObjectName(QStringLiteral("TForm81"));
    setWindowTitle(QString::fromUtf8("Wykaz Przelewów w Paczce "));

    auto* etykieta_kodu = new QLabel(QStringLiteral("Kod Paczki"), this);
    DBEdit1 = new QLineEdit(QString::number(kodp), this);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setReadOnly(true);
    auto* etykieta_nazwy = new QLabel(QStringLiteral("Nazwa Paczki"), this);
    // Trailing blanks are cut so that the edit shows just the name.
    DBEdit2 = new QLineEdit(QString::fromStdString(platform::text::trim_right(nazwa)), this);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    DBEdit2->setReadOnly(true);
    // Keeps Tab and the mouse from moving the focus out of the list into these read-only edits.
    for (QLineEdit* e : {DBEdit1, DBEdit2})
        e->setFocusPolicy(Qt::NoFocus);

    // The model is built on the table inside przelewy_, not on a copy, so the grid and the code
    // below share one cursor.
    model_ = new mt::TableModel(przelewy_.Tabela(), this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(model_);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Leaves double-click and Enter free to open the transfer editor instead of a cell editor.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    mt::follow_cursor(DBGrid1, model_);
    core::Naglowki_Na_Miare(DBGrid1);
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    // The slot uses DBNavigator1, which is still null here, so nothing may move the cursor until
    // the navigator is created just below.
    connect(model_, &mt::TableModel::current_row_changed, this, [this] { Odswiez_Nawigator(); });

    DBNavigator1 = new core::Nawigator_Slownika(
        {A::Pierwszy, A::Poprzedni, A::Nastepny, A::Ostatni, A::Usun, A::Cofnij},
        [this](A akcja) {
            auto& t = przelewy_.Tabela();
            switch (akcja) {
            case A::Pierwszy: t.first(); break;
            case A::Poprzedni: t.prior(); break;
            case A::Nastepny: t.next(); break;
            case A::Ostatni: t.last(); break;
            case A::Usun: Usun(); break;
            default: break;  // the list is never edited in place: nothing to cancel
            }
            Odswiez_Nawigator();
        },
        this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));

    auto* etykieta_kopii = new QLabel(QStringLiteral("Kopiuj Przelew do Paczki Nr"), this);
    Edit1 = new QSpinBox(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // The spin box keeps its value in this range, so Button5Click passes Kopiuj a number from 1 to
    // 9999; neither 0 nor 12000 can get through.
    Edit1->setRange(1, 9999);
    Edit1->setValue(1);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();

    auto przycisk = [this](const char* nazwa, const char* napis) {
        auto* b = new QPushButton(QString::fromUtf8(napis), this);
        b->setObjectName(nazwa);
        // Stops Enter from pressing a button on its own, since keyPressEvent uses that key to open
        // the current transfer.
        b->setAutoDefault(false);
        return b;
    };
    Button2 = przycisk("Button2", "&Nowy Przelew");
    Button3 = przycisk("Button3", "&Dane Przelewu");
    Button5 = przycisk("Button5", "&Kopiuj");
    Button1 = przycisk("Button1", "&Wyjście");
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { DBGrid1DblClick(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { reject(); });

    auto* uklad = new QVBoxLayout(this);
    auto* gora = new QHBoxLayout;
    gora->addWidget(etykieta_kodu);
    gora->addWidget(DBEdit1);
    gora->addWidget(etykieta_nazwy);
    gora->addWidget(DBEdit2, 1);
    uklad->addLayout(gora);
    uklad->addWidget(DBGrid1, 1);
    uklad->addWidget(DBNavigator1);
    auto* kopia = new QHBoxLayout;
    kopia->addWidget(etykieta_kopii);
    kopia->addWidget(Edit1);
    kopia->addWidget(ProgressBar1, 1);
    uklad->addLayout(kopia);
    auto* przyciski = new QHBoxLayout;
    for (QPushButton* b : {Button2, Button3, Button5})
        przyciski->addWidget(b);
    przyciski->addStretch(1);
    przyciski->addWidget(Button1);
    uklad->addLayout(przyciski);
    resize(1000, 600);
    // Needs the grid and the navigator, so it runs once both exist.
    Aktywuj();
}

// Members are destroyed before the QDialog base deletes its children, so the model outlives
// przelewy_. With its signals blocked it cannot call Odswiez_Nawigator, which would read the table
// already gone.
TForm81::~TForm81()
{
    if (model_)
        model_->blockSignals(true);
}

void TForm81::Aktywuj()
{
    DBGrid1->setFocus();
    Odswiez_Nawigator();
}

// Repeats Aktywuj at each showing, so the window opens with the list ready for the keyboard.
void TForm81::showEvent(QShowEvent* zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    Aktywuj();
}

// Takes count and position afresh from the table. It is called directly after an action as well as
// on a row change, because a deletion or an insertion can change the count while the row number
// stays the same.
void TForm81::Odswiez_Nawigator()
{
    const auto& t = przelewy_.Tabela();
    DBNavigator1->Ustaw_Stan(t.count(), t.position(), false);
}

// Receives the keys that the focused control did not use. A spin box passes Enter on after taking
// in its text, so typing 12 and pressing Enter would open the editor if w_polu were not checked.
// In that case the key goes to QDialog instead. Esc closes the window from the spin box too.
void TForm81::keyPressEvent(QKeyEvent* zdarzenie)
{
    // The copy target is typed into its spin box: the list's keys do not act there.
    const bool w_polu = focusWidget() == Edit1 || (focusWidget() && focusWidget()->parent() == Edit1);
    switch (zdarzenie->key()) {
    case Qt::Key_Insert:
        if (!w_polu) {
            Button2Click();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!w_polu) {
            DBGrid1DblClick();
            return;
        }
        break;
    case Qt::Key_Delete:
        if (!w_polu) {
            Usun();
            return;
        }
        break;
    case Qt::Key_Escape: reject(); return;
    default: break;
    }
    QDialog::keyPressEvent(zdarzenie);
}

// Adds the transfer without opening the editor; the user opens it separately.
void TForm81::Button2Click()
{
    przelewy_.Nowy_Przelew();
    Aktywuj();
}

void TForm81::DBGrid1DblClick()
{
    // A zero number means there is no transfer to edit, as in an empty package, so the editor is
    // not opened.
    if (!przelewy_.Numer())
        return;
    // The editor is built inside the callback, so it reads the current values at the moment Edytuj
    // runs it, and it is destroyed before Edytuj regains control.
    przelewy_.Edytuj([this] {
        TForm82 edytor(przelewy_, this);
        core::Pokaz_Modalnie(edytor);
    });
    Aktywuj();
}

void TForm81::Usun()
{
    przelewy_.Usun();
    Aktywuj();
}

void TForm81::Button5Click()
{
    // The bar and the sound mark a successful copy; after a failed one just the focus returns to
    // the grid. The sound is skipped when Obro is exactly "T"; an empty Obro or "N" lets it play.
    if (przelewy_.Kopiuj(Edit1->value())) {
        core::Pasek_Raz(ProgressBar1);
        if (stan_.Obro != "T")
            core::Odtworz_Dzwiek("notify.wav");
    }
    DBGrid1->setFocus();
}

}  // namespace settlements
