/*
 * Encrypts a password into one line of text and opens it again, with a key kept in a separate
 * file. protect gets the key from key_for_writing, which creates it on first use, while unprotect
 * goes through read_key and never creates one. Both agree on the byte layout nonce, ciphertext,
 * tag, wrapped in Base64 behind the prefix. Trouble while writing throws Crypto_Error; a value
 * that cannot be opened gives an empty optional.
 */
#include "platform/crypto/password_protection.h"

#include "platform/crypto/base64.h"
#include "platform/crypto/digest.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform::crypto {

namespace {

constexpr std::string_view Prefix = "v1:";
constexpr std::size_t Key_Size = 32, Nonce_Size = 12, Tag_Size = 16;

using Cipher_Ctx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Decodes padded Base64, or gives nothing for empty text, a length that is not a multiple of four,
// or characters the decoder refuses. "QQ==" decodes to n = 3 with two padding signs, so one byte
// remains.
std::optional<std::vector<unsigned char>> unbase64(std::string_view text)
{
    if (text.empty() || text.size() % 4 != 0)
        return std::nullopt;
    std::vector<unsigned char> out(text.size() / 4 * 3);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
    if (n < 0)
        return std::nullopt;
    // EVP_DecodeBlock counts the padding as zero bytes. Base64 pads with at most two "="; a value
    // edited by hand may end in more, which must not count below nothing.
    std::size_t padding = 0;
    for (std::size_t i = text.size(); i > 0 && text[i - 1] == '='; --i)
        ++padding;
    if (padding > 2 || padding > std::size_t(n))
        return std::nullopt;
    out.resize(std::size_t(n) - padding);
    return out;
}

// The key, when the file is ours alone and holds exactly a key.
std::optional<std::vector<unsigned char>> read_key(const std::filesystem::path& key_file)
{
    const int fd = ::open(key_file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    // One byte more than a key, so that a file that is too long shows itself: it reads as 33 bytes
    // and fails the length test below, instead of passing as its first 32.
    std::vector<unsigned char> key(Key_Size + 1);
    ssize_t n = -1;
    // The checks run on the open descriptor, so they describe the very file that is read, even if
    // the path is replaced meanwhile. Any permission bit for group or others (077) rejects the
    // key; n then stays -1.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0)
        n = ::read(fd, key.data(), key.size());
    ::close(fd);
    if (n != ssize_t(Key_Size))
        return std::nullopt;
    key.resize(Key_Size);
    return key;
}

// Gives the existing key, or makes one when nothing stands at the path.
std::vector<unsigned char> key_for_writing(const std::filesystem::path& key_file)
{
    if (auto key = read_key(key_file))
        return *key;
    std::error_code ec;
    // A file that is there but unusable is refused, not replaced: values encrypted under the old
    // key could not be opened with a new one. symlink_status does not follow links, so a dangling
    // link counts as present too.
    if (std::filesystem::exists(std::filesystem::symlink_status(key_file, ec)))
        throw Crypto_Error("Plik klucza " + key_file.string() +
                           " nie nadaje się do użycia (inny właściciel, dostęp dla innych lub zła długość)");
    const auto folder = key_file.parent_path();
    std::filesystem::create_directories(folder, ec);
    if (ec)
        throw Crypto_Error("Nie można utworzyć katalogu " + folder.string() + ": " + ec.message());
    ::chmod(folder.c_str(), 0700);
    std::vector<unsigned char> key(Key_Size);
    if (RAND_bytes(key.data(), int(key.size())) != 1)
        throw Crypto_Error("Brak losowych danych dla klucza");
    // O_EXCL makes the call fail if another process has created the file since the check above, so
    // a key already in use is not overwritten.
    const int fd = ::open(key_file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        throw Crypto_Error("Nie można utworzyć pliku klucza " + key_file.string() + ": " + std::strerror(errno));
    // The key is flushed to disk before protect encrypts anything with it; a value whose key was
    // lost could not be opened again.
    const bool written = ::write(fd, key.data(), key.size()) == ssize_t(key.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written) {
        // A partly written key would be refused by the check above at every later call, so it is
        // removed.
        std::filesystem::remove(key_file, ec);
        throw Crypto_Error("Nie można zapisać pliku klucza " + key_file.string());
    }
    return key;
}

}  // namespace

std::filesystem::path default_key_file()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::filesystem::path base;
    if (xdg && *xdg)
        base = xdg;
    else {
        const char* home = std::getenv("HOME");
        // Without HOME the path is relative to the current folder.
        base = std::filesystem::path(home && *home ? home : ".") / ".config";
    }
    return base / "moxu" / "klucz";
}

// Looks at the prefix only; whether the rest can be opened is settled by unprotect.
bool is_protected(std::string_view stored)
{
    return stored.starts_with(Prefix);
}

std::string protect(std::string_view plain, const std::filesystem::path& key_file)
{
    const auto key = key_for_writing(key_file);
    // GCM ciphertext is as long as the plain text, so the whole size is known beforehand. A
    // password of 8 bytes takes 12 + 8 + 16 = 36 bytes, which is 48 Base64 characters, or 51 with
    // the prefix.
    std::vector<unsigned char> box(Nonce_Size + plain.size() + Tag_Size);
    if (RAND_bytes(box.data(), int(Nonce_Size)) != 1)
        throw Crypto_Error("Brak losowych danych");
    Cipher_Ctx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int n = 0;
    // The tag exists only after the final step, so it is fetched last and placed right behind the
    // ciphertext.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), box.data()) != 1 ||
        EVP_EncryptUpdate(ctx.get(), box.data() + Nonce_Size, &n, reinterpret_cast<const unsigned char*>(plain.data()),
                          int(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), box.data() + Nonce_Size + n, &n) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, int(Tag_Size), box.data() + Nonce_Size + plain.size()) != 1)
        throw Crypto_Error("Nie można zaszyfrować hasła");
    return std::string(Prefix) + base64_encode(box.data(), box.size());
}

std::optional<std::string> unprotect(std::string_view stored, const std::filesystem::path& key_file)
{
    if (!is_protected(stored))
        return std::nullopt;
    const auto box = unbase64(stored.substr(Prefix.size()));
    // A nonce and a tag take 28 bytes; the subtraction below would wrap around for anything
    // shorter.
    if (!box || box->size() < Nonce_Size + Tag_Size)
        return std::nullopt;
    const auto key = read_key(key_file);
    if (!key)
        return std::nullopt;
    const std::size_t size = box->size() - Nonce_Size - Tag_Size;
    std::string plain(size, '\0');
    std::vector<unsigned char> tag(box->end() - Tag_Size, box->end());
    Cipher_Ctx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int n = 0;
    // The tag must be set before the final step, which compares it. Until that succeeds the
    // decrypted bytes are unverified, so a wrong key or a changed byte returns nothing rather than
    // garbage.
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key->data(), box->data()) != 1 ||
        EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &n, box->data() + Nonce_Size,
                          int(size)) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, int(Tag_Size), tag.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + n, &n) != 1)
        return std::nullopt;
    return plain;
}

}  // namespace platform::crypto
