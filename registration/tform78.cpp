/*
 * Offers four imports that share one Import_Danych object, created with parameters taken from the
 * shared state when the window is built. Each start method passes its import to Uruchom, which
 * refuses a second run, disables the controls and supplies the callbacks that move the status text
 * and the bar. Podglad fills the two document-number labels when the window is first shown and
 * again after a successful import of documents.
 */
#include "registration/tform78.h"

#include "core/long_run.h"
#include "core/modal_dialog.h"
#include "registration/journal_menu.h"
#include "registration/registration_context.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>

namespace registration {
namespace {

QString Q(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

constexpr const char* Podpowiedz = "Rozpoczęcie importu danych o Dekretach za zadany m-c";

// The pattern and the length limit allow up to six digits, and also an empty field, which Numer
// turns into 0. The validator belongs to the field and is freed with it.
QLineEdit* Pole_Numeru(const char* nazwa, QWidget* rodzic)
{
    auto* p = new QLineEdit(QStringLiteral("0"), rodzic);
    p->setObjectName(Q(nazwa));
    p->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), p));
    p->setMaxLength(6);
    p->setStyleSheet(QStringLiteral("background-color: yellow;"));
    return p;
}

// Text that is no number counts as 0, so an emptied field means the same as the initial "0";
// "000123" gives 123.
std::int64_t Numer(const QLineEdit* p)
{
    bool ok = false;
    const qlonglong v = p->text().trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

}  // namespace

