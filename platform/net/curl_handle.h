#pragma once
// libcurl's global set-up, done once per process before the first handle, and the easy handle
// with its error buffer (internal to platform/net).
#include <curl/curl.h>

#include <string>

namespace platform::net::detail {

void global_init();

class Easy {
public:
    Easy();
    ~Easy();
    Easy(const Easy&) = delete;
    Easy& operator=(const Easy&) = delete;

    CURL* get() const { return h_; }
    // Runs the transfer; on failure throws Net_Error with the detailed text of the error buffer,
    // or libcurl's text for the code when the buffer is empty.
    void perform();

private:
    CURL* h_;
    char error_[CURL_ERROR_SIZE];
};

}  // namespace platform::net::detail
