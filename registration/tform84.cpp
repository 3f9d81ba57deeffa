/*
 * Exports the documents of a date range from the open journal. The event filter checks a date
 * field when the user leaves it, and Start gathers the fields and the shared state into
 * Parametry_Eksportu for an Eksport_Dokumentow made for that one run. During the run trwa_ blocks
 * another Start and the field checks, while two callbacks update the status text and the bar. The
 * current day is given from outside and serves both as the initial range and as an export
 * parameter.
 */
#include "registration/tform84.h"

#include "core/field_leave.h"
#include "core/long_run.h"
#include "core/message_service.h"
#include "core/modal_dialog.h"
#include "core/routines.h"
#include "platform/os/program_folder.h"
#include "registration/document_export.h"
#include "registration/journal_menu.h"
#include "registration/registration_context.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace registration {
namespace {

QString Q(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

constexpr const char* Zerowanie = "Zerowanie danych";
constexpr const char* Dodawanie = "Dodawanie danych";

// The mask fixes the layout but not the meaning: 2024-13-45 fits it, so validity is left to
// Sprawdz_Pole_Daty. The initial text follows the same layout, 5 March 2024 giving "2024-03-05".
QLineEdit* Pole_Daty(const char* nazwa, QDate dzien, QWidget* rodzic)
{
    auto* p = new QLineEdit(rodzic);
    p->setObjectName(Q(nazwa));
    p->setInputMask(QStringLiteral("9999-99-99"));
    p->setText(dzien.toString(QStringLiteral("yyyy-MM-dd")));
    p->setStyleSheet(QStringLiteral("background-color: yellow;"));
    return p;
}

}  // namespace

TForm84::TForm84(Kontekst_Rejestracji& kontekst, const Lista_Dziennikow& lista, QDate dzisiaj, QWidget* rodzic)
    : Okno_Z_Przebiegiem(rodzic), k_(kontekst), dzisiaj_(dzisiaj)
{
    setObjectName(QStringLiteral("TForm84"));
    setWindowTitle(Q(Tytul_Menu_Dziennika(kontekst.stan, lista)));

    auto* zakres = new QGroupBox(QStringLiteral("Podaj zakres dat exportowanych Dokumentów"), this);
    zakres->setObjectName(zakres->title());
    od_ = Pole_Daty("Od daty", dzisiaj, zakres);
    do_ = Pole_Daty("Do daty", dzisiaj, zakres);
    auto* uz = new QHBoxLayout(zakres);
    uz->addWidget(new QLabel(QStringLiteral("Od daty"), zakres));
    uz->addWidget(od_);
    uz->addWidget(new QLabel(QStringLiteral("Do daty"), zakres));
    uz->addWidget(do_);

    zerowanie_ = new QCheckBox(Q(Zerowanie), this);
    zerowanie_->setObjectName(Q(Zerowanie));
    // Set before the toggled handler is connected; the caption already matches the checked state.
    zerowanie_->setChecked(true);
    zerowanie_->setToolTip(QStringLiteral("Wyzerowanie dotychczas stworzonych przelewów"));
    start_ = new QPushButton(QStringLiteral("Start Exportu Danych"), this);
    start_->setObjectName(start_->text());
    start_->setAutoDefault(false);
    start_->setToolTip(QStringLiteral("Rozpoczęcie importu danych o Dekretach za zadany m-c"));
    wyjscie_ = new QPushButton(QStringLiteral("Wyjście"), this);
    wyjscie_->setObjectName(wyjscie_->text());
    wyjscie_->setAutoDefault(false);
    pasek_ = new QProgressBar(this);
    pasek_->setObjectName(QStringLiteral("ProgressBar1"));
    pasek_->setRange(0, 100);
    pasek_->setValue(0);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("Status"));

    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(zakres);
    uklad->addWidget(zerowanie_);
    uklad->addWidget(start_);
    uklad->addWidget(pasek_);
    uklad->addWidget(status_);
    uklad->addWidget(wyjscie_);

