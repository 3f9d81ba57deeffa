// The first day of a new unit, as its accountant lives it, through the program's own windows and
// with nothing put into the database behind their backs: a fresh program folder, the first
// administrator, a second start with the login, the chart of accounts typed in, the journal
// register built from it in the technical functions, the financial journal of the cash account,
// a document of two lines saved with F8, and the trial balance showing its turnovers.
//
// Every step is a click or a key: mouse clicks go to the window as the screen would deliver them
// (so a control covered by another would not get them), text is typed key by key. Windows that
// the program opens modally are handed to the steps queued below (core/modal_dialog.h); the
// boxes with their own loop (questions, the login and first-administrator dialogs) are answered
// while they are up, and an unexpected one fails the test and is closed.
//
// With MOXU_SCREENSHOTS set to a folder the test leaves pictures of the main window, the chart
// of accounts, the registration and the trial balance there (scripts/screenshots.sh).
#include "app/program_windows.h"
#include "core/data_module.h"
#include "core/first_administrator.h"
#include "core/first_admin_dialog.h"
#include "core/login_dialog.h"
#include "core/main_window.h"
#include "core/modal_dialog.h"
#include "core/qt_translations.h"
#include "core/tform2.h"
#include "core/tform25.h"
#include "core/tform3.h"
#include "core/tform6.h"
#include "core/tform7.h"
#include "core/tform8.h"
#include "ledger/tform37.h"
#include "ledger/tform38.h"
#include "layout_guard.h"
#include "platform/db/db.h"
#include "platform/text/text.h"
#include "registration/decree.h"
#include "registration/decree_grid.h"
#include "registration/tform24.h"
#include "registration/tform27.h"
#include "registration/tform28.h"
#include "registration/tform29.h"
#include "test_support.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <map>

namespace fs = std::filesystem;
namespace db = platform::db;
namespace text = platform::text;

