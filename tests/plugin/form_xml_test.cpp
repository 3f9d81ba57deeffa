// The declaration's XML: its extraction from the form, the canonical form and its failures, the
// display, the authorising data, digests and Base64, the saved files and the plug-in's settings.
// The plug-in's logic is linked directly and runs inside the host, over the sample declaration.
#include "plugin_test_support.h"

#include "core/ini_file.h"
#include "core/message_service.h"
#include "plugin/authorising_data.h"
#include "plugin/canonical_xml.h"
#include "plugin/form_xml.h"
#include "plugin/plugin_entry.h"
#include "plugin/plugin_state.h"
#include "plugin/saved_files.h"
#include "plugin/settings.h"

#include <QByteArray>
#include <QDate>
#include <QTime>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace plugin_tests;
using equandel::State;

// The expected canonical text of the sample, compared byte for byte. Attributes and namespace
// declarations stand in canonical order, the xfa declaration is gone, and etd stays on the root
// although the root's own name does not use it. The first letter of the given name is written as
// its two UTF-8 bytes. The escape ends there because the U after it is not a hexadecimal digit.
const std::string zloty_kanoniczny =
    "<Deklaracja xmlns=\"http://wzor.example/deklaracja/1/\" xmlns:etd=\"http://wzor.example/typy/1/\"><Naglowek>"
    "<KodFormularza kodSystemowy=\"PIT-37 (22)\" wersjaSchemy=\"1-0E\">PIT-37</KodFormularza><Rok>2015</Rok>"
    "</Naglowek><Podmiot1 rola=\"Podatnik\"><etd:OsobaFizyczna><etd:NIP>1234563218</etd:NIP><etd:ImiePierwsze>"
    "\xC5\x81UCJA</etd:ImiePierwsze><etd:Nazwisko>KOWALSKA &amp; SYN</etd:Nazwisko></etd:OsobaFizyczna></Podmiot1>"
    "<P_1>1 234,56</P_1></Deklaracja>";

const std::string przestrzen_bramki = "http://bramka.example/Repozytorium/Definicje/Podpis/";

// The authorising block for the sample's signer and the amount 1 234,56. The order of its elements
// is part of the expectation. The variants below are made from this text by replacing one element,
// so each piece they look for has to stay here literally.
const std::string zloty_blok =
    "<podp:DaneAutoryzujace xmlns:podp=\"http://bramka.example/Repozytorium/Definicje/Podpis/\"><podp:NIP>1234563218"
    "</podp:NIP><podp:ImiePierwsze>ŁUCJA</podp:ImiePierwsze><podp:Nazwisko>KOWALSKA &amp; SYN</podp:Nazwisko>"
    "<podp:DataUrodzenia>1970-01-31</podp:DataUrodzenia><podp:Kwota>1234.56</podp:Kwota></podp:DaneAutoryzujace>";

