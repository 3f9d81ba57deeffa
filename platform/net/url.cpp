/*
 * Builds addresses through libcurl's URL handle, turning its failures into Net_Error; the path is
 * escaped segment by segment before it is handed over.
 */
#include "platform/net/url.h"

#include "platform/net/net_error.h"

#include <curl/curl.h>

#include <memory>

namespace platform::net {

namespace {

struct Url_Deleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct Text_Deleter {
    void operator()(char* p) const { curl_free(p); }
};

void set_part(CURLU* u, CURLUPart part, const std::string& value, unsigned flags = 0)
{
    const CURLUcode rc = curl_url_set(u, part, value.c_str(), flags);
    if (rc != CURLUE_OK)
        throw Net_Error(std::string("Nieprawidłowy adres: ") + curl_url_strerror(rc));
}

std::string escape_segment(const std::string& segment)
{
    // "a/b 5%" becomes "a%2Fb%205%25", so the slash no longer separates folders.
    std::unique_ptr<char, Text_Deleter> e(curl_easy_escape(nullptr, segment.data(), int(segment.size())));
    if (!e)
        throw Net_Error("Nieprawidłowy adres: brak pamięci");
    return e.get();
}

}  // namespace

std::string build_url(std::string_view scheme, std::string_view host, int port,
                      const std::vector<std::string>& segments, bool trailing_slash)
{
    if (host.empty())
        throw Net_Error("Nieprawidłowy adres: brak nazwy serwera");
    // Port 0 is refused along with negative numbers; 1 and 65535 are the accepted ends of the
    // range.
    if (port <= 0 || port > 65535)
        throw Net_Error("Nieprawidłowy adres: port " + std::to_string(port));
    std::unique_ptr<CURLU, Url_Deleter> u(curl_url());
    if (!u)
        throw Net_Error("Nieprawidłowy adres: brak pamięci");
    set_part(u.get(), CURLUPART_SCHEME, std::string(scheme));
    set_part(u.get(), CURLUPART_HOST, std::string(host));
    set_part(u.get(), CURLUPART_PORT, std::to_string(port));
    std::string path;
    for (const auto& s : segments)
        path += "/" + escape_segment(s);
    // An empty path becomes "/" even when no trailing slash was asked for. Segments {"a", "b"}
    // give /a/b, or /a/b/ with the slash.
    if (trailing_slash || path.empty())
        path += "/";
    // Set without the encoding flag: the segments are escaped already, and a second pass would
    // turn %2F into %252F.
    set_part(u.get(), CURLUPART_PATH, path);
    char* text = nullptr;
    const CURLUcode rc = curl_url_get(u.get(), CURLUPART_URL, &text, 0);
    if (rc != CURLUE_OK)
        throw Net_Error(std::string("Nieprawidłowy adres: ") + curl_url_strerror(rc));
    // The text was allocated by libcurl, so it must go back through curl_free once the return
    // value is copied.
    std::unique_ptr<char, Text_Deleter> owned(text);
    return owned.get();
}

std::string join_address(std::string_view base, std::string_view relative)
{
    std::string a(base);
    // "x" and "x/" joined with "y" both give "x/y"; an empty base gives "/y".
    if (a.empty() || a.back() != '/')
        a += '/';
    return a + std::string(relative);
}

}  // namespace platform::net
