#pragma once
// An FTP session on one libcurl handle, which keeps its control connection between calls, so a
// session logs in once and each later call reuses the connection (libcurl logs in again by
// itself when the server has dropped it). One call at a time; each call blocks, so windows run
// them through run_off_ui_thread.
//
// IPv4 only, no proxy, binary transfers, no read time-out. The user and password go to the
// client through its own options, never into an address, and never into a text this layer
// produces.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform::net {

struct Ftp_Account {
    std::string host;
    int port = 21;
    std::string user;
    std::string password;
};

struct Ftp_Listing {
    std::vector<std::string> names;  // the entry names, in the server's order
    std::string path;                // the folder as the server reports it (PWD)
};

class Ftp_Session {
public:
    Ftp_Session();
    ~Ftp_Session();  // quits when a connection is open
    Ftp_Session(const Ftp_Session&) = delete;
    Ftp_Session& operator=(const Ftp_Session&) = delete;

    // Passive (true) or active mode; takes effect from the next transfer.
    void set_passive(bool passive) { passive_ = passive; }
    bool passive() const { return passive_; }

    // Connects and logs in, staying in the folder the server puts the user in. Throws Net_Error.
    void connect(const Ftp_Account& account);
    // Changes to `folder` (segments relative to the login folder) and lists it. Throws Net_Error,
    // also when no connect was tried yet.
    Ftp_Listing list(const std::vector<std::string>& folder);
    // Stores the local file under `remote_name` in `folder`, replacing a file of that name.
    void store(const std::filesystem::path& local_file, const std::vector<std::string>& folder,
               const std::string& remote_name);
    // Keeps the control connection open.
    void noop();
    // Sends QUIT and closes the connection; the next connect starts afresh.
    void quit();

private:
    struct Handle;
    void prepare(const std::string& url);
    std::unique_ptr<Handle> h_;
    Ftp_Account account_;
    bool account_set_ = false;
    bool passive_ = true;
};

}  // namespace platform::net
