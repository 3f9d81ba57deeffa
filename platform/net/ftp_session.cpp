/*
 * Drives FTP through a single libcurl handle. Each call that talks to the server goes through
 * prepare, which creates the handle if there is none and sets its options back to a common base;
 * the call then adds its own options and performs. The account stored by connect supplies host,
 * port and login to the later calls, and account_set_ tells whether they may use it. Dropping the
 * handle in quit ends the connection.
 */
#include "platform/net/ftp_session.h"

#include "platform/net/curl_handle.h"
#include "platform/net/ftp_replies.h"
#include "platform/net/net_error.h"
#include "platform/net/url.h"

#include <cstdio>
#include <memory>

namespace platform::net {

namespace {

// Frees the whole list. libcurl keeps just the pointer it is given, so a list must outlive the
// transfer that uses it.
struct Slist_Deleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
using Slist = std::unique_ptr<curl_slist, Slist_Deleter>;

struct File_Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Returning the full byte count tells libcurl the data was taken; a smaller one would abort the
// transfer.
size_t append_text(char* data, size_t size, size_t count, void* target)
{
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// Keeps server replies and unwanted data from libcurl's default output, which is stdout.
size_t discard(char*, size_t size, size_t count, void*)
{
    return size * count;
}

}  // namespace

// Defined here so that the header needs no libcurl. The destructor is in this file too, because
// unique_ptr needs the complete type to delete it.
struct Ftp_Session::Handle {
    detail::Easy easy;
};

Ftp_Session::Ftp_Session() = default;

Ftp_Session::~Ftp_Session()
{
    quit();
}

void Ftp_Session::prepare(const std::string& url)
{
    if (!h_)
        h_ = std::make_unique<Handle>();
    CURL* h = h_->easy.get();
    // Each call sets what it needs; what an earlier call set must not carry over.
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(h, CURLOPT_IPRESOLVE, long(CURL_IPRESOLVE_V4));
    curl_easy_setopt(h, CURLOPT_USERNAME, account_.user.c_str());
    curl_easy_setopt(h, CURLOPT_PASSWORD, account_.password.c_str());
    // "-" asks for active mode on the machine's default address; a null pointer goes back to
    // passive.
    curl_easy_setopt(h, CURLOPT_FTPPORT, passive_ ? nullptr : "-");
    curl_easy_setopt(h, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_MULTICWD));
    curl_easy_setopt(h, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_NONE));
    curl_easy_setopt(h, CURLOPT_APPEND, 0L);
    curl_easy_setopt(h, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(h, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(h, CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(h, CURLOPT_DIRLISTONLY, 0L);
    curl_easy_setopt(h, CURLOPT_QUOTE, nullptr);
    curl_easy_setopt(h, CURLOPT_PREQUOTE, nullptr);
    curl_easy_setopt(h, CURLOPT_POSTQUOTE, nullptr);
    // An earlier call may have left pointers to its own locals here, such as the file of store or
    // the strings of list, so they are replaced before the next transfer.
    curl_easy_setopt(h, CURLOPT_READDATA, nullptr);
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(-1));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &discard);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, nullptr);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &discard);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, nullptr);
}

void Ftp_Session::connect(const Ftp_Account& account)
{
    // The old handle goes first, so a connection logged in under the previous account cannot be
    // reused.
    quit();
    account_ = account;
    // Set before the login is tried: after a failed connect, list and store still run and libcurl
    // tries the login again.
    account_set_ = true;
    prepare(build_url("ftp", account_.host, account_.port, {}, true));
    // No transfer: the login alone, in the login folder.
    curl_easy_setopt(h_->easy.get(), CURLOPT_NOBODY, 1L);
    h_->easy.perform();
}

Ftp_Listing Ftp_Session::list(const std::vector<std::string>& folder)
{
    if (!account_set_)
        throw Net_Error("Brak połączenia z serwerem FTP");
    prepare(build_url("ftp", account_.host, account_.port, folder, true));
    CURL* h = h_->easy.get();
    std::string listing, replies;
    // PWD after the listing, still in the folder; its reply comes to the header callback with the
    // server's other replies.
    Slist pwd(curl_slist_append(nullptr, "PWD"));
    curl_easy_setopt(h, CURLOPT_POSTQUOTE, pwd.get());
    curl_easy_setopt(h, CURLOPT_DIRLISTONLY, 1L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &append_text);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &listing);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &append_text);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &replies);
    // The handle outlives the pwd list, so the option is cleared on success and on failure, before
    // the list is freed.
    try {
        h_->easy.perform();
    } catch (...) {
        curl_easy_setopt(h, CURLOPT_POSTQUOTE, nullptr);
        throw;
    }
    curl_easy_setopt(h, CURLOPT_POSTQUOTE, nullptr);
    return {names_of(listing), folder_of_pwd_reply(replies)};
}

void Ftp_Session::store(const std::filesystem::path& local_file, const std::vector<std::string>& folder,
                        const std::string& remote_name)
{
    if (!account_set_)
        throw Net_Error("Brak połączenia z serwerem FTP");
    std::unique_ptr<std::FILE, File_Closer> f(std::fopen(local_file.c_str(), "rb"));
    if (!f)
        throw Net_Error("Nie można otworzyć pliku " + local_file.string());
    std::error_code ec;
    const auto size = std::filesystem::file_size(local_file, ec);
    if (ec)
        throw Net_Error("Nie można odczytać pliku " + local_file.string() + ": " + ec.message());
    // The file name is the last segment and has no slash after it: folder {"a", "b"} and name "c"
    // give the path /a/b/c.
    std::vector<std::string> path = folder;
    path.push_back(remote_name);
    prepare(build_url("ftp", account_.host, account_.port, path, false));
    CURL* h = h_->easy.get();
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    // With no read function set, libcurl reads this FILE itself, so f must stay open until perform
    // returns.
    curl_easy_setopt(h, CURLOPT_READDATA, f.get());
    // libcurl compares the bytes sent with this size and reports a shorter upload as a failure.
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(size));
    h_->easy.perform();
}

void Ftp_Session::noop()
{
    // Without a handle there is no connection to keep, and going on would open one.
    if (!account_set_ || !h_)
        return;
    prepare(build_url("ftp", account_.host, account_.port, {}, true));
    CURL* h = h_->easy.get();
    Slist command(curl_slist_append(nullptr, "NOOP"));
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(h, CURLOPT_QUOTE, command.get());
    try {
        h_->easy.perform();
    } catch (...) {
        curl_easy_setopt(h, CURLOPT_QUOTE, nullptr);
        throw;
    }
    curl_easy_setopt(h, CURLOPT_QUOTE, nullptr);
}

void Ftp_Session::quit()
{
    // Cleaning the handle up sends QUIT on its open connection.
    h_.reset();
    account_set_ = false;
}

}  // namespace platform::net
