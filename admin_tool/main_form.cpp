/*
 * Builds the tool's tabbed window in code and connects its controls to the data module. The
 * constructor creates the pages first, then the controls and panels placed on them, because each
 * panel looks its page up by name. Values arrive later: the first activation copies the settings
 * into the edits and reads the database state into the labels. Closing takes the opposite path and
 * writes the edits back, unless an operation is running. The window and its panels share one
 * operation runner, so the close check and the panels refer to the same object.
 */
#include "admin_tool/main_form.h"

#include "admin_tool/backup_panel.h"
#include "admin_tool/error_handler.h"
#include "admin_tool/month_export_panel.h"
#include "core/message_service.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace admin_tool {

namespace {

// The length is passed explicitly because a string_view need not end in a null character.
QString q(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// nazwa is the key Strona() searches for, so changing it means changing every lookup of that page;
// tytul is only displayed.
struct Zakladka {
    const char* nazwa;
    const char* tytul;
};

// The tabs in their order, with their captions as the administrators know them.
constexpr Zakladka Zakladki[] = {
    {"ConfigTab", "IB Conguration"},
    {"BackupTab", "Kopia/Odtwarzanie"},
    {"StatsTab", "Statyst/Log"},
    {"SecurityTab", "Zabezpieczenia"},
    {"PropertiesTab", "Właściwości"},
    {"TabSheet1", "Kasowanie"},
    {"TabSheet2", "Export/Import"},
    {"TabSheet5", "Przelewy"},
    {"TabSheet3", "Aktywni użytkow."},
    {"TabSheet4", "Nowe wersje"},
};

QLineEdit* Pole(QWidget* rodzic, const char* nazwa)
{
    auto* e = new QLineEdit(rodzic);
    e->setObjectName(nazwa);
    return e;
}

QLabel* Etykieta(QWidget* rodzic, const char* nazwa)
{
    auto* l = new QLabel(rodzic);
    l->setObjectName(nazwa);
    return l;
}

// A page's own form at its top; later tabs add their panels below it.
QFormLayout* Formularz(QWidget* strona)
{
    // Leaves the page's vertical layout with the form at index 0 and the stretch at index 1. Call
    // it once per page, since a widget takes only one layout.
    auto* pion = new QVBoxLayout(strona);
    auto* f = new QFormLayout;
    pion->addLayout(f);
    pion->addStretch(1);
    return f;
}

}  // namespace

// operacje_ is declared before uslugi_, so it is already constructed when uslugi_ receives it. The
// lambda reads PageControl1_, which is null until Zbuduj_Zakladki() has run, so it must not be
// called earlier.
TMainForm::TMainForm(TMainDm& dm, QWidget* parent)
    : QMainWindow(parent), dm_(dm), operacje_(dm, [this] { return Kontrolki(); }), uslugi_(operacje_)
{
    setObjectName("TMainForm");
    Zbuduj_Zakladki();
    FormCreate();
}

TMainForm::~TMainForm() = default;

void TMainForm::Zbuduj_Zakladki()
{
    PageControl1_ = new QTabWidget(this);
    PageControl1_->setObjectName("PageControl1");
    setCentralWidget(PageControl1_);
    for (const auto& z : Zakladki) {
        auto* strona = new QWidget(PageControl1_);
        strona->setObjectName(z.nazwa);
        PageControl1_->addTab(strona, q(z.tytul));
    }

    auto* config = Formularz(Strona("ConfigTab"));
    Edit1_ = Pole(Strona("ConfigTab"), "Edit1");
    Edit2_ = Pole(Strona("ConfigTab"), "Edit2");
    Edit3_ = Pole(Strona("ConfigTab"), "Edit3");
    config->addRow(q("Położenie Bazy Danych"), Edit1_);
    config->addRow(q("Nazwa serwera"), Edit2_);
    config->addRow(q("Protokól [L/T/S/N]"), Edit3_);

    auto* kasowanie = Formularz(Strona("TabSheet1"));
    Edit4_ = Pole(Strona("TabSheet1"), "Edit4");
    kasowanie->addRow(q("Położenie pliku cienia"), Edit4_);

    auto* kopia = Formularz(Strona("BackupTab"));
    Label26_ = Etykieta(Strona("BackupTab"), "Label26");
    Label47_ = Etykieta(Strona("BackupTab"), "Label47");
    kopia->addRow(q("Ilość podłączeń do bazy:"), Label26_);
    kopia->addRow(q("Blokada Bazy"), Label47_);
    Zbuduj_Kopie_Bazy();

    auto* zabezpieczenia = Formularz(Strona("SecurityTab"));
    Label10_ = Etykieta(Strona("SecurityTab"), "Label10");
    zabezpieczenia->addRow(q("Ilość podłączeń do bazy:"), Label10_);

    Zbuduj_Eksport();
}

void TMainForm::Zbuduj_Eksport()
{
    // The lambda calls Zegar each time the panel asks for the date, so a clock replaced after
    // construction still takes effect.
    eksport_ = new Panel_Eksportu(Strona("TabSheet2"), operacje_, dm_.Folder(), [this] { return Zegar().date(); });
    // Connected after the tabs are added and eksport_ is set: adding the first tab already emits
    // currentChanged, and the handler needs the panel.
    connect(PageControl1_, &QTabWidget::currentChanged, this, [this](int i) {
        if (PageControl1_->widget(i) == Strona("TabSheet2"))
            TabSheet2Show();
    });
}

void TMainForm::TabSheet2Show()
{
    Ustaw_Pola_Miesiecy();
}

void TMainForm::FormCreate()
{
    setWindowTitle(q("Sturno") + q(Wersja_Sturno) + q(dm_.Sciezka_Bazy()));
    resize(820, 600);
    // With no screen the default position stays. On an available area of 1920 x 1040 at the
    // origin, the 820 x 600 window goes to x 550, y 220.
    if (const QScreen* ekran = QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(ekran->availableGeometry().center());
        move(r.topLeft());
    }
}

QWidget* TMainForm::Strona(const char* nazwa) const
{
    for (int i = 0; i < PageControl1_->count(); ++i)
        if (PageControl1_->widget(i)->objectName() == QLatin1String(nazwa))
            return PageControl1_->widget(i);
    return nullptr;
}

std::vector<QWidget*> TMainForm::Kontrolki() const
{
    std::vector<QWidget*> k;
    // The search is recursive and runs anew at each call, so controls inside panels are found too.
    // A widget without the property yields an invalid value, which converts to false and keeps it
    // in the list.
    for (auto* w : PageControl1_->findChildren<QWidget*>())
        if ((qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
             qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w)) &&
            !w->property(Zawsze_Wylaczona).toBool())
            k.push_back(w);
    return k;
}

