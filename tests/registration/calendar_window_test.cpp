// The calendar opened from the journal menu: it moves only this program's working month, which a
// restricted operator may look at but not write in, and the journal menu gives the system month
// back on leaving. And the closing date of the year-dates window, which binds the next save at once.
#include "books_fixture.h"
#include "core/modal_dialog.h"
#include "core/year_dates.h"
#include "core/window_factories.h"
#include "registration/document_save.h"
#include "registration/journal_windows.h"
#include "registration/registration_windows.h"
#include "registration/tform24.h"
#include "registration/tform27.h"
#include "registration/tform29.h"
#include "save_helpers.h"
#include "test_support.h"
#include "layout_guard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Compares the whole caption; when no button carries exactly this text the result is nullptr.
QPushButton* Przycisk(QWidget& w, const char* napis)
{
    for (auto* p : w.findChildren<QPushButton*>())
        if (p->text() == QString::fromUtf8(napis))
            return p;
    return nullptr;
}

// `sendEvent` delivers the key before it returns, so the messages it causes can be checked on the
// next line.
void Klawisz(QWidget* w, int klawisz)
{
    QKeyEvent nacisniety(QEvent::KeyPress, klawisz, Qt::NoModifier);
    QApplication::sendEvent(w, &nacisniety);
}

}  // namespace

// Follows one nested path: the journal menu opens the calendar, February is chosen there, the
// registration window opens in that month and answers F8 with the view-only message, and leaving
// the menu puts the working month back to 3.
TEST(Kalendarz_Dziennika, FebruaryAtLevelOneIsViewedNotWrittenAndTheSystemMonthStays)
{
    tests::Ksiegi k;
    tests::Skrypt skrypt;
    // Another program is connected: the working-month calendar works all the same.
    k.Wykonaj("update FJ_BAZA set ILE = 2 where LP = 1");
    // Rereads the system month and ILE from the database, resets the working month to the system
    // month and returns true unless ILE is 1. With the 2 written above it returns true whenever it
    // is asked.
    k.kontekst.Blokada = [&k] {
        k.stan.Miesiac_Ksiegowy = int(k.Liczba("select MIE from FJ_BAZA where LP = 1"));
        k.stan.ile = int(k.Liczba("select ILE from FJ_BAZA where LP = 1"));
        k.stan.Miesiac_Roboczy = k.stan.Miesiac_Ksiegowy;
        return k.stan.ile != 1;
    };
    k.stan.Poziom_Dostepu = 1;
    k.stan.RSpr = "T";
    registration::Zarejestruj_Okna_Rejestracji();

    std::vector<std::string> okna;
    std::string tytul_po, rodzaj_po, blok_w_menu;
    bool panel_po = false;
    // Receives each dialog in place of its normal run. Clicks made in here open further dialogs
    // that come back into this same function, so `okna` collects the names in opening order while
    // the outer call is still waiting.
    core::Przechwytywanie_Okien przechwytywanie([&](QDialog& o) {
        okna.push_back(o.objectName().toStdString());
        o.show();
        tests::Sprawdz_Uklad_Okna(&o);
        if (auto* menu = qobject_cast<registration::TForm27*>(&o)) {
            // BLOK is read while the menu is open, where T is expected; the last check of the test
            // reads it again after leaving and expects N.
            blok_w_menu = k.Tekst("select BLOK from FJ_DKSI where TYPR = 'S'");
            Przycisk(*menu, "Zmiana Kalendarza")->click();
            tytul_po = menu->windowTitle().toStdString();
            panel_po = menu->findChild<QWidget*>("Panel1")->isVisible();
            rodzaj_po = menu->findChild<QLabel*>("Label2")->text().toStdString();
            Przycisk(*menu, "Rejestracja Dokumentów")->click();
            Przycisk(*menu, "Wyjście")->click();
        } else if (o.objectName() == "TForm17") {
            EXPECT_FALSE(k.stan.Kalendarz_Systemu);
            // Rows count from 0, so 1 is the second month.
            o.findChild<QListWidget*>("ListBox1")->setCurrentRow(1);  // Luty
            o.findChild<QPushButton*>("BitBtn1")->click();
        } else {
            EXPECT_EQ(o.objectName(), "TForm29");
            EXPECT_EQ(k.stan.Miesiac_Roboczy, 2);
            EXPECT_FALSE(k.stan.Miesiac_Otwarty);
            // Cleared first, so the comparison below holds only what F8 caused.
            skrypt.Wyczysc_Pokazane();
            Klawisz(&o, Qt::Key_F8);
            EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{std::string(registration::Komunikat_Tryb_Podgladu)});
            o.reject();
        }
        EXPECT_FALSE(o.isVisible());
        return o.result();
    });
    {
        registration::TForm24 wybor(k.kontekst);
        wybor.show();
        Przycisk(wybor, "Dziennik Sprzedaży")->click();
    }
    for (auto okno : {registration::Okno_Dziennika::Rejestracja, registration::Okno_Dziennika::Kalendarz})
        registration::Usun_Okno_Dziennika(okno);
    core::Przywroc_Okno_Zastepcze(core::Modul::Dzienniki);

    EXPECT_EQ(okna, (std::vector<std::string>{"TForm27", "TForm17", "TForm29"}));
    EXPECT_EQ(blok_w_menu, "T");
    EXPECT_TRUE(tytul_po.ends_with("Luty 2024")) << tytul_po;
    EXPECT_TRUE(panel_po);
    EXPECT_EQ(rodzaj_po, "m-c Archiwum");
    EXPECT_EQ(k.stan.Miesiac_Roboczy, 3);
    EXPECT_EQ(k.Liczba("select MIE from FJ_BAZA where LP = 1"), 3);
    EXPECT_EQ(k.Tekst("select BLOK from FJ_DKSI where TYPR = 'S'"), "N");
}

// The year-dates object and the save share the same `k`, with no reload between them, so the
// refusal has to come from the closing just made.
TEST(Kalendarz_Dziennika, ClosingDateFromTheYearDatesRefusesTheNextSaveAtOnce)
{
    tests::Ksiegi k;
    tests::Ustaw_Dziennik(k, {"S", ".", ""});
    {
        tests::Skrypt skrypt;
        skrypt.Tak();
        // The function supplies a fixed date, which the refusal message below has to quote.
        core::Daty_Roku daty(k.stan, tests::fresh_folder("daty"), [] { return QDate(2024, 12, 31); });
        ASSERT_TRUE(daty.Zamknij_Program());
    }
    // Comparing the dumps shows that the refused save left the documents, entries and turnovers as
    // they were.
    const std::string przed = k.Zrzut();
    std::vector<std::string> pokazane;
    const auto r = tests::Zapisz(k, tests::Dokument(1, {{"100.00", "221", "201/00001"}}), &pokazane);
    EXPECT_EQ(r.wynik, registration::Wynik_Zapisu::Odmowa);
    EXPECT_EQ(pokazane, std::vector<std::string>{
                            "Uwaga , Program Ksiegowy MOXO został zamknięty w dniu 2024-12-31\rBrak możliwości zapisu !!!"});
    EXPECT_EQ(k.Zrzut(), przed);
}
