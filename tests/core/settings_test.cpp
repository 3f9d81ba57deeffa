// The INI reader/writer and the settings files.
#include "core/ini_file.h"
#include "core/settings.h"
#include "platform/text/text.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <iterator>
#include <linux/capability.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using core::Blad;
using core::Plik_Ini;

namespace {

// A file that can't be opened gives an empty string here, the same as an empty file, so a test
// that expects content fails on the comparison and not on the open. Binary mode keeps line ends as
// they are stored, which the byte-for-byte checks depend on.
std::string read_bytes(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole file. The stream closes when the function returns, so a read that follows
// sees everything written.
void write_bytes(const fs::path& p, const std::string& b)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << b;
}

std::string replace_all(std::string s, const std::string& from, const std::string& to)
{
    // The search goes on behind the inserted text, so a `to` that contains `from` is not replaced
    // again. `from` must not be empty: an empty text is found at every position and the loop would
    // not end.
    for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
        s.replace(p, from.size(), to);
    return s;
}

std::string settings_fixture(const std::string& name)
{
    return read_bytes(tests::fixture("settings/" + name));
}

// A program folder holding one fixture under the given name.
fs::path folder_with(const std::string& fixture, const std::string& as)
{
    // The readers look for fixed names in the folder they are given, so a fixture such as
    // copied_setup.ini has to be stored as setup.ini to be read at all.
    const fs::path folder = tests::fresh_folder("settings");
    write_bytes(folder / as, settings_fixture(fixture));
    return folder;
}

std::vector<std::string> fixture_lines(const std::string& name)
{
    // A final newline adds no empty entry: "a\nb\n" gives two lines. A carriage return would stay
    // at the end of its line.
    std::istringstream in(settings_fixture(name));
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    return lines;
}

// Runs `body` on a thread without the capabilities that let root write anywhere, so a read-only
// folder is read-only for the test even when it runs as root. Capabilities are per thread.
std::string run_without_dac_override(const std::function<void()>& body)
{
    // This text stays when `body` throws nothing. The callers search the result for a file path,
    // so a missing error fails their check and shows up as "(no error)" in the output.
    std::string message = "(no error)";
    try {
        tests::without_dac_override(body);
    } catch (const Blad& e) {
        // Only Blad becomes a message. An exception of another type goes on to the test and fails
        // it there.
        message = e.what();
    }
    return message;
}

}  // namespace

TEST(Settings, FirstReadCreatesTheFiles)
{
    // The folder starts empty, so each of the three reads has to create its own file and still
    // return usable values from the same call.
    const fs::path folder = tests::fresh_folder("settings");
    const auto s = core::Czytaj_Setup_Ini(folder);
    const auto j = core::Czytaj_JPK_Ini(folder);
    const auto x = core::Czytaj_XML_Ini(folder);

    struct Case {
        const char* file;
        const char* fixture;
    };
    for (const Case& c : std::vector<Case>{{"setup.ini", "created_setup.ini"},
                                           {"jpk.ini", "created_jpk.ini"},
                                           {"xml.ini", "created_xml.ini"}}) {
        SCOPED_TRACE(c.file);
        // The created setup.ini holds the path of its own folder, which differs between runs. The
        // fixture has a placeholder in that place, filled in before the comparison.
        EXPECT_EQ(read_bytes(folder / c.file),
                  replace_all(settings_fixture(c.fixture), "@PROGRAM_FOLDER@", folder.string()));
    }
    EXPECT_EQ(s.sciezka, (folder / "MOXO_INTER").string());
    EXPECT_EQ(s.user, "SYSDBA");
    EXPECT_EQ(s.dane1, "nazwa województwa");
    EXPECT_EQ(s.nazip, "");
    // A newly created file gives w64 the value "N". In an existing file without that key it reads
    // as empty, as the next test checks.
    EXPECT_EQ(s.w64, "N");
    EXPECT_EQ(s.d1, "");
    EXPECT_EQ(s.d2, "");
    EXPECT_EQ(s.serwer, "");
    EXPECT_EQ(s.www_komentarze, "");
    EXPECT_EQ(j.kodpocz, "00-000");
    EXPECT_EQ(j.email, "jednostka@example.com");
    EXPECT_EQ(x.typokr, "kwartal");
    EXPECT_EQ(x.dyspon, "00/00");

    // A second read creates nothing anew and changes nothing.
    const std::string before = read_bytes(folder / "setup.ini");
    core::Czytaj_Setup_Ini(folder);
    EXPECT_EQ(read_bytes(folder / "setup.ini"), before);
}

