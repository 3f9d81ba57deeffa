/*
 * Computes the Srp verifier of a password and compares it with the one kept in Firebird's security
 * database. The account's row is read first, over a short-lived connection with its own
 * transaction; its name and salt then feed a chain of two hashes, whose result is the exponent of
 * a modular power done with OpenSSL big numbers. Reading and computing share no state, so the
 * verifier can be worked out without a database. A missing account table counts as having no
 * accounts, while other database errors pass through.
 */
#include "platform/db/srp_verifier.h"

#include "platform/db/db.h"

#include <openssl/bn.h>
#include <openssl/evp.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace fs = std::filesystem;

namespace platform::db {
namespace {

// The group of Firebird 3's Srp plug-in.
constexpr const char* srp_prime =
    "E67D2E994B2F900C3F41F08F5BB2627ED0D49EE1FE767A52EFCD565CD6E768812C3E1E9CE8F0A8BEA6CB13CD29DDEBF7"
    "A96D4A93B55D488DF099A15C89DCB0640738EB2CBDD9A8F7BAB561AB1B0DC1C6CDABF303264A08D1BCA932D1F1EE428B"
    "619D970F342ABA9A65793B8B2F041AE5364350C16F735F56ECBCA87BD57B29E7";
constexpr unsigned long srp_generator = 2;

// isc_dsql_relation_err: the table PLG$SRP does not exist yet (no user was ever created).
constexpr std::intptr_t table_unknown = 335544580;

struct BnFree {
    // Overwrites the number's memory before freeing it, since password-derived values pass through
    // these holders.
    void operator()(BIGNUM* b) const { BN_clear_free(b); }
};
struct CtxFree {
    void operator()(BN_CTX* c) const { BN_CTX_free(c); }
};
using Bn = std::unique_ptr<BIGNUM, BnFree>;

Bn bn_new()
{
    Bn b(BN_new());
    if (!b)
        throw std::bad_alloc();
    return b;
}

Bn bn_from_bytes(std::string_view bytes)
{
    Bn b(BN_bin2bn(reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()), nullptr));
    if (!b)
        throw std::bad_alloc();
    return b;
}

std::string bn_bytes(const BIGNUM* b)
{
    // BN_num_bytes leaves out leading zero bytes, so the result has none, and zero gives an empty
    // string.
    std::string out(size_t(BN_num_bytes(b)), '\0');
    BN_bn2bin(b, reinterpret_cast<unsigned char*>(out.data()));
    return out;
}

// The plug-in writes big numbers in upper-case hexadecimal without leading zeros ("0" for zero).
std::string bn_text(const BIGNUM* b)
{
    char* hex = BN_bn2hex(b);
    if (!hex)
        throw std::bad_alloc();
    std::string s(hex);
    OPENSSL_free(hex);
    // OpenSSL writes whole bytes, so 0x0FA0 comes out as "0FA0" and is cut to "FA0". The digits
    // are hashed as text, so one extra zero would change the verifier.
    size_t first = s.find_first_not_of('0');
    return first == std::string::npos ? "0" : s.substr(first);
}

// One SHA-1 computation: add the pieces in order, then call digest once, since finalising ends the
// context. Copying is disabled because two objects would free the same context.
class Sha1 {
public:
    Sha1() : ctx_(EVP_MD_CTX_new())
    {
        if (!ctx_ || EVP_DigestInit_ex(ctx_, EVP_sha1(), nullptr) != 1)
            throw std::runtime_error("SHA-1 unavailable");
    }
    ~Sha1() { EVP_MD_CTX_free(ctx_); }
    Sha1(const Sha1&) = delete;
    Sha1& operator=(const Sha1&) = delete;

    Sha1& add(std::string_view data)
    {
        EVP_DigestUpdate(ctx_, data.data(), data.size());
        return *this;
    }
    std::string digest()
    {
        unsigned char out[EVP_MAX_MD_SIZE];
        unsigned len = 0;
        EVP_DigestFinal_ex(ctx_, out, &len);
        return std::string(reinterpret_cast<char*>(out), len);
    }

private:
    EVP_MD_CTX* ctx_;
};

std::string strip_leading_zeros(std::string_view bytes)
{
    size_t first = bytes.find_first_not_of('\0');
    return first == std::string_view::npos ? std::string() : std::string(bytes.substr(first));
}

}  // namespace

