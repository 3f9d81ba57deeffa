#include "platform/crypto/digest.h"

#include <openssl/evp.h>

#include <fstream>
#include <memory>

namespace platform::crypto {

std::string md5_file_hex(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw Crypto_Error("Nie można odczytać pliku " + file.string());
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1)
        throw Crypto_Error("MD5 niedostępne");
    char buf[65536];
    while (in) {
        in.read(buf, sizeof buf);
        const auto got = in.gcount();
        if (got > 0 && EVP_DigestUpdate(ctx.get(), buf, std::size_t(got)) != 1)
            throw Crypto_Error("MD5: błąd obliczenia");
    }
    if (in.bad())
        throw Crypto_Error("Nie można odczytać pliku " + file.string());
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_DigestFinal_ex(ctx.get(), md, &len) != 1)
        throw Crypto_Error("MD5: błąd obliczenia");
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned int i = 0; i < len; ++i) {
        out += hex[md[i] >> 4];
        out += hex[md[i] & 15];
    }
    return out;
}

}  // namespace platform::crypto
