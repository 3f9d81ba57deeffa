#pragma once
// Reading an XML text from outside and writing it back in one of two fixed forms: Canonical XML
// 1.0 (what a signature and a digest are computed over) and the indented form shown to people.
//
// The text is outside input: it is parsed without network access, without substituting entities
// and without loading any DTD, so a document can neither reach a file or a host nor grow by entity
// expansion. An entity reference that a DTD inside the document declares is therefore kept as a
// reference, which the canonical form refuses.
//
// libxml2 reports nothing on the terminal while these run (its error handlers are replaced for the
// call): the caller's own message is the only trace of a failure. When libxml2 runs out of memory
// the functions throw std::bad_alloc, so that the caller can offer to try again.
#include <optional>
#include <string>
#include <string_view>

namespace platform::xml {

enum class Read_Failure {
    none,
    parse,           // the text is not a well-formed document
    canonical_form,  // parsed, but Canonical XML refuses it (a relative namespace URI, an entity reference)
};

struct Read_Result {
    std::optional<std::string> text;
    Read_Failure failure = Read_Failure::none;
};

// The UTF-8 text's document in Canonical XML 1.0 without comments (the whole document, no
// inclusive prefixes). No XML declaration; an empty result counts as a failure.
Read_Result canonical_form(std::string_view utf8);

// The document dumped with indentation, an XML declaration naming UTF-8 and LF line ends, as
// libxml2 writes it (an element without content as "<c/>").
Read_Result indented_form(std::string_view utf8);

// Whether the UTF-8 text parses as a document under the same rules.
bool well_formed(std::string_view utf8);

}  // namespace platform::xml
