#pragma once
// The writer of the statutory XML files. Every such file has one byte form, which the tax office's
// parsers accept and which stays readable line by line:
//   - UTF-8 without a byte-order mark; the first line <?xml version="1.0" encoding="UTF-8"?>;
//   - no indentation, one element per line: a container's start and end tags each on a line of
//     their own, a leaf as <Name>value</Name>;
//   - CR LF after every line, the last one included;
//   - every text value escaped (&amp; &lt; &gt; &quot;); characters that XML 1.0 forbids, and
//     bytes that are not UTF-8, written as "?"; a line break inside a value written as a blank.
// The bytes go to a sink handed in by the caller, element by element, so nothing proportional to
// the file is held here; the caller decides where they go (a temporary file renamed only when the
// run succeeds).
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::xml {

class XmlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Receives the file's bytes in order. An exception thrown by the sink ends the writing: it comes
// out of the writer's call that produced the bytes.
using Sink = std::function<void(std::string_view bytes)>;

using Attributes = std::vector<std::pair<std::string, std::string>>;

// A value as the file holds it: forbidden characters and invalid bytes as "?", CR, LF and CR LF
// as one blank each.
std::string clean_text(std::string_view text);

class Writer {
public:
    explicit Writer(Sink sink);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // The XML declaration line.
    void declaration();
    // A container's start tag on its own line; attributes in the given order (namespace
    // declarations are given as the attributes "xmlns" and "xmlns:prefix").
    void start(std::string_view name, const Attributes& attributes = {});
    // The end tag of the innermost open container, on its own line.
    void end();
    // <name>value</name> on one line, also for an empty value.
    void leaf(std::string_view name, std::string_view value, const Attributes& attributes = {});
    // <name/> on one line (an element with attributes only, or none at all).
    void empty(std::string_view name, const Attributes& attributes = {});
    // Flushes everything to the sink; XmlError when a container is still open.
    void finish();

    int open_elements() const { return depth_; }

private:
    void check(int result, const char* what);
    void line_end();

    struct State;
    State* state_;
    int depth_ = 0;
};

}  // namespace platform::xml
