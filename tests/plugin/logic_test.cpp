// The plug-in's logic linked directly: the state behind the handshake, the commands over fixture
// documents, the dialogs 119 and 121.
#include "plugin_test_support.h"

#include "core/message_service.h"
#include "plugin/about_dialog.h"
#include "plugin/commands.h"
#include "plugin/plugin_entry.h"
#include "plugin/plugin_state.h"
#include "plugin/xml_page_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using namespace plugin_tests;
using equandel::State;
using equandel::Tabela_Hosta;

// Runs the plug-in inside the test program, so that a case can read the plug-in's own state as
// well as what the host saw. The handshake tests pass the linked entry to the shared table of
// cases and then look at the state each load left. The command tests build a host, load the
// plug-in, open a fixture document, press a toolbar button and compare the message script, the
// host's record and the wizard counter. That state is shared by the whole program, so the
// expectations rely on a load resetting it. The dialog test needs no host and drives real modal
// windows through timers.
bool laduj_wejscie(eqhost::Host& h)
{
    return h.Load_Entry(&equandel::Plug_In_Main);
}

// The state each case leaves, where the host cannot see it.
TEST(Uscisk, StanWtyczkiPoKazdymLadowaniu)
{
    // Keyed by the case names of Przypadki_Uscisku. A case without an entry gets just the window
    // check, so renaming a case there without renaming it here drops its check silently. The
    // checks are callables because the state has to be read after the load of that case.
    const std::map<std::string, std::function<void()>> stan{
        {"domyslny",
         [] {
             EXPECT_FALSE(State().ProtectedMode);
             EXPECT_NE(State().FormsTable, nullptr);
             EXPECT_EQ(equandel::Imported(Tabela_Hosta::Core).version, EQ_VERSION(6, 0));
             EXPECT_EQ(equandel::Imported(Tabela_Hosta::AcroSupport).version, EQ_VERSION(8, 0));
         }},
        {"Core_5_1_bez_wersji", [] { EXPECT_EQ(equandel::Imported(Tabela_Hosta::Core).version, EQ_VERSION(5, 1)); }},
        {"PDSysFont_4_5_bez_wersji",
         [] { EXPECT_EQ(equandel::Imported(Tabela_Hosta::PDSysFont).version, EQ_VERSION(4, 5)); }},
        {"bez_Forms", [] { EXPECT_EQ(State().FormsTable, nullptr); }},
        {"tryb_chroniony", [] { EXPECT_TRUE(State().ProtectedMode); }},
        {"bez_piaskownicy",
         [] {
             // With no sandbox table the plug-in cannot ask about protected mode. The shared case
             // requires that the record holds no protected_mode line, and the flag has to read
             // false.
             EXPECT_EQ(State().SandboxTable, nullptr);
             EXPECT_FALSE(State().ProtectedMode);
         }},
    };
    Sprawdz_Przypadki_Uscisku(&laduj_wejscie, [&](const Przypadek_Uscisku& p, eqhost::Host& h) {
        // This runs for refused loads too, so the window has to be stored even when the setup ends
        // with false.
        EXPECT_EQ(State().HostMainWindow, reinterpret_cast<EqWindow>(h.Main_Window()));
        if (auto i = stan.find(p.nazwa); i != stan.end())
            i->second();
    });
}

// A load after a protected one starts from a fresh state.
TEST(Uscisk, KolejneLadowanieZaczynaOdNowa)
{
    {
        // The inner scope destroys the first host before the second one is built, so the two loads
        // follow each other and never overlap.
        eqhost::Host_Configuration c;
        c.protected_mode = true;
        eqhost::Host h(c);
        ASSERT_TRUE(laduj_wejscie(h));
        // Without this the last check would prove nothing: the flag must really have been true
        // before the second load can be seen to clear it.
        ASSERT_TRUE(State().ProtectedMode);
    }
    eqhost::Host h;
    ASSERT_TRUE(laduj_wejscie(h));
    EXPECT_FALSE(State().ProtectedMode);
}

// ---- Commands ------------------------------------------------------------------------------------

constexpr const char* skrypt_walidacji =
    "var xt = 'xfa.form.'+xfa.form.nodes.item(0).name; var rc = xfa.resolveNode(xt).execValidate(); "
    "if(rc!=null && rc==true){event.value='true';} else { event.value='false';}";

const std::string naglowek_1_0E = "<pole sciezka=\"Strona1.Naglowek.Schema\">1-0E</pole>";
const std::string nip_wypelniony = "<pole sciezka=\"Strona1.Podmiot1.NIP\" wymagane=\"T\">1234563218</pole>";
const std::string nip_pusty = "<pole sciezka=\"Strona1.Podmiot1.NIP\" wymagane=\"T\"/>";

