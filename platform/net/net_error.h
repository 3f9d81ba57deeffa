#pragma once
// A failed request carries the client's own error text (libcurl's, with the detail it gives),
// which the windows show as it stands, and whether the connection to the server is gone (it
// could not be made or was dropped), as against a refusal on a working connection.
#include <stdexcept>
#include <string>

namespace platform::net {

class Net_Error : public std::runtime_error {
public:
    explicit Net_Error(const std::string& text, bool connection_lost = false)
        : std::runtime_error(text), connection_lost_(connection_lost) {}
    bool connection_lost() const { return connection_lost_; }

private:
    bool connection_lost_;
};

}  // namespace platform::net