void TMainForm::showEvent(QShowEvent* zdarzenie)
{
    QMainWindow::showEvent(zdarzenie);
    // Where the window system never activates a window (no focus given), the first show counts.
    QTimer::singleShot(0, this, [this] { FormActivate(); });
}

void TMainForm::changeEvent(QEvent* zdarzenie)
{
    QMainWindow::changeEvent(zdarzenie);
    // ActivationChange also arrives when the window loses activation, hence the second test. The
    // zero timer lets the current event finish first.
    if (zdarzenie->type() == QEvent::ActivationChange && isActiveWindow())
        QTimer::singleShot(0, this, [this] { FormActivate(); });
}

void TMainForm::FormActivate()
{
    if (aktywowane_)
        return;
    // Set before the work below, so an activation arriving during the database read returns at
    // once.
    aktywowane_ = true;

    PageControl1_->setFocus();
    PageControl1_->setCurrentWidget(Strona("BackupTab"));

    const auto& u = dm_.Ustawienia();
    Edit1_->setText(q(u.sciezka));
    Edit2_->setText(q(u.serwer));
    Edit3_->setText(q(u.protokol));
    Edit4_->setText(q(u.cien));

    Ustaw_Pola_Miesiecy();

    // A lock state is shown only as read: after a failed read the labels stay empty.
    std::optional<Stan_Bazy> odczyt;
    // odczyt is assigned only once the read has returned a complete state; an exception inside it
    // leaves the optional empty, and stan_ with it.
    operacje_.Wykonaj([&](platform::db::Transaction& tr, Postep_Operacji&) { odczyt = TMainDm::Czytaj_Stan_Bazy(tr); });
    stan_ = odczyt;
    if (stan_)
        Pokaz_Stan_Bazy(*stan_);
}

