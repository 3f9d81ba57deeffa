/*
 * Runs the HTTP and FTP clients against scripted servers on the loopback address, and checks URL
 * building, reply parsing and the background runner on plain values. A server test fills a fresh
 * folder, starts a server with that folder as its root, makes sure it runs, and only then asks for
 * its port. The results are compared with the files on disk and with the commands or requests the
 * server recorded. Failures are expected as Net_Error. The FTP tests share their folder tree and
 * account through a fixture.
 */
#include "platform/net/background.h"
#include "platform/net/ftp_replies.h"
#include "platform/net/ftp_session.h"
#include "platform/net/http_client.h"
#include "platform/net/net_error.h"
#include "platform/net/url.h"

#include "loopback_server.h"
#include "test_support.h"

#include <gtest/gtest.h>


#include <algorithm>
#include <fstream>
#include <sstream>

namespace tests {
namespace {

namespace fs = std::filesystem;
using platform::net::Net_Error;

// Binary mode keeps line endings as they are. A file that can't be opened gives an empty string,
// so a comparison with expected bytes fails without an exception.
std::string read_all(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Creates the folders above the file and replaces old content. The stream is a temporary, closed
// at the end of the statement, so the bytes are written out before the next step.
void write_file(const fs::path& p, const std::string& bytes)
{
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

// rfind from position 0 matches only at the start of a line, so a word further along in a command
// isn't counted.
long count_of(const std::vector<std::string>& lines, const std::string& prefix)
{
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

TEST(Net_Url, PartsAreEscapedSegmentBySegment)
{
    // A slash inside a segment becomes %2f, so "a/b?c#d" stays one folder and can't start a query
    // or fragment. The last argument asks for the closing slash.
    EXPECT_EQ(platform::net::build_url("ftp", "127.0.0.1", 2121, {"T", "12 34", "a/b?c#d"}, true),
              "ftp://127.0.0.1:2121/T/12%2034/a%2fb%3fc%23d/");
    EXPECT_EQ(platform::net::build_url("ftp", "example.org", 21, {}), "ftp://example.org:21/");
    // An empty host, a host with a blank and port 0 are refused before anything is sent.
    EXPECT_THROW(platform::net::build_url("ftp", "", 21, {}), Net_Error);
    EXPECT_THROW(platform::net::build_url("ftp", "a b", 21, {}), Net_Error);
    EXPECT_THROW(platform::net::build_url("ftp", "host", 0, {}), Net_Error);
    // One slash between the parts, whether or not the address already ends in one.
    EXPECT_EQ(platform::net::join_address("http://h/x", "ver1.txt"), "http://h/x/ver1.txt");
    EXPECT_EQ(platform::net::join_address("http://h/x/", "ver1.txt"), "http://h/x/ver1.txt");
}

// What a server may send that the loopback server does not: the folder of the last 257 reply
// (a doubled quote standing for one), and listing lines in either ending, empty ones skipped.
TEST(Net_Ftp_Replies, FolderOfTheLastPwdReplyAndListingNames)
{
    using platform::net::folder_of_pwd_reply;
    // Two 257 replies: the later one counts, so the result is /A/IN and not /.
    EXPECT_EQ(folder_of_pwd_reply("230 Logged in\r\n257 \"/\" is current\r\n250 ok\r\n257 \"/A/IN\" is current\r\n"),
              "/A/IN");
    EXPECT_EQ(folder_of_pwd_reply("257 \"/a \"\"b\"\" c\" created"), "/a \"b\" c");
    // Without a closing quote the rest of the text is taken.
    EXPECT_EQ(folder_of_pwd_reply("257 \"/unclosed"), "/unclosed");
    // The quoted text stands in a 550 reply, so it must not be taken for the folder.
    EXPECT_EQ(folder_of_pwd_reply("257 no quote\r\n550 \"/x\"\r\n"), "");
    EXPECT_EQ(platform::net::names_of("a.zip\r\n\r\nb.md5\nc.sem"),
              (std::vector<std::string>{"a.zip", "b.md5", "c.sem"}));
    EXPECT_TRUE(platform::net::names_of("\r\n\n").empty());
}

TEST(Net_Http, GetAgainstALoopbackServer)
{
    const fs::path root = fresh_folder("www");
    write_file(root / "ver1.txt", "27451\n");
    Serwer_Na_Petli server("http_server.py", {"--root", root.string(), "--status", "/gone=404"});
    ASSERT_TRUE(server.dziala());
    const std::string base = "http://127.0.0.1:" + std::to_string(server.port()) + "/";
    platform::net::Http_Request r{base + "ver1.txt", "Agent X", "text/html, */*", std::chrono::seconds(10)};
    EXPECT_EQ(platform::net::http_get(r), "27451\n");
    const auto rec = server.zapis();
    // Exactly one request, carrying the agent and accept texts of the request object.
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0], "GET\t/ver1.txt\tAgent X\ttext/html, */*");

    r.url = base + "gone";
    try {
        platform::net::http_get(r);
        // Without this line a call that returned normally would pass the test unnoticed.
        ADD_FAILURE() << "404 taken as success";
    } catch (const Net_Error& e) {
        EXPECT_NE(std::string(e.what()).find("404"), std::string::npos) << e.what();
    }
    // Only http and https are fetched.
    r.url = "file:///etc/passwd";
    EXPECT_THROW(platform::net::http_get(r), Net_Error);
}

TEST(Net_Http, RefusedAndSilentServersFailWithTheClientsText)
{
    // Nothing answers on this port, so the failed connection itself must come back as Net_Error.
    platform::net::Http_Request r{"http://127.0.0.1:" + std::to_string(Port_Bez_Serwera()) + "/ver1.txt", "a", "b",
                                  std::chrono::seconds(5)};
    EXPECT_THROW(platform::net::http_get(r), Net_Error);

    // This server accepts the request but gives no answer, so only the client's own time-out can
    // end the wait.
    Serwer_Na_Petli silent("http_server.py", {"--hang"});
    ASSERT_TRUE(silent.dziala());
    r.url = "http://127.0.0.1:" + std::to_string(silent.port()) + "/ver1.txt";
    r.timeout = std::chrono::milliseconds(500);
    const auto start = std::chrono::steady_clock::now();
    try {
        platform::net::http_get(r);
        ADD_FAILURE() << "no time-out";
    } catch (const Net_Error& e) {
        EXPECT_NE(std::string(e.what()).find("timed out"), std::string::npos) << e.what();
    }
    // Ten times the 500 ms asked for: wide enough for a slow machine, yet it shows that the wait
    // was cut short.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(Net_Background, TheWorksExceptionComesBack)
{
    int ran = 0;
    // The counter is read right after the call, so the call must return only when the work is
    // done.
    platform::net::run_off_ui_thread([&] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_THROW(platform::net::run_off_ui_thread([] { throw Net_Error("x"); }), Net_Error);
}

// A new object for each test gives each its own root folder, with one known file for the listings.
struct Ftp_Fixture : ::testing::Test {
    fs::path root = fresh_folder("ftproot");
    // The port is known only once a server runs, hence the parameter. The password holds @, : and
    // /, which would split a URL if they went into it unescaped.
    platform::net::Ftp_Account account(int port) { return {"127.0.0.1", port, "jqt", "p@ss:w/rd"}; }
    std::vector<std::string> folder{"T", "1234567", "IN"};
    void SetUp() override { write_file(root / "T" / "1234567" / "IN" / "stary.txt", "old"); }
};

TEST_F(Ftp_Fixture, ConnectListStoreAndNoopOnOneLogin)
{
    Serwer_Na_Petli server("ftp_server.py",
                           {"--root", root.string(), "--user", "jqt", "--password", "p@ss:w/rd", "--refuse", ".md5"});
    ASSERT_TRUE(server.dziala());
    platform::net::Ftp_Session s;
    s.connect(account(server.port()));
    const auto listing = s.list(folder);
    EXPECT_EQ(listing.names, std::vector<std::string>{"stary.txt"});
    EXPECT_EQ(listing.path, "/T/1234567/IN");

    const fs::path local = fresh_folder("local") / "a.zip";
    // More than 64 KiB. As 7 is odd, i * 7 + 3 runs through all 256 byte values, line ends and
    // zero among them, so a text-mode transfer would show.
    std::string bytes(70000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 + 3);
    write_file(local, bytes);
    // A file is already there under the target name; the store must replace it, not add to it.
    write_file(root / "T" / "1234567" / "IN" / "E.zip", "an older and longer file than none");
    s.store(local, folder, "E.zip");
    EXPECT_EQ(read_all(root / "T" / "1234567" / "IN" / "E.zip"), bytes);
    s.noop();
    // Refused by the server: the client's text, nothing stored, and the connection still works.
    EXPECT_THROW(s.store(local, folder, "E.md5"), Net_Error);
    EXPECT_FALSE(fs::exists(root / "T" / "1234567" / "IN" / "E.md5"));
    // Switches the open session to active mode, so the last store is the one that accounts for the
    // single PORT or EPRT below.
    s.set_passive(false);
    s.store(local, folder, "E.sem");
    EXPECT_EQ(read_all(root / "T" / "1234567" / "IN" / "E.sem"), bytes);
    s.quit();

    // Read after quit, so that QUIT is in the record too.
    const auto rec = server.zapis();
    // One PASS for the listing and all the stores: the session keeps its login, even after the
    // refused file.
    EXPECT_EQ(count_of(rec, "PASS"), 1);
    EXPECT_EQ(count_of(rec, "NOOP"), 1);
    EXPECT_EQ(count_of(rec, "PORT") + count_of(rec, "EPRT"), 1);
    EXPECT_EQ(count_of(rec, "APPE"), 0);
    EXPECT_EQ(count_of(rec, "QUIT"), 1);
    for (const auto& l : rec)
        EXPECT_EQ(l.find("p@ss"), std::string::npos) << l;
}

TEST_F(Ftp_Fixture, WrongPasswordAndMissingFolder)
{
    Serwer_Na_Petli server("ftp_server.py", {"--root", root.string(), "--user", "jqt", "--password", "p@ss:w/rd"});
    ASSERT_TRUE(server.dziala());
    platform::net::Ftp_Session s;
    auto wrong = account(server.port());
    wrong.password = "zle";
    EXPECT_THROW(s.connect(wrong), Net_Error);
    // The same object connects again, so a failed login must leave the session ready for another
    // try.
    s.connect(account(server.port()));
    try {
        s.list({"T", "9999999", "IN"});
        ADD_FAILURE() << "a missing folder listed";
    } catch (const Net_Error& e) {
        EXPECT_FALSE(std::string(e.what()).empty());
    }
    // The session goes on after the refusal.
    EXPECT_EQ(s.list(folder).names, std::vector<std::string>{"stary.txt"});
    // No session, no list.
    platform::net::Ftp_Session none;
    // A session that never connected must report an error and not return an empty listing.
    EXPECT_THROW(none.list(folder), Net_Error);
}

}  // namespace
}  // namespace tests
