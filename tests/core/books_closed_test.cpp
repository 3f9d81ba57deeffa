// Closing the books in the year-dates window binds at once: right after the Yes the chart of
// accounts refuses to save (its print still works), a start of the program reads the date from
// setup.ini and refuses the same, and clearing both dates as the administration tool does opens
// the books again at the next start.
#include "core/activity_log.h"
#include "core/chart_of_accounts.h"
#include "core/data_module.h"
#include "core/modal_dialog.h"
#include "core/print_service.h"
#include "core/settings.h"
#include "core/tform102.h"
#include "core/tform3.h"
#include "core/tform6.h"
#include "platform/text/text.h"
#include "startup_fixture.h"
#include "test_support.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tests {
namespace {

const std::string Ksiegi_Zamkniete =
    "Uwaga , Program Ksiegowy MOXO został zamknięty w dniu 2024-12-31\rBrak możliwości zapisu !!!";

class Ksiegi_Zamkniete_Od_Razu : public Start_Wbudowany {
protected:
    void SetUp() override
    {
        Start_Wbudowany::SetUp();
        Wykonaj(*druga, "insert into FJ_ZPLK (KONTO, NAZWA, RODZAJ, REJFIN) values ('401', 'Zużycie materiałów', 'B', 'N')");
        Uruchom_Znow();
    }
    void TearDown() override
    {
        Zakoncz(dm);
        Start_Wbudowany::TearDown();
    }
    void Uruchom_Znow()
    {
        Zakoncz(dm);
        dm = Uruchom("JAN");
        auto& stan = dm->Stan();
        stan.Log_Programu = std::make_unique<core::TPlikRejestrowania>(
            folder / "Log.txt", [&stan] { return stan.Nazwa_Operatora; }, "tester",
            [] { return QDateTime(QDate(2024, 12, 31), QTime(9, 5, 7)); });
        skrypt.Wyczysc_Pokazane();
    }
    std::string Nazwa_401()
    {
        return platform::text::trim(Tekst(*druga, "select NAZWA from FJ_ZPLK where KONTO = '401'"));
    }
    // Opens the editor of 401 in the chart of accounts, types the name and presses OK.
    void Popraw_401(const std::string& nazwa)
    {
        core::TForm3 f(*dm);
        f.show();
        ASSERT_TRUE(f.Plan().Szukaj("401"));
        core::Przechwytywanie_Okien p([&](QDialog& okno) {
            auto* e = dynamic_cast<core::TForm6*>(&okno);
            EXPECT_NE(e, nullptr);
            if (!e)
                return int(QDialog::Rejected);
            e->show();
            e->Pole("NAZWA")->setText(QString::fromStdString(nazwa));
            e->Przycisk_OK()->click();
            if (e->isVisible())
                e->reject();
            return e->result();
        });
        f.Otworz_Edytor(true);
    }

    std::unique_ptr<core::TDataModule1> dm;
};

}  // namespace

TEST_F(Ksiegi_Zamkniete_Od_Razu, ClosingDateRefusesSavesAtOnceAndAfterARestartUntilCleared)
{
    {
        core::TForm102 daty(dm->Stan(), folder, [] { return QDate(2024, 12, 31); });
        skrypt.Tak();
        daty.findChild<QPushButton*>("BitBtn2")->click();
    }
    skrypt.Wyczysc_Pokazane();
    Popraw_401("Zmiana");
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{Ksiegi_Zamkniete});
    EXPECT_EQ(Nazwa_401(), "Zużycie materiałów");
    {
        core::Wydruki_Do_Plikow wydruki(fresh_folder("zamkniete"));
        core::TForm3 f(*dm);
        f.Drukuj();
        EXPECT_EQ(wydruki.Wydruki().size(), 1u);
    }

    // The start routine reads the date from setup.ini.
    Uruchom_Znow();
    EXPECT_EQ(dm->Stan().Setup.d2, "2024-12-31");
    Popraw_401("Zmiana");
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{Ksiegi_Zamkniete});
    EXPECT_EQ(Nazwa_401(), "Zużycie materiałów");

    // The administration tool reopens the year by writing both keys empty.
    core::Zapisz_D1("", folder);
    core::Zapisz_D2("", folder);
    Uruchom_Znow();
    {
        core::TForm102 daty(dm->Stan(), folder);
        EXPECT_TRUE(daty.findChild<QPushButton*>("BitBtn1")->isEnabled());
        EXPECT_TRUE(daty.findChild<QPushButton*>("BitBtn2")->isEnabled());
    }
    Popraw_401("Zmiana");
    EXPECT_EQ(Nazwa_401(), "Zmiana");
}

}  // namespace tests