void TMainForm::Ustaw_Pola_Miesiecy()
{
    // The export and import panels of "Export/Import" set their month and year fields here.
    eksport_->Ustaw_Biezacy_Miesiac();
}

// The lock depends on the first character alone: "T" or "T  " shows TAK, while "N", a lower-case
// "t" or an empty text shows NIE.
void TMainForm::Pokaz_Stan_Bazy(const Stan_Bazy& s)
{
    Label10_->setText(q(s.ile));
    Label26_->setText(q(s.ile));
    Pokaz_Blokade(s.Blokada());
}

void TMainForm::Pokaz_Blokade(bool wlaczona)
{
    QPalette p = Label47_->palette();
    p.setColor(QPalette::WindowText, wlaczona ? QColor(Qt::red) : QColor(Qt::black));
    Label47_->setPalette(p);
    Label47_->setText(wlaczona ? "TAK" : "NIE");
    // Paints immediately instead of at the next turn of the event loop, so the new state is
    // visible even if the caller keeps working.
    Label47_->repaint();
}

// ---- Backup, restore and the archive copy ----------------------------------------------------------

void TMainForm::Zbuduj_Kopie_Bazy()
{
    // Needs the layout made by Formularz(): the panel goes in at index 1 and pushes the stretch to
    // index 2.
    QWidget* strona = Strona("BackupTab");
    kopia_ = new Panel_Kopii(
        operacje_, uslugi_, [this](bool wlaczona) { Pokaz_Blokade(wlaczona); }, [this] { Zakoncz_Program(); }, strona);
    // Below the tab's own form, above its closing stretch.
    if (auto* pion = qobject_cast<QVBoxLayout*>(strona->layout()))
        pion->insertWidget(1, kopia_, 1);
}

void TMainForm::Zakoncz_Program()
{
    // The window closes as at every close (setup.ini written), then the program ends.
    close();
    // An empty std::function tests false, and calling it would throw. exit(0) only tells the event
    // loop to return, so code after it still runs.
    if (koniec_programu_)
        koniec_programu_();
    else
        QCoreApplication::exit(0);
}

void TMainForm::BackupBtnClick()
{
    kopia_->BackupBtnClick();
}

void TMainForm::RestoreBtnClick()
{
    kopia_->RestoreBtnClick();
}

void TMainForm::Button13Click()
{
    kopia_->Button13Click();
}

void TMainForm::Button14Click()
{
    kopia_->Button14Click();
}

void TMainForm::closeEvent(QCloseEvent* zdarzenie)
{
    // A run in progress finishes first; its window stays.
    if (operacje_.Trwa()) {
        // Returning here also skips the write, so setup.ini keeps its contents until a close that
        // is accepted.
        zdarzenie->ignore();
        return;
    }
    // The four keys are written as typed, changed or not; the running tool keeps the values it
    // read at start, the next start (of either program) takes the new ones.
    try {
        // toStdString() gives UTF-8, the reverse of q(), so Polish letters in a path survive the
        // round trip.
        dm_.Zapisz_Setup_Sturno(Edit1_->text().toStdString(), Edit2_->text().toStdString(),
                                Edit3_->text().toStdString(), Edit4_->text().toStdString());
    } catch (const std::exception& e) {
        Pokaz_Blad_Sturno(e);
    }
    // Reached after a failed write too: the error is shown, but a file that cannot be written does
    // not keep the window open.
    zdarzenie->accept();
}

}  // namespace admin_tool
