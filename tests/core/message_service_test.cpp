// The message service: what a script records and answers, the first-administrator checks, and the
// real boxes and dialogs on the (offscreen) screen.
#include "core/first_admin_dialog.h"
#include "core/login_dialog.h"
#include "core/message_service.h"
#include "message_script.h"
#include "window_helpers.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tests {
namespace {

using core::Pokazany_Komunikat;
using core::Rodzaj_Komunikatu;

// Checks the program's message functions in two modes. While a script object is alive, calls to
// these functions are recorded in it and take their answers from its queue in order; the functions
// are not handed the script, they find the innermost one alive. With no script alive a real Qt
// window opens and blocks the call, so a handler that works the window has to be set with
// Gdy_Otwarte before the call. The plain test script fails the test on a missing answer, while
// tests that expect such failures collect them in a list.
TEST(Komunikaty, ScriptRecordsEveryBoxAndAnswersInOrder)
{
    Skrypt s;
    // Proves that the check attached to Ok ran, and ran once; if it were skipped, the expectation
    // inside it would go unnoticed.
    int sprawdzone = 0;
    // The queue matches the calls below: Tak and Nie go to the two questions, Ok with its check to
    // the information box. The three boxes after that find the queue empty and need nothing from
    // it.
    s.Tak().Nie().Ok([&] {
        // The check runs while the box is up: it is already recorded.
        ++sprawdzone;
        EXPECT_EQ(s.Pokazane().back().tekst, "Trzy\r\rlinie\r\rtekstu");
    });
    EXPECT_TRUE(core::Zapytaj("Czy koniec pracy", "Pytanie"));
    EXPECT_FALSE(core::Zapytaj("Czy napewno wykasować daną pozycję ?", "Ważne Pytanie"));
    core::Pokaz_Informacje("Trzy\r\rlinie\r\rtekstu");
    core::Pokaz_Ostrzezenie("Uwaga", "Ostrzeżenie");
    core::Pokaz_Blad("Błąd");
    core::Pokaz_Blad_Bazy(std::runtime_error("lock conflict on no wait transaction"));
    // Sounds are kept in a list of their own and do not appear among the boxes.
    core::Odtworz_Dzwiek("mail.wav");

    // Each entry is kind, title and text. Calls that pass no title are recorded under the default
    // one, and a database error is recorded with the text of its exception.
    const std::vector<Pokazany_Komunikat> oczekiwane = {
        {Rodzaj_Komunikatu::Pytanie, "Pytanie", "Czy koniec pracy"},
        {Rodzaj_Komunikatu::Pytanie, "Ważne Pytanie", "Czy napewno wykasować daną pozycję ?"},
        {Rodzaj_Komunikatu::Informacja, "MOXU", "Trzy\r\rlinie\r\rtekstu"},
        {Rodzaj_Komunikatu::Ostrzezenie, "Ostrzeżenie", "Uwaga"},
        {Rodzaj_Komunikatu::Blad, "MOXU", "Błąd"},
        {Rodzaj_Komunikatu::Blad_Bazy, "MOXU", "lock conflict on no wait transaction"},
    };
    EXPECT_EQ(s.Pokazane(), oczekiwane);
    EXPECT_EQ(sprawdzone, 1);
    EXPECT_EQ(s.Dzwieki(), std::vector<std::string>{"mail.wav"});
    EXPECT_EQ(s.Pozostale_Odpowiedzi(), 0u);
    s.Wyczysc_Pokazane();
    EXPECT_TRUE(s.Pokazane().empty());
    EXPECT_TRUE(s.Dzwieki().empty());
}

TEST(Komunikaty, AnUnscriptedQuestionFailsInsteadOfBlocking)
{
    // The failures are wanted here, so they are collected; the Skrypt class would turn each into a
    // failure of this test.
    std::vector<std::string> bledy;
    core::Skrypt_Komunikatow s([&](const std::string& opis) { bledy.push_back(opis); });
    EXPECT_FALSE(core::Zapytaj("Czy koniec pracy", "Pytanie"));
    // A scripted Ok does not answer a question, and stays for the box it was meant for.
    s.Ok();
    // The Ok at the head of the queue does not fit a question, so this counts as unanswered: it
    // returns No, reports a failure and leaves the Ok in place.
    EXPECT_FALSE(core::Zapytaj("Drugie pytanie"));
    EXPECT_FALSE(core::Zapytaj_O_Logowanie("baza", "SYSDBA"));
    EXPECT_FALSE(core::Zapytaj_O_Administratora("baza"));
    // One failure for each of the four calls above. The assertion also guards bledy[0].
    ASSERT_EQ(bledy.size(), 4u);
    EXPECT_NE(bledy[0].find("Czy koniec pracy"), std::string::npos);
    EXPECT_EQ(s.Bledy(), bledy);
    EXPECT_EQ(s.Pozostale_Odpowiedzi(), 1u);
    // A box with no question never needs an answer.
    core::Pokaz_Informacje("bez odpowiedzi");
    // The first information box took the waiting Ok; this one finds the queue empty and still
    // reports no failure.
    core::Pokaz_Informacje("też bez odpowiedzi");
    EXPECT_EQ(s.Pozostale_Odpowiedzi(), 0u);
    EXPECT_EQ(bledy.size(), 4u);
}

TEST(Komunikaty, ScriptsNest)
{
    Skrypt zewnetrzny;
    {
        // The inner script takes over while it lives, and its destructor hands the messages back
        // to the outer one. The outer list therefore holds just the text shown after the block.
        Skrypt wewnetrzny;
        core::Pokaz_Informacje("wewnątrz");
        EXPECT_EQ(wewnetrzny.Teksty(), std::vector<std::string>{"wewnątrz"});
    }
    core::Pokaz_Informacje("na zewnątrz");
    EXPECT_EQ(zewnetrzny.Teksty(), std::vector<std::string>{"na zewnątrz"});
}

TEST(Komunikaty, LoginDialogIsScriptedWithWhatItOffers)
{
    Skrypt s;
    // The first answer fills in the dialog, the second cancels it, which the caller sees as an
    // empty optional.
    s.Zaloguj("jan", "h").Anuluj_Logowanie();
    const auto d = core::Zapytaj_O_Logowanie("/dane/Bazamoxo.adb", "SYSDBA");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->uzytkownik, "jan");
    EXPECT_EQ(d->haslo, "h");
    EXPECT_FALSE(core::Zapytaj_O_Logowanie("/dane/Bazamoxo.adb", "jan"));
    // The title holds the database and the text the user name offered by the caller, not the name
    // that was typed: the first entry says SYSDBA although "jan" logged in.
    const std::vector<Pokazany_Komunikat> oczekiwane = {
        {Rodzaj_Komunikatu::Logowanie, "/dane/Bazamoxo.adb", "SYSDBA"},
        {Rodzaj_Komunikatu::Logowanie, "/dane/Bazamoxo.adb", "jan"},
    };
    EXPECT_EQ(s.Pokazane(), oczekiwane);
}

