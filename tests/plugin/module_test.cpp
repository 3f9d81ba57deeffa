// The real module, loaded through the host: what it exports, the handshake table, the toolbar it
// makes, and the host's window with it.
#include "plugin_test_support.h"

#include "core/message_service.h"
#include "plugin/host/host_main_window.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

using namespace plugin_tests;

// Loads the built module from its path, so these tests see just what crosses its boundary.
// Command-line tools list its exported symbols and the libraries it needs. The shared handshake
// cases are repeated through the host's loader, and the toolbar is checked first as the host's
// data and then as widgets in the host's window. Clicks in that window go through the plug-in's
// commands, and their effect is read from the message script, the host's record and the dialog
// that opens.
std::string wyjscie(const std::string& polecenie)
{
    std::string w;
    FILE* p = ::popen(polecenie.c_str(), "r");
    // A command that cannot be started gives an empty text. The exit status is not looked at
    // either, so callers have to check for something that a successful run must print.
    if (!p)
        return w;
    char bufor[4096];
    while (std::size_t n = std::fread(bufor, 1, sizeof bufor, p))
        w.append(bufor, n);
    ::pclose(p);
    return w;
}

// Has the same signature as the loader over the linked entry, so one table of handshake cases
// serves both programs.
bool laduj_modul(eqhost::Host& h)
{
    return h.Load_Module(EQUANDEL_MODULE);
}

TEST(Modul, EksportujeTylkoPlugInMainIBezFirebirda)
{
    const std::string symbole = wyjscie("nm -D --defined-only '" EQUANDEL_MODULE "'");
    std::istringstream linie(symbole);
    std::vector<std::string> nazwy;
    // A line of nm ends with the symbol's name, as in "<address> T PlugInMain", so the text after
    // the last space is the name. Lines without a space are skipped.
    for (std::string l; std::getline(linie, l);)
        if (auto spacja = l.find_last_of(' '); spacja != std::string::npos)
            nazwy.push_back(l.substr(spacja + 1));
    // The whole list is compared, so one additional exported symbol fails the test just as a
    // missing PlugInMain does.
    EXPECT_EQ(nazwy, std::vector<std::string>{"PlugInMain"}) << symbole;

    const std::string dynamiczne = wyjscie("readelf -d '" EQUANDEL_MODULE "'");
    // Guards the check below: an empty output from readelf would also contain no libfbclient.
    EXPECT_NE(dynamiczne.find("NEEDED"), std::string::npos);
    EXPECT_EQ(dynamiczne.find("libfbclient"), std::string::npos) << dynamiczne;
}

TEST(Modul, UsciskIUstawieniaZaKazdymLadowaniem)
{
    // No second callback here: the state lives inside the loaded module, and the host's record has
    // to be enough.
    Sprawdz_Przypadki_Uscisku(&laduj_modul);
}

