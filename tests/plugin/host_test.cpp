// The host without the plug-in: scripts over the sample declaration, its file system.
#include "plugin_test_support.h"

#include "core/message_service.h"
#include "platform/os/desktop_open.h"
#include "plugin/host/host_file.h"
#include "plugin/host/script_engine.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QTime>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace plugin_tests;

// Gives a null pointer when the sample cannot be read. ASSERT cannot be used in a function that
// returns a value, so the callers assert the result before they use it.
std::unique_ptr<eqhost::Fixture_Document> probka()
{
    std::string blad;
    auto d = eqhost::Fixture_Document::Read((std::filesystem::path(EQUANDEL_FIXTURES) / "PIT-37.xml").string(), &blad);
    EXPECT_TRUE(d) << blad;
    return d;
}

TEST(Skrypty, OdpowiedziSkryptowNaProbce)
{
    // `odpowiedz` tells no answer from an empty one. A script that leaves event.value alone has
    // none, while one that sets it to null answers with an empty string.
    struct Przypadek {
        const char* skrypt;
        bool sukces;
        std::optional<std::string> odpowiedz;
    };
    // Kept in a variable because the table stores just the pointer from c_str(), which must stay
    // valid while the rows run. A node that does not exist resolves to null and does not throw.
    const std::string istnieje = "var n = xfa.resolveNode('xfa.form.Deklaracja1.Strona1.Brak.Pola'); "
                                 "event.value = (n === null) ? 'null' : 'jest';";
    // A script that throws fails and has no answer, even when it set event.value before. The last
    // row depends on the second: `a` was declared there, on the same document, and must be gone.
    const Przypadek przypadki[] = {
        {"event.value='abc'", true, "abc"},
        {"var a=1;", true, std::nullopt},
        {"event.value=null", true, ""},
        {"event.value=true", true, "true"},
        {"throw new Error('x')", false, std::nullopt},
        {"event.value='a'; throw 'x'", false, std::nullopt},
        {"event.value=this.documentFileName", true, "PIT-37.pdf"},
        {"event.value='Żółć'", true, "\xC5\xBB\xC3\xB3\xC5\x82\xC4\x87"},
        {istnieje.c_str(), true, "null"},
        {"event.value=xfa.form.nodes.length + ':' + xfa.form.nodes.item(0).name", true, "1:Deklaracja1"},
        {"event.value=xfa.resolveNode('xfa.form.Deklaracja1.Strona1.Naglowek.Schema').rawValue", true, "1-0E"},
        {"event.value=String(xfa.resolveNode('xfa.form.Deklaracja1.Strona1.Podmiot1.OsobaFizyczna.PESEL').rawValue)",
         true, "70013112345"},
        {"event.value=xfa.resolveNode('xfa.form.Deklaracja1.Strona1.Podmiot1').name", true, "Podmiot1"},
        {"event.value=typeof a", true, "undefined"},  // no run sees another's variables
    };
    auto d = probka();
    ASSERT_TRUE(d);
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.skrypt);
        const eqhost::Script_Result r = eqhost::Run_Script(*d, p.skrypt, {});
        EXPECT_EQ(r.success, p.sukces);
        EXPECT_EQ(r.answer, p.odpowiedz);
    }
}

TEST(Skrypty, DokumentBezModeluFormularza)
{
    // Without a form model the name xfa is not defined at all. A script can ask with typeof,
    // whereas using the name directly would throw. The null pointer says that no error text is
    // wanted.
    auto d = eqhost::Fixture_Document::Parse(Dokument("", false), nullptr);
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->Has_Form());
    EXPECT_EQ(eqhost::Run_Script(*d, "event.value=typeof xfa", {}).answer, "undefined");
}

