/*
 * Performs a blocking GET on a fresh handle and holds the handle class that the FTP session
 * shares. The Easy constructor runs the global set-up before it creates a handle, http_get adds
 * the request's options, and perform turns a failed transfer into Net_Error. A body is therefore
 * returned just when the transfer succeeded.
 */
#include "platform/net/http_client.h"

#include "platform/net/curl_handle.h"
#include "platform/net/net_error.h"

#include <memory>

namespace platform::net {

namespace detail {

void global_init()
{
    // A function static is initialised once, even with several threads calling. The result is
    // kept, so after a failure each later call throws again without a retry.
    static const CURLcode rc = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (rc != CURLE_OK)
        throw Net_Error(curl_easy_strerror(rc));
}

Easy::Easy()
{
    global_init();
    h_ = curl_easy_init();
    if (!h_)
        throw Net_Error("Nie można przygotować połączenia sieciowego");
    error_[0] = '\0';
    curl_easy_setopt(h_, CURLOPT_ERRORBUFFER, error_);
    // Requests may run on a worker thread, where libcurl must not use signals for its time-outs.
    curl_easy_setopt(h_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h_, CURLOPT_VERBOSE, 0L);
    // Proxies from the environment are not ours to follow.
    curl_easy_setopt(h_, CURLOPT_PROXY, "");
    curl_easy_setopt(h_, CURLOPT_NOPROXY, "*");
}

Easy::~Easy()
{
    curl_easy_cleanup(h_);
}

void Easy::perform()
{
    // The handle can be reused, and a text left by an earlier transfer would otherwise be reported
    // for this one.
    error_[0] = '\0';
    const CURLcode rc = curl_easy_perform(h_);
    if (rc == CURLE_OK)
        return;
    bool lost = false;
    switch (rc) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_LOGIN_DENIED:
    case CURLE_WEIRD_SERVER_REPLY:
        lost = true;
        break;
    default:
        break;
    }
    throw Net_Error(error_[0] ? std::string(error_) : std::string(curl_easy_strerror(rc)), lost);
}

}  // namespace detail

namespace {

size_t append_body(char* data, size_t size, size_t count, void* target)
{
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

struct Slist_Deleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

}  // namespace

std::string http_get(const Http_Request& r)
{
    detail::Easy easy;
    CURL* h = easy.get();
    std::string body;
    // libcurl does not copy the list, so it must live until perform returns.
    std::unique_ptr<curl_slist, Slist_Deleter> headers(curl_slist_append(nullptr, ("Accept: " + r.accept).c_str()));
    curl_easy_setopt(h, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // Without this, the error page of a 404 would come back as an ordinary body.
    curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(h, CURLOPT_USERAGENT, r.user_agent.c_str());
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    // libcurl takes 0 as no limit at all.
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, long(r.timeout.count()));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &append_body);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &body);
    easy.perform();
    return body;
}

}  // namespace platform::net
