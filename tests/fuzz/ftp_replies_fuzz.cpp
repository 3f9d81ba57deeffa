// What an FTP server sends: the PWD reply lines and a name-only listing. Any bytes read safely;
// a listing's names are never empty and hold no line feed, and neither does a folder.
#include "platform/net/ftp_replies.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bajty(reinterpret_cast<const char*>(data), size);
    const std::string folder = platform::net::folder_of_pwd_reply(bajty);
    if (folder.find('\n') != std::string::npos || folder.size() > size)
        std::abort();
    for (const auto& nazwa : platform::net::names_of(bajty))
        if (nazwa.empty() || nazwa.find('\n') != std::string::npos)
            std::abort();
    return 0;
}
