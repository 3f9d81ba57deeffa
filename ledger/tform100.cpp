/*
 * Builds the window and connects its controls to bip_, whose table feeds the grid, the navigator
 * and the address field. The chosen kind shapes the selection field through Aktywuj; Start gathers
 * the fields into Parametry_BIP and runs the selection under the progress bar, and the export
 * works on the list that is there. While trwa_ is set, the handlers neither begin a second
 * selection nor open a document. Closing empties the table.
 */
#include "ledger/tform100.h"

#include "core/dictionary_navigator.h"
#include "core/routines.h"
#include "core/view_grid.h"
#include "ledger/key_preview.h"
#include "platform/memtable/table_model.h"

#include <QCheckBox>
#include <algorithm>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace ledger {

namespace mt = platform::memtable;

TForm100::TForm100(Kontekst_Ksiegi& kontekst, QWidget* rodzic)
    : Okno_Z_Wybierakami(kontekst, Numer, rodzic), bip_(kontekst)
{
    setObjectName(QStringLiteral("TForm100"));
    setWindowTitle(QString::fromStdString(Tytul_BIP(k_.stan)));
    // The spin boxes accept 1..12 only, so a booking month outside that range is brought to the
    // nearest end: 0 gives 1, 13 gives 12.
    const int miesiac = std::clamp(k_.stan.Miesiac_Ksiegowy, 1, 12);

    auto* grupa = new QGroupBox(QStringLiteral("Rodzaj wyboru"), this);
    grupa->setObjectName(QStringLiteral("RadioGroup1"));
    grupa_ = grupa;
    wg_konta_ = new QRadioButton(QStringLiteral("wg konta"), grupa);
    wg_konta_->setObjectName(QStringLiteral("RadioButton1"));
    wg_typu_ = new QRadioButton(QStringLiteral("wg typu dokumentu"), grupa);
    wg_typu_->setObjectName(QStringLiteral("RadioButton2"));
    // Checked before the signal is connected. Otherwise this would call Aktywuj while the label,
    // the field and the address controls are still null pointers.
    wg_konta_->setChecked(true);
    auto* uklad_grupy = new QVBoxLayout(grupa);
    uklad_grupy->addWidget(wg_konta_);
    uklad_grupy->addWidget(wg_typu_);
    // Switching the kind runs its activation steps; the list stays until the next "&Start".
    connect(wg_konta_, &QRadioButton::toggled, this, [this](bool) {
        // Radio buttons in one group exclude each other, so this button toggles on a switch in
        // either direction. Connecting the second one too would run Aktywuj twice per switch.
        if (!trwa_)
            Aktywuj();
    });

    etykieta_ = new QLabel(this);
    etykieta_->setObjectName(QStringLiteral("Label1"));
    pole_ = new QLineEdit(this);
    pole_->setObjectName(QStringLiteral("Edit1"));
    etykieta_->setBuddy(pole_);

    auto miesiac_pole = [this, miesiac](const char* nazwa) {
        auto* s = new QSpinBox(this);
        s->setObjectName(QString::fromUtf8(nazwa));
        s->setRange(1, 12);
        s->setValue(miesiac);
        return s;
    };
    od_ = miesiac_pole("SpinEdit1");
    do_ = miesiac_pole("SpinEdit2");
    nazwa_od_ = new QLabel(this);
    nazwa_do_ = new QLabel(this);
    podglad_ = new QCheckBox(QStringLiteral("Podgląd wydruku"), this);
    podglad_->setObjectName(QStringLiteral("CheckBox1"));

    Utworz_Pasek();
    mt::Table& tabela = bip_.Tabela();
    auto* model = new mt::TableModel(tabela, this);
    siatka_ = core::Utworz_Siatke(model, this);
    nawigator_ = core::Utworz_Nawigator(tabela, this);
    etykieta_adresu_ = new QLabel(QStringLiteral("Adres Kontrahenta"), this);
    adres_ = new QLineEdit(this);
    adres_->setObjectName(QStringLiteral("DBEdit1"));
    adres_->setReadOnly(true);
    // Both signals are needed: a model reset clears the current row without sending
    // currentRowChanged, so the address of a replaced list would otherwise stay on screen. The
    // selection model belongs to the model the grid has now; giving the grid another model later
    // would replace it and lose the second connection.
    connect(model, &QAbstractItemModel::modelReset, this, [this] { Pokaz_Adres(); });
    connect(siatka_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { Pokaz_Adres(); });
    connect(siatka_, &QTableView::doubleClicked, this, [this] { Otworz_Dokument(); });

    start_ = Przycisk("&Start", "BitBtn1");
    eksport_nowy_ = Przycisk("E&xcel New", "BitBtn2");
    wyjscie_ = Przycisk("&Wyjście", "BitBtn3");
    connect(start_, &QPushButton::clicked, this, [this] { Start(); });
    connect(eksport_nowy_, &QPushButton::clicked, this, [this] { Eksport_Nowy(); });
    connect(wyjscie_, &QPushButton::clicked, this, &QDialog::reject);

    auto* gora = new QGridLayout;
    gora->addWidget(grupa, 0, 0, 3, 1);
    gora->addWidget(etykieta_, 0, 1);
    gora->addWidget(pole_, 0, 2);
    gora->addWidget(new QLabel(QStringLiteral("od miesiąca"), this), 1, 1);
    gora->addWidget(od_, 1, 2);
    gora->addWidget(nazwa_od_, 1, 3);
    gora->addWidget(new QLabel(QStringLiteral("do miesiąca"), this), 2, 1);
    gora->addWidget(do_, 2, 2);
    gora->addWidget(nazwa_do_, 2, 3);
    gora->addWidget(podglad_, 2, 4);
    gora->setColumnStretch(5, 1);
    auto* adres = new QHBoxLayout;
    adres->addWidget(etykieta_adresu_);
    adres->addWidget(adres_, 1);
    auto* dol = new QHBoxLayout;
    dol->addWidget(nawigator_);
    dol->addWidget(pasek_, 1);
    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch();
    for (QPushButton* b : {start_, eksport_nowy_, wyjscie_})
        przyciski->addWidget(b);
    auto* uklad = new QVBoxLayout(this);
    uklad->addLayout(gora);
    uklad->addWidget(siatka_, 1);
    uklad->addLayout(adres);
    uklad->addLayout(dol);
    uklad->addLayout(przyciski);
    resize(1200, 700);

    auto nazwy = [this] {
        nazwa_od_->setText(QString::fromStdString(core::Nazwa_Miesiaca(od_->value())));
        nazwa_do_->setText(QString::fromStdString(core::Nazwa_Miesiaca(do_->value())));
    };
    connect(od_, qOverload<int>(&QSpinBox::valueChanged), this, nazwy);
    connect(do_, qOverload<int>(&QSpinBox::valueChanged), this, nazwy);
    // The months were set before the signals were connected, so the first names have to be filled
    // in by hand.
    nazwy();

    // The callback holds a bare pointer to the window. That works because bip_ is a member and
    // cannot outlive it.
    bip_.Postep = [this](int pozycja) { Pokaz_Postep(pozycja); };
    Wlacz_Podglad_Klawiszy(this);
}

