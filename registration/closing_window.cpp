/*
 * Shows one dialog for both kinds of closing posting and leaves the decisions to logika_.
 * Do_Logiki copies the edit fields into the logic and Z_Logiki copies them back, so a call that
 * reads or changes the fields sits between the two. Leaving the account field triggers its check
 * through an event filter, and Start runs the posting while feeding the progress bar. The flags
 * trwa_ and sprawdza_ keep these two from being entered again while they are working.
 */
#include "registration/closing_window.h"

#include "core/field_leave.h"
#include "core/long_run.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace registration {
namespace {

// Passes the length explicitly because a string_view need not end with a zero byte.
QString Q(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

QLineEdit* Pole(const char* nazwa, QWidget* rodzic)
{
    auto* p = new QLineEdit(rodzic);
    p->setObjectName(QString::fromLatin1(nazwa));
    return p;
}

}  // namespace

Okno_Przeksiegowania::Okno_Przeksiegowania(Kontekst_PK& kontekst, Rodzaj_PK rodzaj, QWidget* rodzic)
    : Okno_Z_Przebiegiem(rodzic), logika_(kontekst, rodzaj)
{
    const bool wynik = rodzaj == Rodzaj_PK::Wynik_Finansowy;
    auto* grupa = new QGroupBox(QStringLiteral("Parametry przeksięgowania"), this);
    grupa->setObjectName(QStringLiteral("GroupBox1"));
    auto* pola = new QFormLayout(grupa);
    auto etykieta = [&](const char* nazwa, const QString& tekst) {
        auto* l = new QLabel(tekst, grupa);
        l->setObjectName(QString::fromLatin1(nazwa));
        return l;
    };
    // Only the financial result has a pattern field. The other methods test wzorzec_ before using
    // it and so need no look at the kind.
    if (wynik) {
        wzorzec_ = Pole("Edit1", grupa);
        wzorzec_->setMaxLength(25);
        pola->addRow(etykieta("Label1", QStringLiteral("Wzór konta podlegającego zamknięciu")), wzorzec_);
    }
    konto_ = Pole("Edit2", grupa);
    // The same 25 characters that Zaplanuj_PK allows for an account.
    konto_->setMaxLength(25);
    pola->addRow(etykieta("Label2", wynik ? QStringLiteral("Konto Wyniku Finansowego")
                                          : QStringLiteral("Wzór konta podlegającego zamknięciu")),
                 konto_);
    dziennik_ = Pole("Edit3", grupa);
    dziennik_->setMaxLength(1);
    nazwa_ = etykieta("Label4", {});
    nazwa_->setMinimumWidth(260);
    auto* wiersz_dziennika = new QHBoxLayout;
    wiersz_dziennika->addWidget(dziennik_);
    wiersz_dziennika->addWidget(nazwa_, 1);
    pola->addRow(etykieta("Label3", QStringLiteral("Docelowy Dziennik dla dekretu")), wiersz_dziennika);

    pasek_ = new QProgressBar(this);
    pasek_->setObjectName(QStringLiteral("ProgressBar1"));
    pasek_->setRange(0, 100);
    pasek_->setValue(0);
    start_ = new QPushButton(QStringLiteral("&Start"), this);
    start_->setObjectName(QStringLiteral("BitBtn1"));
    // Buttons in a QDialog are auto-default unless told otherwise, so Enter in an edit field could
    // press one and start the run.
    start_->setAutoDefault(false);
    wyjscie_ = new QPushButton(QStringLiteral("Wyjście"), this);
    wyjscie_->setObjectName(QStringLiteral("BitBtn2"));
    wyjscie_->setAutoDefault(false);

    auto* przyciski = new QHBoxLayout;
    przyciski->addWidget(start_);
    przyciski->addWidget(wyjscie_);
    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(grupa);
    uklad->addWidget(pasek_);
    uklad->addLayout(przyciski);

    Z_Logiki();
    connect(dziennik_, &QLineEdit::textChanged, this, [this](const QString& tekst) {
        // textChanged also fires for setText, so a lower-case letter passes through twice: "p" is
        // replaced by "P", and only the second call goes on to the logic. The return keeps the
        // first call from handling it too.
        if (tekst != tekst.toUpper()) {
            dziennik_->setText(tekst.toUpper());  // comes back here with the upper-case text
            return;
        }
        logika_.dziennik = tekst.toStdString();
        logika_.Nazwa_Dziennika();
        Z_Logiki();
    });
    connect(start_, &QPushButton::clicked, this, [this] { Start(); });
    connect(wyjscie_, &QPushButton::clicked, this, &QDialog::reject);
    // Only the account field is watched; the others are checked in Start or on change.
    konto_->installEventFilter(this);
}

void Okno_Przeksiegowania::Do_Logiki()
{
    if (wzorzec_)
        logika_.wzorzec = wzorzec_->text().toStdString();
    logika_.konto = konto_->text().toStdString();
    logika_.dziennik = dziennik_->text().toStdString();
}

void Okno_Przeksiegowania::Z_Logiki()
{
    // Without the blocker, writing the journal back would fire textChanged and run Nazwa_Dziennika
    // again from inside its own handler.
    const QSignalBlocker blokada(dziennik_);
    if (wzorzec_)
        wzorzec_->setText(Q(logika_.wzorzec));
    konto_->setText(Q(logika_.konto));
    dziennik_->setText(Q(logika_.dziennik));
    nazwa_->setText(Q(logika_.etykieta));
}

void Okno_Przeksiegowania::Ustaw_Fokus(Przeksiegowanie_PK::Pole pole)
{
    // Zadne gives a null pointer and leaves the focus where it is, as does Wzorzec in the 980
    // window.
    QLineEdit* p = pole == Przeksiegowanie_PK::Pole::Wzorzec  ? wzorzec_
                   : pole == Przeksiegowanie_PK::Pole::Konto  ? konto_
                   : pole == Przeksiegowanie_PK::Pole::Dziennik ? dziennik_
                                                                : nullptr;
    if (p)
        p->setFocus(Qt::OtherFocusReason);
}

void Okno_Przeksiegowania::showEvent(QShowEvent* zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    // The 980 account is set once, when the window opens, so a message box closing over the
    // window never puts "980" back over what the operator typed.
    Ustaw_Fokus(wzorzec_ ? Przeksiegowanie_PK::Pole::Wzorzec : Przeksiegowanie_PK::Pole::Konto);
}

bool Okno_Przeksiegowania::Opusc_Konto()
{
    Do_Logiki();
    // The logic shows the refusal itself; the result only tells eventFilter whether to bring the
    // focus back.
    const bool ok = logika_.Opusc_Konto();
    konto_->setText(Q(logika_.konto));  // as normalised by the check
    return ok;
}

bool Okno_Przeksiegowania::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    // The field is left when the focus moves to another control of the window, not when another
    // window or a popup takes it for a while.
    if (obiekt == konto_ && core::Pole_Opuszczone(zdarzenie) && !trwa_ && !sprawdza_ && isVisible()) {
        // A refusal opens a message box, which moves the focus while this handler is still
        // running; the flag stops that from starting a second check.
        sprawdza_ = true;
        const bool ok = Opusc_Konto();
        sprawdza_ = false;
        // The focus change is still in progress here, so the return to the field waits for the
        // event loop. With konto_ as the context object, the call is dropped if the field is
        // destroyed first.
        if (!ok)
            QTimer::singleShot(0, konto_, [p = konto_] { p->setFocus(Qt::OtherFocusReason); });
    }
    // The event is passed on even after a failed check, so the edit field still does its own
    // focus-out work.
    return QDialog::eventFilter(obiekt, zdarzenie);
}

