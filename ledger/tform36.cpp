/*
 * Runs the turnover check for one month and shows how far it has got. The constructor ties the
 * three callbacks of kontrola_ to the labels and the bar, and each callback ends in Zglos, which
 * signals the step and refreshes the window. Start refuses a second run while trwa_ is set, then
 * holds a run guard until the check returns. The month comes from the shared ledger state, both
 * when the window is built and when it is shown.
 */
#include "ledger/tform36.h"

#include "core/modal_dialog.h"
#include "core/routines.h"
#include "core/long_run.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace ledger {

TForm36::TForm36(Kontekst_Ksiegi& kontekst, QWidget* rodzic) : Okno_Z_Przebiegiem(rodzic), k_(kontekst), kontrola_(kontekst)
{
    setObjectName(QStringLiteral("TForm36"));
    setWindowTitle(QStringLiteral("Kontrola Obrotów za Okres"));
    auto* grupa = new QGroupBox(QStringLiteral("Wybór kontrolowanego miesiąca"), this);
    grupa->setObjectName(QStringLiteral("GroupBox1"));
    miesiac_ = new QSpinBox(grupa);
    miesiac_->setObjectName(QStringLiteral("SpinEdit1"));
    miesiac_->setRange(0, 12);
    nazwa_ = new QLabel(grupa);
    nazwa_->setObjectName(QStringLiteral("LabelMiesiaca"));
    auto* uklad_grupy = new QHBoxLayout(grupa);
    uklad_grupy->addWidget(miesiac_);
    uklad_grupy->addWidget(nazwa_, 1);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("LabelStatus"));
    status_->setMinimumWidth(520);
    licznik_ = new QLabel(QStringLiteral("0"), this);
    licznik_->setObjectName(QStringLiteral("LabelLicznik"));
    pasek_ = new QProgressBar(this);
    pasek_->setObjectName(QStringLiteral("ProgressBar1"));
    pasek_->setRange(0, 100);
    pasek_->setValue(0);
    start_ = new QPushButton(QStringLiteral("&Start"), this);
    start_->setObjectName(QStringLiteral("BitBtn1"));
    start_->setAutoDefault(false);
    wyjscie_ = new QPushButton(QStringLiteral("Wyjście"), this);
    wyjscie_->setObjectName(QStringLiteral("BitBtn2"));
    wyjscie_->setAutoDefault(false);

    auto* przyciski = new QHBoxLayout;
    przyciski->addWidget(start_);
    przyciski->addWidget(wyjscie_);
    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(grupa);
    uklad->addWidget(status_);
    uklad->addWidget(licznik_);
    uklad->addWidget(pasek_);
    uklad->addLayout(przyciski);

    // Shared by the valueChanged connection and the direct call at the end of the constructor.
    auto nazwa = [this] {
        nazwa_->setText(QString::fromStdString(core::Nazwa_Miesiaca(miesiac_->value()) + "20" +
                                               core::Dwie_Cyfry(k_.stan.Rok_Ksiegowy)));
    };
    connect(miesiac_, qOverload<int>(&QSpinBox::valueChanged), this, nazwa);
    connect(start_, &QPushButton::clicked, this, [this] { Start(); });
    connect(wyjscie_, &QPushButton::clicked, this, &QDialog::reject);

    // The callbacks capture this, which holds because kontrola_ is a member and cannot outlive the
    // window. The text arrives as a view, so its size is passed along and no terminating zero is
    // assumed.
    kontrola_.Obserwator.status = [this](std::string_view tekst) {
        status_->setText(QString::fromUtf8(tekst.data(), qsizetype(tekst.size())));
        Zglos();
    };
    kontrola_.Obserwator.konto = [this](std::string_view konto) {
        status_->setText(QString::fromUtf8(konto.data(), qsizetype(konto.size())));
        Zglos();
    };
    kontrola_.Obserwator.postep = [this](int licznik, int pozycja) {
        licznik_->setText(QString::number(licznik));
        pasek_->setValue(pozycja);
        Zglos();
    };
    // The order matters little to the label, but the explicit nazwa() does: a new spin box stands
    // at 0, so a system month of 0 changes nothing, emits no valueChanged and would leave the
    // label empty.
    Aktywuj();
    nazwa();
}

// The signal goes out after the widgets are set, so a listener reads the new values.
void TForm36::Zglos()
{
    emit postep();
    core::Przebieg_Okna::Odswiez();
}

void TForm36::Aktywuj()
{
    miesiac_->setValue(k_.stan.Miesiac_Ksiegowy);
}

void TForm36::showEvent(QShowEvent* zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    // Showing the window during a run must not replace the month being checked.
    if (!trwa_)
        Aktywuj();
}

Kontrola_Obrotow::Wynik TForm36::Start()
{
    if (trwa_)
        return Kontrola_Obrotow::Wynik::Odmowa;
    // The guard lives until kontrola_.Start has returned, also when it throws, so the controls are
    // tied to the length of the run.
    core::Przebieg_Okna przebieg(trwa_, {start_, wyjscie_, miesiac_});
    licznik_->setText(QStringLiteral("0"));
    pasek_->setValue(0);
    return kontrola_.Start(miesiac_->value());
}

void TForm36::keyPressEvent(QKeyEvent* zdarzenie)
{
    // Esc takes the same path as "Wyjście", the virtual reject(), so both obey the same rule on
    // closing.
    if (zdarzenie->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(zdarzenie);
}



void Otworz_TForm36(core::TDataModule1& dm, QWidget* rodzic)
{
    Kontekst_Ksiegi kontekst = Kontekst_Ksiegi::Z_Modulu(dm);
    // The window keeps a reference to the context, so the context is declared first and destroyed
    // last.
    TForm36 okno(kontekst, rodzic);
    core::Pokaz_Modalnie(okno);
}

}  // namespace ledger