TForm100::~TForm100() = default;

// The controls blocked during a run. Disabling the group box disables both radio buttons inside
// it, so they are not listed. The read-only address field needs no blocking; a new control that
// could disturb a run has to be added here.
std::vector<QWidget*> TForm100::Kontrolki() const
{
    return {grupa_, pole_, od_, do_, podglad_, siatka_, nawigator_, start_, eksport_nowy_, wyjscie_};
}

Rodzaj_Wyboru TForm100::Rodzaj() const
{
    return wg_typu_->isChecked() ? Rodzaj_Wyboru::Typ : Rodzaj_Wyboru::Konto;
}

// Choosing the other kind sends the toggled signal and so runs Aktywuj, which resets the field.
// Choosing the kind already set sends nothing and leaves the typed text alone.
void TForm100::Ustaw_Rodzaj(Rodzaj_Wyboru rodzaj)
{
    (rodzaj == Rodzaj_Wyboru::Typ ? wg_typu_ : wg_konta_)->setChecked(true);
}

void TForm100::Pokaz_Adres()
{
    // A negative position means there is no current row, as in an empty list, and then the field
    // is blanked instead of read from the table.
    const mt::Table& t = bip_.Tabela();
    adres_->setText(t.position() >= 0 ? QString::fromStdString(t.text("kadr")) : QString());
}