    // The caption tells which mode is on, while the object name stays at its first value. toggled
    // also fires on changes made by code, so the two cannot drift apart.
    connect(zerowanie_, &QCheckBox::toggled, this,
            [this](bool zaznaczony) { zerowanie_->setText(Q(zaznaczony ? Zerowanie : Dodawanie)); });
    connect(start_, &QPushButton::clicked, this, [this] { Start(); });
    connect(wyjscie_, &QPushButton::clicked, this, &QDialog::reject);
    // The filters come after both fields exist, because eventFilter compares the sender with od_
    // and do_.
    od_->installEventFilter(this);
    do_->installEventFilter(this);
    od_->setFocus();
}

void TForm84::showEvent(QShowEvent* zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    od_->setFocus();
}

// Shows each message in turn, with a sound unless Obro is "T", and only then returns the focus to
// the field. True means that there was nothing to report.
bool TForm84::Opusc_Pole_Daty(QLineEdit* pole)
{
    const auto bledy = Sprawdz_Pole_Daty(pole->text().toStdString(), k_.stan.Rok_Ksiegowy);
    for (const std::string& b : bledy) {
        if (k_.stan.Obro != "T")
            core::Odtworz_Dzwiek("mail.wav");
        core::Pokaz_Informacje(b);
    }
    if (!bledy.empty())
        pole->setFocus();
    return bledy.empty();
}

bool TForm84::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    // trwa_ is tested because starting a run disables the fields, which can take the focus from
    // one of them without the user leaving it.
    if (zdarzenie->type() == QEvent::FocusOut && (obiekt == od_ || obiekt == do_)) {
        // A message box taking the focus, or the window closing, is no leaving of the field.
        if (core::Pole_Opuszczone(zdarzenie) && !trwa_ && !sprawdza_ && isVisible()) {
            // Stops the check from triggering itself. If the user moves from od_ to do_ and the
            // first date is wrong, setFocus takes the focus back from do_, and that FocusOut would
            // otherwise check do_ as well.
            sprawdza_ = true;
            Opusc_Pole_Daty(static_cast<QLineEdit*>(obiekt));
            sprawdza_ = false;
        }
    }
    // The event is passed on even after a check, so the field still does its own focus handling.
    return QDialog::eventFilter(obiekt, zdarzenie);
}

// Returns a default result when a run is already going on. The dates are handed over as typed
// text, and the month's number and name both come from Miesiac_Ksiegowy.
Rezultat_Eksportu TForm84::Start()
{
    if (trwa_)
        return {};
    Parametry_Eksportu p;
    p.litera = k_.stan.Typ_Dziennika;
    p.miesiac = k_.stan.Miesiac_Ksiegowy;
    p.nazwa_miesiaca = core::Nazwa_Miesiaca(k_.stan.Miesiac_Ksiegowy);
    p.obro = k_.stan.Obro;
    p.folder = platform::os::program_folder();
    p.dzisiaj = dzisiaj_;
    p.od = od_->text().toStdString();
    p.do_ = do_->text().toStdString();
    p.zerowanie = zerowanie_->isChecked();
    Eksport_Dokumentow eksport(k_.baza, p);
    Rezultat_Eksportu r;
    {
        // r is declared outside this block so that it survives the guard, whose end enables the
        // controls again before the result is returned.
        core::Przebieg_Okna przebieg(trwa_, {od_, do_, zerowanie_, start_, wyjscie_});
        r = eksport.Eksportuj(
            [this](const std::string& s) {
                status_->setText(Q(s));
                emit postep();
                core::Przebieg_Okna::Odswiez();
            },
            [this](int v) {
                // Values outside 0 to 100 would be ignored by the bar; clamped, 130 shows as 100.
                pasek_->setValue(std::clamp(v, 0, 100));
                emit postep();
                core::Przebieg_Okna::Odswiez();
            });
    }
    return r;
}

// Handles Esc through the virtual reject, so the base window can refuse to close during a run.
void TForm84::keyPressEvent(QKeyEvent* zdarzenie)
{
    if (zdarzenie->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(zdarzenie);
}



void Otworz_TForm84(Kontekst_Rejestracji& kontekst, Lista_Dziennikow& lista, QWidget* rodzic)
{
    // The date is read once per opening; a window left open past midnight keeps the day on which
    // it was opened.
    TForm84 okno(kontekst, lista, QDate::currentDate(), rodzic);
    core::Pokaz_Modalnie(okno);
}

}  // namespace registration
