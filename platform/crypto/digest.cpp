/*
 * Computes the MD5 digest of a byte string or of a file and gives it as hexadecimal text. Both
 * entry points take a started context from md5_context, feed it bytes and finish it with
 * final_hex, after which the context is spent. A failed OpenSSL step becomes a Crypto_Error.
 */
#include "platform/crypto/digest.h"

#include <openssl/evp.h>

#include <fstream>
#include <memory>

namespace platform::crypto {

namespace {

using Md_Ctx = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

Md_Ctx md5_context()
{
    Md_Ctx ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1)
        throw Crypto_Error("MD5 niedostępne");
    return ctx;
}

// Each digest byte as two upper-case hexadecimal digits ("%02X").
std::string final_hex(EVP_MD_CTX* ctx)
{
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_DigestFinal_ex(ctx, md, &len) != 1)
        throw Crypto_Error("MD5: błąd obliczenia");
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned int i = 0; i < len; ++i) {
        // High half first, zeros kept: byte 0x0A gives "0A", so 16 bytes give 32 digits.
        out += hex[md[i] >> 4];
        out += hex[md[i] & 15];
    }
    return out;
}

}  // namespace

std::string md5_hex(std::string_view bytes)
{
    Md_Ctx ctx = md5_context();
    if (EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) != 1)
        throw Crypto_Error("MD5: błąd obliczenia");
    return final_hex(ctx.get());
}

std::string md5_file_hex(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw Crypto_Error("Nie można odczytać pliku " + file.string());
    Md_Ctx ctx = md5_context();
    char buf[65536];
    while (in) {
        in.read(buf, sizeof buf);
        // The last block is usually short and sets failbit, yet its bytes belong to the digest, so
        // gcount decides, not the stream state.
        const auto got = in.gcount();
        if (got > 0 && EVP_DigestUpdate(ctx.get(), buf, std::size_t(got)) != 1)
            throw Crypto_Error("MD5: błąd obliczenia");
    }
    // The end of the file also stops the loop, but without badbit. Skipping this check would
    // return the digest of a half-read file as if it were whole.
    if (in.bad())
        throw Crypto_Error("Nie można odczytać pliku " + file.string());
    return final_hex(ctx.get());
}

}  // namespace platform::crypto