TEST(Komunikaty, FileChoosersAndAdministratorLoginAreScripted)
{
    std::vector<std::string> bledy;
    core::Skrypt_Komunikatow s([&](const std::string& opis) { bledy.push_back(opis); });
    // File and login answers share one queue, so the three choosers have to be called before the
    // two logins.
    s.Wybierz_Plik("/srv/logo.BMP").Anuluj_Wybor_Pliku().Wybierz_Plik("/tmp/wynik.xlsx");
    s.Zaloguj("SYSDBA", "tajne").Anuluj_Logowanie();
    const std::vector<std::string> filtry = {"Mapy bitowe (*.bmp)"};
    // The path comes back exactly as scripted, with its upper-case extension, though the filter is
    // written in lower case.
    EXPECT_EQ(core::Wybierz_Plik_Do_Otwarcia("Logo", "/srv", filtry), std::optional<std::string>("/srv/logo.BMP"));
    EXPECT_FALSE(core::Wybierz_Plik_Do_Otwarcia("Logo", "/srv", filtry));
    EXPECT_EQ(core::Wybierz_Plik_Do_Zapisu("Zapisz", "/tmp", {"Excel (*.xlsx)"}),
              std::optional<std::string>("/tmp/wynik.xlsx"));
    // No user name is passed here, so SYSDBA is offered and recorded; the second call passes JAN
    // and that is recorded instead.
    const auto d = core::Zapytaj_O_Logowanie_Administratora("/dane/Bazamoxo.adb");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->uzytkownik, "SYSDBA");
    EXPECT_EQ(d->haslo, "tajne");
    EXPECT_FALSE(core::Zapytaj_O_Logowanie_Administratora("/dane/Bazamoxo.adb", "JAN"));
    const std::vector<Pokazany_Komunikat> oczekiwane = {
        {Rodzaj_Komunikatu::Wybor_Pliku_Otwarcia, "Logo", "/srv"},
        {Rodzaj_Komunikatu::Wybor_Pliku_Otwarcia, "Logo", "/srv"},
        {Rodzaj_Komunikatu::Wybor_Pliku_Zapisu, "Zapisz", "/tmp"},
        {Rodzaj_Komunikatu::Logowanie_Administratora, "/dane/Bazamoxo.adb", "SYSDBA"},
        {Rodzaj_Komunikatu::Logowanie_Administratora, "/dane/Bazamoxo.adb", "JAN"},
    };
    EXPECT_EQ(s.Pokazane(), oczekiwane);
    EXPECT_TRUE(bledy.empty());
    // An unscripted chooser fails the test and gives nothing; a login answer does not answer it.
    s.Zaloguj("x", "y");
    // The waiting login answer is of the wrong kind: the chooser reports a failure, returns
    // nothing and leaves the answer in the queue.
    EXPECT_FALSE(core::Wybierz_Plik_Do_Otwarcia("Logo", "/srv", filtry));
    ASSERT_EQ(bledy.size(), 1u);
    EXPECT_NE(bledy[0].find("wybór pliku"), std::string::npos);
    EXPECT_EQ(s.Pozostale_Odpowiedzi(), 1u);
}

