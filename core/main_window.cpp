/*
 * Runs the main window from start to end. The constructor builds the buttons from the shared table
 * and connects them to one dispatcher, which asks to quit, enters the technical functions or opens
 * a module. Opening hides this window, and scope guards bring it back and release what was taken,
 * even when an exception passes. Each show sets the enabled state of the buttons anew, and closing
 * does its log and counter work once.
 */
#include "core/main_window.h"

#include "core/activity_log.h"
#include "core/data_module.h"
#include "core/message_service.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>

namespace core {
namespace {

// Shows the main window again however the module's window ended.
struct Pokaz_Po_Wyjsciu {
    QWidget* okno;
    ~Pokaz_Po_Wyjsciu() { okno->show(); }
};

}  // namespace

TForm1::TForm1(TDataModule1& dm, QWidget* parent) : QMainWindow(parent), dm_(dm)
{
    setObjectName("TForm1");
    Odswiez_Tytul();

    auto* srodek = new QWidget(this);
    auto* siatka = new QGridLayout(srodek);
    int i = 0;
    for (const auto& p : Przyciski_Glowne()) {
        auto* b = new QPushButton(QString::fromUtf8(p.napis.data(), qsizetype(p.napis.size())), srodek);
        b->setObjectName(QString::fromUtf8(p.nazwa.data(), qsizetype(p.nazwa.size())));
        b->setMinimumHeight(40);
        // Room around the caption: the longest ones ("System Wydatki/Z Budżetowe") otherwise
        // touch the button's edges.
        b->setMinimumWidth(b->sizeHint().width() + 4 * b->fontMetrics().averageCharWidth());
        // The entry is captured by reference. This holds because the table is static and outlives
        // the window; a copy local to the loop would dangle.
        connect(b, &QPushButton::clicked, this, [this, &p] { Nacisnieto(p); });
        // Two columns filled row by row: the sixth button (i = 5) goes to row 2, column 1.
        siatka->addWidget(b, i / 2, i % 2);
        ++i;
    }
    setCentralWidget(srodek);

    auto* menu = menuBar()->addMenu(QStringLiteral("&Program"));
    auto* o_programie = menu->addAction(QStringLiteral("O Programie ..."));
    o_programie->setObjectName("O_Programie");
    connect(o_programie, &QAction::triggered, this, [this] { O_Programie(); });

    auto& stan = dm_.Stan();
    // The writer must exist before the first log line, since Dopisz_Do_Logu skips silently without
    // one. The operator's name is read from the shared state at each call of the callback, not
    // fixed here.
    stan.Log_Programu = std::make_unique<TPlikRejestrowania>(dm_.Folder() / std::string(Nazwa_Pliku_Logu),
                                                             [&stan] { return stan.Nazwa_Operatora; });
    Dopisz_Do_Logu("Uruchomienie aplikacji");
}

void TForm1::Odswiez_Tytul()
{
    setWindowTitle(QString::fromStdString(Tytul_Okna_Glownego(dm_.Stan())));
}

void TForm1::Ustaw_Przyciski()
{
    for (const auto& p : Przyciski_Glowne())
        if (auto* b = Przycisk(p.nazwa))
            b->setEnabled(Przycisk_Wlaczony(p, dm_.Stan()));
}

QPushButton* TForm1::Przycisk(std::string_view nazwa) const
{
    return findChild<QPushButton*>(QString::fromUtf8(nazwa.data(), qsizetype(nazwa.size())));
}

void TForm1::showEvent(QShowEvent* zdarzenie)
{
    // The switches may have changed while a module was open, so they are read again before the
    // window appears.
    Ustaw_Przyciski();
    QMainWindow::showEvent(zdarzenie);
}

void TForm1::keyPressEvent(QKeyEvent* zdarzenie)
{
    if (zdarzenie->key() == Qt::Key_Escape) {
        Koniec_Programu();
        return;
    }
    QMainWindow::keyPressEvent(zdarzenie);
}

void TForm1::closeEvent(QCloseEvent* zdarzenie)
{
    // The flag is set before the work, so a second close event neither logs again nor lowers the
    // count twice.
    if (!zakonczony_) {
        zakonczony_ = true;
        Dopisz_Do_Logu("Zamknięcie aplikacji");
        // A database failure here is shown but does not keep the window open.
        try {
            if (dm_.Polaczona())
                dm_.Zapisz_Licz_OS(-1);
        } catch (const std::exception& e) {
            Pokaz_Blad_Bazy(e);
        }
    }
    // The main window is the program's last window: the message loop ends with it.
    zdarzenie->accept();
}

void TForm1::Nacisnieto(const Przycisk_Glowny& p)
{
    // A failure inside a module must not end in the event loop: it is shown, the program goes on.
    try {
        // The empty case must come first, because the next test dereferences the module.
        if (!p.modul)
            Koniec_Programu();
        else if (*p.modul == Modul::Funkcje_Techniczne)
            Funkcje_Techniczne();
        else
            Otworz_Modul(p);
    } catch (const std::exception& e) {
        Pokaz_Blad(e.what());
    }
}

void TForm1::Otworz_Modul(const Przycisk_Glowny& p)
{
    // Entries without a mode leave the previous one in place.
    if (!p.tryb_ksiegi.empty())
        dm_.Stan().Tryb_Ksiegi = p.tryb_ksiegi;
    hide();
    // On an exception the window is shown again before Nacisnieto reports the error.
    Pokaz_Po_Wyjsciu pokaz{this};
    Otworz_Okno_Modulu(*p.modul, dm_, this);
}

void TForm1::Funkcje_Techniczne()
{
    // A refused entry returns before the guard below exists, so it never releases a flag held by
    // someone else.
    if (dm_.Wejdz_Do_Funkcji_Technicznych() == Wejscie_Techniczne::Zajete) {
        Pokaz_Informacje(Komunikat_Funkcje_Techniczne);
        return;
    }
    // Guards are destroyed in reverse order: the window is shown first, then the flag is released.
    struct Zwolnij {
        TDataModule1& dm;
        ~Zwolnij() { dm.Wyjdz_Z_Funkcji_Technicznych(); }
    } zwolnij{dm_};
    hide();
    Pokaz_Po_Wyjsciu pokaz{this};
    Otworz_Okno_Modulu(Modul::Funkcje_Techniczne, dm_, this);
}

void TForm1::Koniec_Programu()
{
    // The end-of-program work is not done here; close() leads to closeEvent, the same way as
    // closing the window by its frame.
    if (Zapytaj("Czy koniec pracy", "Pytanie"))
        close();
}

void TForm1::O_Programie()
{
    Pokaz_Informacje(Opis_Programu(), "O Programie");
}

void TForm1::Dopisz_Do_Logu(std::string_view tekst)
{
    // A log line that cannot be written is reported; it never stops the start or the end.
    try {
        if (const auto& log = dm_.Stan().Log_Programu)
            log->Dopisz(tekst);
    } catch (const std::exception& e) {
        Pokaz_Blad(e.what());
    }
}

}  // namespace core