// Reads a whole file in binary mode, so line ends and UTF-8 bytes arrive unchanged. A file that
// cannot be opened gives an empty string, just as an empty file does.
std::string tresc(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string probka_tekst()
{
    return tresc(fs::path(EQUANDEL_FIXTURES) / "PIT-37.xml");
}

// A variable of the environment set for the scope, and put back.
class Zmienna {
public:
    // Keeps the pointer to the name, not a copy, so the name has to outlive the object; the tests
    // pass literals. An empty optional removes the variable, while an empty string sets it to an
    // empty value. SettingsFolder is tested with both.
    Zmienna(const char* nazwa, const std::optional<std::string>& wartosc) : nazwa_(nazwa)
    {
        // The old value is copied before the change, because the pointer from getenv may no longer
        // be valid after setenv or unsetenv. When the variable was not set, bylo_ stays empty and
        // the destructor removes it again.
        if (const char* b = std::getenv(nazwa))
            bylo_ = b;
        if (wartosc)
            ::setenv(nazwa, wartosc->c_str(), 1);
        else
            ::unsetenv(nazwa);
    }
    ~Zmienna()
    {
        if (bylo_)
            ::setenv(nazwa_, bylo_->c_str(), 1);
        else
            ::unsetenv(nazwa_);
    }

private:
    const char* nazwa_;
    std::optional<std::string> bylo_;
};

// A fresh folder removed at the end.
struct Folder {
    fs::path sciezka;
    Folder()
    {
        // The process number keeps parallel test programs apart and the counter keeps folders
        // within one program apart: the first folder ends in -1, the second in -2.
        static int licznik = 0;
        sciezka = fs::temp_directory_path() /
                  ("eq-form-xml-" + std::to_string(::getpid()) + "-" + std::to_string(++licznik));
        // A folder left by an earlier run that had the same process number is cleared first, so a
        // test starts with an empty one.
        fs::remove_all(sciezka);
        fs::create_directories(sciezka);
    }
    ~Folder() { fs::remove_all(sciezka); }
};

// What reaches the terminal's error stream while it lives.
class Stderr {
public:
    // Redirects descriptor 2 itself, not just the stderr stream, so text that a library writes
    // straight to the descriptor is caught too. The old descriptor is kept in zapas_ for the way
    // back.
    Stderr() : plik_(std::tmpfile())
    {
        // Text already buffered belongs to the time before the capture. It is flushed to the real
        // stream first, or it would land in the temporary file.
        std::fflush(stderr);
        zapas_ = ::dup(2);
        ::dup2(::fileno(plik_), 2);
    }
    // The descriptor is put back before the temporary file is closed.
    ~Stderr() { przywroc(); std::fclose(plik_); }
    std::string Tekst()
    {
        // Ends the capture before reading, so what is printed later goes to the terminal again.
        // The duplicated descriptor shares its position with plik_, which stands at the end after
        // the writes; hence the rewind. A second call gives the same text.
        przywroc();
        std::rewind(plik_);
        std::string t;
        char b[512];
        while (std::size_t n = std::fread(b, 1, sizeof b, plik_))
            t.append(b, n);
        return t;
    }

private:
    void przywroc()
    {
        // Both Tekst and the destructor come here. After the first pass zapas_ is -1 and the
        // second does nothing, so the saved descriptor is closed once.
        if (zapas_ < 0)
            return;
        // Still pointing at the temporary file, the stream is flushed into it. After the dup2 that
        // text would go to the terminal and be missing from the result.
        std::fflush(stderr);
        ::dup2(zapas_, 2);
        ::close(zapas_);
        zapas_ = -1;
    }
    std::FILE* plik_;
    int zapas_ = -1;
};

// The plug-in loaded into a host over a fixture declaration (the sample, or the sample changed by
// `zmien`), its settings in a fresh EQUANDEL_HOME, boxes scripted.
struct Wtyczka {
    // The order of the members matters. The script of boxes is in place before the host starts,
    // and dom exists before equandel_home reads its path. Destruction runs backwards, so the
    // variable is put back before the folder is removed. What the script reports through the
    // callback becomes a test failure.
    core::Skrypt_Komunikatow skrypt{[](const std::string& o) { ADD_FAILURE() << o; }};
    Folder dom;
    Zmienna equandel_home{"EQUANDEL_HOME", dom.sciezka.string()};
    std::unique_ptr<eqhost::Host> host;
    QWidget okno;

    // Both functions may be empty. `ustaw` changes the configuration before the host is made from
    // it, and `zmien` changes the declaration's text before it is parsed, so neither can act on a
    // finished object.
    explicit Wtyczka(const std::function<void(std::string&)>& zmien = {},
                     const std::function<void(eqhost::Host_Configuration&)>& ustaw = {})
    {
        eqhost::Host_Configuration c;
        if (ustaw)
            ustaw(c);
        host = std::make_unique<eqhost::Host>(c);
        host->Set_Main_Window(&okno);
        // A constructor cannot use the ASSERT macros, because they return a value expression.
        // Failures here are recorded with EXPECT.
        EXPECT_TRUE(host->Load_Entry(&equandel::Plug_In_Main));
        std::string tekst = probka_tekst();
        if (zmien)
            zmien(tekst);
        std::string blad;
        auto d = eqhost::Fixture_Document::Parse(tekst, &blad);
        EXPECT_TRUE(d) << blad;
        host->Add_Document(std::move(d));
        // The plug-in's functions take their document from this shared state and not from an
        // argument, so a fixture has to exist before they are called. The handle points into the
        // host and is good while this object lives.
        State().ActiveDocument = reinterpret_cast<EqDocument>(host->Active_Document());
    }
    // Writes both keys at once, so leaving out `bramka` also clears the gateway. With both empty
    // the plug-in has no namespace to use, which is the failing variant of the authorising data.
    void Ustaw_Przestrzen(const std::string& wlasna, const std::string& bramka = "")
    {
        core::Zapisz_Klucze_Ini(dom.sciezka / "equandel.ini", "eQuandel",
                                {{"AuthorisingDataNamespace", wlasna}, {"GatewayRoot", bramka}});
    }
};

// Replaces the first occurrence. Text that is not found is a test failure, so a changed sample
// cannot let a case pass on unchanged input. ASSERT leaves this helper alone, and the caller goes
// on.
void zamien(std::string& t, const std::string& co, const std::string& na)
{
    const auto i = t.find(co);
    ASSERT_NE(i, std::string::npos) << co;
    t.replace(i, co.size(), na);
}

// ---- Extraction -----------------------------------------------------------------------------------

TEST(WyciaganieXml, ZlotyTekstZProbki)
{
    Wtyczka w;
    // The form's script drops elements without child nodes, sorts attributes by name and puts a
    // marker text at the start of each element it keeps. The closing replace takes the markers out
    // again. One left behind would show in the comparison below.
    const auto xml = equandel::ExtractFormXml();
    ASSERT_TRUE(xml);
    EXPECT_EQ(*xml, zloty_kanoniczny);
    // Counts bytes, not letters: the first letter of the given name takes two. The digest below
    // covers these same bytes and is expected in capital hexadecimal digits.
    EXPECT_EQ(xml->size(), 441u);
    EXPECT_EQ(equandel::DocumentMd5Hex(*xml), "0DF5D70C71D4798DC93139CAC43BCDF1");
    EXPECT_TRUE(w.skrypt.Pokazane().empty());
    // The script as the form runs it, to the letter.
    EXPECT_STREQ(equandel::FormXmlScript,
                 "var xsl = '<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                 "<xsl:output method=\"xml\" version=\"1.0\" omit-xml-declaration=\"yes\"/><xsl:template match=\"*\">"
                 "<xsl:if test=\"child::node()\"><xsl:copy><xsl:for-each select=\"@*\"><xsl:sort select=\"name()\"/>"
                 "<xsl:copy/></xsl:for-each><xsl:text disable-output-escaping=\"yes\">R_E_M_O_V_E__M_E</xsl:text>"
                 "<xsl:apply-templates/></xsl:copy></xsl:if></xsl:template></xsl:stylesheet>'; var rc = "
                 "xfa.data.nodes.item(0).applyXSL(xsl); if(rc!=null) event.value=rc.replace(/R_E_M_O_V_E__M_E/g,'')");
}

TEST(WyciaganieXml, BezDanychFormularzaNicIBezOkna)
{
    // Empties the data element but keeps its tags, so the document still parses and the failure
    // comes from the script. The 10 is the length of "<xfa:data>", which moves the start past the
    // opening tag.
    Wtyczka w([](std::string& t) {
        const auto od = t.find("<xfa:data>") + 10;
        t.erase(od, t.find("</xfa:data>") - od);
    });
    Stderr err;
    EXPECT_FALSE(equandel::ExtractFormXml());
    EXPECT_TRUE(w.skrypt.Pokazane().empty());
    // The host records the start of the script and then its failure. The plug-in turns that into
    // an empty result, with no box and nothing on the error stream.
    EXPECT_TRUE(W_Kolejnosci(w.host->Record(), {"script var xsl", "script -> failed"}));
    EXPECT_EQ(err.Tekst(), "");
}

// ---- Canonical form -------------------------------------------------------------------------------

TEST(PostacKanoniczna, TabelaPrzypadkowIBledow)
{
    // A row gives either `wynik` or `okno`: accepted text shows no box, and refused text shows
    // exactly one and returns nothing.
    struct Przypadek {
        const char* nazwa;
        std::string wejscie;
        std::optional<std::string> wynik;
        std::optional<core::Skrypt_Komunikatow::Okno_Ogolne> okno;
    };
    // Two stages can refuse a text. Input that is not well-formed, or is empty, gets the parse
    // text. Input that parses but has no canonical form, such as one with the relative namespace
    // wzor/1, gets the canonical one.
    const std::string parse = equandel::ParseFailureText, c14n = equandel::CanonicalFailureText;
    // The first row covers most rules at once. Attributes without a namespace come first, so z, a,
    // etd:b becomes a, z, etd:b. The tab and carriage return become &#x9; and &#xD;, an empty
    // element gets an end tag, and the repeated etd and unused xfa declarations go. In the last
    // row "<a>" takes bytes 1 to 3, so the bad byte is number 4.
    const Przypadek przypadki[] = {
        {"pelny",
         "<Deklaracja xmlns=\"http://wzor.example/deklaracja/1/\" xmlns:xfa=\"http://www.xfa.org/schema/xfa-data/1.0/\" "
         "xmlns:etd=\"http://wzor.example/typy/1/\"><Naglowek z='1' a=\"x&quot;y&#9;\" etd:b=\"2\"><Puste/><Tekst>a &gt; "
         "b &lt; c &amp; \"d\" &#13;</Tekst><etd:Pole xmlns:etd=\"http://wzor.example/typy/1/\">Żółć</etd:Pole>"
         "</Naglowek></Deklaracja>",
         "<Deklaracja xmlns=\"http://wzor.example/deklaracja/1/\" xmlns:etd=\"http://wzor.example/typy/1/\"><Naglowek "
         "a=\"x&quot;y&#x9;\" z=\"1\" etd:b=\"2\"><Puste></Puste><Tekst>a &gt; b &lt; c &amp; \"d\" &#xD;</Tekst>"
         "<etd:Pole>Żółć</etd:Pole></Naglowek></Deklaracja>",
         std::nullopt},
        {"pusty_element", "<a><b/></a>", "<a><b></b></a>", std::nullopt},
        {"nie_xml", "<a><b>", std::nullopt,
         core::Skrypt_Komunikatow::Okno_Ogolne{equandel::XmlErrorCaption, parse, core::Ikona_Okna::Brak,
                                               core::Przyciski_Okna::Ok}},
        {"pusty_tekst", "", std::nullopt,
         core::Skrypt_Komunikatow::Okno_Ogolne{equandel::XmlErrorCaption, parse, core::Ikona_Okna::Brak,
                                               core::Przyciski_Okna::Ok}},
        {"wzgledna_przestrzen", "<a xmlns=\"wzor/1\"><b/></a>", std::nullopt,
         core::Skrypt_Komunikatow::Okno_Ogolne{equandel::XmlErrorCaption, c14n, core::Ikona_Okna::Brak,
                                               core::Przyciski_Okna::Ok}},
        // An entity the document declares is not expanded, so the canonical form refuses it; an
        // external one is never fetched.
        {"encja_wewnetrzna", "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>", std::nullopt,
         core::Skrypt_Komunikatow::Okno_Ogolne{equandel::XmlErrorCaption, c14n, core::Ikona_Okna::Brak,
                                               core::Przyciski_Okna::Ok}},
        {"encja_zewnetrzna", "<!DOCTYPE a [<!ENTITY e SYSTEM \"/etc/passwd\">]><a>&e;</a>", std::nullopt,
         core::Skrypt_Komunikatow::Okno_Ogolne{equandel::XmlErrorCaption, c14n, core::Ikona_Okna::Brak,
                                               core::Przyciski_Okna::Ok}},
        {"nie_utf8", std::string("<a>\xC5</a>"), std::nullopt,
         core::Skrypt_Komunikatow::Okno_Ogolne{"Błąd", "convertCodingToUTF8:\n\nNieprawidłowy znak UTF-8 w bajcie 4.",
                                               core::Ikona_Okna::Blad, core::Przyciski_Okna::Ok}},
    };
    Wtyczka w;
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        w.skrypt.Wyczysc_Pokazane();
        // The expectation is a difference from this count, because the list of general boxes is
        // not taken to be empty at the start of a row.
        const std::size_t okna = w.skrypt.Okna_Ogolne().size();
        w.host->Clear_Record();
        Stderr err;
        const auto wynik = equandel::PrepareFormXml(p.wejscie);
        // A parser that prints its own diagnostics to the terminal would fail here. The user is
        // told through the box alone.
        EXPECT_EQ(err.Tekst(), "");
        EXPECT_EQ(wynik, p.wynik);
        // ASSERT and not EXPECT, since back() on an empty list below would be undefined.
        ASSERT_EQ(w.skrypt.Okna_Ogolne().size(), okna + (p.okno ? 1 : 0));
        if (p.okno) {
            EXPECT_EQ(w.skrypt.Okna_Ogolne().back(), *p.okno);
            // Without an owner.
            EXPECT_TRUE(Zawiera_Poczatek(w.host->Record(), "message_box owner=none"));
        }
    }
    // The full row again, pinned by size and digest. The four letters of Żółć count as eight of
    // the 252 bytes.
    const std::string pelny = *equandel::PrepareFormXml(przypadki[0].wejscie);
    EXPECT_EQ(pelny.size(), 252u);
    EXPECT_EQ(equandel::DocumentMd5Hex(pelny), "825A3FFBAA2D565F4FDE41B17A22BBEF");
}

