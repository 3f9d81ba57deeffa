/*
 * Puts a window around zestaw_, which owns the listed rows and does the computing, printing and
 * export. Start passes the months and boxes to it as one range, lets it run under the progress bar
 * and copies its totals into the read-only fields, while the grid shows its table through a model.
 * Aktywuj opens the shared account-check queries; they are closed on leaving, or by the destructor
 * when leaving never took place, and zamkniety_ records which of the two applies.
 */
#include "ledger/tform85.h"

#include "core/dictionary_navigator.h"
#include "core/routines.h"
#include "core/view_grid.h"
#include "ledger/key_preview.h"
#include "platform/memtable/format.h"
#include "platform/memtable/table_model.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace ledger {

namespace mt = platform::memtable;

TForm85::TForm85(Kontekst_Ksiegi& kontekst, QWidget* rodzic)
    : Okno_Z_Wybierakami(kontekst, Numer, rodzic), zestaw_(kontekst)
{
    setObjectName(QStringLiteral("TForm85"));
    const int miesiac = k_.stan.Miesiac_Ksiegowy;

    // Both boxes start at the ledger month, so an untouched window covers one month: with
    // Miesiac_Ksiegowy 5 the range is 5 to 5.
    auto miesiac_pole = [this, miesiac](const char* nazwa) {
        auto* s = new QSpinBox(this);
        s->setObjectName(QString::fromUtf8(nazwa));
        s->setRange(0, 12);
        s->setValue(miesiac);
        // The month moves by the spinner only.
        if (auto* pole = s->findChild<QLineEdit*>())
            pole->setReadOnly(true);
        return s;
    };
    od_ = miesiac_pole("SpinEdit1");
    do_ = miesiac_pole("SpinEdit2");
    nazwa_od_ = new QLabel(this);
    nazwa_do_ = new QLabel(this);

    const registration::Wybor_Kont wybor = Wybor_Poczatkowy(k_.stan);
    bilansowe_ = new QCheckBox(QStringLiteral("Bilansowe"), this);
    bilansowe_->setObjectName(QStringLiteral("CheckBox1"));
    bilansowe_->setChecked(wybor.bilansowe);
    pozabilansowe_ = new QCheckBox(QStringLiteral("Pozabilansowe"), this);
    pozabilansowe_->setObjectName(QStringLiteral("CheckBox2"));
    pozabilansowe_->setChecked(wybor.pozabilansowe);
    // clicked is emitted for the user's click but not for setChecked, so code that sets a box has
    // to call Ustaw_Tytul itself.
    connect(bilansowe_, &QCheckBox::clicked, this, [this] { Ustaw_Tytul(); });
    connect(pozabilansowe_, &QCheckBox::clicked, this, [this] { Ustaw_Tytul(); });
    podglad_ = new QCheckBox(QStringLiteral("Podgląd wydruku"), this);
    podglad_->setObjectName(QStringLiteral("CheckBox3"));

    razem_wn_ = new QLineEdit(QStringLiteral("0"), this);
    razem_wn_->setObjectName(QStringLiteral("Edit1"));
    razem_ma_ = new QLineEdit(QStringLiteral("0"), this);
    razem_ma_->setObjectName(QStringLiteral("Edit2"));
    for (QLineEdit* e : {razem_wn_, razem_ma_}) {
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
    }

    Utworz_Pasek();
    mt::Table& wykaz = zestaw_.Wykaz();
    auto* model = new mt::TableModel(wykaz, this);
    siatka_ = core::Utworz_Siatke(model, this);
    nawigator_ = core::Utworz_Nawigator(wykaz, this);
    // Date, number and position show on a document's first row only, the position not when 0.
    auto* pierwszy = core::Utworz_Pole_Pierwszego_Wiersza(wykaz, this);
    // Fields are found by name and translated to the model's numbering, because the view counts
    // columns by its model and not by the table.
    for (const char* pole : {"datd", "numd"})
        siatka_->setItemDelegateForColumn(model->model_column(wykaz.require_column(pole)), pierwszy);
    siatka_->setItemDelegateForColumn(model->model_column(wykaz.require_column("nump")),
                                      core::Utworz_Pole_Pierwszego_Wiersza(wykaz, this, true));

    start_ = Przycisk("&Start", "BitBtn1");
    drukuj_ = Przycisk("&Drukuj", "BitBtn2");
    eksport_nowy_ = Przycisk("E&xcel New", "BitBtn3");
    wyjscie_ = Przycisk("&Wyjście", "BitBtn4");
    connect(start_, &QPushButton::clicked, this, [this] { Start(); });
    connect(drukuj_, &QPushButton::clicked, this, [this] { Drukuj(); });
    connect(eksport_nowy_, &QPushButton::clicked, this, [this] { Eksport_Nowy(); });
    // Leaving by the button takes the same reject path as Esc in Klawisz.
    connect(wyjscie_, &QPushButton::clicked, this, &QDialog::reject);

    auto* gora = new QGridLayout;
    gora->addWidget(new QLabel(QStringLiteral("od miesiąca"), this), 0, 0);
    gora->addWidget(od_, 0, 1);
    gora->addWidget(nazwa_od_, 0, 2);
    gora->addWidget(new QLabel(QStringLiteral("do miesiąca"), this), 1, 0);
    gora->addWidget(do_, 1, 1);
    gora->addWidget(nazwa_do_, 1, 2);
    gora->addWidget(bilansowe_, 0, 3);
    gora->addWidget(pozabilansowe_, 1, 3);
    gora->addWidget(podglad_, 1, 4);
    gora->setColumnStretch(5, 1);
    auto* dol = new QHBoxLayout;
    dol->addWidget(nawigator_);
    dol->addWidget(pasek_, 1);
    dol->addWidget(new QLabel(QStringLiteral("Razem [WN]"), this));
    dol->addWidget(razem_wn_);
    dol->addWidget(new QLabel(QStringLiteral("Razem [MA]"), this));
    dol->addWidget(razem_ma_);
    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch();
    for (QPushButton* b : {start_, drukuj_, eksport_nowy_, wyjscie_})
        przyciski->addWidget(b);
    auto* uklad = new QVBoxLayout(this);
    uklad->addLayout(gora);
    uklad->addWidget(siatka_, 1);
    uklad->addLayout(dol);
    uklad->addLayout(przyciski);
    resize(1200, 700);

    auto nazwy = [this] {
        nazwa_od_->setText(QString::fromStdString(core::Nazwa_Miesiaca(od_->value())));
        nazwa_do_->setText(QString::fromStdString(core::Nazwa_Miesiaca(do_->value())));
    };
    connect(od_, qOverload<int>(&QSpinBox::valueChanged), this, nazwy);
    connect(do_, qOverload<int>(&QSpinBox::valueChanged), this, nazwy);
    // The starting values were set before the signals were connected, so the month names need this
    // first call.
    nazwy();
    Ustaw_Tytul();

    // zestaw_ is a member of this window, so the callback cannot outlive the captured this.
    zestaw_.Postep = [this](int pozycja) { Pokaz_Postep(pozycja); };
    Wlacz_Podglad_Klawiszy(this);
}

