/*
 * Shows the host's state as widgets and sends clicks back to it. The host's toolbar, document and
 * status signals all lead to one refresh, which reads the host again: missing toolbars and buttons
 * are added, those already built stay, and the field table is filled anew. Buttons keep pointers
 * into the host and the destructor still asks it for its main window, so the host must outlive
 * this window.
 */
#include "plugin/host/host_main_window.h"

#include "core/message_service.h"
#include "plugin/host/host.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace eqhost {

namespace {

QString q(const std::string& s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

}  // namespace

HostMainWindow::HostMainWindow(Host& host, QWidget* parent) : QMainWindow(parent), host_(host)
{
    setObjectName("equandel-host");
    setWindowTitle(QStringLiteral("equandel-host"));
    host_.Set_Main_Window(this);

    QMenu* menu = menuBar()->addMenu(QStringLiteral("Plik"));
    menu->setObjectName("Plik");
    QAction* otworz = menu->addAction(QStringLiteral("Otwórz..."), this, &HostMainWindow::otworz_z_menu);
    otworz->setObjectName("Otworz");
    QAction* zamknij = menu->addAction(QStringLiteral("Zamknij"), this, [this] { host_.Close_Document(); });
    zamknij->setObjectName("Zamknij");
    menu->addSeparator();
    QAction* koniec = menu->addAction(QStringLiteral("Koniec"), this, &QWidget::close);
    koniec->setObjectName("Koniec");

    auto* srodek = new QWidget(this);
    plik_ = new QLabel(srodek);
    plik_->setObjectName("plik");
    pola_ = new QTableWidget(0, 2, srodek);
    pola_->setObjectName("pola");
    pola_->setHorizontalHeaderLabels({QStringLiteral("Ścieżka"), QStringLiteral("Wartość")});
    pola_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pola_->horizontalHeader()->setStretchLastSection(true);
    pola_->verticalHeader()->hide();
    auto* uklad = new QVBoxLayout(srodek);
    uklad->addWidget(plik_);
    uklad->addWidget(pola_, 1);
    setCentralWidget(srodek);
    status_ = new QLabel(this);
    status_->setObjectName("status");
    statusBar()->addWidget(status_, 1);

    connect(&host_, &Host::Toolbars_Changed, this, &HostMainWindow::Refresh);
    connect(&host_, &Host::Document_Changed, this, &HostMainWindow::Refresh);
    connect(&host_, &Host::Status_Changed, this, &HostMainWindow::Refresh);
    // Whole toolbars are switched off, not single buttons: Qt disables the children with the
    // parent, and when the modal state ends each button comes back with the enabled state it was
    // given itself.
    connect(&host_, &Host::Modal_Changed, this, [this](bool modalny) {
        for (QToolBar* t : findChildren<QToolBar*>())
            t->setEnabled(!modalny);
    });
    resize(760, 480);
    // The signals tell only of later changes; what the host already holds is shown by this call,
    // which needs all the widgets above to exist.
    Refresh();
}

HostMainWindow::~HostMainWindow()
{
    // The host may outlive its window: it must not hand the plug-in a window that is gone.
    if (host_.Main_Window() == this)
        host_.Set_Main_Window(nullptr);
}

bool HostMainWindow::Open(const std::string& path)
{
    std::string blad;
    if (!host_.Open_Document(path, &blad)) {
        core::Pokaz_Blad(blad, "equandel-host");
        return false;
    }
    return true;
}

void HostMainWindow::otworz_z_menu()
{
    const auto sciezka = core::Wybierz_Plik_Do_Otwarcia("Otwórz dokument", "", {"Dokumenty (*.xml)"});
    if (sciezka)
        Open(*sciezka);
}

void HostMainWindow::Refresh()
{
    // Toolbars go first, because the next step walks przyciski_ and would miss buttons not yet
    // built.
    pokaz_paski();
    ustaw_wlaczenie();
    pokaz_dokument();
    status_->setText(q(host_.Status()));
}

void HostMainWindow::pokaz_paski()
{
    for (const auto& t : host_.Toolbars()) {
        // Matched by the toolbar's name, kept as the object name; the title is only what the user
        // sees.
        QToolBar* pasek = findChild<QToolBar*>(q(t->name), Qt::FindDirectChildrenOnly);
        if (!pasek) {
            pasek = addToolBar(q(t->title));
            pasek->setObjectName(q(t->name));
            // Modal_Changed reaches only toolbars that exist when it is sent, so one made during a
            // modal state has to start disabled here.
            pasek->setEnabled(!host_.Modal());
        }
        for (Host_Button* b : t->buttons) {
            // Without this check each refresh would add the same buttons again. Label and image
            // are therefore read once, when the button is built.
            if (pasek->findChild<QToolButton*>(q(b->name)))
                continue;
            auto* przycisk = new QToolButton(pasek);
            przycisk->setObjectName(q(b->name));
            przycisk->setText(q(b->label));
            przycisk->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            QPixmap obraz;
            // An empty or unreadable image leaves the button with its label alone.
            if (!b->image.empty() && obraz.loadFromData(b->image.data(), uint(b->image.size())))
                przycisk->setIcon(QIcon(obraz));
            connect(przycisk, &QToolButton::clicked, this, [this, b] { host_.Run_Button(*b); });
            pasek->addWidget(przycisk);
            przyciski_[przycisk] = b;
        }
    }
}

void HostMainWindow::ustaw_wlaczenie()
{
    for (auto& [przycisk, b] : przyciski_)
        przycisk->setEnabled(host_.Button_Enabled(*b));
}

void HostMainWindow::pokaz_dokument()
{
    const Fixture_Document* d = host_.Active_Document();
    plik_->setText(d ? q(d->File_Name()) : QStringLiteral("(brak dokumentu)"));
    // No document means zero rows, which also clears the rows of the one just closed.
    const int wiersze = d ? int(d->Fields().size()) : 0;
    pola_->setRowCount(wiersze);
    for (int i = 0; i < wiersze; ++i) {
        const Form_Field& f = d->Fields()[std::size_t(i)];
        // The table owns its items and deletes the one it replaces, so refilling leaks nothing.
        pola_->setItem(i, 0, new QTableWidgetItem(q(f.path)));
        pola_->setItem(i, 1, new QTableWidgetItem(f.value ? q(*f.value) : QString()));
    }
    pola_->resizeColumnToContents(0);
}

}  // namespace eqhost