TEST(PostacKanoniczna, BrakPamieciPonowIAnuluj)
{
    Wtyczka w;
    int proby = 0;
    // Stands in for the conversion step. It runs out of memory on the first attempt and afterwards
    // hands the text back unchanged, so `proby` tells how often the step was run.
    auto zawodna = [&](std::string_view t) -> std::optional<std::string> {
        if (++proby == 1)
            throw std::bad_alloc();
        return std::string(t);
    };
    const core::Skrypt_Komunikatow::Okno_Ogolne brak_pamieci{"Błąd", equandel::OutOfMemoryText, core::Ikona_Okna::Blad,
                                                             core::Przyciski_Okna::Ponow_Anuluj};
    // The answer is queued before the call that shows the box. Retry runs the step again: attempt
    // 1 throws, attempt 2 succeeds, and the caller gets the canonical text as if nothing had
    // happened.
    w.skrypt.Ponow();
    EXPECT_EQ(equandel::PrepareFormXml("<a><b/></a>", zawodna), "<a><b></b></a>");
    EXPECT_EQ(proby, 2);
    ASSERT_EQ(w.skrypt.Okna_Ogolne().size(), 1u);
    EXPECT_EQ(w.skrypt.Okna_Ogolne()[0], brak_pamieci);

    // Without this reset the next attempt would be number 3, which does not throw, and the box to
    // be cancelled would not appear.
    proby = 0;
    w.skrypt.Anuluj();
    EXPECT_FALSE(equandel::PrepareFormXml("<a><b/></a>", zawodna));
    EXPECT_EQ(proby, 1);
    ASSERT_EQ(w.skrypt.Okna_Ogolne().size(), 2u);
    // The box of the first half is still in the list, so the cancelled one has index 1.
    EXPECT_EQ(w.skrypt.Okna_Ogolne()[1], brak_pamieci);
}

