#pragma once
// What an FTP server sends back, read without libcurl: the folder named by a PWD reply and the
// names of a name-only listing. Both come from the server, so any bytes must read safely.
#include <string>
#include <vector>

namespace platform::net {

// The folder of the last "257" reply among the server's reply lines: the text between the first
// quote and its closing quote, where a doubled quote stands for one (RFC 959). The last one,
// because a new connection's own PWD after the login comes first. Empty when there is none.
std::string folder_of_pwd_reply(const std::string& replies);

// The names of a name-only listing, one a line (LF or CR LF), empty lines skipped.
std::vector<std::string> names_of(const std::string& listing);

}  // namespace platform::net