TEST(Skrypty, WartoscUstawionaZostajeWDokumencie)
{
    auto d = probka();
    ASSERT_TRUE(d);
    // Scripts name a field from xfa.form and the root subform down, whereas Field takes the path
    // below that root. Both lead to the same value.
    const std::string pesel = "xfa.resolveNode('xfa.form.Deklaracja1.Strona1.Podmiot1.OsobaFizyczna.PESEL')";
    EXPECT_TRUE(eqhost::Run_Script(*d, pesel + ".rawValue = '85010112345';", {}).success);
    // A second run reads what the first one wrote. Variables end with their run, but field values
    // belong to the document.
    EXPECT_EQ(eqhost::Run_Script(*d, "event.value=" + pesel + ".rawValue", {}).answer, "85010112345");
    EXPECT_EQ(d->Field("Strona1.Podmiot1.OsobaFizyczna.PESEL")->value, "85010112345");
}

TEST(Skrypty, WalidacjaPokazujeKomunikatyFormularza)
{
    core::Skrypt_Komunikatow skrypt([](const std::string& o) { ADD_FAILURE() << o; });
    auto d = probka();
    ASSERT_TRUE(d);
    const std::string walidacja = "event.value = xfa.resolveNode('xfa.form.Deklaracja1').execValidate()";
    EXPECT_EQ(eqhost::Run_Script(*d, walidacja, {}).answer, "true");
    EXPECT_TRUE(skrypt.Pokazane().empty());
    // Makes two required fields null. Validation does not stop at the first: both messages appear,
    // in the order NIP, Nazwisko, and the answer is false.
    d->Field("Strona1.Podmiot1.OsobaFizyczna.NIP")->value.reset();
    d->Field("Strona1.Podmiot1.OsobaFizyczna.Nazwisko")->value.reset();
    EXPECT_EQ(eqhost::Run_Script(*d, walidacja, {}).answer, "false");
    EXPECT_EQ(skrypt.Teksty(), (std::vector<std::string>{"Pole Strona1.Podmiot1.OsobaFizyczna.NIP musi zostać wypełnione.",
                                                         "Pole Strona1.Podmiot1.OsobaFizyczna.Nazwisko musi zostać wypełnione."}));
    // A subform holding no required field validates.
    EXPECT_EQ(eqhost::Run_Script(*d, "event.value = xfa.resolveNode('xfa.form.Deklaracja1.Strona1.Naglowek').execValidate()", {})
                  .answer,
              "true");
}

TEST(Skrypty, PrzeksztalcenieXslDanych)
{
    auto d = probka();
    ASSERT_TRUE(d);
    // The identity transform, which copies attributes and nodes as they are, so differences in the
    // result come from the host. The text is pasted into a script string in single quotes and so
    // must hold no apostrophe, backslash or line break.
    const std::string tozsamosc =
        "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
        "<xsl:output method=\"xml\" omit-xml-declaration=\"yes\" encoding=\"UTF-8\"/>"
        "<xsl:template match=\"@*|node()\"><xsl:copy><xsl:apply-templates select=\"@*|node()\"/></xsl:copy>"
        "</xsl:template></xsl:stylesheet>";
    const auto r = eqhost::Run_Script(*d, "event.value = xfa.data.nodes.item(0).applyXSL('" + tozsamosc + "')", {});
    ASSERT_TRUE(r.answer);
    // The data root carries every namespace in scope at it, the XFA one included.
    EXPECT_EQ(r.answer->rfind("<Deklaracja xmlns=\"http://wzor.example/deklaracja/1/\" "
                              "xmlns:etd=\"http://wzor.example/typy/1/\" "
                              "xmlns:xfa=\"http://www.xfa.org/schema/xfa-data/1.0/\"><Naglowek>",
                              0),
              0u)
        << *r.answer;
    // The ampersand is still escaped after the transform, so the answer remains well-formed XML.
    EXPECT_NE(r.answer->find("<etd:Nazwisko>KOWALSKA &amp; SYN</etd:Nazwisko>"), std::string::npos) << *r.answer;
    // A stylesheet that is not one answers null.
    EXPECT_EQ(eqhost::Run_Script(*d, "event.value = String(xfa.data.nodes.item(0).applyXSL('<nie-arkusz/>'))", {}).answer,
              "null");
    // This text is not even well-formed, while the one above is XML but no stylesheet. Both give
    // null without an exception. String() makes that visible, since a plain null would come back
    // as an empty string.
    EXPECT_EQ(eqhost::Run_Script(*d, "event.value = String(xfa.data.nodes.item(0).applyXSL('<<'))", {}).answer, "null");
}

