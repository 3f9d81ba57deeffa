// The log viewer: which lines of Log.txt it shows, in which colour, and its window TForm98.
#include "core/log_viewer.h"
#include "core/message_service.h"
#include "core/tform98.h"
#include "test_support.h"
#include "layout_guard.h"

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using core::Filtry_Logu;
using core::Kolor_Linii;
using core::Linia_Logu;
namespace fs = std::filesystem;

namespace {

// Short names for the tables below. The window test shows what two of them look like on the
// screen: Czerwony is Qt::red and Niebieski is Qt::blue.
constexpr auto D = Kolor_Linii::Domyslny;
constexpr auto R = Kolor_Linii::Czerwony;
constexpr auto B = Kolor_Linii::Niebieski;

const std::string U = " (uzytkownik: jkowal --> Jan Nowak)";
// The fixture's six lines, as the viewer must show them (UTF-8).
const std::vector<std::string> Linie_Fixtury = {
    "2024-03-05 08:00:00  Uruchomienie aplikacji" + U,
    "2024-03-05 08:01:10  Dodanie nowego konta w Wykazie Struktur" + U,
    "2024-03-05 08:02:20  Zapis konta [130] w Wykazie Struktur" + U,
    "2024-03-05 08:03:30  Usunięcie konta [130] w Wykazie Struktur" + U,
    "2024-03-05 08:04:40  Usunięcie zapisu testowego" + U,
    "2024-03-05 16:15:00  Zamknięcie aplikacji" + U,
};

// Builds the expected lines from pairs of an index into Linie_Fixtury and a colour. An index may
// occur twice: {4, R}, {4, B} gives the same text once in red and once in blue.
std::vector<Linia_Logu> Oczekiwane(const std::vector<std::pair<int, Kolor_Linii>>& wybor)
{
    std::vector<Linia_Logu> wynik;
    for (const auto& [i, kolor] : wybor)
        wynik.push_back({Linie_Fixtury[std::size_t(i)], kolor});
    return wynik;
}

// Works on a copy in a fresh folder, so the fixture stays untouched and the copy can bear a name
// in another case.
fs::path Folder_Z_Logiem(const std::string& nazwa = "Log.txt")
{
    const fs::path folder = tests::fresh_folder("logi");
    fs::copy_file(tests::fixture("log/Log.txt"), folder / nazwa);
    return folder;
}

// Runs the event loop until the window reports the end of loading. If loading is already over, no
// signal would come any more, so the loop is not entered. The 20-second timer keeps a lost signal
// from hanging the test; the checks after the call then fail instead.
void Czekaj_Na_Wczytanie(core::TForm98& okno)
{
    QEventLoop petla;
    QObject::connect(&okno, &core::TForm98::Logi_Wczytane, &petla, &QEventLoop::quit);
    QTimer::singleShot(20000, &petla, &QEventLoop::quit);
    if (okno.Wczytuje())
        petla.exec();
}

}  // namespace

TEST(LogViewer, FiltersAndColours)
{
    struct Przypadek {
        const char* opis;
        Filtry_Logu filtry;
        std::vector<std::pair<int, Kolor_Linii>> linie;
    };
    const std::vector<Przypadek> przypadki = {
        {"no box", {}, {{0, D}, {1, D}, {2, B}, {3, R}, {4, B}, {5, D}}},
        {"Dodanie + Usunięcie", {.usuniecie = true, .dodanie = true}, {{1, D}, {3, R}, {4, R}}},
        {"Usunięcie + Korekta", {.usuniecie = true, .korekta = true}, {{2, B}, {3, R}, {4, R}, {4, B}}},
        {"Uruchomienie", {.uruchomienie = true}, {{0, D}}},
        {"Zamknięcie", {.zamkniecie = true}, {{5, D}}},
        {"every box", {true, true, true, true, true}, {{0, D}, {1, D}, {2, B}, {3, R}, {4, R}, {4, B}, {5, D}}},
    };
    const fs::path folder = Folder_Z_Logiem();
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        core::Pokaz_Logi pokaz(folder / "Log.txt", p.filtry);
        // The file must be opened before lines are taken from it; ASSERT ends the test here if
        // that fails.
        ASSERT_TRUE(pokaz.Otworz());
        EXPECT_EQ(pokaz.Wszystkie(), Oczekiwane(p.linie));
    }
}