// import_ is built before the body runs, so Podglad and the start methods can rely on it from the
// first show event.
TForm78::TForm78(Kontekst_Rejestracji& kontekst, const Lista_Dziennikow& lista, QWidget* rodzic)
    : Okno_Z_Przebiegiem(rodzic), import_(kontekst.baza, kontekst.sprawdzanie, Parametry_Importu::Z_Stanu(kontekst.stan))
{
    setObjectName(QStringLiteral("TForm78"));
    setWindowTitle(Q(Tytul_Menu_Dziennika(kontekst.stan, lista)));

    auto* zakres = new QGroupBox(QStringLiteral("Podaj zakres numerów importowanych Dokumentów"), this);
    zakres->setObjectName(zakres->title());
    od_ = Pole_Numeru("Od Nr", zakres);
    do_ = Pole_Numeru("Do Nr", zakres);
    auto* uz = new QHBoxLayout(zakres);
    uz->addWidget(new QLabel(QStringLiteral("Od Nr"), zakres));
    uz->addWidget(od_);
    uz->addWidget(new QLabel(QStringLiteral("Do Nr"), zakres));
    uz->addWidget(do_);

    // The caption doubles as the object name, so changing a button's text also changes the name it
    // is found by.
    auto przycisk = [this](const char* tekst, bool podpowiedz) {
        auto* b = new QPushButton(Q(tekst), this);
        b->setObjectName(Q(tekst));
        b->setAutoDefault(false);
        if (podpowiedz)
            b->setToolTip(Q(Podpowiedz));
        return b;
    };
    dane_ = przycisk("Start Importu Danych", true);
    kontrahenci_ = przycisk("Start Importu Kontrahentów", true);
    bo_ = przycisk("Start Importu BO", true);
    plan_ = przycisk("Start Importu Zakładowego Planu Kont", true);
    wyjscie_ = przycisk("Wyjście", false);

    pasek_ = new QProgressBar(this);
    pasek_->setObjectName(QStringLiteral("ProgressBar1"));
    pasek_->setRange(0, 100);
    pasek_->setValue(0);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("Status"));

    auto* znalezione = new QGroupBox(QStringLiteral("Znalezione Numery Dokumentów"), this);
    znalezione->setObjectName(znalezione->title());
    auto* uzn = new QGridLayout(znalezione);
    auto etykieta = [&](const QString& tekst, const char* nazwa) {
        auto* l = new QLabel(tekst, znalezione);
        l->setObjectName(Q(nazwa));
        return l;
    };
    uzn->addWidget(etykieta(QStringLiteral("Nr początkowy -->"), "Label_Poczatkowy"), 0, 0);
    // The value label is created, kept in its member for Podglad and placed in the grid in one
    // expression; it starts empty.
    uzn->addWidget(poczatkowy_ = etykieta({}, "Nr_Poczatkowy"), 0, 1);
    uzn->addWidget(etykieta(QStringLiteral("Nr końcowy      --> "), "Label_Koncowy"), 1, 0);
    uzn->addWidget(koncowy_ = etykieta({}, "Nr_Koncowy"), 1, 1);

    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(zakres);
    for (QPushButton* b : {dane_, kontrahenci_, bo_, plan_})
        uklad->addWidget(b);
    uklad->addWidget(pasek_);
    uklad->addWidget(status_);
    uklad->addWidget(znalezione);
    uklad->addWidget(wyjscie_);

    connect(dane_, &QPushButton::clicked, this, [this] { Start_Danych(); });
    connect(kontrahenci_, &QPushButton::clicked, this, [this] { Start_Kontrahentow(); });
    connect(bo_, &QPushButton::clicked, this, [this] { Start_BO(); });
    connect(plan_, &QPushButton::clicked, this, [this] { Start_Planu_Kont(); });
    // reject is virtual, so connecting through QDialog still reaches an override in the base
    // window.
    connect(wyjscie_, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm78::showEvent(QShowEvent* zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    // Once per opening: a message box closing over the window must not start it again.
    if (!podglad_zrobiony_) {
        // Set before the call, so that a show event arriving while Podglad is still working finds
        // it done.
        podglad_zrobiony_ = true;
        Podglad();
    }
}

// Also clears the status line, so after a successful document import the last message of that
// import disappears. The progress bar keeps its value.
void TForm78::Podglad()
{
    od_->setFocus();
    status_->clear();
    const QString czekaj = QStringLiteral("... proszę czekać ....");
    // Both labels carry the waiting text until the result replaces them together.
    poczatkowy_->setText(czekaj);
    koncowy_->setText(czekaj);
    const Podglad_Numerow p = import_.Podglad();
    poczatkowy_->setText(Q(p.poczatkowy));
    koncowy_->setText(Q(p.koncowy));
}

// Returns a default result, without calling `import`, when a run is already going on. `podglad`
// asks for the number preview to be refreshed, which happens only if the result is Zaimportowany.
Rezultat_Importu TForm78::Uruchom(const std::function<Rezultat_Importu(const Raport_Importu&)>& import, bool podglad)
{
    if (trwa_)
        return {};
    Rezultat_Importu r;
    {
        // The guard ends with this block, so the controls are enabled again before Podglad puts
        // the focus on the first number field.
        core::Przebieg_Okna przebieg(trwa_, {od_, do_, dane_, kontrahenci_, bo_, plan_, wyjscie_});
        Raport_Importu raport;
        // Each report first updates the window, then emits postep, then lets the display refresh;
        // a listener to postep therefore sees the new text or value.
        raport.status = [this](const std::string& s) {
            status_->setText(Q(s));
            emit postep();
            core::Przebieg_Okna::Odswiez();
        };
        raport.pasek = [this](int v) {
            // QProgressBar ignores values outside its range, so 130 is shown as 100 and -5 as 0
            // instead of leaving the bar where it was.
            pasek_->setValue(std::clamp(v, 0, 100));
            emit postep();
            core::Przebieg_Okna::Odswiez();
        };
        r = import(raport);
    }
    if (podglad && r.wynik == Wynik_Importu::Zaimportowany)
        Podglad();
    return r;
}

Rezultat_Importu TForm78::Start_Danych()
{
    // The range is read before the run begins. The callback refers to these locals, which works
    // because Uruchom calls it before returning. Untouched fields pass 0 and 0.
    const std::int64_t od = Numer(od_), do_nr = Numer(do_);
    return Uruchom([&](const Raport_Importu& r) { return import_.Importuj_Dokumenty(od, do_nr, r); }, true);
}

// This import and the two after it pass false, so the displayed document numbers and the final
// status text stay as they are.
Rezultat_Importu TForm78::Start_Kontrahentow()
{
    return Uruchom([&](const Raport_Importu& r) { return import_.Importuj_Kontrahentow(r); }, false);
}

Rezultat_Importu TForm78::Start_BO()
{
    return Uruchom([&](const Raport_Importu& r) { return import_.Importuj_BO(r); }, false);
}

Rezultat_Importu TForm78::Start_Planu_Kont()
{
    return Uruchom([&](const Raport_Importu& r) { return import_.Importuj_Plan_Kont(r); }, false);
}

// Esc goes through the virtual reject, which lets the base window decide whether closing is
// allowed; other keys get the usual dialog handling.
void TForm78::keyPressEvent(QKeyEvent* zdarzenie)
{
    if (zdarzenie->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(zdarzenie);
}



void Otworz_TForm78(Kontekst_Rejestracji& kontekst, Lista_Dziennikow& lista, QWidget* rodzic)
{
    // The window lives for the length of the modal call, and a new opening starts with fresh
    // parameters and a new preview.
    TForm78 okno(kontekst, lista, rodzic);
    core::Pokaz_Modalnie(okno);
}

}  // namespace registration
