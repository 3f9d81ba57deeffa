// The protected password of FTP.ini ("v1:" + base64 of the GCM box), edited by hand or damaged:
// any bytes open to a password or to nothing, and a password protected with the key opens again
// to itself.
#include "fuzz_folder.h"
#include "platform/crypto/password_protection.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // protect() makes the key file (0600) on first use; unprotect() refuses any other.
    static const auto klucz = fuzz::Folder() / "klucz";
    const std::string_view bajty(reinterpret_cast<const char*>(data), size);
    if (platform::crypto::unprotect(std::string(platform::crypto::protect(bajty, klucz)), klucz) != std::string(bajty))
        std::abort();
    (void)platform::crypto::unprotect(bajty, klucz);
    return 0;
}