namespace tests {
namespace {

const std::string Haslo = "Pierwszy dzień'1";

// ---- Mouse and keys ------------------------------------------------------------------------------

// A left click in the middle of the widget, delivered to its window as the screen delivers it.
void Kliknij(QWidget* w)
{
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
    QWidget* okno = w->window();
    QWindow* uchwyt = okno->windowHandle();
    ASSERT_NE(uchwyt, nullptr);
    const QPoint gdzie = w->mapTo(okno, w->rect().center());
    QMouseEvent wcisniety(QEvent::MouseButtonPress, QPointF(gdzie), QPointF(okno->mapToGlobal(gdzie)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(uchwyt, &wcisniety);
    QMouseEvent puszczony(QEvent::MouseButtonRelease, QPointF(gdzie), QPointF(okno->mapToGlobal(gdzie)),
                          Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(uchwyt, &puszczony);
    QApplication::processEvents();
}

void Klawisz(QWidget* w, int klawisz, Qt::KeyboardModifiers m = Qt::NoModifier, const QString& napis = {})
{
    ASSERT_NE(w, nullptr);
    QKeyEvent wcisniety(QEvent::KeyPress, klawisz, m, napis);
    QApplication::sendEvent(w, &wcisniety);
    QKeyEvent puszczony(QEvent::KeyRelease, klawisz, m, napis);
    QApplication::sendEvent(w, &puszczony);
    QApplication::processEvents();
}

// Types the text key by key into the widget that has the keyboard.
void Pisz(const QString& tekst)
{
    for (const QChar znak : tekst) {
        QWidget* fokus = QApplication::focusWidget();
        ASSERT_NE(fokus, nullptr) << "no widget takes the keys";
        Klawisz(fokus, 0, Qt::NoModifier, QString(znak));
    }
}

// A field clicked, what it held selected (Ctrl+A) and replaced by typing.
void Wpisz(QWidget* pole, const QString& tekst)
{
    Kliknij(pole);
    ASSERT_EQ(QApplication::focusWidget(), pole) << pole->objectName().toStdString();
    Klawisz(pole, Qt::Key_A, Qt::ControlModifier);
    Pisz(tekst);
}

template <class T = QWidget>
T* Znajdz(QWidget* okno, const char* nazwa)
{
    auto* w = okno->findChild<T*>(QString::fromUtf8(nazwa));
    EXPECT_NE(w, nullptr) << nazwa;
    return w;
}

QPushButton* Przycisk_Z_Napisem(QWidget* okno, const char* napis)
{
    for (auto* p : okno->findChildren<QPushButton*>())
        if (p->isVisible() && p->text() == QString::fromUtf8(napis))
            return p;
    ADD_FAILURE() << "no button " << napis;
    return nullptr;
}

// A window handed over by the program: shown, active, and checked for clipped or overlapping
// controls as every window is.
void Pokaz(QWidget* okno)
{
    okno->show();
    okno->activateWindow();
    QApplication::processEvents();
    Sprawdz_Uklad_Okna(okno);
}

void Zrzut(QWidget* okno, const char* nazwa)
{
    const char* folder = std::getenv("MOXU_SCREENSHOTS");
    if (!folder || !*folder)
        return;
    QApplication::processEvents();
    const fs::path plik = fs::path(folder) / (std::string(nazwa) + ".png");
    EXPECT_TRUE(okno->grab().save(QString::fromStdString(plik.string()), "PNG")) << plik;
}

// ---- The windows the program opens -----------------------------------------------------------------

// Each window shown modally (core::Pokaz_Modalnie) takes the next step queued; a step drives the
// window and returns the result it closed with.
class Okna {
public:
    using Krok = std::function<int(QDialog&)>;
    template <class T>
    Okna& Potem(std::function<int(T&)> krok)
    {
        kroki_.push_back([krok](QDialog& okno) {
            auto* t = dynamic_cast<T*>(&okno);
            if (!t) {
                ADD_FAILURE() << "unexpected window " << okno.metaObject()->className() << " "
                              << okno.windowTitle().toStdString();
                return int(QDialog::Rejected);
            }
            Pokaz(t);
            return krok(*t);
        });
        return *this;
    }
    bool Wszystkie_Uzyte() const { return kroki_.empty(); }

private:
    std::deque<Krok> kroki_;
    core::Przechwytywanie_Okien przechwyc_{[this](QDialog& okno) {
        if (kroki_.empty()) {
            ADD_FAILURE() << "unexpected window " << okno.metaObject()->className();
            return int(QDialog::Rejected);
        }
        auto krok = std::move(kroki_.front());
        kroki_.pop_front();
        return krok(okno);
    }};
};

// ---- The boxes with their own loop -----------------------------------------------------------------

// Looks every few milliseconds for a box of the message service that is up (questions, messages,
// the login and first-administrator dialogs) and hands it to the next answer queued. An
// unexpected box fails the test with its text and is closed, so the test never hangs.
class Odpowiedzi {
public:
    using Odpowiedz = std::function<void(QDialog&)>;
    Odpowiedzi()
    {
        zegar_.setInterval(20);
        QObject::connect(&zegar_, &QTimer::timeout, [this] { Sprawdz(); });
        zegar_.start();
    }
    void Potem(std::string opis, Odpowiedz o) { odpowiedzi_.push_back({std::move(opis), std::move(o)}); }
    // A question: its text checked, then "Tak" clicked (the standard button speaks Polish).
    void Tak(std::string pytanie)
    {
        Potem(pytanie, [pytanie](QDialog& d) {
            auto* box = qobject_cast<QMessageBox*>(&d);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text().toStdString(), pytanie);
            EXPECT_EQ(box->button(QMessageBox::Yes)->text().remove('&'), "Tak");
            Kliknij(box->button(QMessageBox::Yes));
        });
    }
    bool Wszystkie_Uzyte() const { return odpowiedzi_.empty(); }

private:
    void Sprawdz()
    {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible() || d == ostatni_ ||
            !(qobject_cast<QMessageBox*>(d) || qobject_cast<core::Okno_Logowania*>(d) ||
              qobject_cast<core::Okno_Pierwszego_Administratora*>(d)))
            return;
        ostatni_ = d;
        if (odpowiedzi_.empty()) {
            auto* box = qobject_cast<QMessageBox*>(d);
            ADD_FAILURE() << "unexpected box " << d->metaObject()->className() << ": "
                          << (box ? box->text().toStdString() : d->windowTitle().toStdString());
            d->reject();
            return;
        }
        auto [opis, odpowiedz] = std::move(odpowiedzi_.front());
        odpowiedzi_.pop_front();
        SCOPED_TRACE(opis);
        d->activateWindow();
        QApplication::processEvents();
        if (!qobject_cast<QMessageBox*>(d))  // Qt's own boxes lay themselves out
            Sprawdz_Uklad_Okna(d);
        odpowiedz(*d);
        if (d->isVisible()) {
            ADD_FAILURE() << "the answer left the box up";
            d->reject();
        }
    }

    QTimer zegar_;
    QPointer<QDialog> ostatni_;
    std::deque<std::pair<std::string, Odpowiedz>> odpowiedzi_;
};

// ---- The first day ----------------------------------------------------------------------------------

std::map<std::string, std::string> Wiersz_Zestawienia(QTableView* siatka, const std::string& konto)
{
    std::map<std::string, std::string> wiersz;
    const QAbstractItemModel* m = siatka->model();
    for (int w = 0; w < m->rowCount(); ++w) {
        if (text::trim(m->data(m->index(w, 0)).toString().toStdString()) != konto)
            continue;
        for (int c = 0; c < m->columnCount(); ++c)
            wiersz[m->headerData(c, Qt::Horizontal).toString().toStdString()] =
                m->data(m->index(w, c)).toString().toStdString();
    }
    return wiersz;
}

TEST(Pierwszy_Dzien, FromAFreshFolderToTheTrialBalanceThroughTheWindows)
{
    ASSERT_TRUE(core::Brak_Kont_Operatorow()) << "the security database of this test program must start empty";
    core::Wczytaj_Tlumaczenia_Qt(qApp);  // as the program does at its start
    app::Zarejestruj_Okna_Programu();
    const fs::path folder = fresh_folder("pierwszy_dzien");
    Odpowiedzi odpowiedzi;

    // First start: no operator yet. The first administrator is typed in, the books are created,
    // and the program runs as that operator until "Koniec programu".
    {
        odpowiedzi.Potem("first administrator", [](QDialog& d) {
            const std::pair<const char*, QString> pola[] = {{"Login", "admin"},  {"Imie", "Anna"},
                                                            {"Nazwisko", "Kowalska"}, {"Haslo", QString::fromStdString(Haslo)},
                                                            {"Haslo_Powtorzone", QString::fromStdString(Haslo)}};
            for (const auto& [nazwa, tekst] : pola)
                Wpisz(Znajdz<QLineEdit>(&d, nazwa), tekst);
            Kliknij(Znajdz<QPushButton>(&d, "OK"));
        });
        core::TDataModule1 dm(folder);
        ASSERT_EQ(dm.DataModuleCreate(), core::Wynik_Startu::Dziala);
        EXPECT_EQ(dm.Stan().Nazwa_Operatora, "Anna Kowalska");
        core::TForm1 glowne(dm);
        Pokaz(&glowne);
        odpowiedzi.Tak("Czy koniec pracy");
        Klawisz(&glowne, Qt::Key_Escape);
        EXPECT_FALSE(glowne.isVisible());
    }
    ASSERT_TRUE(odpowiedzi.Wszystkie_Uzyte());

    // Second start: the login, offered the administrator's name.
    odpowiedzi.Potem("login", [](QDialog& d) {
        EXPECT_EQ(Znajdz<QLineEdit>(&d, "Uzytkownik")->text().toStdString(), "admin");  // as typed
        Kliknij(Znajdz<QLineEdit>(&d, "Haslo"));
        Pisz(QString::fromStdString(Haslo));
        Klawisz(QApplication::focusWidget(), Qt::Key_Return);
    });
    core::TDataModule1 dm(folder);
    ASSERT_EQ(dm.DataModuleCreate(), core::Wynik_Startu::Dziala);
    ASSERT_TRUE(odpowiedzi.Wszystkie_Uzyte());
    auto& stan = dm.Stan();
    EXPECT_EQ(stan.Poziom_Dostepu, 0);
    core::TForm1 glowne(dm);
    Pokaz(&glowne);
    Zrzut(&glowne, "main-window");

    // The chart of accounts: the cash account, kept as the financial journal's leading account
    // on its synthetic account ("Z"), and a revenue account.
    struct Konto {
        const char* konto;
        const char* nazwa;
        const char* rejfin;
    };
    const Konto konta[] = {{"101", "Kasa", "Z"}, {"720", "Przychody z tytułu dochodów budżetowych", "N"}};
    {
        Okna okna;
        okna.Potem<core::TForm2>([&](core::TForm2& menu) {
            Kliknij(menu.Przycisk("BitBtn1"));  // "Wykaz Kont Roboczych"
            Klawisz(&menu, Qt::Key_Escape);
            return menu.result();
        });
        okna.Potem<core::TForm3>([&](core::TForm3& lista) {
            for (std::size_t i = 0; i < std::size(konta); ++i)
                okna.Potem<core::TForm6>([k = konta[i]](core::TForm6& e) {
                    Wpisz(e.Pole("KONTO"), k.konto);
                    Wpisz(e.Pole("NAZWA"), QString::fromUtf8(k.nazwa));
                    Wpisz(e.Pole("RODZAJ"), "b");
                    Wpisz(e.Pole("REJFIN"), k.rejfin);
                    Kliknij(e.Przycisk_OK());
                    EXPECT_FALSE(e.isVisible());
                    return e.result();
                });
            for (std::size_t i = 0; i < std::size(konta); ++i) {
                Klawisz(lista.Siatka(), Qt::Key_Insert);
                Klawisz(lista.Siatka(), Qt::Key_Return);
            }
            EXPECT_EQ(lista.Siatka()->model()->rowCount(), int(std::size(konta)));
            Zrzut(&lista, "chart-of-accounts");
            Klawisz(lista.Siatka(), Qt::Key_Escape);
            return lista.result();
        });
        Kliknij(glowne.Przycisk("BitBtn11"));  // "Zakładowe Plany Kont"
        EXPECT_TRUE(okna.Wszystkie_Uzyte());
    }
    EXPECT_TRUE(glowne.isVisible());

    // The technical functions: the journal register built from the journal switches and the chart
    // ("Baza Danych Systemu", page "Aktywne Bloki"), then seen in "Kartoteka Dzienników".
    {
        Okna okna;
        okna.Potem<core::TForm7>([&](core::TForm7& menu) {
            Kliknij(menu.Przycisk("BitBtn1"));  // "Baza Danych Systemu"
            Kliknij(menu.Przycisk("BitBtn4"));  // "Kartoteka Dzienników"
            Klawisz(&menu, Qt::Key_Escape);
            return menu.result();
        });
        okna.Potem<core::TForm8>([&](core::TForm8& parametry) {
            auto* strony = Znajdz<QTabWidget>(&parametry, "PageControl1");
            int bloki = -1;
            for (int i = 0; i < strony->count(); ++i)
                if (strony->tabText(i) == "Aktywne Bloki")
                    bloki = i;
            EXPECT_GE(bloki, 0);
            // A click on the page's tab.
            QTabBar* zakladki = strony->tabBar();
            const QPoint gdzie = zakladki->mapTo(&parametry, zakladki->tabRect(bloki).center());
            QMouseEvent wcisniety(QEvent::MouseButtonPress, QPointF(gdzie), QPointF(parametry.mapToGlobal(gdzie)),
                                  Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(parametry.windowHandle(), &wcisniety);
            QMouseEvent puszczony(QEvent::MouseButtonRelease, QPointF(gdzie), QPointF(parametry.mapToGlobal(gdzie)),
                                  Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(parametry.windowHandle(), &puszczony);
            QApplication::processEvents();
            EXPECT_EQ(strony->currentIndex(), bloki);
            Kliknij(Znajdz<QPushButton>(&parametry, "BitBtn5"));  // "Tworzenie Kartoteki Dzienników"
            EXPECT_EQ(Znajdz<QLabel>(&parametry, "Status")->text().toStdString(), "Zakończono pomyślnie ...");
            Kliknij(Znajdz<QPushButton>(&parametry, "BitBtn1"));  // "&Anuluj": nothing else to keep
            return parametry.result();
        });
        okna.Potem<core::TForm25>([&](core::TForm25& rejestr) {
            const QAbstractItemModel* m = rejestr.Siatka()->model();
            bool f_101 = false;
            for (int w = 0; w < m->rowCount(); ++w)
                f_101 |= m->data(m->index(w, 0)).toString() == "F" &&
                         text::trim(m->data(m->index(w, 2)).toString().toStdString()) == "101";
            EXPECT_TRUE(f_101) << "the financial journal of the cash account is in the register";
            Klawisz(rejestr.Siatka(), Qt::Key_Escape);
            return rejestr.result();
        });
        Kliknij(glowne.Przycisk("BitBtn12"));  // "Funkcje Techniczne"
        EXPECT_TRUE(okna.Wszystkie_Uzyte());
    }

    // The financial journal of 101: a cash receipt of two lines, 100,00 on 101 Wn and on 720 Ma,
    // saved with F8.
    {
        Okna okna;
        okna.Potem<registration::TForm24>([&](registration::TForm24& wybor) {
            Kliknij(Przycisk_Z_Napisem(&wybor, "Dziennik Finansowy"));
            Klawisz(&wybor, Qt::Key_Escape);
            return wybor.result();
        });
        okna.Potem<registration::TForm28>([&](registration::TForm28& konta_wiodace) {
            auto* siatka = Znajdz<QTableView>(&konta_wiodace, "DBGrid1");
            EXPECT_EQ(siatka->model()->rowCount(), 1);
            Kliknij(siatka->viewport());
            Klawisz(siatka, Qt::Key_Return);
            return konta_wiodace.result();
        });
        okna.Potem<registration::TForm27>([&](registration::TForm27& menu) {
            Kliknij(Znajdz<QPushButton>(&menu, "BitBtn1"));  // "Rejestracja Dokumentów"
            Klawisz(&menu, Qt::Key_Escape);
            return menu.result();
        });
        okna.Potem<registration::TForm29>([&](registration::TForm29& f) {
            // The proposal: statement 1, position 1; Enter takes both and opens the document.
            EXPECT_EQ(f.Pole("Edit1")->text(), "1");
            EXPECT_EQ(f.Pole("Edit2")->text(), "1");
            EXPECT_EQ(QApplication::focusWidget(), f.Pole("Edit1"));
            Klawisz(f.Pole("Edit1"), Qt::Key_Return);
            Klawisz(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_NE(f.Tabela(), nullptr) << "the document is open";
            if (!f.Tabela()) {
                Klawisz(&f, Qt::Key_Escape);
                return f.result();
            }
            Wpisz(f.Pole("Edit9"), "Wpłata gotówki do kasy");

            // The grid: typing opens the cell, Enter moves on: "Kwota", "Konto [WN]", "Konto [MA]",
            // "Konto [VAT]" and the next line's "Kwota".
            auto* siatka = f.Siatka();
            const QRect komorka = siatka->visualRect(siatka->model()->index(0, registration::K_Kwota));
            QWindow* uchwyt = f.windowHandle();
            const QPoint gdzie = siatka->viewport()->mapTo(&f, komorka.center());
            QMouseEvent wcisniety(QEvent::MouseButtonPress, QPointF(gdzie), QPointF(f.mapToGlobal(gdzie)),
                                  Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(uchwyt, &wcisniety);
            QMouseEvent puszczony(QEvent::MouseButtonRelease, QPointF(gdzie), QPointF(f.mapToGlobal(gdzie)),
                                  Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(uchwyt, &puszczony);
            QApplication::processEvents();
            EXPECT_EQ(siatka->currentIndex().row(), 0);
            EXPECT_EQ(siatka->currentIndex().column(), int(registration::K_Kwota));
            const auto enter = [&] { Klawisz(QApplication::focusWidget(), Qt::Key_Return); };
            for (const QString& wpis : {QStringLiteral("100"), QStringLiteral("101")}) {
                Pisz(wpis);
                enter();
            }
            enter();  // no Ma account
            enter();  // no VAT account
            EXPECT_EQ(siatka->currentIndex().row(), 1);
            Pisz("100");
            enter();
            enter();  // no Wn account
            Pisz("720");
            enter();
            enter();  // no VAT account: the cursor waits in the next line's "Kwota"
            EXPECT_EQ(siatka->currentIndex().row(), 2);
            EXPECT_EQ(siatka->currentIndex().column(), int(registration::K_Kwota));
            const auto& linie = f.Tabela()->Linie();
            EXPECT_EQ(linie[0].kwota.two_decimals(), "100.00");
            EXPECT_EQ(text::trim(linie[0].konwn), "101");
            EXPECT_EQ(linie[1].kwota.two_decimals(), "100.00");
            EXPECT_EQ(text::trim(linie[1].konma), "720");
            EXPECT_EQ(Znajdz<QLabel>(&f, "Suma_Roznica")->text(), "0,00");
            EXPECT_TRUE(f.Przycisk("BitBtn7")->isEnabled()) << "the save is offered";
            Zrzut(&f, "registration");

            odpowiedzi.Tak("Czy Dane są poprawne ?");
            Klawisz(QApplication::focusWidget(), Qt::Key_F8);
            EXPECT_TRUE(odpowiedzi.Wszystkie_Uzyte());
            EXPECT_EQ(f.Tabela(), nullptr) << "saved, the window waits for the next document";
            EXPECT_EQ(f.Pole("Edit1")->text(), "1");
            EXPECT_EQ(f.Pole("Edit2")->text(), "2");
            Kliknij(f.Przycisk("BitBtn12"));  // "&Wyjście"
            return f.result();
        });
        Kliknij(glowne.Przycisk("BitBtn1"));  // "Dzienniki Księgowe"
        EXPECT_TRUE(okna.Wszystkie_Uzyte());
    }

    // The ledger: the trial balance of the month shows the document's turnovers.
    {
        Okna okna;
        okna.Potem<ledger::TForm37>([&](ledger::TForm37& menu) {
            Kliknij(menu.Przycisk(ledger::Widok_Ksiegi::Zestawienie));
            Klawisz(&menu, Qt::Key_Escape);
            return menu.result();
        });
        okna.Potem<ledger::TForm38>([&](ledger::TForm38& zestawienie) {
            Kliknij(Znajdz<QPushButton>(&zestawienie, "BitBtn1"));  // "&Start"
            auto* siatka = zestawienie.Siatka();
            auto kasa = Wiersz_Zestawienia(siatka, "101");
            auto przychody = Wiersz_Zestawienia(siatka, "720");
            auto razem = Wiersz_Zestawienia(siatka, "R A Z E M");
            EXPECT_EQ(kasa["Mie [WN]"], "100,00");
            EXPECT_EQ(kasa["Nar [WN]"], "100,00");
            EXPECT_EQ(kasa["Sal [WN]"], "100,00");
            EXPECT_EQ(kasa["Mie [MA]"], "");
            EXPECT_EQ(przychody["Mie [MA]"], "100,00");
            EXPECT_EQ(przychody["Sal [MA]"], "100,00");
            EXPECT_EQ(razem["Mie [WN]"], "100,00");
            EXPECT_EQ(razem["Mie [MA]"], "100,00");
            EXPECT_EQ(razem["BO [WN]"], "0,00");
            EXPECT_EQ(Znajdz<QLabel>(&zestawienie, "LabelPersaldo")->text(), "Persaldo = 0,00");
            Zrzut(&zestawienie, "trial-balance");
            Kliknij(Znajdz<QPushButton>(&zestawienie, "BitBtn9"));  // "&Wyjście"
            return zestawienie.result();
        });
        Kliknij(glowne.Przycisk("BitBtn2"));  // "System Księga Główna"
        EXPECT_TRUE(okna.Wszystkie_Uzyte());
    }

    // The day ends as it began: Esc, "Czy koniec pracy", "Tak".
    odpowiedzi.Tak("Czy koniec pracy");
    Klawisz(&glowne, Qt::Key_Escape);
    EXPECT_FALSE(glowne.isVisible());
    EXPECT_TRUE(odpowiedzi.Wszystkie_Uzyte());

    // What the windows wrote, read back from the books.
    db::Transaction tr(dm.IBDatabase1());
    auto obroty = tr.query("select KONTO, SUMOB11, SUMOB12 from FJ_OBR order by KONTO");
    std::vector<std::string> wiersze;
    while (obroty.next())
        wiersze.push_back(text::trim(obroty[0].text()) + " " + obroty[1].money().two_decimals() + " " +
                          obroty[2].money().two_decimals());
    obroty.close();
    tr.commit();
    EXPECT_EQ(wiersze, (std::vector<std::string>{"101 100.00 0.00", "720 0.00 100.00"}));
}

}  // namespace
}  // namespace tests
