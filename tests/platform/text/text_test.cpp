// platform/text: NFC, widths in characters, trim, Polish upper-case, Windows-1250 and CP852
#include "platform/text/text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace txt = platform::text;
using txt::CodePage;

namespace {

// Takes unsigned values because a braced list of char would reject constants such as 0xbf as
// narrowing where char is signed.
std::string bytes(std::initializer_list<unsigned> b)
{
    std::string s;
    for (unsigned x : b)
        s += char(x);
    return s;
}

// Makes byte strings readable in failure messages: 0x5a 0x61 becomes "5a 61".
std::string hex(const std::string& s)
{
    static const char* h = "0123456789abcdef";
    std::string out;
    // The loop variable must be unsigned. With a signed char, bytes from 0x80 up would be negative
    // and c >> 4 would index before the digit table.
    for (unsigned char c : s) {
        if (!out.empty())
            out += ' ';
        out += h[c >> 4];
        out += h[c & 15];
    }
    return out;
}

}  // namespace

TEST(Text, WidthsCountCharacters)
{
    struct Case {
        const char* op;
        std::string in;
        std::size_t n;
        std::string out;
    };
    // cut only shortens, pad only lengthens, and fit does whichever is needed to reach exactly n
    // characters. "Zażółć" has 6, so fit to 8 adds two spaces, while pad to 3 leaves it whole. The
    // literals with \xCC\x87 are split before the "a", since a hex escape would otherwise take it
    // in as another digit.
    const std::vector<Case> cases = {
        {"fit", "Zażółć", 8, "Zażółć  "},
        {"cut", "Zażółć gęślą", 3, "Zaż"},
        {"cut", "Zażółć", 10, "Zażółć"},
        {"pad", "Zażółć", 3, "Zażółć"},
        {"pad", "ab", 4, "ab  "},
        {"fit", "Zażółć gęślą", 4, "Zażó"},
        {"fit", "", 3, "   "},
        // A decomposed letter is brought to NFC first and counts as one character.
        {"fit", "z\xCC\x87" "a", 2, "ża"},
        {"cut", "z\xCC\x87" "a", 1, "ż"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + c.in);
        std::string r;
        if (std::string(c.op) == "fit")
            r = txt::fit(c.in, c.n);
        else if (std::string(c.op) == "cut")
            r = txt::cut(c.in, c.n);
        else
            r = txt::pad(c.in, c.n);
        EXPECT_EQ(r, c.out);
    }
    // Length is in characters: the padded string has 8 of them in 12 bytes.
    EXPECT_EQ(txt::length(txt::fit("Zażółć", 8)), 8u);
    EXPECT_EQ(txt::length("Zażółć"), 6u);
    EXPECT_EQ(txt::length("z\xCC\x87"), 1u);
    EXPECT_EQ(txt::nfc("z\xCC\x87"), "ż");
}

TEST(Text, TrimAndCase)
{
    // Control characters such as \x01 are trimmed along with white space, but the space inside the
    // text stays.
    EXPECT_EQ(txt::trim(" \t\r\n ab c \x01 "), "ab c");
    EXPECT_EQ(txt::trim_left("  a "), "a ");
    EXPECT_EQ(txt::trim_right("  a "), "  a");
    // Letters at the edges made of bytes above 0x7F must not be taken for something to trim.
    EXPECT_EQ(txt::trim("Łódź"), "Łódź");
    // Polish upper-case whatever the process locale.
    std::setlocale(LC_ALL, "C");
    // In the "C" locale toupper changes ASCII letters only, so a pass here shows that the Polish
    // letters are mapped without its help.
    EXPECT_EQ(txt::upper("zażółć gęślą jaźń"), "ZAŻÓŁĆ GĘŚLĄ JAŹŃ");
    EXPECT_EQ(txt::upper("ąćęłńóśźż"), "ĄĆĘŁŃÓŚŹŻ");
    EXPECT_EQ(txt::upper("abc-12/x"), "ABC-12/X");
    EXPECT_EQ(txt::lower("ĄĆĘŁŃÓŚŹŻ"), "ąćęłńóśźż");
    EXPECT_TRUE(txt::equal_ignoring_case("SCIEZKA", "sciezka"));
    EXPECT_TRUE(txt::equal_ignoring_case("Łódź", "ŁÓDŹ"));
    // A shared prefix is not enough; the lengths must agree too.
    EXPECT_FALSE(txt::equal_ignoring_case("typ", "typokr"));
}

