// MD5 of files against the digests of RFC 1321's test suite, in upper case.
#include "platform/crypto/digest.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

// An empty file has a digest of its own and is no error. The 80-byte case is longer than MD5's
// 64-byte block, so it needs more than one.
TEST(Digest, Md5OfFilesIsUpperCaseHex)
{
    const fs::path d = tests::fresh_folder("md5");
    struct Case {
        std::string bytes;
        const char* md5;
    };
    for (const Case& c : {Case{"", "D41D8CD98F00B204E9800998ECF8427E"}, Case{"abc", "900150983CD24FB0D6963F7D28E17F72"},
                          Case{"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
                               "57EDF4A22BE3C955AC49DA2E2107B67A"}}) {
        // The temporary stream closes at the end of this statement, so the bytes are written
        // before the file is read.
        std::ofstream(d / "f", std::ios::binary | std::ios::trunc) << c.bytes;
        EXPECT_EQ(platform::crypto::md5_file_hex(d / "f"), c.md5);
    }
    // A missing file throws and does not pass for an empty one.
    EXPECT_THROW(platform::crypto::md5_file_hex(d / "brak"), platform::crypto::Crypto_Error);
}

}  // namespace