TEST(Settings, LongValuesAreCutToTheirWidths)
{
    const fs::path folder = folder_with("long_setup.ini", "setup.ini");
    write_bytes(folder / "jpk.ini", settings_fixture("long_jpk.ini"));
    write_bytes(folder / "xml.ini", settings_fixture("long_xml.ini"));
    const auto expected = fixture_lines("long_values.txt");
    const auto s = core::Czytaj_Setup_Ini(folder);
    const auto j = core::Czytaj_JPK_Ini(folder);
    const auto x = core::Czytaj_XML_Ini(folder);

    struct Case {
        std::string what, value, expected;
    };
    for (const Case& c : std::vector<Case>{
             {"nrjed", s.nrjed, "1234567"},
             {"dane1", s.dane1, expected.at(0)},
             {"import", s.import, "T"},
             {"sciezka", s.sciezka, "/srv/moxu/baza"},
             {"kodpocz", j.kodpocz, "00-000"},
             {"kodurz", j.kodurz, "1234"},
             {"nazjed", x.nazjed, expected.at(1)},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.value, c.expected);
    }
    // The widths count characters, not bytes. A Polish letter takes two bytes in UTF-8, so a value
    // within its width can be longer than 80 or 120 bytes.
    EXPECT_EQ(platform::text::length(s.dane1), 80u);
    EXPECT_EQ(platform::text::length(x.nazjed), 120u);
    // Missing keys take their creation values; w64, d1, d2 read empty.
    EXPECT_EQ(s.adrz1, "adresat RB-28");
    EXPECT_EQ(s.w64, "");
    EXPECT_EQ(s.d1, "");
    EXPECT_EQ(s.d2, "");
    // Reading never rewrites an existing file.
    EXPECT_EQ(read_bytes(folder / "setup.ini"), settings_fixture("long_setup.ini"));
}

TEST(Settings, KeysMatchWholeAndWithoutCase)
{
    const fs::path folder = folder_with("copied_setup.ini", "setup.ini");
    const auto s = core::Czytaj_Setup_Ini(folder);
    EXPECT_EQ(s.sciezka, "C:\\MOXO_INTER");
    // The reader returns sciezka as it stands in the file. Turning the Windows form into a folder
    // on this system is a separate step that the caller has to take.
    EXPECT_EQ(core::Mapuj_Sciezke(s.sciezka, folder), (folder / "MOXO_INTER").string());
    EXPECT_EQ(s.user, "JAN");  // "User = "JAN"": blanks and quotes are not part of the value
    EXPECT_EQ(s.w64, "");
    EXPECT_EQ(s.d1, "");

    // typ is the beginning of typokr. A search for a line that merely starts with the key would
    // return "miesiac" for typ; comparing the whole key leaves it at "JB".
    const fs::path f2 = folder_with("only_typokr_xml.ini", "xml.ini");
    const auto x = core::Czytaj_XML_Ini(f2);
    EXPECT_EQ(x.typokr, "miesiac");
    EXPECT_EQ(x.typ, "JB");
}