TEST(Wyswietlanie, WciecieIKonceWierszy)
{
    Wtyczka w;
    // The display form adds a declaration, indents by two spaces, ends lines with CR LF and
    // shortens <c></c> to <c/>. An element holding just text stays on one line. These are not the
    // canonical bytes, so a digest must not be taken from this text.
    EXPECT_EQ(equandel::FormatXmlForDisplay("<a><b>x</b><c></c></a>"),
              QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<a>\r\n  <b>x</b>\r\n  <c/>\r\n</a>\r\n"));
    EXPECT_TRUE(w.skrypt.Okna_Ogolne().empty());
    Stderr err;
    EXPECT_FALSE(equandel::FormatXmlForDisplay("<a>"));
    EXPECT_EQ(err.Tekst(), "");
    ASSERT_EQ(w.skrypt.Okna_Ogolne().size(), 1u);
    EXPECT_EQ(w.skrypt.Okna_Ogolne()[0].tekst, equandel::ParseFailureText);
    EXPECT_EQ(w.skrypt.Okna_Ogolne()[0].tytul, equandel::XmlErrorCaption);
}

// ---- Authorising data -----------------------------------------------------------------------------

TEST(DaneAutoryzujace, ZlotyTekstIWarianty)
{
    // One run of AppendAuthorisingData: the form's fields, the amount typed and the document text
    // go in, and either a block or a refusal comes out.
    struct Wariant {
        const char* nazwa;
        std::function<void(std::string&)> dokument;   // changes to the sample
        std::string kwota = "1 234,56";
        std::optional<std::string> tekst_dokumentu;   // DocumentText put in place of the extraction
        // The block expected, or (when empty) a failure.
        std::function<std::string()> blok;
        // Leaves both namespace settings empty. This refusal is separate because it shows a box;
        // the other refused variants show none.
        bool bez_przestrzeni = false;
    };
    // Builds the expected block later, when the row runs, by changing one element of the golden
    // block. The two texts are captured by value, because the parameters are gone by then.
    auto z = [](std::string co, std::string na) {
        return [=] {
            std::string b = zloty_blok;
            zamien(b, co, na);
            return b;
        };
    };
    // The identifier goes out as NIP when it has 10 characters and as PESEL when it has 11, or
    // when NIP is null and the form's PESEL takes its place. A null birth date leaves an empty
    // element. An amount without digits, another root, a prefixed root and an empty document are
    // refused.
    const Wariant warianty[] = {
        {"zloty", {}, "1 234,56", std::nullopt, [] { return zloty_blok; }},
        {"NIP_null_PESEL",
         [](std::string& t) {
             zamien(t, "wymagane=\"T\">1234563218</pole>", "wymagane=\"T\"/>");
         },
         "1 234,56", std::nullopt, z("<podp:NIP>1234563218</podp:NIP>", "<podp:PESEL>70013112345</podp:PESEL>")},
        {"NIP_11_znakow", [](std::string& t) { zamien(t, ">1234563218</pole>", ">12345678901</pole>"); }, "1 234,56",
         std::nullopt, z("<podp:NIP>1234563218</podp:NIP>", "<podp:PESEL>12345678901</podp:PESEL>")},
        {"DataUrodzenia_null", [](std::string& t) { zamien(t, ">1970-01-31</pole>", "/>"); }, "1 234,56",
         std::nullopt, z("<podp:DataUrodzenia>1970-01-31</podp:DataUrodzenia>", "<podp:DataUrodzenia></podp:DataUrodzenia>")},
        {"kwota_0", {}, "0", std::nullopt, z("<podp:Kwota>1234.56</podp:Kwota>", "<podp:Kwota>0</podp:Kwota>")},
        {"kwota_abc", {}, "abc", std::nullopt, {}},
        {"inny_korzen", {}, "1 234,56", "<Zeznanie xmlns=\"urn:x\"><A>1</A></Zeznanie>", {}},
        {"korzen_z_przedrostkiem", {}, "1 234,56", "<d:Deklaracja xmlns:d=\"urn:x\"><A>1</A></d:Deklaracja>", {}},
        {"bez_dokumentu", {}, "1 234,56", "", {}},
        {"bez_przestrzeni", {}, "1 234,56", std::nullopt, {}, true},
    };
    for (const Wariant& v : warianty) {
        SCOPED_TRACE(v.nazwa);
        // The plug-in's state outlives a row, so a new host and document are set up here and the
        // fields a row depends on are assigned below.
        Wtyczka w(v.dokument);
        if (v.bez_przestrzeni)
            w.Ustaw_Przestrzen("", "");
        else
            w.Ustaw_Przestrzen(przestrzen_bramki);
        // An empty string in the row is used as it stands and means no document. An empty optional
        // means the text extracted from the form.
        State().DocumentText = v.tekst_dokumentu ? *v.tekst_dokumentu : equandel::ExtractFormXml().value_or("");
        // The signer's data has to be read from the form first, since AppendAuthorisingData is
        // given the amount alone.
        ASSERT_TRUE(equandel::ReadSignerFields());
        const std::string przed = State().DocumentText;
        // A value no encoding step would produce, so the check below can tell untouched from
        // rewritten. A refusal must leave both text and Base64 as they were.
        State().DocumentBase64 = "przed";
        const bool dobrze = equandel::AppendAuthorisingData(v.kwota);
        EXPECT_EQ(dobrze, bool(v.blok));
        if (!v.blok) {
            EXPECT_EQ(State().DocumentText, przed);
            EXPECT_EQ(State().DocumentBase64, "przed");
            if (v.bez_przestrzeni) {
                ASSERT_EQ(w.skrypt.Okna_Ogolne().size(), 1u);
                EXPECT_EQ(w.skrypt.Okna_Ogolne()[0],
                          (core::Skrypt_Komunikatow::Okno_Ogolne{
                              "Błąd",
                              "Nie ustawiono przestrzeni nazw danych autoryzujących (AuthorisingDataNamespace) w pliku " +
                                  (w.dom.sciezka / "equandel.ini").string() + ".",
                              core::Ikona_Okna::Blad, core::Przyciski_Okna::Ok}));
            } else {
                EXPECT_TRUE(w.skrypt.Okna_Ogolne().empty());
            }
            continue;
        }
        // The block goes inside the root, just before its end tag, and the XML declaration in
        // front of everything. The Base64 has to decode to this finished text, so it is made after
        // both steps.
        std::string oczekiwany = przed;
        zamien(oczekiwany, "</Deklaracja>", v.blok() + "</Deklaracja>");
        oczekiwany = equandel::XmlDeclaration + oczekiwany;
        EXPECT_EQ(State().DocumentText, oczekiwany);
        EXPECT_EQ(QByteArray::fromBase64(QByteArray::fromStdString(State().DocumentBase64)).toStdString(), oczekiwany);
        EXPECT_TRUE(w.skrypt.Pokazane().empty());
        if (std::string(v.nazwa) == "zloty") {
            // The 800 bytes are 441 of canonical text, 321 of the block and 38 of the XML
            // declaration.
            EXPECT_EQ(State().DocumentText.size(), 800u);
            EXPECT_EQ(equandel::DocumentMd5Hex(), "0A1880EB58B395BECA2FA9C78276900F");
            EXPECT_EQ(State().IncomeAmount, "1234.56");
            EXPECT_EQ(State().DocumentBase64.find('\n'), std::string::npos);
        }
    }
}

// A root holding an element whose name begins with the root's: the XML declaration only at the
// front, the block before the last end tag, and a result that parses.
TEST(DaneAutoryzujace, ElementWewnetrznyONazwieKorzenia)
{
    Wtyczka w;
    w.Ustaw_Przestrzen(przestrzen_bramki);
    ASSERT_TRUE(equandel::ReadSignerFields());
    // The root's name is also the start of the inner element's name. A search for "</Deklaracja"
    // without the closing bracket would stop at the inner end tag and put the block in the wrong
    // place.
    State().DocumentText = "<Deklaracja xmlns=\"urn:x\"><DeklaracjaKorygowana>1</DeklaracjaKorygowana></Deklaracja>";
    ASSERT_TRUE(equandel::AppendAuthorisingData("5"));
    std::string blok = zloty_blok;
    zamien(blok, "1234.56", "5");
    EXPECT_EQ(State().DocumentText, std::string(equandel::XmlDeclaration) +
                                        "<Deklaracja xmlns=\"urn:x\"><DeklaracjaKorygowana>1</DeklaracjaKorygowana>" +
                                        blok + "</Deklaracja>");
}

// Values holding the markup characters go out escaped, and the whole stays well-formed.
TEST(DaneAutoryzujace, ZnakiZnacznikowWWartosciach)
{
    // BuildAuthorisingData works on its arguments alone, so no host is needed here.
    equandel::SignerFields p;
    p.Identifier = "1234563218";
    // The carriage return has to leave as &#xD;, because an XML parser turns a literal one into a
    // line feed and the value would change on reading.
    p.Surname = "A<B>&C\r";
    p.FirstName = std::nullopt;  // its script gave no answer: the element is left out
    // Empty is not the same as missing: an empty value gives an empty element, while the missing
    // first name above gives none.
    p.BirthDate = "";
    EXPECT_EQ(equandel::BuildAuthorisingData(p, "1", "urn:a&b"),
              "<podp:DaneAutoryzujace xmlns:podp=\"urn:a&amp;b\"><podp:NIP>1234563218</podp:NIP><podp:Nazwisko>"
              "A&lt;B&gt;&amp;C&#xD;</podp:Nazwisko><podp:DataUrodzenia></podp:DataUrodzenia><podp:Kwota>1</podp:Kwota>"
              "</podp:DaneAutoryzujace>");
}

TEST(DaneAutoryzujace, NormalizacjaKwoty)
{
    // In these rows the last comma or point becomes the decimal point and earlier ones go, so
    // "1,2,3" gives 12.3 and "12.345.678,90" gives 12345678.90. Spaces, letters and the minus sign
    // are dropped. With no digit left the result is empty, which AppendAuthorisingData refuses.
    const std::pair<const char*, const char*> przypadki[] = {
        {"0", "0"},           {"1 234,56", "1234.56"}, {"12.345.678,90", "12345678.90"}, {"1.234,50", "1234.50"},
        {"12 345 zł", "12345"}, {"1,2,3", "12.3"},     {"-250", "250"},                 {"abc", ""},
        {".", ""},            {"", ""},
    };
    for (const auto& [wejscie, wynik] : przypadki)
        EXPECT_EQ(equandel::NormalizeIncomeAmount(wejscie), wynik) << wejscie;
}

// ---- Texts, digests, Base64 -----------------------------------------------------------------------

TEST(Teksty, ZamianaSkrotIBase64)
{
    struct Zamiana {
        const char *tekst, *wzor, *na, *wynik;
    };
    // Matches are taken from the left and do not overlap: in "aaa" the first two letters become b
    // and the third stays. An empty pattern leaves the text alone; it would otherwise match at
    // each position.
    for (const Zamiana& z : {Zamiana{"aXbXc", "X", "YY", "aYYbYYc"}, Zamiana{"aaa", "aa", "b", "ba"},
                             Zamiana{"abc", "", "z", "abc"}})
        EXPECT_EQ(equandel::ReplaceAll(z.tekst, z.wzor, z.na), z.wynik) << z.tekst << " " << z.wzor;

    EXPECT_EQ(equandel::DocumentMd5Hex(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(equandel::DocumentMd5Hex("abc"), "900150983CD24FB0D6963F7D28E17F72");

    // The rows go through the three possible remainders, with two, one and no padding characters.
    // The last row shows that the UTF-8 bytes are encoded, eight for the four letters.
    const std::pair<const char*, const char*> base64[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"Żółć", "xbvDs8WCxIc="},
    };
    for (const auto& [bajty, tekst] : base64)
        EXPECT_EQ(equandel::Base64Encode(bajty), tekst) << bajty;
    // 100 bytes make 34 groups of three, the last one incomplete, so 34 times 4 gives 136
    // characters. That is longer than the 76 of a MIME line, so an encoder that wraps would be
    // noticed.
    const std::string sto(100, 'x');
    const std::string b = equandel::Base64Encode(sto);
    EXPECT_EQ(b.size(), 136u);
    EXPECT_EQ(b.find_first_of("\r\n"), std::string::npos);
}

// ---- Saved files ----------------------------------------------------------------------------------

TEST(Zapis, OknaZapisuHosta)
{
    struct Przypadek {
        const char* nazwa;
        bool podpisany;                 // ChooseSignedFile, else ChooseReferenceFile
        bool dane_autoryzujace = false;
        const char* plik_dokumentu = "PIT-37.pdf";
        std::optional<QDate> dzien;
        std::string oczekiwany;         // the host's record of the dialog
    };
    // The suggested name is the document's without its last four characters. PIT-37.pdf gives
    // PIT-37, and x.pd gives an empty name, where a cut at the dot would leave x. The reference
    // file adds the date without leading zeros, as in 2016-3-5.
    const Przypadek przypadki[] = {
        {"podpisany_xml", true, true, "PIT-37.pdf", std::nullopt,
         "save_dialog owner=main name=PIT-37 filter=Dokumenty xml extension=xml title=Zapisz podpisany dokument XML jako"},
        {"podpisany_sig", true, false, "PIT-37.pdf", std::nullopt,
         "save_dialog owner=main name=PIT-37 filter=Dokumenty sig extension=sig title=Zapisz podpisany dokument XML jako"},
        {"krotka_nazwa", true, true, "x.pd", std::nullopt,
         "save_dialog owner=main name= filter=Dokumenty xml extension=xml title=Zapisz podpisany dokument XML jako"},
        {"numer_5_marca", false, false, "PIT-37.pdf", QDate(2016, 3, 5),
         "save_dialog owner=main name=PIT-37_2016-3-5 filter=Pliki tekstowe extension=txt title=Wybierz plik"},
        {"numer_31_grudnia", false, false, "PIT-37.pdf", QDate(2016, 12, 31),
         "save_dialog owner=main name=PIT-37_2016-12-31 filter=Pliki tekstowe extension=txt title=Wybierz plik"},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        Wtyczka w([&](std::string& t) { zamien(t, "plik=\"PIT-37.pdf\"", std::string("plik=\"") + p.plik_dokumentu + "\""); },
                  [&](eqhost::Host_Configuration& c) {
                      // The host's clock is fixed one minute before midnight, so a shift to
                      // another day would show in the suggested name.
                      if (p.dzien)
                          c.clock = QDateTime(*p.dzien, QTime(23, 59));
                  });
        State().UseAuthorisingData = p.dane_autoryzujace;
        const std::string cel = (w.dom.sciezka / "wybrany").string();
        // The scripted choice has no extension, so the check below proves that one is added:
        // wybrany becomes wybrany.xml, wybrany.sig or wybrany.txt.
        w.skrypt.Wybierz_Plik(cel);
        const auto sciezka = p.podpisany ? equandel::ChooseSignedFile() : equandel::ChooseReferenceFile();
        EXPECT_EQ(sciezka, cel + "." + (p.podpisany ? (p.dane_autoryzujace ? "xml" : "sig") : "txt"));
        EXPECT_TRUE(Zawiera_Poczatek(w.host->Record(), p.oczekiwany)) << p.oczekiwany;
        ASSERT_FALSE(w.skrypt.Pokazane().empty());
        EXPECT_EQ(w.skrypt.Pokazane().back().rodzaj, core::Rodzaj_Komunikatu::Wybor_Pliku_Zapisu);
    }

    // Cancelled: no path, and nothing is opened.
    Wtyczka w;
    w.skrypt.Anuluj_Wybor_Pliku();
    EXPECT_FALSE(equandel::ChooseSignedFile());
    EXPECT_TRUE(Zawiera_Poczatek(w.host->Record(), "save_dialog -> cancelled"));
    EXPECT_FALSE(Zawiera_Poczatek(w.host->Record(), "file_open"));
}

TEST(Zapis, ZapisPlikuPrzezHosta)
{
    Wtyczka w;
    const std::string zloty = std::string(equandel::XmlDeclaration) + zloty_kanoniczny;
    const fs::path dluzszy = w.dom.sciezka / "PIT-37.xml";
    // Longer than the text to be saved. If the host wrote over it without truncating, the rest of
    // the x characters would remain and the last comparison of this test would fail.
    std::ofstream(dluzszy, std::ios::binary) << std::string(5000, 'x');
    struct Przypadek {
        const char* nazwa;
        std::optional<std::string> sciezka;
        const char* uwaga;  // the alert note, none on success
    };
    // The note tells where saving stopped. A missing and an empty path are treated alike, a
    // missing folder fails on opening, and /dev/full, a Linux device, opens but refuses the data
    // with a full-disk error.
    const Przypadek przypadki[] = {
        {"bez_sciezki", std::nullopt, equandel::NoAccessNote},
        {"pusta_sciezka", std::string(), equandel::NoAccessNote},
        {"brak_folderu", (w.dom.sciezka / "brak" / "a.xml").string(), equandel::CannotSaveNote},
        {"pelny_dysk", std::string("/dev/full"), equandel::WriteErrorNote},
        {"dluzszy_plik", dluzszy.string(), nullptr},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        w.skrypt.Wyczysc_Pokazane();
        EXPECT_EQ(equandel::WriteHostFile(p.sciezka, zloty), p.uwaga == nullptr);
        if (p.uwaga)
            EXPECT_EQ(w.skrypt.Pokazane(), (std::vector<core::Pokazany_Komunikat>{
                                               {core::Rodzaj_Komunikatu::Ostrzezenie, "equandel-host", p.uwaga}}));
        else
            EXPECT_TRUE(w.skrypt.Pokazane().empty());
    }
    EXPECT_EQ(tresc(dluzszy), zloty);
}

// ---- Settings -------------------------------------------------------------------------------------

TEST(Ustawienia, PlikFolderIPrzestrzenNazw)
{
    Folder dom;
    // This folder does not exist yet. Reading the setting for the first time has to create it
    // together with the template file.
    const fs::path folder = dom.sciezka / "eq";
    Zmienna h("EQUANDEL_HOME", folder.string());
    EXPECT_EQ(equandel::AuthorisingDataNamespace(), "");
    const fs::path ini = folder / "equandel.ini";
    EXPECT_EQ(tresc(ini), "[eQuandel]\nAuthorisingDataNamespace=\nGatewayRoot=\n");
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    // The mask keeps the permission bits and drops the file type. The folder must be open to its
    // owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // The file is changed behind the plug-in's back and the next call sees it, so the settings are
    // not kept from the first reading.
    core::Zapisz_Klucz_Ini(ini, "eQuandel", "GatewayRoot", "https://bramka.example/");
    EXPECT_EQ(equandel::AuthorisingDataNamespace(), przestrzen_bramki);
    // GatewayRoot is still set here. A namespace given outright wins over one derived from the
    // gateway.
    core::Zapisz_Klucz_Ini(ini, "eQuandel", "AuthorisingDataNamespace", "urn:wlasna");
    EXPECT_EQ(equandel::AuthorisingDataNamespace(), "urn:wlasna");

    // Host and port are kept, while the user part, path and query are dropped and https becomes
    // http. A missing scheme is accepted; an address without a host gives an empty namespace.
    const std::pair<const char*, const char*> bramki[] = {
        {"https://bramka.example:8443/us/dokumenty?x=1", "http://bramka.example:8443/Repozytorium/Definicje/Podpis/"},
        {"bramka.example", "http://bramka.example/Repozytorium/Definicje/Podpis/"},
        {"https://u@bramka.example/", "http://bramka.example/Repozytorium/Definicje/Podpis/"},
        {"https:///", ""},
        {"", ""},
    };
    for (const auto& [korzen, przestrzen] : bramki)
        EXPECT_EQ(equandel::NamespaceFromGatewayRoot(korzen), przestrzen) << korzen;
}

TEST(Ustawienia, WyborFolderu)
{
    {
        // Both variables are set, so the result shows which comes first. The folder from
        // EQUANDEL_HOME is used as it is, without a subfolder.
        Zmienna h("EQUANDEL_HOME", "/tmp/eq-dom");
        Zmienna x("XDG_CONFIG_HOME", "/tmp/xdg");
        EXPECT_EQ(equandel::SettingsFolder(), fs::path("/tmp/eq-dom"));
    }
    {
        // An empty value counts as not set, and the choice moves on to XDG_CONFIG_HOME, where an
        // equandel subfolder is added.
        Zmienna h("EQUANDEL_HOME", "");
        Zmienna x("XDG_CONFIG_HOME", "/tmp/xdg");
        EXPECT_EQ(equandel::SettingsFolder(), fs::path("/tmp/xdg/equandel"));
    }
    {
        // HOME decides once the other two are gone. They are removed explicitly, or the tester's
        // own environment would change the result.
        Zmienna h("EQUANDEL_HOME", std::nullopt);
        Zmienna x("XDG_CONFIG_HOME", std::nullopt);
        Zmienna d("HOME", "/home/ktos");
        EXPECT_EQ(equandel::SettingsFolder(), fs::path("/home/ktos/.config/equandel"));
    }
}

}  // namespace
