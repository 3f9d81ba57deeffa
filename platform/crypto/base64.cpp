#include "platform/crypto/base64.h"

#include <openssl/evp.h>

#include <limits>

namespace platform::crypto {

std::string base64_encode(const unsigned char* bytes, std::size_t size)
{
    std::string out;
    // EVP_EncodeBlock counts in int; larger inputs go through in slices of whole groups.
    constexpr std::size_t slice = std::size_t(std::numeric_limits<int>::max() / 4) / 3 * 3;
    out.reserve(4 * ((size + 2) / 3));
    while (size > 0) {
        const std::size_t n = size < slice ? size : slice;
        const std::size_t at = out.size();
        out.resize(at + 4 * ((n + 2) / 3) + 1);  // the writer ends with a zero byte
        const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data() + at), bytes, int(n));
        out.resize(at + std::size_t(written));
        bytes += n;
        size -= n;
    }
    return out;
}

std::string base64_encode(std::string_view bytes)
{
    return base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

}  // namespace platform::crypto
