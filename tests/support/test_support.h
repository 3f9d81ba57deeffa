#pragma once
// Shared test fixtures. The test main (test_main.cpp) gives every test process its own program
// folder ($MOXU_HOME, a fresh temporary folder removed at exit), prepares the private Firebird
// root in it and creates the QApplication (offscreen platform).
#include "platform/db/db.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace tests {

// The program folder of this test process.
std::filesystem::path program_folder();

// A fresh empty folder under the program folder, unique per call.
std::filesystem::path fresh_folder(const std::string& hint = "t");

// The source tree (for fixture files): $MOXU_SOURCE_DIR, set by ctest.
std::filesystem::path source_dir();
std::filesystem::path fixture(const std::string& relative);  // tests/fixtures/<relative>

// The shared folder beside the checkout (../shared), empty when absent.
std::filesystem::path shared_dir();

// A blank embedded database (forced writes off) in its own fresh folder.
std::unique_ptr<platform::db::Database> blank_database(std::filesystem::path* file = nullptr);
// The connection to an embedded file with every other setting at its default.
platform::db::ConnectParams file_params(const std::filesystem::path& file);

// A database holding the program's schema: a file copy of a closed template made once per test
// process by the schema script (forced writes off).
std::unique_ptr<platform::db::Database> schema_database(std::filesystem::path* file = nullptr);
// Path of a fresh, closed copy of the schema template (for tests that attach themselves).
std::filesystem::path schema_database_file();

// The private Firebird server of the test run: the one the test command started (environment
// MOXU_TEST_FB_HOST, MOXU_TEST_FB_PORT, MOXU_TEST_FB_PASSWORD) or one started here through
// scripts/fbserver.sh and stopped at process end. Throws when no server can be had.
struct TestServer {
    std::string host;   // 127.0.0.1
    int port = 0;
    std::string sysdba_password;
    std::string address() const { return host + "/" + std::to_string(port); }
    // "127.0.0.1/3051:/abs/path" for a file path on this machine.
    std::string database_name(const std::filesystem::path& file) const;
};
const TestServer& test_server();
// Stops a server that test_server() started itself (called by the test main at exit).
void stop_own_server();

// Runs body on a thread of its own without the capabilities that let root write anywhere
// (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER), so that a read-only folder is read-only for
// the test even when it runs as root, as CI does. Capabilities are per thread. An exception of
// body is thrown again here.
void without_dac_override(const std::function<void()>& body);

// Runs the peer program (tests/support/peer) with the given arguments; returns its exit code and
// fills its standard output. A server password goes to it through its environment.
int run_peer(const std::vector<std::string>& args, std::string* output, int timeout_ms = 30000,
             const std::string& password = "");

}  // namespace tests
