/*
 * Turns the form's raw XML into the bytes that are signed and digested. PrepareFormXml strips the
 * XFA declaration, runs the conversion step and hands the result to CanonicalizeXml; the built-in
 * steps show their box before they answer nothing. Running out of memory is caught in
 * PrepareFormXml alone, which can start over because its input is never changed. The digest and
 * Base64 functions take the bytes as given and do not canonicalise them first.
 */
#include "plugin/canonical_xml.h"

#include "plugin/message_box.h"
#include "plugin/plugin_state.h"
#include "platform/crypto/base64.h"
#include "platform/crypto/digest.h"
#include "platform/text/utf8_validity.h"
#include "platform/xml/xml_reader.h"

#include <new>

namespace equandel {

namespace {

void blad_xml(const char* tekst)
{
    PluginMessageBox(nullptr, XmlErrorCaption, tekst, EQ_ICON_NONE, EQ_BUTTONS_OK);
}

}  // namespace

std::string ReplaceAll(std::string_view text, std::string_view pattern, std::string_view replacement)
{
    // An empty pattern is found at every position without moving forward, so the loop below would
    // never end.
    if (pattern.empty())
        return std::string(text);
    std::string wynik;
    wynik.reserve(text.size());
    std::size_t od = 0;
    // od is the first byte not yet copied: "aXXb" with pattern "X" copies "a", then an empty
    // piece, then the tail "b", with a replacement after each of the first two.
    for (std::size_t i = text.find(pattern); i != std::string_view::npos; i = text.find(pattern, od)) {
        wynik.append(text.substr(od, i - od));
        wynik.append(replacement);
        od = i + pattern.size();
    }
    wynik.append(text.substr(od));
    return wynik;
}

std::optional<std::string> convertCodingToUTF8(std::string_view text)
{
    if (const auto zly = platform::text::first_invalid_utf8(text)) {
        PluginMessageBox(nullptr, ErrorCaption,
                         "convertCodingToUTF8:\n\nNieprawidłowy znak UTF-8 w bajcie " + std::to_string(*zly + 1) + ".",
                         EQ_ICON_ERROR, EQ_BUTTONS_OK);
        return std::nullopt;
    }
    return std::string(text);
}

std::optional<std::string> CanonicalizeXml(std::string_view utf8)
{
    platform::xml::Read_Result r = platform::xml::canonical_form(utf8);
    switch (r.failure) {
    case platform::xml::Read_Failure::none: return std::move(r.text);
    case platform::xml::Read_Failure::parse: blad_xml(ParseFailureText); break;
    case platform::xml::Read_Failure::canonical_form: blad_xml(CanonicalFailureText); break;
    }
    return std::nullopt;
}

std::optional<std::string> PrepareFormXml(std::string_view form_xml)
{
    return PrepareFormXml(form_xml, &convertCodingToUTF8);
}

std::optional<std::string> PrepareFormXml(std::string_view form_xml, const Utf8Conversion& convert)
{
    for (;;) {
        try {
            // The match is byte for byte. The declaration has to go before canonicalisation, which
            // would otherwise keep it in the bytes to be signed.
            const std::string bez_xfa = ReplaceAll(form_xml, XfaNamespaceDeclaration, "");
            const std::optional<std::string> utf8 = convert(bez_xfa);
            // A refused text is not offered again, since the same bytes would fail again; only
            // std::bad_alloc reaches the retry.
            if (!utf8)
                return std::nullopt;
            return CanonicalizeXml(*utf8);
        } catch (const std::bad_alloc&) {
            if (PluginMessageBox(nullptr, ErrorCaption, OutOfMemoryText, EQ_ICON_ERROR, EQ_BUTTONS_RETRY_CANCEL) !=
                EQ_ANSWER_RETRY)
                return std::nullopt;
        }
    }
}

std::optional<QString> FormatXmlForDisplay(std::string_view xml)
{
    const platform::xml::Read_Result r = platform::xml::indented_form(xml);
    if (!r.text) {
        blad_xml(ParseFailureText);
        return std::nullopt;
    }
    const std::string crlf = ReplaceAll(*r.text, "\n", "\r\n");
    return QString::fromUtf8(crlf.data(), qsizetype(crlf.size()));
}

std::string DocumentMd5Hex()
{
    return DocumentMd5Hex(State().DocumentText);
}

std::string DocumentMd5Hex(std::string_view document_text)
{
    return platform::crypto::md5_hex(document_text);
}

std::string Base64Encode(std::string_view bytes)
{
    return platform::crypto::base64_encode(bytes);
}

}  // namespace equandel