TEST(Settings, IniSemantics)
{
    // The text has a key before any section, the key klucz twice in one section, and a second
    // section whose name differs from the first only in case. Each has one expected outcome in the
    // table below.
    const Plik_Ini p = Plik_Ini::Z_Tekstu("; komentarz\n"
                                          "przed=sekcja\n"
                                          "[Ogolne]\n"
                                          "  klucz  =  wartość z blankami  \n"
                                          "q=\"  w cudzysłowie  \"\n"
                                          "jeden=\"\n"
                                          "klucz=drugi\n"
                                          "puste=\n"
                                          "typokr=miesiac\n"
                                          "[ogolne]\n"
                                          "inny=z drugiej sekcji\n");
    struct Case {
        const char* section;
        const char* key;
        std::optional<std::string> expected;
    };
    // Blanks around a value are dropped, but one enclosing pair of quotes protects those inside
    // it. A single quote mark is no pair and stays part of the value. Of two equal keys the first
    // counts, so "drugi" is not returned.
    for (const Case& c : std::vector<Case>{
             {"Ogolne", "KLUCZ", "wartość z blankami"},
             {"OGOLNE", "klucz", "wartość z blankami"},
             {"Ogolne", "q", "  w cudzysłowie  "},
             {"Ogolne", "jeden", "\""},
             {"Ogolne", "puste", ""},
             {"Ogolne", "typ", std::nullopt},
             {"Ogolne", "typokr", "miesiac"},
             {"Ogolne", "przed", std::nullopt},
             {"Ogolne", "inny", std::nullopt},  // the first of two equal sections wins
             {"Inne", "klucz", std::nullopt},
         }) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        // The optional keeps two cases apart: puste is present with an empty value, while typ is
        // absent and gives nullopt.
        EXPECT_EQ(p.Wartosc(c.section, c.key), c.expected);
    }
    // The repeated klucz is listed once, in its first place, and inny from the second section is
    // not listed.
    EXPECT_EQ(p.Klucze("Ogolne"), (std::vector<std::string>{"klucz", "q", "jeden", "puste", "typokr"}));

    // Writing: a changed key keeps its line's place, a new key goes to the end of its section, a
    // new section to the end of the file; values that reading would change are quoted.
    Plik_Ini w = Plik_Ini::Z_Tekstu("[A]\nx=1\n; uwaga\n\n[B]\ny=2\n");
    // Section and key are found regardless of case, and the line keeps its old spelling: the
    // result is x=10, not X=10.
    w.Ustaw("a", "X", "10");
    // The new line lands right after x, the last key of the section, and not behind the comment
    // and blank line that follow it.
    w.Ustaw("A", "z", " z blankiem ");
    w.Ustaw("C", "n", "\"q\"");
    // The value of n already has quotes, so it gets a second pair. Reading removes one pair;
    // written without the extra one, "q" would come back as q.
    EXPECT_EQ(w.Do_Bajtow(), "[A]\nx=10\nz=\" z blankiem \"\n; uwaga\n\n[B]\ny=2\n[C]\nn=\"\"q\"\"\n");
    const Plik_Ini back = Plik_Ini::Z_Tekstu(w.Do_Bajtow());
    EXPECT_EQ(back.Wartosc("A", "z"), " z blankiem ");
    EXPECT_EQ(back.Wartosc("C", "n"), "\"q\"");
}

