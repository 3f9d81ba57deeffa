/*
 * Parses XML held in memory with libxml2 and serialises the resulting tree, handing the text back
 * as an ordinary string. Each public function first puts a guard over libxml2's global error
 * handlers, then parses through one shared helper. The guard also records memory exhaustion, which
 * lets the two serialising functions tell it apart from a bad document. Trees and output buffers
 * have owning wrappers, so they are released on exceptions too.
 */
#include "platform/xml/xml_reader.h"

#include <libxml/c14n.h>
#include <libxml/encoding.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <climits>
#include <memory>
#include <new>

namespace platform::xml {

namespace {

// libxml2's handlers replaced for the lifetime of one call, and put back afterwards: the errors of
// the call are only noted (whether memory ran out), never printed.
class Quiet_Errors {
public:
    // The current handlers have to be read in the initialiser list, before the body overwrites the
    // globals they come from.
    Quiet_Errors()
        : structured_(xmlStructuredError), structured_context_(xmlStructuredErrorContext),
          generic_(xmlGenericError), generic_context_(xmlGenericErrorContext)
    {
        xmlSetStructuredErrorFunc(this, &Quiet_Errors::on_error);
        xmlSetGenericErrorFunc(nullptr, &Quiet_Errors::on_message);
    }
    ~Quiet_Errors()
    {
        xmlSetStructuredErrorFunc(structured_context_, structured_);
        xmlSetGenericErrorFunc(generic_context_, generic_);
    }
    // libxml2 holds this object's address as its context, and a copy would put the old handlers
    // back a second time.
    Quiet_Errors(const Quiet_Errors&) = delete;
    Quiet_Errors& operator=(const Quiet_Errors&) = delete;

    bool out_of_memory() const { return out_of_memory_; }

private:
    // The error's pointer type differs between libxml2 versions; the handler takes either.
    template <typename Error>
    static void on_error(void* context, Error* error)
    {
        if (context && error && error->code == XML_ERR_NO_MEMORY)
            static_cast<Quiet_Errors*>(context)->out_of_memory_ = true;
    }
    static void on_message(void*, const char*, ...) {}

    xmlStructuredErrorFunc structured_;
    void* structured_context_;
    xmlGenericErrorFunc generic_;
    void* generic_context_;
    bool out_of_memory_ = false;
};

using Document = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

Document parse(std::string_view utf8)
{
    // xmlReadMemory takes the length as an int, so a longer text cannot be passed. Both cases give
    // a null document, which canonical_form and indented_form report as Read_Failure::parse.
    if (utf8.empty() || utf8.size() > std::size_t(INT_MAX))
        return Document(nullptr, &xmlFreeDoc);
    // No XML_PARSE_NOENT and no XML_PARSE_DTDLOAD: entities stay references, no DTD is fetched.
    return Document(xmlReadMemory(utf8.data(), int(utf8.size()), nullptr, "UTF-8",
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
                    &xmlFreeDoc);
}

std::string take(xmlChar* bytes, int length)
{
    // Ownership is taken before the copy, so the buffer is freed even if building the string
    // throws.
    std::unique_ptr<xmlChar, xmlFreeFunc> owned(bytes, xmlFree);
    return std::string(reinterpret_cast<const char*>(bytes), std::size_t(length));
}

}  // namespace

Read_Result canonical_form(std::string_view utf8)
{
    Quiet_Errors quiet;
    Document doc = parse(utf8);
    if (!doc) {
        // Asked first, so that lack of memory is not reported as a malformed text.
        if (quiet.out_of_memory())
            throw std::bad_alloc();
        return {std::nullopt, Read_Failure::parse};
    }
    xmlChar* out = nullptr;
    const int length = xmlC14NDocDumpMemory(doc.get(), nullptr, XML_C14N_1_0, nullptr, 0, &out);
    if (length <= 0 || !out) {
        // take() is not reached on this path, so a buffer that came with a length of 0 or less
        // must be freed here.
        if (out)
            xmlFree(out);
        if (quiet.out_of_memory())
            throw std::bad_alloc();
        return {std::nullopt, Read_Failure::canonical_form};
    }
    return {take(out, length), Read_Failure::none};
}

Read_Result indented_form(std::string_view utf8)
{
    Quiet_Errors quiet;
    Document doc = parse(utf8);
    if (!doc) {
        if (quiet.out_of_memory())
            throw std::bad_alloc();
        return {std::nullopt, Read_Failure::parse};
    }
    xmlChar* out = nullptr;
    int length = 0;
    // This call returns no status; a pointer that is still null afterwards is the only sign of
    // failure.
    xmlDocDumpFormatMemoryEnc(doc.get(), &out, &length, xmlGetCharEncodingName(XML_CHAR_ENCODING_UTF8), 1);
    // A parsed document always dumps; only memory can stop it.
    if (!out)
        throw std::bad_alloc();
    return {take(out, length), Read_Failure::none};
}

bool well_formed(std::string_view utf8)
{
    Quiet_Errors quiet;
    return parse(utf8) != nullptr;
}

}  // namespace platform::xml
