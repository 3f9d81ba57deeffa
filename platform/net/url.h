#pragma once
// Addresses are put together from their parts by libcurl's URL API, so that a folder or file
// name from a setting or the operator can never add a host, a port, a query or a user to them.
#include <string>
#include <string_view>
#include <vector>

namespace platform::net {

// scheme://host:port/segment/segment... with every segment escaped (a "/" or "%" inside a
// segment stays part of that segment). `trailing_slash` ends the path with "/" (an FTP folder).
// Throws Net_Error when the parts do not make an address (an empty or malformed host).
std::string build_url(std::string_view scheme, std::string_view host, int port,
                      const std::vector<std::string>& segments, bool trailing_slash = false);

// The base address with a "/" added when it lacks one, followed by `relative` as it stands (the
// version files' paths are fixed texts of the program).
std::string join_address(std::string_view base, std::string_view relative);

}  // namespace platform::net
