/*
 * Builds the import window and connects its controls to an Import_Paczek object that holds the
 * import logic. The first show event runs the preview, which fills the two range labels. The start
 * button reads both numbers, runs the import and, if that succeeds, runs the preview again. While
 * an import runs, its callbacks update the status label and the bar and refresh the window, and
 * the shared flag trwa_ turns away a second start.
 */
#include "settlements/tform83.h"

#include "core/long_run.h"
#include "core/modal_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>

namespace settlements {
namespace {

// The length is passed along because a string_view need not end with a zero byte.
QString Q(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

QLineEdit* Pole_Numeru(const char* nazwa, QWidget* rodzic)
{
    auto* p = new QLineEdit(QStringLiteral("0"), rodzic);
    p->setObjectName(Q(nazwa));
    // The pattern also accepts an empty field. Six digits limit the value to 999999, so the
    // conversion in Numer cannot overflow. The field is the validator's parent and frees it.
    p->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), p));
    p->setMaxLength(6);
    return p;
}

// An empty field reads as 0, which starts nothing.
std::int64_t Numer(const QLineEdit* p)
{
    bool ok = false;
    // The base is 10, so leading zeros do no harm: "000120" gives 120. Empty text clears ok.
    const qlonglong v = p->text().trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

}  // namespace

TForm83::TForm83(platform::db::Database& baza, core::Stan_Wspolny& stan, QWidget* rodzic)
    : Okno_Z_Przebiegiem(rodzic), import_(baza, Parametry_Importu_Paczek::Z_Stanu(stan))
{
    setObjectName(QStringLiteral("TForm83"));
    setWindowTitle(QString::fromUtf8("Import Paczek Prelewów"));

    MaskEdit5 = Pole_Numeru("MaskEdit5", this);
    MaskEdit1 = Pole_Numeru("MaskEdit1", this);
    auto etykieta = [this](const QString& tekst, const char* nazwa) {
        auto* l = new QLabel(tekst, this);
        l->setObjectName(Q(nazwa));
        return l;
    };
    auto* label_od = etykieta(QStringLiteral("Od Nr"), "Label1");
    auto* label_do = etykieta(QStringLiteral("Do Nr"), "Label2");
    label_od->setBuddy(MaskEdit5);
    label_do->setBuddy(MaskEdit1);
    auto* label_pocz = etykieta(QString::fromUtf8("Nr początkowy -->"), "Label3");
    auto* label_konc = etykieta(QString::fromUtf8("Nr końcowy      --> "), "Label4");
    Label5 = etykieta({}, "Label5");
    Label6 = etykieta({}, "Label6");
    Label7 = etykieta({}, "Label7");

    ProgressBar2 = new QProgressBar(this);
    ProgressBar2->setObjectName(QStringLiteral("ProgressBar2"));
    ProgressBar2->setRange(0, 100);
    ProgressBar2->setValue(0);

    Button6 = new QPushButton(QStringLiteral("Start Importu Danych"), this);
    Button6->setObjectName(QStringLiteral("Button6"));
    // Buttons in a QDialog are auto-default, so Enter in a number field would press one. With this
    // off on both buttons, Enter there starts nothing.
    Button6->setAutoDefault(false);
    BitBtn12 = new QPushButton(QString::fromUtf8("Wyjście"), this);
    BitBtn12->setObjectName(QStringLiteral("BitBtn12"));
    BitBtn12->setAutoDefault(false);

    auto* zakres = new QGridLayout;
    zakres->addWidget(label_od, 0, 0);
    zakres->addWidget(MaskEdit5, 0, 1);
    zakres->addWidget(label_do, 1, 0);
    zakres->addWidget(MaskEdit1, 1, 1);
    zakres->addWidget(label_pocz, 0, 2);
    zakres->addWidget(Label5, 0, 3);
    zakres->addWidget(label_konc, 1, 2);
    zakres->addWidget(Label6, 1, 3);
    zakres->setColumnStretch(3, 1);

    auto* przyciski = new QHBoxLayout;
    przyciski->addWidget(Button6);
    przyciski->addStretch(1);
    przyciski->addWidget(BitBtn12);

    auto* uklad = new QVBoxLayout(this);
    uklad->addLayout(zakres);
    uklad->addWidget(Label7);
    uklad->addWidget(ProgressBar2);
    uklad->addLayout(przyciski);

    connect(Button6, &QPushButton::clicked, this, [this] { Importuj_Paczki(); });
    connect(BitBtn12, &QPushButton::clicked, this, &QDialog::reject);
    setTabOrder(MaskEdit5, MaskEdit1);
    setTabOrder(MaskEdit1, Button6);
    setTabOrder(Button6, BitBtn12);
}

void TForm83::showEvent(QShowEvent* zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    MaskEdit5->setFocus();
    // Once per opening: a message box closing over the window must not start the preview again.
    if (!podglad_zrobiony_) {
        // Set before the call, so a show event that arrives while the preview is still running
        // finds it done.
        podglad_zrobiony_ = true;
        Podglad();
    }
}

// Clearing first removes the numbers of an earlier preview. The results overwrite both labels once
// the call returns, whether or not the callback ran, so the waiting text does not stay behind.
void TForm83::Podglad()
{
    MaskEdit5->setFocus();
    Label5->clear();
    Label6->clear();
    Label7->clear();
    // "Please wait" only once both files are there: a missing one leaves the labels empty.
    const Podglad_Paczek p = import_.Podglad([this] {
        const QString czekaj = QString::fromUtf8("... proszę czekać ..");
        Label5->setText(czekaj);
        Label6->setText(czekaj);
        // Painted now, without letting a key or click in before the preview ends.
        Label5->repaint();
        Label6->repaint();
    });
    Label5->setText(Q(p.poczatkowy));
    Label6->setText(Q(p.koncowy));
}

registration::Rezultat_Importu TForm83::Importuj_Paczki()
{
    // This method is public, so disabling the button is not enough: a call made during a run gets
    // an empty result and touches no control.
    if (trwa_)
        return {};
    const std::int64_t od = Numer(MaskEdit5), do_ = Numer(MaskEdit1);
    registration::Rezultat_Importu r;
    {
        // The inner block ends this guard before the preview below, which moves the focus to
        // MaskEdit5; a disabled field could not take it.
        core::Przebieg_Okna przebieg(trwa_, {MaskEdit5, MaskEdit1, Button6, BitBtn12});
        registration::Raport_Importu raport;
        raport.status = [this](const std::string& s) {
            Label7->setText(Q(s));
            emit postep();
            core::Przebieg_Okna::Odswiez();
        };
        raport.pasek = [this](int v) {
            // QProgressBar ignores a value outside its range, so 104 would leave the bar where it
            // was; clamped, it shows 100.
            ProgressBar2->setValue(std::clamp(v, 0, 100));
            emit postep();
            core::Przebieg_Okna::Odswiez();
        };
        r = import_.Importuj_Paczki(od, do_, raport);
    }
    if (r.wynik == registration::Wynik_Importu::Zaimportowany)
        Podglad();
    return r;
}

void TForm83::keyPressEvent(QKeyEvent* zdarzenie)
{
    // Esc takes the same path as the exit button. Returning here keeps QDialog from handling the
    // key a second time.
    if (zdarzenie->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(zdarzenie);
}

void Otworz_TForm83(platform::db::Database& baza, core::Stan_Wspolny& stan, QWidget* rodzic)
{
    // The window lives on the stack, so the call below must not return before the window is
    // finished with.
    TForm83 okno(baza, stan, rodzic);
    core::Pokaz_Modalnie(okno);
}

}  // namespace settlements