std::string srp_verifier(std::string_view account, std::string_view salt, std::string_view password)
{
    const std::string salt_text = bn_text(bn_from_bytes(salt).get());
    const std::string inner = Sha1().add(account).add(":").add(password).digest();
    // The inner hash goes in as its 20 raw bytes, the salt as hexadecimal text; mixing up the two
    // forms gives a different exponent.
    const std::string x_bytes = Sha1().add(salt_text).add(inner).digest();

    Bn x = bn_from_bytes(x_bytes);
    Bn n = bn_new();
    BIGNUM* raw = n.get();
    // BN_hex2bn fills the number that raw already points to, so n stays its owner.
    if (!BN_hex2bn(&raw, srp_prime))
        throw std::runtime_error("Srp prime");
    Bn g = bn_new();
    BN_set_word(g.get(), srp_generator);
    std::unique_ptr<BN_CTX, CtxFree> ctx(BN_CTX_new());
    Bn v = bn_new();
    if (!ctx || BN_mod_exp(v.get(), g.get(), x.get(), n.get(), ctx.get()) != 1)
        throw std::runtime_error("Srp verifier");
    return bn_bytes(v.get());
}

fs::path private_security_database()
{
    const char* root = std::getenv("FIREBIRD");
    if (!firebird_prepared() || !root)
        throw DbError(ErrorKind::NotPrepared, "Firebird environment not prepared");
    return fs::path(root) / "security3.fdb";
}

namespace {

template <class Body>
auto on_security_database(const fs::path& file, Body body)
{
    ConnectParams p;
    p.name = file.string();
    auto db = Database::attach(p);
    // The result is held by value and returned after commit and detach. If body throws, both calls
    // are skipped and unwinding destroys tr before the connection it uses.
    Transaction tr(*db);
    auto result = body(tr);
    tr.commit();
    db->detach();
    return result;
}

}  // namespace

std::optional<SrpAccount> read_srp_account(std::string_view name, const fs::path& security_database)
{
    try {
        return on_security_database(security_database, [&](Transaction& tr) {
            std::optional<SrpAccount> found;
            // iif turns a NULL flag into 0, so such an account counts as inactive.
            auto rows = tr.query("select PLG$USER_NAME, PLG$SALT, PLG$VERIFIER, iif(PLG$ACTIVE, 1, 0) "
                                 "from PLG$SRP where PLG$USER_NAME = ?",
                                 {std::string(name)});
            if (rows.next()) {
                SrpAccount a;
                a.name = rows[0].text();
                // text() keeps the blank padding of a CHAR column. The name is part of the hashed
                // text, so blanks left here would make the right password fail.
                while (!a.name.empty() && a.name.back() == ' ')
                    a.name.pop_back();
                a.salt = rows[1].text();
                a.verifier = rows[2].text();
                a.active = rows[3].integer_or(0) != 0;
                found = std::move(a);
            }
            // The cursor is closed while its transaction is still running; the commit follows as
            // soon as the body returns.
            rows.close();
            return found;
        });
    } catch (const DbError& e) {
        if (e.has_code(table_unknown))
            return std::nullopt;
        throw;
    }
}

bool srp_has_accounts(const fs::path& security_database)
{
    try {
        return on_security_database(security_database, [](Transaction& tr) {
            // One row is enough for the answer, however many accounts there are.
            auto rows = tr.query("select first 1 1 from PLG$SRP");
            const bool any = rows.next();
            rows.close();
            return any;
        });
    } catch (const DbError& e) {
        if (e.has_code(table_unknown))
            return false;
        throw;
    }
}

bool srp_password_matches(const SrpAccount& account, std::string_view password)
{
    if (!account.active || account.verifier.empty())
        return false;
    const std::string computed = srp_verifier(account.name, account.salt, password);
    // The computed verifier has no leading zero bytes, so the stored one is cut the same way
    // before lengths are compared.
    const std::string stored = strip_leading_zeros(account.verifier);
    // Constant-time comparison: the verifier is a secret of the security database.
    if (computed.size() != stored.size())
        return false;
    unsigned char diff = 0;
    // Gathers differences over the full length: 0x41 against 0x43 leaves 0x02 in diff, and later
    // equal bytes cannot clear it.
    for (size_t i = 0; i < stored.size(); ++i)
        diff |= static_cast<unsigned char>(computed[i] ^ stored[i]);
    return diff == 0;
}

}  // namespace platform::db