TEST(Komunikaty_Na_Ekranie, AdministratorLoginOffersSysdbaAndMasksThePassword)
{
    // Set before the call, because the call does not return until the dialog is closed.
    Gdy_Otwarte<core::Okno_Logowania_Administratora>([](core::Okno_Logowania_Administratora* okno) {
        EXPECT_EQ(okno->objectName(), "Okno_Logowania_Administratora");
        auto* user = okno->findChild<QLineEdit*>("Uzytkownik");
        auto* haslo = okno->findChild<QLineEdit*>("Haslo");
        ASSERT_TRUE(user && haslo);
        // The name is already filled in, so the password is all that has to be typed before OK.
        EXPECT_EQ(user->text(), "SYSDBA");
        EXPECT_EQ(haslo->echoMode(), QLineEdit::Password);
        haslo->setText("tajne");
        okno->findChild<QPushButton*>("OK")->click();
    });
    const auto d = core::Zapytaj_O_Logowanie_Administratora("/dane/Bazamoxo.adb");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->haslo, "tajne");
    // The second opening gets its own handler; Esc closes the dialog without a result.
    Gdy_Otwarte<core::Okno_Logowania_Administratora>(
        [](core::Okno_Logowania_Administratora* okno) { Nacisnij(okno, Qt::Key_Escape); });
    EXPECT_FALSE(core::Zapytaj_O_Logowanie_Administratora("/dane/Bazamoxo.adb"));
}