TEST(Text, CodePages)
{
    // Each row is checked both ways, text to bytes and bytes to text, for both code pages.
    struct Case {
        std::string text;
        std::string w1250;
        std::string cp852;
    };
    const std::vector<Case> cases = {
        {"Zażółć gęślą jaźń",
         bytes({0x5a, 0x61, 0xbf, 0xf3, 0xb3, 0xe6, 0x20, 0x67, 0xea, 0x9c, 0x6c, 0xb9, 0x20, 0x6a,
                0x61, 0x9f, 0xf1}),
         bytes({0x5a, 0x61, 0xbe, 0xa2, 0x88, 0x86, 0x20, 0x67, 0xa9, 0x98, 0x6c, 0xa5, 0x20, 0x6a,
                0x61, 0xab, 0xe4})},
        {"ĄĆĘŁŃÓŚŹŻ", bytes({0xa5, 0xc6, 0xca, 0xa3, 0xd1, 0xd3, 0x8c, 0x8f, 0xaf}),
         bytes({0xa4, 0x8f, 0xa8, 0x9d, 0xe3, 0xe0, 0x97, 0x8d, 0xbd})},
        {"plain ASCII 123", "plain ASCII 123", "plain ASCII 123"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(hex(txt::encode(c.text, CodePage::Windows1250)), hex(c.w1250));
        EXPECT_EQ(hex(txt::encode(c.text, CodePage::Cp852)), hex(c.cp852));
        EXPECT_EQ(txt::decode(c.w1250, CodePage::Windows1250), c.text);
        EXPECT_EQ(txt::decode(c.cp852, CodePage::Cp852), c.text);
    }
    // A character the code page lacks becomes one "?".
    EXPECT_EQ(hex(txt::encode("€", CodePage::Windows1250)), "80");
    EXPECT_EQ(txt::encode("€", CodePage::Cp852), "?");
    EXPECT_EQ(txt::encode("a€b", CodePage::Cp852), "a?b");
    // One "?" for each character, not for each byte: the two characters take six bytes in UTF-8.
    EXPECT_EQ(txt::encode("日本", CodePage::Windows1250), "??");
    // A decomposed letter becomes its one byte.
    EXPECT_EQ(hex(txt::encode("z\xCC\x87", CodePage::Windows1250)), "bf");
    // A byte the code page does not define is an error with its position.
    try {
        txt::decode(bytes({0x41, 0x42, 0x81}), CodePage::Windows1250);
        FAIL() << "byte 81 decoded";
    } catch (const txt::DecodeError& e) {
        // The position counts bytes from zero: 0x41 and 0x42 decode, and 0x81 at index 2 does not.
        EXPECT_EQ(e.position(), 2u);
    }
    // Every byte of CP852 decodes, and every defined byte of both code pages comes back.
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, char(b));
        // Stands outside the try, so a DecodeError for any CP852 byte fails the test.
        EXPECT_EQ(txt::encode(txt::decode(one, CodePage::Cp852), CodePage::Cp852), one);
        try {
            EXPECT_EQ(txt::encode(txt::decode(one, CodePage::Windows1250), CodePage::Windows1250), one);
        } catch (const txt::DecodeError&) {
            // Windows-1250 may refuse only these five bytes. A refusal of any other lands here and
            // fails, and a byte that does decode must encode back to itself.
            EXPECT_TRUE(b == 0x81 || b == 0x83 || b == 0x88 || b == 0x90 || b == 0x98) << b;
        }
    }
}

TEST(Text, Utf8Validity)
{
    EXPECT_TRUE(txt::is_valid_utf8("Zażółć"));
    // These bytes are U+FFFD, the replacement character itself, which is valid text. A check that
    // decoded and then searched for that character would wrongly refuse it.
    EXPECT_TRUE(txt::is_valid_utf8("\xEF\xBF\xBD"));
    // 0xb3 is a continuation byte with no lead byte before it.
    EXPECT_FALSE(txt::is_valid_utf8(bytes({0x44, 0xb3, 0x75})));  // "Dłu" in Windows-1250
    EXPECT_FALSE(txt::is_valid_utf8(bytes({0xc0, 0x80})));        // overlong
    EXPECT_FALSE(txt::is_valid_utf8(bytes({0xed, 0xa0, 0x80})));  // surrogate
    EXPECT_FALSE(txt::is_valid_utf8(bytes({0xc5})));               // cut short
}
