/*
 * Streams XML through a libxml2 text writer whose output callback passes the bytes on to the
 * caller's sink. Text is reduced to valid, permitted characters before libxml2 sees it, and
 * libxml2 does the escaping. Errors travel back through one check made after each libxml2 call: an
 * exception from the sink is stored in the callback and rethrown there, other failures become
 * XmlError. Call finish() last, because a sink failure during destruction goes unnoticed.
 */
#include "platform/xml/xml_writer.h"

#include <libxml/xmlerror.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlwriter.h>

#include <exception>

namespace platform::xml {
namespace {

// The pointer is valid only as long as the string. Passing a temporary works because it lives
// until the end of the full call expression.
const xmlChar* X(const std::string& s)
{
    return reinterpret_cast<const xmlChar*>(s.c_str());
}

bool allowed(char32_t c)
{
    // Besides most control characters, this leaves out the surrogates and U+FFFE and U+FFFF.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Length of the valid UTF-8 sequence at s[i] and its code point; 0 when the bytes are not UTF-8.
std::size_t decode(std::string_view s, std::size_t i, char32_t& c)
{
    // The lead byte gives the length and the top bits, and each following byte adds six more. For
    // C5 82, n is 2 and c starts as 0x05, then becomes (0x05 << 6) | 0x02 = 0x142. When 0 is
    // returned, c may hold a partial value and must not be used.
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t n;
    if (b < 0x80) {
        c = b;
        return 1;
    }
    // C0 and C1 are left out because they could only begin overlong forms of characters below
    // 0x80.
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
        c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        c = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        c = b & 0x07;
    } else {
        return 0;
    }
    if (i + n > s.size())
        return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const auto t = static_cast<unsigned char>(s[i + k]);
        if ((t & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (t & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if ((n == 3 && c < 0x800) || (n == 4 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    // For example, E0 9F BF decodes to 0x7FF, which fits in two bytes, so the three-byte form has
    // been refused above.
    return n;
}

}  // namespace

std::string clean_text(std::string_view s)
{
    std::string out;
    // The result is never longer than the input, since every branch writes at most as many bytes
    // as it consumes.
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        // Handled before decoding, because allowed() accepts CR and LF and would let them through.
        // "a\r\n\nb" becomes "a", two blanks and "b": the pair counts once, the lone LF once more.
        if (s[i] == '\r' || s[i] == '\n') {
            out += ' ';
            i += (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ? 2 : 1;
            continue;
        }
        char32_t c = 0;
        const std::size_t n = decode(s, i, c);
        if (n == 0) {
            // Only one byte is skipped, so a good character after a broken sequence survives: E2
            // 41 gives "?A".
            out += '?';
            ++i;
            continue;
        }
        // A forbidden character becomes a single "?" whatever its length. NUL is among them, so a
        // cleaned value is not cut short when passed on as a C string.
        if (allowed(c))
            out.append(s.substr(i, n));
        else
            out += '?';
        i += n;
    }
    return out;
}

static void quiet(void*, const char*, ...) {}

// libxml2 keeps the address of this object as its callback context, so it stays at one place on
// the heap until the writer has been freed.
struct Writer::State {
    Sink sink;
    std::exception_ptr failure;
    xmlTextWriterPtr writer = nullptr;
    // libxml2 prints an output failure on stderr; the sink's own exception reports it here.
    xmlGenericErrorFunc saved_error = xmlGenericError;
    void* saved_context = xmlGenericErrorContext;

    static int write(void* context, const char* buffer, int len)
    {
        auto* st = static_cast<State*>(context);
        // After the first failure the sink is not called again, even when libxml2 still has bytes
        // to flush.
        if (st->failure)
            return -1;
        try {
            st->sink(std::string_view(buffer, std::size_t(len)));
        } catch (...) {
            // An exception must not unwind through libxml2's C frames, so it is kept here for
            // check() to rethrow.
            st->failure = std::current_exception();
            return -1;
        }
        return len;
    }
    static int close(void*) { return 0; }
};

Writer::Writer(Sink sink) : state_(new State{std::move(sink), nullptr, nullptr})
{
    // State's initialisers have already saved the previous handler, so it can be replaced now.
    // Writers on one thread should be destroyed in reverse order of creation, as each restores the
    // handler it found.
    xmlSetGenericErrorFunc(nullptr, &quiet);
    xmlOutputBufferPtr out = xmlOutputBufferCreateIO(&State::write, &State::close, state_, nullptr);
    if (!out) {
        xmlSetGenericErrorFunc(state_->saved_context, state_->saved_error);
        delete state_;
        throw XmlError("Nie można utworzyć zapisu XML");
    }
    state_->writer = xmlNewTextWriter(out);
    if (!state_->writer) {
        // The buffer belongs to the text writer only once that exists; until then it has to be
        // closed here.
        xmlOutputBufferClose(out);
        xmlSetGenericErrorFunc(state_->saved_context, state_->saved_error);
        delete state_;
        throw XmlError("Nie można utworzyć zapisu XML");
    }
}

Writer::~Writer()
{
    // Frees the output buffer too; whatever is still buffered goes to the sink, whose failure
    // cannot be reported any more.
    xmlFreeTextWriter(state_->writer);
    xmlSetGenericErrorFunc(state_->saved_context, state_->saved_error);
    delete state_;
}

void Writer::check(int result, const char* what)
{
    // The sink's exception takes precedence over the result code, as it holds the actual cause. It
    // stays stored, so later calls throw it again.
    if (state_->failure) {
        std::exception_ptr f = state_->failure;
        std::rethrow_exception(f);
    }
    if (result < 0)
        throw XmlError(std::string("Błąd zapisu XML: ") + what);
}

void Writer::line_end()
{
    // libxml2 ends its own lines with a bare LF, so the line ends are written here.
    check(xmlTextWriterWriteRaw(state_->writer, reinterpret_cast<const xmlChar*>("\r\n")), "koniec wiersza");
}

void Writer::declaration()
{
    check(xmlTextWriterWriteRaw(state_->writer,
                                reinterpret_cast<const xmlChar*>("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")),
          "deklaracja");
    line_end();
}

void Writer::start(std::string_view name, const Attributes& attributes)
{
    const std::string n(name);
    check(xmlTextWriterStartElement(state_->writer, X(n)), n.c_str());
    for (const auto& [a, v] : attributes)
        check(xmlTextWriterWriteAttribute(state_->writer, X(a), X(clean_text(v))), a.c_str());
    // Counted only after the tag and its attributes were accepted. leaf() and empty() leave the
    // depth alone because they close what they open.
    ++depth_;
    // Writing raw text makes libxml2 close the pending start tag with ">" first, so the line end
    // lands after the tag.
    line_end();
}

void Writer::end()
{
    if (depth_ == 0)
        throw XmlError("Błąd zapisu XML: brak otwartego elementu");
    check(xmlTextWriterFullEndElement(state_->writer), "koniec elementu");
    --depth_;
    line_end();
}

void Writer::leaf(std::string_view name, std::string_view value, const Attributes& attributes)
{
    const std::string n(name);
    check(xmlTextWriterStartElement(state_->writer, X(n)), n.c_str());
    for (const auto& [a, v] : attributes)
        check(xmlTextWriterWriteAttribute(state_->writer, X(a), X(clean_text(v))), a.c_str());
    const std::string tekst = clean_text(value);
    // With nothing written, the full end tag below still yields "<name></name>" rather than the
    // short form.
    if (!tekst.empty())
        check(xmlTextWriterWriteString(state_->writer, X(tekst)), n.c_str());
    check(xmlTextWriterFullEndElement(state_->writer), n.c_str());
    line_end();
}

void Writer::empty(std::string_view name, const Attributes& attributes)
{
    const std::string n(name);
    check(xmlTextWriterStartElement(state_->writer, X(n)), n.c_str());
    for (const auto& [a, v] : attributes)
        check(xmlTextWriterWriteAttribute(state_->writer, X(a), X(clean_text(v))), a.c_str());
    // Without content libxml2 closes the element as "<name/>".
    check(xmlTextWriterEndElement(state_->writer), n.c_str());
    line_end();
}

void Writer::finish()
{
    if (depth_ != 0)
        throw XmlError("Błąd zapisu XML: niezamknięte elementy");
    check(xmlTextWriterFlush(state_->writer), "zapis");
}

}  // namespace platform::xml
