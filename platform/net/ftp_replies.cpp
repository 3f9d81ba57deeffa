/*
 * Cuts server text into lines with bounded string searches, so a missing last newline or closing
 * quote ends a loop at the end of the text.
 */
#include "platform/net/ftp_replies.h"

namespace platform::net {

std::string folder_of_pwd_reply(const std::string& replies)
{
    std::string found;
    std::size_t at = 0;
    while (at < replies.size()) {
        std::size_t end = replies.find('\n', at);
        if (end == std::string::npos)
            end = replies.size();
        const std::string line = replies.substr(at, end - at);
        at = end + 1;
        // A multi-line form such as "257-" passes this test as well, since just the three digits
        // are compared.
        if (line.rfind("257", 0) != 0)
            continue;
        const std::size_t open = line.find('"');
        if (open == std::string::npos)
            continue;
        std::string path;
        for (std::size_t i = open + 1; i < line.size(); ++i) {
            if (line[i] == '"') {
                // The reply 257 "a""b" gives a"b: the first quote of a pair is added and its twin
                // skipped, while a single quote ends the path.
                if (i + 1 < line.size() && line[i + 1] == '"') {
                    path += '"';
                    ++i;
                    continue;
                }
                break;
            }
            path += line[i];
        }
        // A 257 line without a quote never gets here, so it leaves the path of an earlier reply
        // standing.
        found = path;
    }
    return found;
}

std::vector<std::string> names_of(const std::string& listing)
{
    std::vector<std::string> names;
    std::size_t at = 0;
    while (at < listing.size()) {
        std::size_t end = listing.find('\n', at);
        if (end == std::string::npos)
            end = listing.size();
        std::string name = listing.substr(at, end - at);
        if (!name.empty() && name.back() == '\r')
            name.pop_back();
        if (!name.empty())
            names.push_back(name);
        at = end + 1;
    }
    return names;
}

}  // namespace platform::net
