#pragma once
// One HTTP(S) GET. The request is blocking: windows run it through run_off_ui_thread.
#include <chrono>
#include <string>

namespace platform::net {

struct Http_Request {
    std::string url;  // http:// or https:// only; any other scheme is refused
    std::string user_agent;
    std::string accept;
    std::chrono::milliseconds timeout{30000};  // the whole request, connection included
};

// The body of the answer, its bytes as they came. An answer of 400 or more, a time-out, a
// refused connection or an https certificate that does not verify throws Net_Error with the
// client's error text. Redirections are not followed and no proxy from the environment is used.
std::string http_get(const Http_Request& request);

}  // namespace platform::net