TEST(Skrypty, AdresOtwieranyPrzezPulpitIZegar)
{
    auto d = probka();
    ASSERT_TRUE(d);
    {
        // Takes the place of the desktop for this block, so the address is recorded instead of
        // opened.
        platform::os::Recorded_Desktop_Open otwarte;
        EXPECT_TRUE(eqhost::Run_Script(*d, "app.launchURL('http://127.0.0.1:1/x', true)", {}).success);
        ASSERT_EQ(otwarte.opened().size(), 1u);
        EXPECT_EQ(otwarte.opened()[0].string(), "http://127.0.0.1:1/x");
    }
    eqhost::Script_Settings ustawienia;
    // A fixed clock governs new Date() without arguments. A date with arguments must ignore it,
    // which the last part of the script checks with 2001. Months count from 0 in scripts, hence
    // the 1 added to get 3.
    ustawienia.clock = QDateTime(QDate(2016, 3, 5), QTime(12, 0));
    const std::string data =
        "var d = new Date(); event.value = d.getFullYear() + ',' + (d.getMonth() + 1) + ',' + d.getDate() + ',' + "
        "d.getHours() + ',' + new Date(2001, 0, 2).getFullYear()";
    EXPECT_EQ(eqhost::Run_Script(*d, data, ustawienia).answer, "2016,3,5,12,2001");
}

TEST(Dokument, NiepoprawnyPlikOdrzucony)
{
    std::string blad;
    // Three ways to be refused: well-formed XML with another root, a text that breaks off, and a
    // file that does not exist. The first must also fill in the error text.
    EXPECT_FALSE(eqhost::Fixture_Document::Parse("<inny/>", &blad));
    EXPECT_FALSE(blad.empty());
    EXPECT_FALSE(eqhost::Fixture_Document::Parse("<dokument", &blad));
    EXPECT_FALSE(eqhost::Fixture_Document::Read("/nie/ma/takiego.xml", &blad));
}

// ---- The host's file system ------------------------------------------------------------------------

std::string tresc(const std::filesystem::path& p)
{
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// The lowest layer under the plug-in's saving: open, write and close, without the notes shown to
// the user.
TEST(PlikiHosta, OtwarcieDoZapisuZapisIZamkniecie)
{
    const auto folder = std::filesystem::temp_directory_path() / ("eqhost-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    struct Przypadek {
        const char* nazwa;
        std::optional<std::string> bylo;  // what the file held before
        std::string sciezka;
        bool otwarty;
        std::optional<std::string> jest;
    };
    // The older file holds six bytes and gets three. Without truncation it would still read
    // abcdef, so the expected abc proves that opening for writing empties the file.
    const Przypadek przypadki[] = {
        {"nowy", std::nullopt, (folder / "nowy.xml").string(), true, "abc"},
        {"dluzszy_skrocony", "abcdef", (folder / "stary.xml").string(), true, "abc"},
        {"brak_folderu", std::nullopt, (folder / "brak" / "a.xml").string(), false, std::nullopt},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        if (p.bylo)
            std::ofstream(p.sciezka, std::ios::binary) << *p.bylo;
        EqFile f = eqhost::File_Open_Write(p.sciezka.c_str());
        EXPECT_EQ(f != nullptr, p.otwarty);
        // A missing folder gives a null handle, so there is nothing to write or close, and the
        // folder is not expected to be created.
        if (!f)
            continue;
        EXPECT_EQ(eqhost::File_Write(f, "abc", 3), 3);
        EXPECT_TRUE(eqhost::File_Close(f));
        // Read after the close, when the written bytes have reached the file.
        EXPECT_EQ(tresc(p.sciezka), p.jest);
    }
    // The device opens normally and fails on writing. The write itself has to report fewer than 3
    // bytes, so the error must not wait in a buffer until the close.
    EqFile pelny = eqhost::File_Open_Write("/dev/full");
    ASSERT_NE(pelny, nullptr);
    EXPECT_LT(eqhost::File_Write(pelny, "abc", 3), 3);
    eqhost::File_Close(pelny);
    std::filesystem::remove_all(folder);
}

}  // namespace