// A non-null komunikat means that both commands stop at the plug-in's own box. With komunikat null
// the form is accepted, and komunikat_formularza then decides whether the validation run by
// QZ:SaveXML answers false or true.
struct Sytuacja {
    const char* nazwa;
    std::optional<std::string> dokument;  // none: nothing open
    bool forms = true;
    const char* komunikat = nullptr;       // the plug-in's box, or none (the form accepted)
    // For "Podpisz i wyślij" of an accepted form: the form's own message, when a field is missing.
    const char* komunikat_formularza = nullptr;
};

// A Schema field that is missing or empty is accepted just like 1-0E. The text NONE is refused,
// with the same message as a document that has no form model. Rows that leave out the later
// members keep the defaults: Forms present and no message.
std::vector<Sytuacja> sytuacje()
{
    return {
        {"brak_dokumentu", std::nullopt, true, equandel::NoDocumentMessage},
        {"bez_Forms", Dokument(naglowek_1_0E + nip_wypelniony), false, equandel::NoFormsMessage},
        {"bez_modelu_formularza", Dokument("", false), true, equandel::UnsupportedMessage},
        {"Schema_NONE", Dokument("<pole sciezka=\"Strona1.Naglowek.Schema\">NONE</pole>" + nip_wypelniony), true,
         equandel::UnsupportedMessage},
        {"bez_pola_Schema", Dokument(nip_wypelniony), true},
        {"Schema_null", Dokument("<pole sciezka=\"Strona1.Naglowek.Schema\"/>" + nip_wypelniony), true},
        {"Schema_1_0E", Dokument(naglowek_1_0E + nip_wypelniony), true},
        {"wymagane_puste", Dokument(naglowek_1_0E + nip_pusty), true, nullptr,
         "Pole Strona1.Podmiot1.NIP musi zostać wypełnione."},
    };
}

// Each situation runs once for each button, 8 x 2 = 16 runs, with a new host every time.
TEST(Polecenia, SprawdzeniaDokumentuObuPolecen)
{
    for (const Sytuacja& s : sytuacje()) {
        for (const char* przycisk : {"QZ:ShowXML", "QZ:SaveXML"}) {
            SCOPED_TRACE(std::string(s.nazwa) + " " + przycisk);
            core::Skrypt_Komunikatow skrypt([](const std::string& o) { ADD_FAILURE() << o; });
            eqhost::Host_Configuration c;
            // The table has to go before the host is built from the configuration. The load still
            // succeeds without it, so the refusal comes when the command runs.
            if (!s.forms)
                c.registry.erase("Forms");
            eqhost::Host host(c);
            QWidget okno;
            host.Set_Main_Window(&okno);
            ASSERT_TRUE(laduj_wejscie(host));
            if (s.dokument) {
                std::string blad;
                auto d = eqhost::Fixture_Document::Parse(*s.dokument, &blad);
                ASSERT_TRUE(d) << blad;
                host.Add_Document(std::move(d));
            }
            // The load leaves its own lines, among them a lookup of the Forms table. Clearing them
            // makes the checks below speak of the command alone.
            host.Clear_Record();
            eqhost::Host_Toolbar* pasek = host.Find_Toolbar("QZ:E-Quandel");
            ASSERT_NE(pasek, nullptr);
            eqhost::Host_Button* b = nullptr;
            for (auto* k : pasek->buttons)
                if (k->name == przycisk)
                    b = k;
            ASSERT_NE(b, nullptr);
            const bool podpis = std::string(przycisk) == "QZ:SaveXML";
            // An accepted form shows its XML in dialog 119.
            bool pokazany_119 = false;
            // The watcher has to be armed before the button runs, because a modal dialog holds up
            // the call until it is closed. It looks every 10 ms, about 2 seconds in all, and then
            // reports a failure. So it is armed just for the runs that should open the dialog.
            if (!s.komunikat && !podpis)
                gdy_modalne("119", [&](QWidget* w) {
                    pokazany_119 = true;
                    w->findChild<QPushButton*>("IDOK")->click();
                });
            host.Run_Button(*b);
            EXPECT_EQ(pokazany_119, !s.komunikat && !podpis);
            if (s.komunikat) {
                // An ASSERT, because the next line indexes the first box.
                ASSERT_EQ(skrypt.Okna_Ogolne().size(), 1u);
                EXPECT_EQ(skrypt.Okna_Ogolne()[0],
                          (core::Skrypt_Komunikatow::Okno_Ogolne{"Kreator e-Quandel", s.komunikat, core::Ikona_Okna::Blad,
                                                                 core::Przyciski_Okna::Ok}));
                // The same box seen from the other side: it went through the host, with the main
                // window as its owner.
                EXPECT_TRUE(Zawiera_Poczatek(host.Record(), "message_box owner=main caption=Kreator e-Quandel icon=1 buttons=0"));
                EXPECT_EQ(skrypt.Pokazane().size(), 1u);
                // A refusal comes before the validation, so the script must not have been run.
                EXPECT_FALSE(Zawiera_Poczatek(host.Record(), std::string("script ") + skrypt_walidacji));
                // The counter must restart with each load. Schema_1_0E with QZ:SaveXML leaves it
                // at 1, and the next run, wymagane_puste with QZ:ShowXML, expects 0.
                EXPECT_EQ(State().WizardRuns, 0);
            } else {
                EXPECT_TRUE(skrypt.Okna_Ogolne().empty());
                // The command goes on: "Przedstaw dane" to the XML, "Podpisz i wyślij" to the
                // validation and, when it answers "true", to the wizard.
                EXPECT_EQ(Zawiera_Poczatek(host.Record(), std::string("script ") + skrypt_walidacji), podpis);
                if (podpis) {
                    // For wymagane_puste the validation answers false, the wizard stays at 0 runs
                    // and the form's own message is shown. That message appears in Pokazane but
                    // not in Okna_Ogolne, which was required to be empty above.
                    EXPECT_TRUE(W_Kolejnosci(host.Record(), {std::string("script ") + skrypt_walidacji,
                                                             s.komunikat_formularza ? "script -> answer false"
                                                                                    : "script -> answer true"}));
                    EXPECT_EQ(State().WizardRuns, s.komunikat_formularza ? 0 : 1);
                    if (s.komunikat_formularza)
                        EXPECT_EQ(skrypt.Pokazane(), (std::vector<core::Pokazany_Komunikat>{
                                                         {core::Rodzaj_Komunikatu::Informacja, "equandel-host",
                                                          s.komunikat_formularza}}));
                    else
                        EXPECT_TRUE(skrypt.Pokazane().empty());
                } else {
                    EXPECT_TRUE(skrypt.Pokazane().empty());
                    EXPECT_EQ(State().WizardRuns, 0);
                }
            }
            // Every command takes the document afresh and asks for the Forms table again.
            if (s.dokument)
                EXPECT_TRUE(W_Kolejnosci(host.Record(), {"execute " + std::string(przycisk), "active_document -> PIT-37.pdf",
                                                         s.forms ? "find_table Forms 1.2 -> found"
                                                                 : "find_table Forms 1.2 -> none"}));
        }
    }
}