TEST(Settings, SingleKeyWritesKeepEverythingElse)
{
    // Only the user line changes, byte for byte.
    const fs::path folder = folder_with("shared_setup.ini", "setup.ini");
    // The write goes through the file and not through a settings object, so lines this program has
    // no interest in must come out unchanged too.
    core::Zapisz_Uzytkownika("JAN", folder);
    EXPECT_EQ(read_bytes(folder / "setup.ini"), settings_fixture("shared_setup_after_user.ini"));
    const auto s = core::Czytaj_Setup_Ini(folder);
    EXPECT_EQ(s.user, "JAN");
    EXPECT_EQ(s.serwer, "127.0.0.1/3051");
    EXPECT_EQ(s.protokol, "TCP");
    EXPECT_EQ(s.cien, "N");
    EXPECT_EQ(s.dane1, "Zażółć gęślą jaźń");

    // A serwer line changed on disk after the read survives the next write.
    const std::string changed =
        replace_all(read_bytes(folder / "setup.ini"), "serwer=127.0.0.1/3051", "serwer=db.example/3050");
    write_bytes(folder / "setup.ini", changed);
    // Each new key goes behind the last one of the section, so the order of these three calls
    // decides the order of lines checked below: d1, d2, nazip.
    core::Zapisz_D1("2024-01-01", folder);
    core::Zapisz_D2("2024-12-31", folder);
    core::Zapisz_Nazwy_Archiwum("/a/b.zip", "/a/b.md5", "/a/b.sem", "B", folder);
    const auto t = core::Czytaj_Setup_Ini(folder);
    EXPECT_EQ(t.serwer, "db.example/3050");
    EXPECT_EQ(t.d1, "2024-01-01");
    EXPECT_EQ(t.d2, "2024-12-31");
    EXPECT_EQ(t.nazip, "/a/b.zip");
    EXPECT_EQ(t.naarch, "B");
    // New keys went to the end of their section, before the next one.
    const std::string bytes = read_bytes(folder / "setup.ini");
    // If naarch were missing, find would return npos, the largest value, and this check would fail
    // as well.
    EXPECT_LT(bytes.find("naarch=B\n"), bytes.find("[Inne]"));
    EXPECT_NE(bytes.find("dane1=Zażółć gęślą jaźń\nd1=2024-01-01\nd2=2024-12-31\nnazip=/a/b.zip\n"),
              std::string::npos)
        << bytes;
    // No temporary file is left behind.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder))
        ++entries;
    // The one entry is setup.ini itself.
    EXPECT_EQ(entries, 1);
}

TEST(Settings, Windows1250FileStaysWindows1250)
{
    const fs::path folder = folder_with("windows1250_setup.ini", "setup.ini");
    const auto s = core::Czytaj_Setup_Ini(folder);
    EXPECT_EQ(s.dane1, "Długa ulica Świętokrzyska");
    EXPECT_EQ(core::Mapuj_Sciezke(s.sciezka, folder), (folder / "MOXO_INTER").string());
    // The name arrives as UTF-8, but the file is in Windows-1250. The new line has to be converted
    // to the file's encoding, or one file would hold two encodings and dane1 or user would read
    // wrongly.
    core::Zapisz_Uzytkownika("Łukasz", folder);
    EXPECT_EQ(read_bytes(folder / "setup.ini"), settings_fixture("windows1250_setup_after_user.ini"));
    EXPECT_EQ(core::Czytaj_Setup_Ini(folder).user, "Łukasz");
}

TEST(Settings, AWrittenValueAddsNoKeys)
{
    const fs::path folder = tests::fresh_folder("settings");
    // This first read creates setup.ini with its default keys, so that the w64 checked at the end
    // has a known value, "N", which the injected text tries to change.
    core::Czytaj_Setup_Ini(folder);
    // A line break inside a value would start a new line and make b a key of its own. It is
    // written as a blank, so "a\nb=c" becomes "a b=c".
    core::Zapisz_Ustawienie(core::Plik_Ustawien::Setup, "user", "a\nb=c", folder);
    // Carriage return and newline are replaced one by one, so each pair leaves two blanks: "x
    // [Inna]  w64=T".
    core::Zapisz_Ustawienie(core::Plik_Ustawien::Setup, "adrz1", "x\r\n[Inna]\r\nw64=T", folder);
    const Plik_Ini p = Plik_Ini::Czytaj(folder / "setup.ini");
    EXPECT_FALSE(p.Ma_Klucz("Ogolne", "b"));
    EXPECT_FALSE(p.Ma_Klucz("Inna", "w64"));
    EXPECT_EQ(p.Wartosc("Ogolne", "user"), "a b=c");
    const auto s = core::Czytaj_Setup_Ini(folder);
    EXPECT_EQ(s.user, "a b=c");
    EXPECT_EQ(s.w64, "N");
    EXPECT_EQ(s.adrz1, "x  [Inna]  w64=T");
}