// Loading in batches gives the same lines as loading at once, whatever the batch size.
TEST(LogViewer, BatchesNeitherLoseNorRepeatLines)
{
    const fs::path folder = Folder_Z_Logiem();
    // The fixture has six lines: 1 takes them singly, 4 leaves a short last batch of two, 6 ends
    // exactly with the file and 7 asks for more than there is.
    for (std::size_t partia : {1u, 4u, 6u, 7u}) {
        SCOPED_TRACE(partia);
        core::Pokaz_Logi pokaz(folder / "Log.txt", {});
        ASSERT_TRUE(pokaz.Otworz());
        std::vector<Linia_Logu> wszystkie;
        while (!pokaz.Koniec())
            for (auto& l : pokaz.Nastepna_Partia(partia))
                wszystkie.push_back(l);
        // ASSERT, not EXPECT, because the loop below indexes Linie_Fixtury by the positions of the
        // loaded lines.
        ASSERT_EQ(wszystkie.size(), Linie_Fixtury.size());
        for (std::size_t i = 0; i < wszystkie.size(); ++i)
            EXPECT_EQ(wszystkie[i].tekst, Linie_Fixtury[i]);
    }
}

TEST(LogViewer, FileFoundWithoutRegardToCaseAndDamagedBytesShownAsQuestionMarks)
{
    // A folder with no log gives nullopt and no exception.
    EXPECT_EQ(core::Znajdz_Plik_Logu(tests::fresh_folder("logi")), std::nullopt);
    const fs::path folder = Folder_Z_Logiem("log.txt");
    // The returned path has the name as it stands on the disk, which matters where file names
    // differ by case.
    EXPECT_EQ(core::Znajdz_Plik_Logu(folder), folder / "log.txt");

    // In Windows-1250 0xB3 is "ł" and 0xF1 is "ń". The literals below are split after these codes
    // because the letters "a" and "c" that follow would be read as further hex digits. The
    // temporary stream closes at the end of its statement, so the file is complete before it is
    // searched for.
    const fs::path inny = tests::fresh_folder("logi");
    // 0x98 is not defined in Windows-1250; the line around it still shows, its last line too.
    std::ofstream(inny / "LOG.TXT", std::ios::binary) << "2024-03-05  Zapis \x98 \xB3" "adu\r\nbez ko\xF1" "ca";
    const auto plik = core::Znajdz_Plik_Logu(inny);
    ASSERT_TRUE(plik);
    core::Pokaz_Logi pokaz(*plik, {});
    ASSERT_TRUE(pokaz.Otworz());
    // The undefined byte becomes one question mark and the rest of its line is decoded as usual.
    // The second line has no line end and is still returned.
    EXPECT_EQ(pokaz.Wszystkie(), (std::vector<Linia_Logu>{{"2024-03-05  Zapis ? ładu", B}, {"bez końca", D}}));
}

