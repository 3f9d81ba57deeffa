/*
 * Measures, trims, changes the case of and converts UTF-8 text, with Qt supplying normalisation
 * and Unicode case rules and iconv supplying the code page tables. Pure ASCII input takes short
 * paths that skip Qt, since it is already in NFC. Otherwise the width functions and encode()
 * normalise first and then walk the result with next_code_point(), which also serves the validity
 * check. The code page tables are built on first use and shared by encode() and decode().
 */
#include "platform/text/text.h"
#include "platform/text/utf8_validity.h"

#include <QString>

#include <array>
#include <cerrno>
#include <iconv.h>
#include <unordered_map>

namespace platform::text {

namespace {

// True for empty text as well, which therefore takes the ASCII paths.
bool all_ascii(std::string_view s)
{
    for (unsigned char c : s)
        if (c >= 0x80)
            return false;
    return true;
}

// Malformed bytes become U+FFFD here. The explicit length keeps embedded zero bytes.
QString to_q(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

std::string from_q(const QString& s)
{
    const QByteArray b = s.toUtf8();
    return std::string(b.constData(), std::size_t(b.size()));
}

// Appends the UTF-8 form of a code point.
void append_utf8(std::string& out, char32_t cp)
{
    // For example U+0105 (ą) falls in the two-byte range: 0x105 >> 6 is 4, giving C4, and the low
    // six bits are 5, giving 85. The code point is not checked for validity.
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Decodes one code point of well-formed UTF-8 at s[i], advancing i; malformed input yields
// U+FFFD and advances one byte.
char32_t next_code_point(std::string_view s, std::size_t& i)
{
    // The caller must ensure i < s.size(). Lead bytes C0, C1 and F5 to FF match no branch, as no
    // well-formed sequence starts with them.
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int extra;
    char32_t cp;
    if (c < 0x80) {
        ++i;
        return c;
    } else if (c >= 0xC2 && c <= 0xDF) {
        extra = 1;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        extra = 2;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        extra = 3;
        cp = c & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // The sequence would run past the end: a lone C4 as the last byte needs one more byte that is
    // not there.
    if (i + std::size_t(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char d = static_cast<unsigned char>(s[i + std::size_t(k)]);
        // Only the lead byte is skipped, so a valid character starting at the offending byte is
        // still decoded on the next call.
        if ((d & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (d & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms, surrogates and values beyond Unicode. E0 80 AF, for instance,
    // decodes to 0x2F, below the 0x800 minimum for three bytes.
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += std::size_t(extra) + 1;
    return cp;
}

// One code page's mapping, built once through iconv: every byte decoded on its own.
struct Table {
    // Lies above U+10FFFF, so it cannot be mistaken for a character.
    static constexpr char32_t kUndefined = 0xFFFFFFFF;
    std::array<char32_t, 256> to_unicode{};
    std::unordered_map<char32_t, unsigned char> from_unicode;
};

Table build_table(const char* iconv_name)
{
    Table t;
    iconv_t cd = iconv_open("UTF-32LE", iconv_name);
    if (cd == (iconv_t)-1)
        throw std::runtime_error(std::string("iconv nie zna strony kodowej ") + iconv_name);
    for (int b = 0; b < 256; ++b) {
        // Returns the converter to its initial state, so that a byte that failed cannot affect the
        // next one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char in[1] = {char(b)};
        char out[16];
        char* pin = in;
        char* pout = out;
        std::size_t inleft = 1, outleft = sizeof out;
        const std::size_t r = iconv(cd, &pin, &inleft, &pout, &outleft);
        // UTF-32LE has four bytes per character and no byte order mark, so anything other than
        // exactly four output bytes means that the byte does not stand for one character.
        if (r == std::size_t(-1) || inleft != 0 || sizeof out - outleft != 4) {
            t.to_unicode[std::size_t(b)] = Table::kUndefined;
            continue;
        }
        const auto* u = reinterpret_cast<const unsigned char*>(out);
        // Put together byte by byte, so the result does not depend on the host's byte order: 05 01
        // 00 00 gives 0x105.
        const char32_t cp = char32_t(u[0]) | char32_t(u[1]) << 8 | char32_t(u[2]) << 16 |
                            char32_t(u[3]) << 24;
        t.to_unicode[std::size_t(b)] = cp;
        // emplace keeps the first entry, so if two bytes decoded to the same character, the lower
        // one would be used for encoding.
        t.from_unicode.emplace(cp, static_cast<unsigned char>(b));
    }
    iconv_close(cd);
    return t;
}

const Table& table(CodePage cp)
{
    // Both tables are built on the first call, whichever page is asked for, so an iconv that lacks
    // either name makes every call throw. A new CodePage value needs a branch here and in
    // name_of(), as anything but Windows1250 falls to CP852.
    static const Table w1250 = build_table("WINDOWS-1250");
    static const Table cp852 = build_table("CP852");
    return cp == CodePage::Windows1250 ? w1250 : cp852;
}

const char* name_of(CodePage cp)
{
    return cp == CodePage::Windows1250 ? "Windows-1250" : "CP852";
}

// Testing single bytes cannot damage a letter, because every byte of a multi-byte UTF-8 character
// is 0x80 or higher. A no-break space is kept for the same reason.
bool is_trimmed_char(unsigned char c)
{
    return c <= 0x20;
}

}  // namespace

std::optional<std::size_t> first_invalid_utf8(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        // next_code_point() returns U+FFFD both for bad input and for a real U+FFFD, so the
        // distance advanced has to tell them apart. For "zł" followed by a stray B9 the result is
        // offset 3.
        const std::size_t before = i;
        const char32_t cp = next_code_point(bytes, i);
        if (cp == 0xFFFD) {
            // A genuine U+FFFD is three bytes long; a malformed byte advanced by one.
            if (i - before != 3)
                return before;
        }
    }
    return std::nullopt;
}

bool is_valid_utf8(std::string_view bytes)
{
    return !first_invalid_utf8(bytes);
}

std::string nfc(std::string_view utf8)
{
    if (all_ascii(utf8))
        return std::string(utf8);
    return from_q(to_q(utf8).normalized(QString::NormalizationForm_C));
}

std::size_t length(std::string_view utf8)
{
    const std::string n = nfc(utf8);
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < n.size()) {
        next_code_point(n, i);
        ++count;
    }
    return count;
}

std::string pad(std::string_view utf8, std::size_t n)
{
    std::string s = nfc(utf8);
    // "Łódź" is 4 characters in 7 bytes, so padding to 6 adds 2 blanks and gives 9 bytes. The
    // comparison below also keeps the unsigned subtraction from wrapping.
    const std::size_t len = length(s);
    if (len < n)
        s.append(n - len, ' ');
    return s;
}

std::string cut(std::string_view utf8, std::size_t n)
{
    std::string s = nfc(utf8);
    std::size_t i = 0;
    std::size_t count = 0;
    // `i` stops only on character boundaries: cutting "Łódź" to 2 ends at byte 4, after "Łó".
    // Shorter text is returned whole.
    while (i < s.size() && count < n) {
        next_code_point(s, i);
        ++count;
    }
    s.resize(i);
    return s;
}

std::string fit(std::string_view utf8, std::size_t n)
{
    return cut(pad(utf8, n), n);
}

std::string trim_left(std::string_view utf8)
{
    std::size_t b = 0;
    while (b < utf8.size() && is_trimmed_char(static_cast<unsigned char>(utf8[b])))
        ++b;
    return std::string(utf8.substr(b));
}

std::string trim_right(std::string_view utf8)
{
    std::size_t e = utf8.size();
    while (e > 0 && is_trimmed_char(static_cast<unsigned char>(utf8[e - 1])))
        --e;
    return std::string(utf8.substr(0, e));
}

std::string trim(std::string_view utf8)
{
    return trim_right(trim_left(utf8));
}

std::string upper(std::string_view utf8)
{
    if (all_ascii(utf8)) {
        std::string s(utf8);
        for (char& c : s)
            if (c >= 'a' && c <= 'z')
                c = char(c - 'a' + 'A');
        return s;
    }
    // The number of characters can change ("ß" becomes "SS"), so widths must be taken from the
    // result. Normalising comes last so that the result is in NFC whatever the case mapping
    // produced.
    return from_q(to_q(utf8).toUpper().normalized(QString::NormalizationForm_C));
}

std::string lower(std::string_view utf8)
{
    if (all_ascii(utf8)) {
        std::string s(utf8);
        for (char& c : s)
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
        return s;
    }
    return from_q(to_q(utf8).toLower().normalized(QString::NormalizationForm_C));
}

bool equal_ignoring_case(std::string_view a, std::string_view b)
{
    // Comparing sizes is valid only for ASCII. In other text a composed and a decomposed letter
    // differ in byte length yet must compare equal, so the path below normalises both sides first.
    if (all_ascii(a) && all_ascii(b)) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            char x = a[i], y = b[i];
            if (x >= 'a' && x <= 'z')
                x = char(x - 'a' + 'A');
            if (y >= 'a' && y <= 'z')
                y = char(y - 'a' + 'A');
            if (x != y)
                return false;
        }
        return true;
    }
    return to_q(a).normalized(QString::NormalizationForm_C)
               .compare(to_q(b).normalized(QString::NormalizationForm_C), Qt::CaseInsensitive) == 0;
}

std::string encode(std::string_view utf8, CodePage cp)
{
    const Table& t = table(cp);
    std::string out;
    out.reserve(utf8.size());
    if (all_ascii(utf8)) {
        for (char c : utf8) {
            const auto it = t.from_unicode.find(char32_t(static_cast<unsigned char>(c)));
            out += it == t.from_unicode.end() ? '?' : char(it->second);
        }
        return out;
    }
    // Without this step "z" followed by U+0307 would come out as two bytes, "z?", instead of the
    // single byte for "ż". Malformed input turns into U+FFFD, which the table lacks, and so ends
    // up as "?".
    const std::string n = nfc(utf8);
    std::size_t i = 0;
    while (i < n.size()) {
        const char32_t c = next_code_point(n, i);
        const auto it = t.from_unicode.find(c);
        out += it == t.from_unicode.end() ? '?' : char(it->second);
    }
    return out;
}

std::string decode(std::string_view bytes, CodePage cp)
{
    const Table& t = table(cp);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        const char32_t c = t.to_unicode[b];
        // The message counts positions from 1 while DecodeError::position() counts from 0: a bad
        // byte at index 2 is reported as "na pozycji 3".
        if (c == Table::kUndefined) {
            static const char* hex = "0123456789abcdef";
            std::string msg = "Bajt ";
            msg += hex[b >> 4];
            msg += hex[b & 15];
            msg += " na pozycji " + std::to_string(i + 1) + " nie należy do strony kodowej ";
            msg += name_of(cp);
            throw DecodeError(msg, i);
        }
        append_utf8(out, c);
    }
    return out;
}

std::string polish_letters_to_cp852(std::string_view windows1250_bytes)
{
    // Windows-1250 byte -> code page 852 byte of the same letter, in the order ĄĆĘŁŃÓŚŹŻąćęłńóśźż.
    static constexpr unsigned char from[18] = {0xa5, 0xc6, 0xca, 0xa3, 0xd1, 0xd3, 0x8c, 0x8f, 0xaf,
                                               0xb9, 0xe6, 0xea, 0xb3, 0xf1, 0xf3, 0x9c, 0x9f, 0xbf};
    static constexpr unsigned char to[18] = {0xa4, 0x8f, 0xa8, 0x9d, 0xe3, 0xe0, 0x97, 0x8d, 0xbd,
                                             0xa5, 0x86, 0xa9, 0x88, 0xe4, 0xa2, 0x98, 0xab, 0xbe};
    // Starts as the identity, then overrides the 18 letters; from[i] and to[i] must stay paired by
    // index.
    static const std::array<unsigned char, 256> map = [] {
        std::array<unsigned char, 256> m{};
        for (std::size_t b = 0; b < 256; ++b)
            m[b] = static_cast<unsigned char>(b);
        for (std::size_t i = 0; i < 18; ++i)
            m[from[i]] = to[i];
        return m;
    }();
    std::string out(windows1250_bytes);
    // Each byte is looked up once, in its original value. This matters because the sets overlap:
    // b9 becomes a5, and a5 is itself a source byte that maps to a4, so replacing letter by letter
    // over the whole string would convert some of them twice.
    for (char& c : out)
        c = static_cast<char>(map[static_cast<unsigned char>(c)]);
    return out;
}

}  // namespace platform::text