TEST(Polecenia, SkryptWalidacjiToTekstCzesci)
{
    // The command test searches the host's record for the local copy of the script, so a change to
    // the plug-in's text has to be made in both places.
    EXPECT_STREQ(equandel::ValidationScript, skrypt_walidacji);
}

// ---- Dialogs ---------------------------------------------------------------------------------------

TEST(Okna, Dialog119IOknoInformacji121)
{
    QWidget wlasciciel;
    equandel::XmlPageProc okno("<a>\r\n  <b/>\r\n</a>", &wlasciciel);
    EXPECT_EQ(okno.objectName(), "119");
    EXPECT_EQ(okno.windowTitle(), "Prezentacja dokumentu w postaci XML");
    auto* pole = okno.findChild<QPlainTextEdit*>("1020");
    ASSERT_NE(pole, nullptr);
    EXPECT_TRUE(pole->isReadOnly());
    EXPECT_EQ(pole->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(pole->toPlainText(), "<a>\n  <b/>\n</a>");
    // The two CR LF pairs must count as one break each, which gives 3 blocks. Breaking at both
    // characters would give 5.
    EXPECT_EQ(pole->document()->blockCount(), 3);

    bool informacje_pokazane = false;
    // The watchers are nested in the order in which the windows open. The one for 121 is armed
    // before button 1053 is clicked, since that click does not return until 121 is closed.
    gdy_modalne("119", [&](QWidget* w) {
        gdy_modalne("121", [&](QWidget* o) {
            informacje_pokazane = true;
            EXPECT_EQ(o->windowTitle(), "Kreator e-Quandel - informacje");
            auto* tekst = o->findChild<QLabel*>("tekst");
            EXPECT_TRUE(tekst && tekst->text() ==
                                     "Kreator e-Quandel.\nWtyczka do programu Adobe Acrobat/Reader.\nwersja 4.3.0\n\n"
                                     "Kreator służy do pobrania dokumentu xml z formularza pdf,\npodpisania go i wysłania "
                                     "do systemu e-Quandel.");
            auto* budowa = o->findChild<QLabel*>("budowa");
            // Four lines are required, but their text is left open. Testing the pointer first
            // turns a missing label into a failed check instead of a crash.
            EXPECT_TRUE(budowa && budowa->text().split('\n').size() == 4);
            o->findChild<QPushButton*>("IDCANCEL")->click();
            // Back on 119 once 121 has closed: its OK closes it.
            gdy_modalne("119", [](QWidget* w119) { w119->findChild<QPushButton*>("IDOK")->click(); });
        });
        w->findChild<QPushButton*>("1053")->click();
    });
    // Accepted has to come from the OK of 119; cancelling 121 must not end or change the result of
    // the window beneath it.
    EXPECT_EQ(okno.exec(), QDialog::Accepted);
    EXPECT_TRUE(informacje_pokazane);
}

}  // namespace