TEST(LogViewerWindow, OpensWithItsControlsAndClosesByEscAndExit)
{
    core::TForm98 okno(Folder_Z_Logiem(), nullptr);
    EXPECT_EQ(okno.windowTitle(), QString::fromUtf8("Logi Programu Księgowego MOXU"));
    const std::vector<std::pair<const char*, const char*>> przyciski = {
        {"CheckBox1", "Usunięcie pozycji"}, {"CheckBox2", "Korekta pozycji"},
        {"CheckBox3", "Dodanie pozycji"},   {"CheckBox4", "Uruchomienie programu"},
        {"CheckBox5", "Zamknięcie programu"},
    };
    for (const auto& [nazwa, opis] : przyciski) {
        auto* box = okno.findChild<QCheckBox*>(nazwa);
        ASSERT_NE(box, nullptr) << nazwa;
        EXPECT_EQ(box->text(), QString::fromUtf8(opis));
    }
    auto* start = okno.findChild<QPushButton*>("BitBtn1");
    auto* wyjscie = okno.findChild<QPushButton*>("BitBtn12");
    auto* tekst = okno.findChild<QTextEdit*>("RichEdit1");
    // The pointers are used from here on, so a missing control has to stop the test.
    ASSERT_TRUE(start && wyjscie && tekst);
    EXPECT_EQ(start->text(), "&Start");
    EXPECT_EQ(wyjscie->text(), QString::fromUtf8("&Wyjście"));
    EXPECT_TRUE(tekst->isReadOnly());
    EXPECT_EQ(tekst->font().pointSize(), 10);
    EXPECT_EQ(tekst->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    // Shown again after a load: the text is cleared and "&Start" has the focus.
    tekst->setPlainText("stare");
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    // Lets the events that follow the showing run before the text and the focus are checked.
    QApplication::processEvents();
    EXPECT_TRUE(tekst->toPlainText().isEmpty());
    EXPECT_EQ(okno.focusWidget(), start);

    // The key goes straight to the window and not to the focused button, so the window's own
    // handling of Esc is tested.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&okno, &esc);
    EXPECT_FALSE(okno.isVisible());

    // Esc has hidden the window, so it is shown again to try the second way of closing it.
    okno.show();
    QApplication::processEvents();
    wyjscie->click();
    EXPECT_FALSE(okno.isVisible());
}

TEST(LogViewerWindow, StartShowsTheColouredLinesOfTheTickedBoxes)
{
    core::TForm98 okno(Folder_Z_Logiem(), nullptr);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    // The same choice as the "Usunięcie + Korekta" case above, now made through the boxes, so the
    // expected lines are the same four.
    okno.findChild<QCheckBox*>("CheckBox1")->setChecked(true);
    okno.findChild<QCheckBox*>("CheckBox2")->setChecked(true);
    okno.findChild<QPushButton*>("BitBtn1")->click();
    Czekaj_Na_Wczytanie(okno);

    const QTextDocument* dokument = okno.findChild<QTextEdit*>("RichEdit1")->document();
    const std::vector<std::pair<int, QColor>> oczekiwane = {
        {2, Qt::blue}, {3, Qt::red}, {4, Qt::red}, {4, Qt::blue}};
    // An extra empty paragraph after the last line would make the count five, so this also guards
    // the end of the text.
    ASSERT_EQ(dokument->blockCount(), int(oczekiwane.size()));
    for (int i = 0; i < dokument->blockCount(); ++i) {
        SCOPED_TRACE(i);
        const QTextBlock blok = dokument->findBlockByNumber(i);
        EXPECT_EQ(blok.text().toStdString(), Linie_Fixtury[std::size_t(oczekiwane[std::size_t(i)].first)]);
        // Looks at the first fragment of the paragraph, so it is the colour at the start of the
        // line that is compared.
        const QTextCharFormat format = blok.begin().fragment().charFormat();
        EXPECT_EQ(format.foreground().color(), oczekiwane[std::size_t(i)].second);
    }
}

// A log many batches long loads completely, in order, while the event loop keeps running.
TEST(LogViewerWindow, LargeLogLoadsInBatches)
{
    const fs::path folder = tests::fresh_folder("logi");
    // Three full batches and a remainder of 7, so both a full batch and a short last one occur
    // whatever the batch size is, as long as it is above 7.
    const int ile = int(core::TForm98::Linii_W_Partii) * 3 + 7;
    {
        // The inner block closes the stream, so the whole log is on the disk before the window
        // reads it.
        std::ofstream out(folder / "Log.txt", std::ios::binary);
        for (int i = 0; i < ile; ++i)
            out << "2024-03-05 08:00:00  Dodanie pozycji " << i << "\r\n";
    }
    core::TForm98 okno(folder, nullptr);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    int tykniecia = 0;
    QTimer zegar;
    QObject::connect(&zegar, &QTimer::timeout, [&] { ++tykniecia; });
    // An interval of 0 makes the timer fire as the event loop turns. Ticks counted during loading
    // show that the batches give control back in between.
    zegar.start(0);
    okno.findChild<QPushButton*>("BitBtn1")->click();
    // The click returns while loading is still going on; a load done wholly inside the handler
    // would fail here.
    EXPECT_TRUE(okno.Wczytuje());
    Czekaj_Na_Wczytanie(okno);
    EXPECT_FALSE(okno.Wczytuje());
    EXPECT_GT(tykniecia, 0);

    const QTextDocument* dokument = okno.findChild<QTextEdit*>("RichEdit1")->document();
    ASSERT_EQ(dokument->blockCount(), ile);
    // The last number in the last paragraph, together with the count, shows that the end of the
    // log arrived in its place.
    EXPECT_EQ(dokument->findBlockByNumber(ile - 1).text().toStdString(),
              "2024-03-05 08:00:00  Dodanie pozycji " + std::to_string(ile - 1));
}

TEST(LogViewerWindow, MissingFileShowsItsMessage)
{
    // Set up before the click so that the message is recorded and can be read back from Pokazane;
    // whatever the script reports through this function becomes a test failure.
    core::Skrypt_Komunikatow skrypt([](const std::string& opis) { ADD_FAILURE() << opis; });
    core::TForm98 okno(tests::fresh_folder("logi"), nullptr);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    okno.findChild<QPushButton*>("BitBtn1")->click();
    // With no file no loading begins, so there is no end of loading to wait for.
    EXPECT_FALSE(okno.Wczytuje());
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_EQ(skrypt.Pokazane()[0].tekst, "Brak pliku logów --> log.txt");
    EXPECT_EQ(okno.findChild<QTextEdit*>("RichEdit1")->toPlainText(), "");
}