void TForm100::Aktywuj()
{
    const Rodzaj_Wyboru rodzaj = Rodzaj();
    const bool wg_konta = rodzaj == Rodzaj_Wyboru::Konto;
    etykieta_->setText(QString::fromStdString(Etykieta_Wyboru(rodzaj)));
    pole_->setMaxLength(Dlugosc_Wyboru(rodzaj));
    // Set after the new limit, because the field cuts text to the limit in force: coming from the
    // document type, a limit of 2 would shorten a longer default account. Whatever the user typed
    // before is replaced.
    pole_->setText(QString::fromStdString(Domyslny_Tekst_Wyboru(rodzaj)));
    mt::Table& t = bip_.Tabela();
    t.set_visible(t.require_column("kadr"), wg_konta);
    etykieta_adresu_->setVisible(wg_konta);
    adres_->setVisible(wg_konta);
    Pokaz_Adres();
    if (wg_konta)
        start_->setFocus();
    else
        pole_->setFocus();
}

void TForm100::Start()
{
    if (trwa_)
        return;
    Parametry_BIP p;
    p.rodzaj = Rodzaj();
    // Passed on as typed; the trimming below only tests for a field of blanks and does not change
    // the parameter.
    p.tekst = pole_->text().toStdString();
    p.od_miesiaca = od_->value();
    p.do_miesiaca = do_->value();
    // An empty field selects nothing and keeps the list: no run, no bar.
    if (QString::fromStdString(p.tekst).trimmed().isEmpty()) {
        pole_->setFocus();
        return;
    }
    // Begins as a failure, so the focus moves to the grid only when the run has really reported a
    // find.
    Eksport_BIP::Wynik wynik = Eksport_BIP::Wynik::Blad;
    Z_Paskiem([&] { wynik = bip_.Start(p); });
    // Refreshed whatever the outcome, so that the address matches the table as the run left it.
    Pokaz_Adres();
    if (wynik == Eksport_BIP::Wynik::Znaleziony)
        siatka_->setFocus();
}

void TForm100::Eksport_Nowy()
{
    // The preview choice is read when the export starts. This window is passed along as the
    // parent.
    W_Przebiegu([this] { bip_.Eksportuj_Nowe(podglad_->isChecked(), this); });
}

void TForm100::Otworz_Dokument()
{
    // Enter and the double-click both arrive here, so this one test covers both: no document opens
    // during a run or from an empty list.
    if (trwa_ || bip_.Tabela().empty())
        return;
    bip_.Otworz_Dokument(this);
}

bool TForm100::Klawisz(int klawisz)
{
    // The pickers' keys belong to other windows; Esc leaves (ignored during a run).
    if (klawisz >= Qt::Key_F9 && klawisz <= Qt::Key_F12)
        return true;
    if (klawisz == Qt::Key_Escape) {
        reject();
        return true;
    }
    // Return is the main key and Enter the one on the keypad. Both open the document only while
    // the grid itself has the focus; elsewhere the result is false, so that the key is not taken
    // from the other controls.
    if ((klawisz == Qt::Key_Return || klawisz == Qt::Key_Enter) && focusWidget() == siatka_) {
        Otworz_Dokument();
        return true;
    }
    return false;
}

void TForm100::Przy_Zamknieciu()
{
    // Only closing drops the list; Aktywuj leaves it, so a switch of the kind does not lose the
    // rows.
    bip_.Tabela().clear();
}

}  // namespace ledger