TEST(Komunikaty, FirstAdministratorDataAreCheckedBeforeAnythingIsMade)
{
    // A complete, accepted record. The two helpers below copy it and change the login or the
    // passwords alone, so a refused row can be refused for nothing else.
    const core::Dane_Administratora dobre{"ADMIN", "Anna", "Kowalska", "tajne", "tajne"};
    struct Przypadek {
        const char* opis;
        core::Dane_Administratora dane;
        bool przyjete;
    };
    auto z_loginem = [&](std::string login) {
        auto d = dobre;
        d.login = std::move(login);
        return d;
    };
    auto z_haslami = [&](std::string h1, std::string h2) {
        auto d = dobre;
        d.haslo = std::move(h1);
        d.haslo_powtorzone = std::move(h2);
        return d;
    };
    // The limits shown by the table: a login begins with an unaccented letter, goes on with
    // letters, digits, _ or $, and has at most 31 characters, so 31 pass and 32 do not. The
    // password must not be empty and must match its repetition, case included; quotes are allowed
    // in it.
    const Przypadek przypadki[] = {
        {"plain name", dobre, true},
        {"digits, _ and $", z_loginem("Admin_2$x"), true},
        {"31 characters", z_loginem(std::string(31, 'A')), true},
        {"32 characters", z_loginem(std::string(32, 'A')), false},
        {"blank inside", z_loginem("AD MIN"), false},
        {"quote", z_loginem("AD'MIN"), false},
        {"double quote", z_loginem("AD\"MIN"), false},
        {"digit first", z_loginem("1ADMIN"), false},
        {"underscore first", z_loginem("_ADMIN"), false},
        {"Polish letter", z_loginem("ŁUKASZ"), false},
        {"empty name", z_loginem(""), false},
        {"empty password", z_haslami("", ""), false},
        {"unequal passwords", z_haslami("tajne", "tajnE"), false},
        {"password with quotes", z_haslami("a'b\"c", "a'b\"c"), true},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        // The check returns an empty text for good data and the reason for a refusal otherwise,
        // and that reason is printed if the row fails.
        EXPECT_EQ(core::Sprawdz_Dane_Administratora(p.dane).empty(), p.przyjete)
            << core::Sprawdz_Dane_Administratora(p.dane);
    }

    // The dialog refuses with a message and asks again until good data or "Anuluj".
    Skrypt s;
    // A single call uses both answers: the first is refused, so the dialog opens again and takes
    // the second.
    s.Utworz_Administratora(z_loginem("AD MIN")).Utworz_Administratora(dobre);
    const auto d = core::Zapytaj_O_Administratora("baza");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->login, "ADMIN");
    // The dialog, the warning and the dialog again make three entries. The warning carries the
    // very text that the check returns.
    ASSERT_EQ(s.Pokazane().size(), 3u);
    EXPECT_EQ(s.Pokazane()[1].rodzaj, Rodzaj_Komunikatu::Ostrzezenie);
    EXPECT_EQ(s.Pokazane()[1].tekst, core::Sprawdz_Dane_Administratora(z_loginem("AD MIN")));
    EXPECT_EQ(s.Pokazane()[2].rodzaj, Rodzaj_Komunikatu::Pierwszy_Administrator);

    // After a refusal the user can still give up: the second opening is cancelled and the result
    // is empty.
    s.Utworz_Administratora(z_haslami("a", "b")).Anuluj_Administratora();
    EXPECT_FALSE(core::Zapytaj_O_Administratora("baza"));
}

// ---- On the screen ------------------------------------------------------------------------------

TEST(Komunikaty, GeneralBoxIsRecordedWithItsIconAndButtonsAndScripted)
{
    std::vector<std::string> bledy;
    core::Skrypt_Komunikatow s([&](const std::string& opis) { bledy.push_back(opis); });
    using core::Ikona_Okna;
    using core::Odpowiedz_Okna;
    using core::Przyciski_Okna;
    // The first box below has only an Ok button, so it returns Ok without touching the queue, and
    // Ponow is still there for the box after it. The other three answers then follow in order.
    s.Ponow().Anuluj().Tak().Nie();
    EXPECT_EQ(core::Pokaz_Okno("K", "a", Ikona_Okna::Blad, Przyciski_Okna::Ok), Odpowiedz_Okna::Ok);
    EXPECT_EQ(core::Pokaz_Okno("K", "b", Ikona_Okna::Ostrzezenie, Przyciski_Okna::Ponow_Anuluj), Odpowiedz_Okna::Ponow);
    EXPECT_EQ(core::Pokaz_Okno("K", "c", Ikona_Okna::Brak, Przyciski_Okna::Ponow_Anuluj), Odpowiedz_Okna::Anuluj);
    EXPECT_EQ(core::Pokaz_Okno("K", "d", Ikona_Okna::Pytanie, Przyciski_Okna::Tak_Nie), Odpowiedz_Okna::Tak);
    EXPECT_EQ(core::Pokaz_Okno("K", "e", Ikona_Okna::Informacja, Przyciski_Okna::Tak_Nie), Odpowiedz_Okna::Nie);
    EXPECT_TRUE(bledy.empty());
    // General boxes are also kept in a second list that holds their icon and buttons, which the
    // common record has no place for.
    ASSERT_EQ(s.Okna_Ogolne().size(), 5u);
    EXPECT_EQ(s.Okna_Ogolne()[1],
              (core::Skrypt_Komunikatow::Okno_Ogolne{"K", "b", Ikona_Okna::Ostrzezenie, Przyciski_Okna::Ponow_Anuluj}));
    EXPECT_EQ(s.Pokazane()[4], (Pokazany_Komunikat{Rodzaj_Komunikatu::Okno_Ogolne, "K", "e"}));
    // An unscripted box with a choice fails the test and answers as Esc would.
    EXPECT_EQ(core::Pokaz_Okno("K", "f", Ikona_Okna::Blad, Przyciski_Okna::Ponow_Anuluj), Odpowiedz_Okna::Anuluj);
    EXPECT_EQ(core::Pokaz_Okno("K", "g", Ikona_Okna::Blad, Przyciski_Okna::Tak_Nie), Odpowiedz_Okna::Nie);
    EXPECT_EQ(bledy.size(), 2u);
}

