/*
 * Checks that a protected password can be read back with its key file, and that the key's place
 * and permissions are kept to. Protecting creates the key when there is none; unprotecting gives
 * nothing, without throwing, when the value or the key will not do. Modes are read straight from
 * the file system, and the default path is tested by changing the environment.
 */
#include "platform/crypto/digest.h"
#include "platform/crypto/password_protection.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tests {
namespace {

namespace fs = std::filesystem;
namespace c = platform::crypto;

// Keeps the nine permission bits. If stat fails the zeroed structure gives 0, which matches no
// mode expected here.
int mode_of(const fs::path& p)
{
    struct stat st {};
    ::stat(p.c_str(), &st);
    return int(st.st_mode & 0777);
}

TEST(Password_Protection, RoundTripWithAFreshNonceAndAPrivateKey)
{
    // The folder "moxu" does not exist yet; protecting has to create it along with the key.
    const fs::path key = fresh_folder("cfg") / "moxu" / "klucz";
    const std::string a = c::protect("p@ss:w/rd", key);
    const std::string b = c::protect("p@ss:w/rd", key);
    EXPECT_TRUE(c::is_protected(a));
    EXPECT_NE(a, b);
    EXPECT_EQ(a.find("p@ss"), std::string::npos);
    EXPECT_EQ(c::unprotect(a, key), "p@ss:w/rd");
    EXPECT_EQ(c::unprotect(b, key), "p@ss:w/rd");
    EXPECT_EQ(mode_of(key), 0600);
    EXPECT_EQ(mode_of(key.parent_path()), 0700);
    // An empty password opens as an empty string, which differs from the nullopt of a failure.
    EXPECT_EQ(c::unprotect(c::protect("", key), key), "");

    // A changed byte, a plain value, another key, a key others may read: nothing opens.
    std::string changed = a;
    // Position 10 lies past the "v1:" prefix, and the choice of letter ensures a real change.
    changed[10] = changed[10] == 'A' ? 'B' : 'A';
    EXPECT_EQ(c::unprotect(changed, key), std::nullopt);
    EXPECT_EQ(c::unprotect("p@ss:w/rd", key), std::nullopt);
    EXPECT_EQ(c::unprotect("v1:", key), std::nullopt);
    // More padding than the value holds once counted below nothing and threw length_error.
    EXPECT_EQ(c::unprotect("v1:qoNSC===================================================", key), std::nullopt);
    EXPECT_EQ(c::unprotect("v1:" + std::string(48, '='), key), std::nullopt);
    EXPECT_EQ(c::unprotect(a + "=", key), std::nullopt);
    const fs::path other = fresh_folder("cfg2") / "klucz";
    // Called only to create the second key.
    c::protect("x", other);
    EXPECT_EQ(c::unprotect(a, other), std::nullopt);
    ::chmod(key.c_str(), 0644);
    EXPECT_EQ(c::unprotect(a, key), std::nullopt);
    EXPECT_THROW(c::protect("x", key), c::Crypto_Error);
    fs::remove(key);
    EXPECT_EQ(c::unprotect(a, key), std::nullopt);
}

TEST(Password_Protection, TheKeyFollowsXdgConfigHome)
{
    const fs::path cfg = fresh_folder("xdg");
    ::setenv("XDG_CONFIG_HOME", cfg.c_str(), 1);
    EXPECT_EQ(c::default_key_file(), cfg / "moxu" / "klucz");
    ::setenv("XDG_CONFIG_HOME", "", 1);
    EXPECT_EQ(c::default_key_file().filename(), "klucz");
    EXPECT_EQ(c::default_key_file().parent_path().parent_path().filename(), ".config");
    ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace tests
