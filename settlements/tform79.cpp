/*
 * Manages the list of transfer batches: lista_ holds the table and carries out the operations,
 * while the window supplies buttons, keys, the navigator and the dialogs opened from a row. Most
 * handlers end in Aktywuj(), which puts the focus back on the grid and brings the navigator up to
 * date. Before opening the transfers or the import, the batch code and row position are
 * remembered, and the list is reopened with them afterwards. An export runs under
 * core::Przebieg_Okna with the controls disabled.
 */
#include "settlements/tform79.h"

#include "core/dictionary_navigator.h"
#include "core/font_fit.h"
#include "core/long_run.h"
#include "core/modal_dialog.h"
#include "platform/memtable/table_model.h"
#include "settlements/tform80.h"
#include "settlements/tform81.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace settlements {

namespace mt = platform::memtable;
using A = core::Akcja_Nawigatora;

namespace {

// A function-local static, so it exists from the first call, whoever makes it. It is empty until
// Ustaw_Import_Paczek fills it.
Otwieracz_Importu_Paczek& Import()
{
    static Otwieracz_Importu_Paczek otworz;
    return otworz;
}

QString Q(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

}  // namespace

// Has to be called before a TForm79 is built: the constructor reads the opener once to enable
// Button6 and does not look again.
void Ustaw_Import_Paczek(Otwieracz_Importu_Paczek otworz)
{
    Import() = std::move(otworz);
}

TForm79::TForm79(platform::db::Database& baza, core::Stan_Wspolny& stan, QWidget* rodzic)
    : Okno_Z_Przebiegiem(rodzic), baza_(baza), stan_(stan), lista_(baza, stan)
{
    setObjectName(QStringLiteral("TForm79"));
    setWindowTitle(QString::fromUtf8("Paczki Przelewów"));

    model_ = new mt::TableModel(lista_.Tabela(), this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(model_);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    mt::follow_cursor(DBGrid1, model_);
    core::Naglowki_Na_Miare(DBGrid1);
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    connect(model_, &mt::TableModel::current_row_changed, this, [this] { Odswiez_Nawigator(); });

    // Moves act directly on the table, while delete and refresh go through the window and the
    // list. Refresh passes the current code and position, so the list can come back to the same
    // place.
    DBNavigator1 = new core::Nawigator_Slownika(
        {A::Pierwszy, A::Poprzedni, A::Nastepny, A::Ostatni, A::Usun, A::Cofnij, A::Odswiez},
        [this](A akcja) {
            auto& t = lista_.Tabela();
            switch (akcja) {
            case A::Pierwszy: t.first(); break;
            case A::Poprzedni: t.prior(); break;
            case A::Nastepny: t.next(); break;
            case A::Ostatni: t.last(); break;
            case A::Usun: Usun(); break;
            case A::Odswiez: lista_.Otworz(lista_.Kod(), t.position()); break;
            default: break;  // the list is never edited in place: nothing to cancel
            }
            // Needed after each action, also when the row number stays the same, as with a step
            // back on the first row.
            Odswiez_Nawigator();
        },
        this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));

    auto przelacznik = [this](const char* nazwa, const char* napis, bool wl) {
        auto* c = new QCheckBox(QString::fromUtf8(napis), this);
        c->setObjectName(nazwa);
        c->setChecked(wl);
        return c;
    };
    CheckBox2 = przelacznik("CheckBox2", "VideoTEL", true);
    CheckBox3 = przelacznik("CheckBox3", "PKO BP Kontakt", false);
    CheckBox4 = przelacznik("CheckBox4", "Elixir typ1", false);
    CheckBox6 = przelacznik("CheckBox6", "Elixir typ2", false);
    CheckBox1 = przelacznik("CheckBox1", "Wydruk", false);
    CheckBox5 = przelacznik("CheckBox5", "Zerowanie Paczki", false);
    CheckBox7 = przelacznik("CheckBox7", "Portret", true);

    auto przycisk = [this](const char* nazwa, const char* napis) {
        auto* b = new QPushButton(QString::fromUtf8(napis), this);
        b->setObjectName(nazwa);
        b->setAutoDefault(false);
        return b;
    };
    Button2 = przycisk("Button2", "&Nowa Paczka");
    Button3 = przycisk("Button3", "&Dane Paczki");
    Button7 = przycisk("Button7", "&Kasowanie Paczki");
    Button4 = przycisk("Button4", "&Przelewy");
    Button8 = przycisk("Button8", "Wyd&ruk Paczki");
    Button5 = przycisk("Button5", "&Export VideoTel");
    Button6 = przycisk("Button6", "&Import Paczki");
    Button1 = przycisk("Button1", "&Wyjście");
    // Without a registered import the button stays disabled for the life of the window.
    Button6->setEnabled(bool(Import()));

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->hide();

    // The five formats exclude one another; clearing one changes nothing else.
    const std::pair<QCheckBox*, core::Format_Paczki> formaty[] = {
        {CheckBox2, core::Format_Paczki::VideoTEL}, {CheckBox3, core::Format_Paczki::PKO_BP},
        {CheckBox4, core::Format_Paczki::Elixir1},  {CheckBox6, core::Format_Paczki::Elixir2},
        {CheckBox1, core::Format_Paczki::Wzor}};
    for (const auto& [c, f] : formaty) {
        // The table is captured by copy because the local one ends with the constructor. Ticking
        // CheckBox4 while CheckBox2 is ticked unticks CheckBox2; that fires this handler again
        // with false, which returns at once, so nothing loops. Unticking the last box leaves no
        // format and the old caption on Button5.
        connect(c, &QCheckBox::toggled, this, [this, c = c, f = f, formaty](bool wl) {
            if (!wl)
                return;
            for (const auto& [inny, g] : formaty)
                if (inny != c)
                    inny->setChecked(false);
            Button5->setText(Q(Napis_Eksportu(f)));
        });
    }
    connect(CheckBox7, &QCheckBox::toggled, this,
            [this](bool wl) { CheckBox7->setText(wl ? QStringLiteral("Portret") : QString::fromUtf8("Pejzaż")); });

    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { DBGrid1DblClick(); });
    connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button8, &QPushButton::clicked, this, [this] { Button8Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { reject(); });

    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(DBGrid1, 1);
    uklad->addWidget(DBNavigator1);
    auto* opcje = new QHBoxLayout;
    for (QCheckBox* c : {CheckBox2, CheckBox3, CheckBox4, CheckBox6, CheckBox1, CheckBox5, CheckBox7})
        opcje->addWidget(c);
    opcje->addStretch(1);
    uklad->addLayout(opcje);
    uklad->addWidget(ProgressBar1);
    auto* przyciski = new QHBoxLayout;
    for (QPushButton* b : {Button2, Button3, Button7, Button4, Button8, Button5, Button6})
        przyciski->addWidget(b);
    przyciski->addStretch(1);
    przyciski->addWidget(Button1);
    uklad->addLayout(przyciski);
    resize(1000, 600);