TEST(Komunikaty, SaveChooserWithAnInitialNameGivesTheDefaultExtension)
{
    core::Skrypt_Komunikatow s;
    // The cases are a name with no extension, which gets ".xml", a name that has it in capitals
    // and is left alone, and a dot in a directory name, which does not count as an extension:
    // "/tmp/v1.2/plik" becomes "/tmp/v1.2/plik.xml".
    s.Wybierz_Plik("/tmp/deklaracja").Wybierz_Plik("/tmp/deklaracja.XML").Wybierz_Plik("/tmp/v1.2/plik")
        .Anuluj_Wybor_Pliku();
    const std::vector<std::string> filtry = {"Pliki XML (*.xml)"};
    EXPECT_EQ(core::Wybierz_Plik_Do_Zapisu("Zapisz", "/tmp/PIT-37.xml", filtry, "xml", nullptr),
              std::optional<std::string>("/tmp/deklaracja.xml"));
    EXPECT_EQ(core::Wybierz_Plik_Do_Zapisu("Zapisz", "/tmp/PIT-37.xml", filtry, "xml", nullptr),
              std::optional<std::string>("/tmp/deklaracja.XML"));
    EXPECT_EQ(core::Wybierz_Plik_Do_Zapisu("Zapisz", "/tmp/PIT-37.xml", filtry, "xml", nullptr),
              std::optional<std::string>("/tmp/v1.2/plik.xml"));
    EXPECT_FALSE(core::Wybierz_Plik_Do_Zapisu("Zapisz", "/tmp/PIT-37.xml", filtry, "xml", nullptr));
    // The whole initial path is recorded as the text, file name included.
    EXPECT_EQ(s.Pokazane()[0], (Pokazany_Komunikat{Rodzaj_Komunikatu::Wybor_Pliku_Zapisu, "Zapisz", "/tmp/PIT-37.xml"}));
}

TEST(Komunikaty_Na_Ekranie, GeneralBoxShowsItsButtonsAndIcon)
{
    Gdy_Otwarte<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->windowTitle(), "Kreator");
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        // Makes sure the button exists before it is clicked through the pointer.
        ASSERT_NE(box->button(QMessageBox::Retry), nullptr);
        box->button(QMessageBox::Retry)->click();
    });
    EXPECT_EQ(core::Pokaz_Okno("Kreator", "Błąd", core::Ikona_Okna::Blad, core::Przyciski_Okna::Ponow_Anuluj),
              core::Odpowiedz_Okna::Ponow);
    // The box has no cancel button, so Esc has to come out as the answer No.
    Gdy_Otwarte<QMessageBox>([](QMessageBox* box) { Nacisnij(box, Qt::Key_Escape); });
    EXPECT_EQ(core::Pokaz_Okno("Kreator", "?", core::Ikona_Okna::Pytanie, core::Przyciski_Okna::Tak_Nie),
              core::Odpowiedz_Okna::Nie);
}

TEST(Komunikaty_Na_Ekranie, QuestionBoxShowsLineBreaksAndEscAnswersNo)
{
    Gdy_Otwarte<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->windowTitle(), "Pytanie");
        // The caller's \r\r reaches the real box as \n\n, whereas a script records the text with
        // its \r unchanged.
        EXPECT_EQ(box->text(), "Pierwsza\n\nDruga");
        Nacisnij(box, Qt::Key_Escape);
    });
    EXPECT_FALSE(core::Zapytaj("Pierwsza\r\rDruga", "Pytanie"));

    Gdy_Otwarte<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
    EXPECT_TRUE(core::Zapytaj("Czy koniec pracy", "Pytanie"));
}