TEST(Settings, FailuresNameTheFile)
{
    // A read-only program folder: the first read cannot create setup.ini.
    const fs::path folder = tests::fresh_folder("readonly");
    // Creating a file needs the write right on its folder, so removing that right is enough to
    // make the first read fail.
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    // The helper turns the error into text instead of letting it through, so the line that gives
    // the folder its rights back is reached in either case.
    const std::string message = run_without_dac_override([&] { core::Czytaj_Setup_Ini(folder); });
    ::chmod(folder.c_str(), 0755);
    EXPECT_NE(message.find((folder / "setup.ini").string()), std::string::npos) << message;
    EXPECT_NE(message.find("Permission denied"), std::string::npos) << message;
    EXPECT_FALSE(fs::exists(folder / "setup.ini"));

    // A write into a read-only folder leaves the file as it was.
    const fs::path f2 = folder_with("shared_setup.ini", "setup.ini");
    // Only the folder loses its write right, not setup.ini. The expected error therefore rests on
    // saving needing to change the folder, as a temporary file put in place of the old one does.
    ASSERT_EQ(::chmod(f2.c_str(), 0555), 0);
    const std::string m2 = run_without_dac_override([&] { core::Zapisz_Uzytkownika("JAN", f2); });
    ::chmod(f2.c_str(), 0755);
    EXPECT_NE(m2.find((f2 / "setup.ini").string()), std::string::npos) << m2;
    EXPECT_EQ(read_bytes(f2 / "setup.ini"), settings_fixture("shared_setup.ini"));

    // A file that cannot be read (here a folder of that name).
    const fs::path f3 = tests::fresh_folder("unreadable");
    // A folder can't be read as a file whatever rights the process has, so this case needs no
    // thread with reduced capabilities.
    fs::create_directory(f3 / "jpk.ini");
    try {
        core::Czytaj_JPK_Ini(f3);
        ADD_FAILURE() << "read a folder as jpk.ini";
    } catch (const Blad& e) {
        EXPECT_NE(std::string(e.what()).find((f3 / "jpk.ini").string()), std::string::npos) << e.what();
    }
}

TEST(Settings, WindowsPathsMapToTheProgramFolder)
{
    const fs::path folder = "/home/jan/.local/share/moxu";
    struct Case {
        const char* in;
        std::string expected;
    };
    // Drive letters are dropped, backslashes become slashes and the rest is placed under the
    // program folder: "D:\\dane\\Bazamoxo.adb" gives dane/Bazamoxo.adb there. An empty path or a
    // bare drive is the folder itself. Paths that start with a slash, and a host name followed by
    // a colon and a path, stay unchanged. A colon alone therefore doesn't mark a Windows path.
    for (const Case& c : std::vector<Case>{
             {"C:\\MOXO_INTER", folder.string() + "/MOXO_INTER"},
             {"c:\\MOXO_INTER\\", folder.string() + "/MOXO_INTER"},
             {"C:\\EX01D.TXT", folder.string() + "/EX01D.TXT"},
             {"D:\\dane\\Bazamoxo.adb", folder.string() + "/dane/Bazamoxo.adb"},
             {"C:\\", folder.string()},
             {"BZBO.TXT", folder.string() + "/BZBO.TXT"},
             {"paczki\\PACZKA.TXT", folder.string() + "/paczki/PACZKA.TXT"},
             {"", folder.string()},
             {"127.0.0.1/3051:/srv/moxu", "127.0.0.1/3051:/srv/moxu"},
             {"serwer:/srv/moxu", "serwer:/srv/moxu"},
             {"/srv/moxu/MOXO_INTER", "/srv/moxu/MOXO_INTER"},
         }) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(core::Mapuj_Sciezke(c.in, folder), c.expected);
    }
}