    // Opened only now, since a row change calls Odswiez_Nawigator, which needs DBNavigator1.
    lista_.Otworz();
    Aktywuj();
}

TForm79::~TForm79()
{
    // The list's table goes before the grid's model: the model must not talk to a half-gone window.
    if (model_)
        model_->blockSignals(true);
}

// A disabled grid would refuse the focus, so after an export this has to wait until the controls
// are released.
void TForm79::Aktywuj()
{
    DBGrid1->setFocus();
    Odswiez_Nawigator();
}

// Runs on each showing, so also when the window returns after the import has hidden it.
void TForm79::showEvent(QShowEvent* zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    Aktywuj();
}

void TForm79::Odswiez_Nawigator()
{
    const auto& t = lista_.Tabela();
    DBNavigator1->Ustaw_Stan(t.count(), t.position(), false);
}

// The boxes exclude one another, so the order of the tests decides nothing. With none ticked the
// result is empty, and Eksport receives it that way.
std::optional<core::Format_Paczki> TForm79::Format() const
{
    if (CheckBox2->isChecked())
        return core::Format_Paczki::VideoTEL;
    if (CheckBox3->isChecked())
        return core::Format_Paczki::PKO_BP;
    if (CheckBox4->isChecked())
        return core::Format_Paczki::Elixir1;
    if (CheckBox6->isChecked())
        return core::Format_Paczki::Elixir2;
    if (CheckBox1->isChecked())
        return core::Format_Paczki::Wzor;
    return std::nullopt;
}