TEST(Komunikaty_Na_Ekranie, AQuestionMayOfferNoAsItsDefault)
{
    // Return presses the default button, so the answer No below shows that the default really
    // moved and is not merely reported.
    Gdy_Otwarte<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
        Nacisnij(box, Qt::Key_Return);
    });
    EXPECT_FALSE(core::Zapytaj("Czy napewno ?", "Ważne Pytanie", core::Domyslny_Przycisk::Nie));
    // Without the third argument the default is Yes.
    Gdy_Otwarte<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_TRUE(core::Zapytaj("Czy koniec pracy", "Pytanie"));

    // Created only now, because a script alive earlier would have kept the real boxes above from
    // opening.
    Skrypt s;
    s.Tak().Nie();
    // The answers do not matter here, they just keep the script from failing the test; what is
    // compared is the default button recorded for each question.
    core::Zapytaj("Pierwsze");
    core::Zapytaj("Drugie", "Pytanie", core::Domyslny_Przycisk::Nie);
    EXPECT_EQ(s.Domyslne_Przyciski(),
              (std::vector<core::Domyslny_Przycisk>{core::Domyslny_Przycisk::Tak, core::Domyslny_Przycisk::Nie}));
}

TEST(Komunikaty_Na_Ekranie, LoginDialogShowsItsControlsAndCloses)
{
    Gdy_Otwarte<core::Okno_Logowania>([](core::Okno_Logowania* okno) {
        EXPECT_EQ(okno->objectName(), "Okno_Logowania");
        auto* baza = okno->findChild<QWidget*>("Baza");
        auto* user = okno->findChild<QLineEdit*>("Uzytkownik");
        auto* haslo = okno->findChild<QLineEdit*>("Haslo");
        ASSERT_TRUE(baza && user && haslo);
        EXPECT_EQ(user->text(), "SYSDBA");
        EXPECT_EQ(haslo->echoMode(), QLineEdit::Password);
        ASSERT_TRUE(okno->findChild<QPushButton*>("OK"));
        ASSERT_TRUE(okno->findChild<QPushButton*>("Anuluj"));
        // The offered name is overwritten, so the result can be seen to come from the field and
        // not from the argument.
        user->setText("jan");
        haslo->setText("tajne");
        okno->findChild<QPushButton*>("OK")->click();
    });
    const auto d = core::Zapytaj_O_Logowanie("/dane/Bazamoxo.adb", "SYSDBA");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->uzytkownik, "jan");
    EXPECT_EQ(d->haslo, "tajne");

    // Esc leaves the dialog with SYSDBA still offered, and the caller gets nothing, not that name.
    Gdy_Otwarte<core::Okno_Logowania>([](core::Okno_Logowania* okno) { Nacisnij(okno, Qt::Key_Escape); });
    EXPECT_FALSE(core::Zapytaj_O_Logowanie("/dane/Bazamoxo.adb", "SYSDBA"));
}

TEST(Komunikaty_Na_Ekranie, FirstAdministratorDialogShowsItsControlsAndCloses)
{
    // Giving up is tried both ways, with the Anuluj button here and with Esc below, and both must
    // return an empty result.
    Gdy_Otwarte<core::Okno_Pierwszego_Administratora>([](core::Okno_Pierwszego_Administratora* okno) {
        // The fields are looked up by object name, so renaming one in the dialog has to be
        // repeated here.
        for (const char* nazwa : {"Login", "Imie", "Nazwisko", "Haslo", "Haslo_Powtorzone"})
            EXPECT_TRUE(okno->findChild<QLineEdit*>(nazwa)) << nazwa;
        EXPECT_EQ(okno->findChild<QLineEdit*>("Haslo_Powtorzone")->echoMode(), QLineEdit::Password);
        ASSERT_TRUE(okno->findChild<QPushButton*>("OK"));
        okno->findChild<QPushButton*>("Anuluj")->click();
    });
    EXPECT_FALSE(core::Zapytaj_O_Administratora("/dane/Bazamoxo.adb"));

    Gdy_Otwarte<core::Okno_Pierwszego_Administratora>(
        [](core::Okno_Pierwszego_Administratora* okno) { Nacisnij(okno, Qt::Key_Escape); });
    EXPECT_FALSE(core::Zapytaj_O_Administratora("/dane/Bazamoxo.adb"));
}

}  // namespace
}  // namespace tests