// Reads the picture as raw bytes, to be compared with what the button received without decoding
// either. A file that cannot be opened gives an empty vector.
std::vector<unsigned char> obraz(int numer)
{
    std::ifstream f(std::string(EQUANDEL_IMAGES) + "/" + std::to_string(numer) + ".png", std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

TEST(Modul, PasekNarzedziIPrzyciski)
{
    eqhost::Host host;
    ASSERT_TRUE(laduj_modul(host));
    ASSERT_EQ(host.Toolbars().size(), 1u);
    const eqhost::Host_Toolbar& pasek = *host.Toolbars()[0];
    EXPECT_EQ(pasek.name, "QZ:E-Quandel");
    EXPECT_EQ(pasek.title, "E-Quandel");

    ASSERT_EQ(host.Docks().size(), 2u);
    // The toolbar is registered twice, first for the application's own window and then for an
    // external one. The other settings are the same in both.
    for (int i = 0; i < 2; ++i) {
        const eqhost::Dock_Registration& d = host.Docks()[std::size_t(i)];
        EXPECT_EQ(d.toolbar, "QZ:E-Quandel");
        EXPECT_EQ(d.window, i == 0 ? EQ_DOCK_OWN_WINDOW : EQ_DOCK_EXTERNAL_WINDOW);
        EXPECT_FALSE(d.in_document);
        EXPECT_EQ(d.dock_position, EQ_DOCK_DEFAULT);
        EXPECT_FALSE(d.floating_window);
        EXPECT_EQ(d.stack, 1);
        EXPECT_EQ(d.offset_x, -1);
        EXPECT_EQ(d.offset_y, -1);
        EXPECT_TRUE(d.shown);
    }

    // The field wlaczany tells whether the plug-in gives the button an enabling callback together
    // with its client value. QZ:Log has neither, and the host must still report it as enabled.
    struct Oczekiwany {
        const char* nazwa;
        const char* etykieta;
        int priorytet;
        int obraz;
        bool wlaczany;
    };
    const Oczekiwany oczekiwane[] = {{"QZ:ShowXML", "Przedstaw dane", 1100, 131, true},
                                     {"QZ:SaveXML", "Podpisz i wyślij", 1100, 132, true},
                                     {"QZ:Log", "Rejestr wysyłek", 800, 134, false}};
    ASSERT_EQ(pasek.buttons.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const Oczekiwany& o = oczekiwane[i];
        eqhost::Host_Button& b = *pasek.buttons[i];
        SCOPED_TRACE(o.nazwa);
        EXPECT_EQ(b.name, o.nazwa);
        EXPECT_EQ(b.label, o.etykieta);
        EXPECT_EQ(b.label_priority, o.priorytet);
        EXPECT_EQ(b.image, obraz(o.obraz));
        // If the picture file were missing and the plug-in had passed no image, the comparison
        // above would match two empty vectors. This check rules that out.
        EXPECT_FALSE(b.image.empty());
        EXPECT_FALSE(b.long_only);
        EXPECT_FALSE(b.separator);
        EXPECT_NE(b.execute, nullptr);
        EXPECT_EQ(b.enabled != nullptr, o.wlaczany);
        EXPECT_EQ(b.enabled_client, o.wlaczany ? reinterpret_cast<void*>(std::intptr_t{8}) : nullptr);
        EXPECT_EQ(b.shown_in, 3u);
        // No document open: enabled all the same.
        EXPECT_TRUE(host.Button_Enabled(b));
    }
    // The toolbar is created and docked first, then all three buttons are made, and just then is
    // the toolbar looked up again by name to receive them. Other lines may stand between these,
    // because W_Kolejnosci checks order and not adjacency.
    EXPECT_TRUE(W_Kolejnosci(host.Record(),
                             {"find_toolbar QZ:E-Quandel -> none", "new_toolbar QZ:E-Quandel E-Quandel",
                              "dock_toolbar QZ:E-Quandel own", "dock_toolbar QZ:E-Quandel external",
                              "new_button QZ:ShowXML", "new_button QZ:SaveXML", "new_button QZ:Log",
                              "find_toolbar QZ:E-Quandel -> found", "set_shown_in QZ:ShowXML 3",
                              "append_button QZ:E-Quandel QZ:ShowXML", "set_shown_in QZ:SaveXML 3",
                              "append_button QZ:E-Quandel QZ:SaveXML", "set_shown_in QZ:Log 3",
                              "append_button QZ:E-Quandel QZ:Log"}));
    host.Unload();
    // The record stays readable after the unload, and the module's unload procedure has to be the
    // last thing in it.
    EXPECT_EQ(host.Record().back(), "proc unload");
}

TEST(Modul, OknoHostaZWtyczka)
{
    core::Skrypt_Komunikatow skrypt([](const std::string& o) { ADD_FAILURE() << o; });
    eqhost::Host host;
    // The window is built over the host before the module is loaded, so the status text and the
    // toolbar checked below have to reach a window that already exists.
    eqhost::HostMainWindow okno(host);
    ASSERT_TRUE(laduj_modul(host));
    EXPECT_EQ(okno.objectName(), "equandel-host");
    EXPECT_EQ(okno.findChild<QLabel*>("status")->text(), "Wtyczka załadowana");
    auto* pasek = okno.findChild<QToolBar*>("QZ:E-Quandel");
    ASSERT_NE(pasek, nullptr);
    EXPECT_EQ(pasek->windowTitle(), "E-Quandel");
    for (const char* n : {"QZ:ShowXML", "QZ:SaveXML", "QZ:Log"}) {
        auto* b = pasek->findChild<QToolButton*>(n);
        ASSERT_NE(b, nullptr) << n;
        EXPECT_TRUE(b->isEnabled());
        EXPECT_FALSE(b->icon().isNull());
    }
    EXPECT_EQ(pasek->findChild<QToolButton*>("QZ:SaveXML")->text(), "Podpisz i wyślij");

    // No document is open yet, so the command ends with the plug-in's box. It is the one box this
    // test expects, and the count is checked again near the end.
    pasek->findChild<QToolButton*>("QZ:ShowXML")->click();
    ASSERT_EQ(skrypt.Okna_Ogolne().size(), 1u);
    EXPECT_EQ(skrypt.Okna_Ogolne()[0].tekst, "Brak otwartego dokumentu PDF");
    EXPECT_EQ(skrypt.Okna_Ogolne()[0].tytul, "Kreator e-Quandel");
    EXPECT_TRUE(Zawiera_Poczatek(host.Record(), "message_box owner=main"));

    // The sample declaration: its name and fields shown.
    ASSERT_TRUE(okno.Open(std::string(EQUANDEL_FIXTURES) + "/PIT-37.xml"));
    // The label shows a document name ending in .pdf, although the fixture opened is an .xml file.
    EXPECT_EQ(okno.findChild<QLabel*>("plik")->text(), "PIT-37.pdf");
    auto* pola = okno.findChild<QTableWidget*>("pola");
    // An ASSERT, because the cells below are read by row and a shorter table would give null
    // items.
    ASSERT_EQ(pola->rowCount(), 7);
    EXPECT_EQ(pola->item(2, 0)->text(), "Strona1.Podmiot1.OsobaFizyczna.NIP");
    EXPECT_EQ(pola->item(2, 1)->text(), "1234563218");
    EXPECT_EQ(pola->item(1, 1)->text(), "DA");

    // "Przedstaw dane" over the sample: dialog 119 with the form's XML indented, line by line.
    host.Clear_Record();
    QString pokazane;
    bool zamkniete = false;
    // The text is copied before OK is clicked, while the dialog is certainly still there. The flag
    // is set after the click and shows that the watcher ran to its end.
    gdy_modalne("119", [&](QWidget* w) {
        auto* pole = w->findChild<QPlainTextEdit*>("1020");
        if (pole)
            pokazane = pole->toPlainText();
        w->findChild<QPushButton*>("IDOK")->click();
        zamkniete = true;
    });
    pasek->findChild<QToolButton*>("QZ:ShowXML")->click();
    EXPECT_TRUE(zamkniete);
    // The value KOWALSKA &amp; SYN stays escaped, because the dialog shows XML source and not the
    // field's value. The amount keeps its space and comma as they are.
    EXPECT_EQ(pokazane.toStdString(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<Deklaracja xmlns=\"http://wzor.example/deklaracja/1/\" xmlns:etd=\"http://wzor.example/typy/1/\">\n"
              "  <Naglowek>\n"
              "    <KodFormularza kodSystemowy=\"PIT-37 (22)\" wersjaSchemy=\"1-0E\">PIT-37</KodFormularza>\n"
              "    <Rok>2015</Rok>\n"
              "  </Naglowek>\n"
              "  <Podmiot1 rola=\"Podatnik\">\n"
              "    <etd:OsobaFizyczna>\n"
              "      <etd:NIP>1234563218</etd:NIP>\n"
              "      <etd:ImiePierwsze>ŁUCJA</etd:ImiePierwsze>\n"
              "      <etd:Nazwisko>KOWALSKA &amp; SYN</etd:Nazwisko>\n"
              "    </etd:OsobaFizyczna>\n"
              "  </Podmiot1>\n"
              "  <P_1>1 234,56</P_1>\n"
              "</Deklaracja>\n");
    // Still the single box from the click without a document: the script of messages was not
    // cleared, so this proves that the second click added none.
    EXPECT_EQ(skrypt.Okna_Ogolne().size(), 1u);
    // Two scripts run, one answering 1-0E and one answering the form's XML. That answer starts at
    // <Deklaracja, while the dialog's text starts with the XML declaration, so the declaration is
    // put in front afterwards.
    EXPECT_TRUE(W_Kolejnosci(host.Record(), {"execute QZ:ShowXML", "active_document -> PIT-37.pdf",
                                             "find_table Forms 1.2 -> found", "script ", "script -> answer 1-0E",
                                             "script var xsl = '<xsl:stylesheet", "script -> answer <Deklaracja"}));
    // Pictures are saved just when the variable names a folder; an ordinary run skips this.
    if (const char* folder = std::getenv("MOXU_SCREENSHOTS")) {
        okno.show();
        okno.grab().save(QString::fromUtf8(folder) + "/equandel-host.png");
    }

    // A modal state of the plug-in disables the host's toolbars until it ends.
    host.Begin_Modal();
    EXPECT_FALSE(pasek->isEnabled());
    host.End_Modal();
    EXPECT_TRUE(pasek->isEnabled());
}

TEST(Modul, OdmowaWLiniiStanuOkna)
{
    core::Skrypt_Komunikatow skrypt([](const std::string& o) { ADD_FAILURE() << o; });
    eqhost::Host_Configuration c;
    // The window exists before the refused load, so the refusal has to show in its status label.
    // No toolbar may be left behind and no message may appear.
    c.version_major = 8;
    eqhost::Host host(c);
    eqhost::HostMainWindow okno(host);
    EXPECT_FALSE(laduj_modul(host));
    EXPECT_EQ(okno.findChild<QLabel*>("status")->text(), "Wtyczka nie została załadowana");
    EXPECT_EQ(okno.findChild<QToolBar*>("QZ:E-Quandel"), nullptr);
    EXPECT_TRUE(skrypt.Pokazane().empty());
}

}  // namespace