// k_.sprawdzanie belongs to the shared context. Once Przy_Zamknieciu has closed the queries,
// another window may have opened them again, so they are not closed a second time here.
TForm85::~TForm85()
{
    if (!zamkniety_)
        k_.sprawdzanie.Zamknij_Zapytania();
}

// These are the controls disabled during a run, print or export. A new button or input has to be
// added here, or it stays usable meanwhile; the totals fields are left out because they are
// read-only at all times.
std::vector<QWidget*> TForm85::Kontrolki() const
{
    return {od_,       do_,      bilansowe_, pozabilansowe_, podglad_, siatka_,
            nawigator_, start_, drukuj_,    eksport_nowy_,  wyjscie_};
}

// Read from the boxes on each call, so the caption and the range given to the listing follow the
// same current choice.
registration::Wybor_Kont TForm85::Wybor() const
{
    return {bilansowe_->isChecked(), pozabilansowe_->isChecked()};
}

void TForm85::Ustaw_Tytul()
{
    setWindowTitle(QString::fromStdString(Tytul_Chronologii(k_.stan, Wybor())));
}

// Can run again after the window was left: clearing zamkniety_ makes the next leave close the
// queries opened here.
void TForm85::Aktywuj()
{
    Ustaw_Tytul();
    k_.sprawdzanie.Otworz_Zapytania(k_.baza);
    zamkniety_ = false;
    start_->setFocus();
}

void TForm85::Start()
{
    if (trwa_)
        return;
    bool udane = false;
    // Months and boxes are copied before the run begins, so the whole listing is computed with one
    // fixed range.
    const Zakres_Chronologii zakres{od_->value(), do_->value(), Wybor()};
    // The result comes out through the captured udane. It stays false unless the listing reports
    // success, and then the focus does not move to the grid.
    Z_Paskiem([&] { udane = zestaw_.Start(zakres); });
    // The totals are copied whatever the result, so the fields follow zestaw_ and do not keep the
    // figures of an earlier run.
    razem_wn_->setText(QString::fromStdString(mt::amount_text(zestaw_.Razem_Wn())));
    razem_ma_->setText(QString::fromStdString(mt::amount_text(zestaw_.Razem_Ma())));
    if (udane)
        siatka_->setFocus();
}

void TForm85::Drukuj()
{
    W_Przebiegu([this] { zestaw_.Drukuj(this); });
}

void TForm85::Eksport_Nowy()
{
    W_Przebiegu([this] { zestaw_.Eksportuj_Nowe(podglad_->isChecked(), this); });
}

// Returns true for a key dealt with here and false for the others. F9 to F12 are swallowed without
// any action; one range test is enough because Qt numbers the function keys consecutively.
bool TForm85::Klawisz(int klawisz)
{
    // The pickers' keys belong to other windows; Esc leaves (ignored during a run).
    if (klawisz >= Qt::Key_F9 && klawisz <= Qt::Key_F12)
        return true;
    if (klawisz == Qt::Key_Escape) {
        reject();
        return true;
    }
    return false;
}

// The flag makes a repeated call do nothing. The rows are dropped together with the queries, so a
// window activated again starts with an empty grid.
void TForm85::Przy_Zamknieciu()
{
    if (!zamkniety_) {
        k_.sprawdzanie.Zamknij_Zapytania();
        zestaw_.Wykaz().clear();
        zamkniety_ = true;
    }
}

}  // namespace ledger