void TForm79::keyPressEvent(QKeyEvent* zdarzenie)
{
    // Drops every key during an export, Esc included, so the window cannot be closed from the
    // keyboard under it.
    if (trwa_)
        return;
    switch (zdarzenie->key()) {
    case Qt::Key_Insert: Button2Click(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: DBGrid1DblClick(); return;
    case Qt::Key_Delete: Usun(); return;
    case Qt::Key_Escape: reject(); return;
    default: break;
    }
    QDialog::keyPressEvent(zdarzenie);
}

void TForm79::Button2Click()
{
    lista_.Nowa_Paczka();
    Aktywuj();
}

// Also serves Button3 and Enter. The list decides when to call the lambda, and the editor is gone
// by the time the lambda returns to it.
void TForm79::DBGrid1DblClick()
{
    if (!lista_.Kod())
        return;
    lista_.Edytuj([this] {
        TForm80 edytor(lista_, this);
        core::Pokaz_Modalnie(edytor);
    });
    Aktywuj();
}

void TForm79::Usun()
{
    lista_.Usun();
    Aktywuj();
}

// Calls a different list operation from Usun(), which the Delete key and the navigator use; the
// two must not be swapped.
void TForm79::Button7Click()
{
    lista_.Kasuj_Przelewy_Paczki();
    Aktywuj();
}

void TForm79::Button4Click()
{
    const auto kod = lista_.Kod();
    if (!kod)
        return;
    // Code and position are both taken before the transfers open, and the inner block destroys
    // that window before the list is read again.
    const int miejsce = lista_.Tabela().position();
    {
        TForm81 przelewy(baza_, stan_, *kod, lista_.Tabela().text("NAZWA"), this);
        core::Pokaz_Modalnie(przelewy);
    }
    lista_.Otworz(kod, miejsce);
    Aktywuj();
}

void TForm79::Button8Click()
{
    lista_.Drukuj(CheckBox7->isChecked(), this);
    Aktywuj();
}

void TForm79::Button5Click()
{
    const std::optional<core::Format_Paczki> format = Format();
    // Declared outside the block, because the result is used after the controls have been
    // released.
    bool zapisano = false;
    {
        std::vector<QWidget*> kontrolki = {DBGrid1, DBNavigator1};
        for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6, CheckBox7})
            kontrolki.push_back(c);
        for (QPushButton* b : {Button1, Button2, Button3, Button4, Button5, Button6, Button7, Button8})
            kontrolki.push_back(b);
        core::Przebieg_Okna przebieg(trwa_, kontrolki);
        zapisano = lista_.Eksport(format, CheckBox5->isChecked(), [this](int procent) {
            // The bar appears with the first report, so an export that ends before reporting never
            // shows it.
            if (!ProgressBar1->isVisible())
                ProgressBar1->show();
            ProgressBar1->setValue(procent);
            core::Przebieg_Okna::Odswiez();
        });
    }
    if (zapisano) {
        // Zeroing applies to one export only. After a failed one the box stays ticked for the next
        // try.
        CheckBox5->setChecked(false);
        ProgressBar1->setValue(100);
    }
    ProgressBar1->hide();
    Aktywuj();
}

void TForm79::Button6Click()
{
    // The opener is tested here too, so a call made without the button does nothing instead of
    // invoking an empty function.
    if (!Import())
        return;
    const auto kod = lista_.Kod();
    // Raises a negative position to 0: -1 becomes 0, while 4 stays 4.
    const int miejsce = std::max(lista_.Tabela().position(), 0);
    hide();
    Import()(baza_, stan_, this);
    // Showing the window activates the old rows first, so the list is reopened and activated once
    // more below.
    show();
    lista_.Otworz(kod, miejsce);
    Aktywuj();
}

// The window is a local object, so it and its list end as soon as the modal call returns.
void Otworz_TForm79(platform::db::Database& baza, core::Stan_Wspolny& stan, QWidget* rodzic)
{
    TForm79 okno(baza, stan, rodzic);
    core::Pokaz_Modalnie(okno);
}

}  // namespace settlements