Przeksiegowanie_PK::Wynik_Startu Okno_Przeksiegowania::Start()
{
    // A call during a run returns the default result, Odmowa with no field to focus, without
    // touching the logic.
    if (trwa_)
        return {};
    Przeksiegowanie_PK::Wynik_Startu w;
    {
        std::vector<QWidget*> kontrolki = {start_, wyjscie_, konto_, dziennik_};
        if (wzorzec_)
            kontrolki.push_back(wzorzec_);
        // Lives only to the end of the inner block, so it is gone before Ustaw_Fokus runs; Qt
        // gives no focus to a disabled control.
        core::Przebieg_Okna przebieg(trwa_, kontrolki);
        Do_Logiki();
        // Called synchronously from within the run, including while its transaction is open, so
        // the work here should stay short. QProgressBar ignores values outside its range, hence
        // the clamp.
        w = logika_.Start([this](int procent) {
            pasek_->setValue(std::clamp(procent, 0, 100));
            emit postep();
            core::Przebieg_Okna::Odswiez();
        });
        // Brings back what Start changed: the normalised account, or the default journal after
        // "F".
        Z_Logiki();
    }
    Ustaw_Fokus(w.fokus);
    return w;
}

void Okno_Przeksiegowania::keyPressEvent(QKeyEvent* zdarzenie)
{
    // Escape takes the same way out as the exit button, through reject().
    if (zdarzenie->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(zdarzenie);
}



}  // namespace registration
