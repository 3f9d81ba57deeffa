/*
 * Builds the month export controls and runs the export through the window's operation runner. A
 * click takes the month and year from the fields, points the runner's progress callbacks at this
 * panel's label and bar, and has Eksport_Miesiaca write the files inside the runner's transaction.
 * Ustaw_Biezacy_Miesiac must run before the first export, because the year field starts empty and
 * its text goes into the closing message.
 */
#include "admin_tool/month_export_panel.h"

#include "admin_tool/main_dm.h"
#include "admin_tool/main_form.h"
#include "core/message_service.h"
#include "core/routines.h"
#include "platform/db/db.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace admin_tool {

namespace {

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

}  // namespace

// The page becomes the Qt parent and deletes the panel with itself. The runner is held by
// reference, so it must outlive the panel.
Panel_Eksportu::Panel_Eksportu(QWidget* strona, Wykonawca_Operacji& operacje, std::filesystem::path folder,
                               std::function<QDate()> dzisiaj)
    : QWidget(strona), operacje_(operacje), folder_(std::move(folder)), dzisiaj_(std::move(dzisiaj))
{
    setObjectName("PanelEksportu");
    auto* ramka = new QGroupBox(QStringLiteral("Export danych za miesiąc"), this);
    auto* siatka = new QGridLayout(ramka);

    Edit5_ = new QSpinBox(ramka);
    Edit5_->setObjectName("Edit5");
    // Keeps the month inside the 1..12 that Eksport_Miesiaca accepts.
    Edit5_->setRange(1, 12);
    Edit5_->setStyleSheet(QStringLiteral("QSpinBox { background-color: yellow; }"));
    Label33_ = new QLabel(ramka);
    Label33_->setObjectName("Label33");
    Edit7_ = new QLineEdit(ramka);
    Edit7_->setObjectName("Edit7");
    Edit7_->setStyleSheet(QStringLiteral("QLineEdit { background-color: yellow; }"));
    Edit7_->setEnabled(false);
    Edit7_->setProperty(Zawsze_Wylaczona, true);
    Button5_ = new QPushButton(QStringLiteral("Start Exportu"), ramka);
    Button5_->setObjectName("Button5");
    Button5_->setToolTip(QStringLiteral("Rozpoczęcie exportu danych o Dekretach za zadany m-c"));
    Label43_ = new QLabel(ramka);
    Label43_->setObjectName("Label43");
    ProgressBar1_ = new QProgressBar(ramka);
    ProgressBar1_->setObjectName("ProgressBar1");
    ProgressBar1_->setRange(0, 100);
    ProgressBar1_->setValue(0);

    siatka->addWidget(new QLabel(QStringLiteral("Miesiąc"), ramka), 0, 0);
    siatka->addWidget(Edit5_, 0, 1);
    siatka->addWidget(Label33_, 0, 2);
    siatka->addWidget(new QLabel(QStringLiteral("Rok"), ramka), 1, 0);
    siatka->addWidget(Edit7_, 1, 1);
    siatka->addWidget(Button5_, 2, 0, 1, 3);
    siatka->addWidget(Label43_, 3, 0, 1, 3);
    siatka->addWidget(ProgressBar1_, 4, 0, 1, 3);

    auto* uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->addWidget(ramka);

    // The import panel of the same tab takes the page's layout as it finds it.
    auto* pion = qobject_cast<QBoxLayout*>(strona->layout());
    if (!pion)
        pion = new QVBoxLayout(strona);
    // Index 0 puts this panel above whatever the page already holds, so the order in which the
    // tab's panels are created does not matter to it.
    pion->insertWidget(0, this);

    connect(Edit5_, &QSpinBox::valueChanged, this, [this] { Edit5Change(); });
    connect(Button5_, &QPushButton::clicked, this, [this] { Button5Click(); });
    // setRange moved the box from 0 to 1 before the signal was connected, so the first month name
    // has to be filled in directly.
    Edit5Change();
}

void Panel_Eksportu::Edit5Change()
{
    Label33_->setText(q(core::Nazwa_Miesiaca(Edit5_->value())));
}

void Panel_Eksportu::Ustaw_Biezacy_Miesiac()
{
    const QDate dzis = dzisiaj_();
    Edit5_->setValue(dzis.month());
    Edit7_->setText(QString::number(dzis.year()));
    // setValue emits valueChanged only when the value differs: in January a box already at 1 stays
    // silent, and this call still sets the name.
    Edit5Change();
}

bool Panel_Eksportu::Button5Click()
{
    const int miesiac = Edit5_->value();
    const std::string rok = Edit7_->text().toStdString();
    auto& postep = operacje_.Postep();
    // The progress object belongs to the runner and is shared by its operations, so these
    // callbacks are set for this run only.
    postep.na_status = [this](const std::string& t) {
        Label43_->setText(q(t));
        Label43_->repaint();
    };
    postep.na_postep = [this](int p) { ProgressBar1_->setValue(p); };

    std::vector<std::filesystem::path> pliki;
    const bool udane = operacje_.Wykonaj(
        [&](platform::db::Transaction& tr, Postep_Operacji& p) {
            // Constructed inside the body so that a standard exception from the constructor also
            // reaches the runner's error handling.
            Eksport_Miesiaca eksport(folder_, miesiac, dzisiaj_().year());
            eksport.Po_Zapytaniu = Po_Zapytaniu;
            eksport.Wykonaj(tr, p);
            // The paths are copied out because the export object ends with the body, while the
            // message needs them after the commit.
            pliki = eksport.Pliki();
        },
        platform::db::TransactionOptions::read_only_snapshot());
    // Reached after a failed run too, since the runner turns a standard exception into false. Left
    // in place, the callbacks would send the next operation's reports to this panel.
    postep.na_status = {};
    postep.na_postep = {};
    if (!udane)
        return false;
    core::Pokaz_Informacje(Eksport_Miesiaca::Komunikat_Konca(miesiac, rok, pliki), Tytul_Sturno);
    return true;
}

}  // namespace admin_tool
