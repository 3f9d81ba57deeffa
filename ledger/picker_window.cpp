/*
 * Runs the picker buttons, function keys and long computations of a ledger dialog, with trwa_ as
 * the shared gate. A click or an F9..F12 press ends in Wybierz, which opens the registered picker
 * and then calls Aktywuj. Work passed to W_Przebiegu or Z_Paskiem runs under a Przebieg_Okna guard
 * tied to trwa_, and while that flag is set pickers, activation and closing are refused. A derived
 * window must call Utworz_Pasek before it reports progress, because pasek_ is null until then.
 */
#include "ledger/picker_window.h"

#include "core/long_run.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>

namespace ledger {

Okno_Z_Wybierakami::Okno_Z_Wybierakami(Kontekst_Ksiegi& kontekst, int numer, QWidget* rodzic)
    : Okno_Z_Przebiegiem(rodzic), k_(kontekst), numer_(numer)
{
}

Okno_Z_Wybierakami::~Okno_Z_Wybierakami() = default;

QPushButton* Okno_Z_Wybierakami::Przycisk(const char* napis, const char* nazwa)
{
    auto* b = new QPushButton(QString::fromUtf8(napis), this);
    b->setObjectName(QString::fromUtf8(nazwa));
    // Qt makes push buttons in a dialog auto-default, so without this Enter could press one of
    // them.
    b->setAutoDefault(false);
    return b;
}

QPushButton* Okno_Z_Wybierakami::Przycisk_Wybieraka(const char* napis, const char* nazwa, core::Slownik slownik)
{
    QPushButton* b = Przycisk(napis, nazwa);
    // Asked once, when the button is built, so pickers must be registered before the window
    // creates its buttons. The function keys look in the registry at each press instead.
    b->setEnabled(k_.Ma_Wybierak(slownik));
    connect(b, &QPushButton::clicked, this, [this, slownik] { Wybierz(slownik); });
    return b;
}

void Okno_Z_Wybierakami::Utworz_Przyciski(const char* napis_kontr)
{
    start_ = Przycisk("&Start", "BitBtn1");
    drukuj_ = Przycisk("&Drukuj", "BitBtn2");
    eksport_ = Przycisk("&Export Excel", "BitBtn3");
    eksport_nowy_ = Przycisk("E&xcel New", "BitBtn4");
    Utworz_Przyciski_Wybierakow(napis_kontr, {"BitBtn5", "BitBtn6", "BitBtn7", "BitBtn8"});
    connect(start_, &QPushButton::clicked, this, [this] { Start(); });
    connect(drukuj_, &QPushButton::clicked, this, [this] { Drukuj(); });
    connect(eksport_, &QPushButton::clicked, this, [this] { Eksport_Excel(); });
    connect(eksport_nowy_, &QPushButton::clicked, this, [this] { Eksport_Nowy(); });
}

void Okno_Z_Wybierakami::Utworz_Przyciski_Wybierakow(const char* napis_kontr, const Nazwy_Wybierakow& nazwy)
{
    kontr_ = Przycisk_Wybieraka(napis_kontr, nazwy.kontr, core::Slownik::Kontrahenci);
    zpk_ = Przycisk_Wybieraka("Z&PK [F10]", nazwy.zpk, core::Slownik::Plan_Kont);
    zuk_ = Przycisk_Wybieraka("Z&UK [F11]", nazwy.zuk, core::Slownik::Uklady);
    budz_ = Przycisk_Wybieraka("&Budż [F12]", nazwy.budz, core::Slownik::Wydatki);
}

void Okno_Z_Wybierakami::Utworz_Pasek()
{
    pasek_ = new QProgressBar(this);
    pasek_->setObjectName(QStringLiteral("ProgressBar1"));
    pasek_->setRange(0, 100);
    pasek_->hide();
}

void Okno_Z_Wybierakami::Pokaz_Postep(int pozycja)
{
    pasek_->setValue(pozycja);
    emit postep(pozycja);
    core::Przebieg_Okna::Odswiez();
}

void Okno_Z_Wybierakami::W_Przebiegu(const std::function<void()>& praca)
{
    if (trwa_)
        return;
    core::Przebieg_Okna przebieg(trwa_, Kontrolki());
    praca();
}

void Okno_Z_Wybierakami::Z_Paskiem(const std::function<void()>& praca)
{
    core::Przebieg_Okna przebieg(trwa_, Kontrolki());
    pasek_->setValue(0);
    pasek_->show();
    praca();
    pasek_->hide();
}

void Okno_Z_Wybierakami::Wybierz(core::Slownik slownik)
{
    const auto it = k_.Wybieraki.find(slownik);
    if (trwa_ || it == k_.Wybieraki.end())
        return;
    // A copy of the opener, so the call does not depend on the map entry staying in place while
    // the picker is open.
    const Otwieracz_Wybieraka otworz = it->second;
    core::Otworz_Wybierak(k_.stan, numer_, *this, [&] { otworz(this); });
    Aktywuj();
}

bool Okno_Z_Wybierakami::Klawisz_Okna(int klawisz)
{
    // A window that returns true here for F9 keeps the contractors' picker from opening. F9..F12
    // count as taken even when Wybierz does nothing, so they never reach a control.
    if (Klawisz(klawisz))
        return true;
    switch (klawisz) {
    case Qt::Key_F9:
        Wybierz(core::Slownik::Kontrahenci);
        return true;
    case Qt::Key_F10:
        Wybierz(core::Slownik::Plan_Kont);
        return true;
    case Qt::Key_F11:
        Wybierz(core::Slownik::Uklady);
        return true;
    case Qt::Key_F12:
        Wybierz(core::Slownik::Wydatki);
        return true;
    default:
        return false;
    }
}

bool Okno_Z_Wybierakami::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    // A key not taken here goes on to the control and, if that ignores it, may arrive again
    // through keyPressEvent. Klawisz can therefore see one press twice and should have no side
    // effect when it returns false.
    if (zdarzenie->type() == QEvent::KeyPress && Klawisz_Okna(static_cast<QKeyEvent*>(zdarzenie)->key()))
        return true;
    return QDialog::eventFilter(obiekt, zdarzenie);
}

void Okno_Z_Wybierakami::keyPressEvent(QKeyEvent* zdarzenie)
{
    if (!Klawisz_Okna(zdarzenie->key()))
        QDialog::keyPressEvent(zdarzenie);
}

void Okno_Z_Wybierakami::showEvent(QShowEvent* zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    // Show events also come when a minimised window is restored, which can happen in the middle of
    // a run.
    if (!trwa_)
        Aktywuj();
}


void Okno_Z_Wybierakami::done(int wynik)
{
    if (trwa_)
        return;
    // Runs before QDialog::done hides the window. Accept, reject and the default close handling
    // all come through done, so the one test above covers them.
    Przy_Zamknieciu();
    QDialog::done(wynik);
}

}  // namespace ledger
