#include "platform/text/text_width.h"

namespace platform::text {
namespace {

// Length in bytes of the UTF-8 sequence starting with lead byte c (1 for stray bytes).
std::size_t sequence_length(unsigned char c)
{
    if (c < 0x80)
        return 1;
    if ((c & 0xE0) == 0xC0)
        return 2;
    if ((c & 0xF0) == 0xE0)
        return 3;
    if ((c & 0xF8) == 0xF0)
        return 4;
    return 1;
}

// Bytes of the character at offset i, never past the end and never over a non-continuation byte.
std::size_t step(std::string_view text, std::size_t i)
{
    std::size_t n = sequence_length(static_cast<unsigned char>(text[i]));
    std::size_t k = 1;
    while (k < n && i + k < text.size() && (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80)
        ++k;
    return k;
}

}  // namespace

std::size_t char_count(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i += step(text, i))
        ++count;
    return count;
}

std::string_view left_chars(std::string_view text, std::size_t n)
{
    std::size_t i = 0;
    for (std::size_t count = 0; i < text.size() && count < n; ++count)
        i += step(text, i);
    return text.substr(0, i);
}

std::string_view trim_blanks_right(std::string_view text)
{
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

std::string_view trim_blanks(std::string_view text)
{
    text = trim_blanks_right(text);
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    return text;
}

std::string fit_chars(std::string_view text, std::size_t n, bool align_right)
{
    std::string_view cut = left_chars(text, n);
    const std::size_t pad = n - char_count(cut);
    std::string out;
    out.reserve(cut.size() + pad);
    if (align_right)
        out.append(pad, ' ');
    out.append(cut);
    if (!align_right)
        out.append(pad, ' ');
    return out;
}

}  // namespace platform::text
