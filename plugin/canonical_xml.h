#pragma once
// The declaration's XML as signing, sending and the taxpayer see it: the form's data brought into
// Canonical XML 1.0 (the bytes that are signed, sent and digested), its indented form for display,
// the MD5 digest shown after sending and the Base64 text the gateway receives.
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace equandel {

inline constexpr const char* XmlErrorCaption = "Błąd przetwarzania dokumentu xml";
inline constexpr const char* ParseFailureText =
    "Przetworzenie dokumentu xml nie powiodło się.\nPrzyczyną może być brak wymaganych bibliotek.\n"
    "Zainstaluj ponownie wtyczkę e-Quandel.";
inline constexpr const char* CanonicalFailureText =
    "Doprowadzenie dokumentu xml do postaci kanonicznej nie powiodło się.\nPrzyczyną może być brak "
    "wymaganych bibliotek.\nZainstaluj ponownie wtyczkę e-Quandel.";
inline constexpr const char* OutOfMemoryText = "Brak pamięci.\n\nZamknij niepotrzebne aplikacje i spróbuj ponownie.";
// The XFA data namespace as the form's data root declares it: removed before canonicalisation.
inline constexpr const char* XfaNamespaceDeclaration = " xmlns:xfa=\"http://www.xfa.org/schema/xfa-data/1.0/\"";

// Every occurrence of `pattern` replaced, scanning left to right without overlap; an empty pattern
// leaves the text as it is.
std::string ReplaceAll(std::string_view text, std::string_view pattern, std::string_view replacement);

// The host hands its texts over in UTF-8 already, so the conversion only checks the text: a text
// that is not UTF-8 gets the box "convertCodingToUTF8:\n\nNieprawidłowy znak UTF-8 w bajcie <n>."
// (n counted from 1) and gives nothing. std::bad_alloc passes to the caller.
std::optional<std::string> convertCodingToUTF8(std::string_view text);

// The canonical form of the text, or nothing after the box of its failure (parse or canonical
// form). std::bad_alloc passes to the caller.
std::optional<std::string> CanonicalizeXml(std::string_view utf8);

// The form's XML as the XSL script answered it, without the XFA namespace declaration, checked as
// UTF-8 and canonicalised. Running out of memory offers Retry (all again) and Cancel (nothing).
using Utf8Conversion = std::function<std::optional<std::string>(std::string_view)>;
std::optional<std::string> PrepareFormXml(std::string_view form_xml);
// The same with the conversion step given (tests make it run out of memory).
std::optional<std::string> PrepareFormXml(std::string_view form_xml, const Utf8Conversion& convert);

// The document indented for display, every LF made CR LF; nothing after the parse failure's box.
std::optional<QString> FormatXmlForDisplay(std::string_view xml);

// MD5 of the bytes of DocumentText as 32 upper-case hexadecimal digits.
std::string DocumentMd5Hex();
std::string DocumentMd5Hex(std::string_view document_text);

// RFC 4648 Base64, no line breaks (the signature and the gateway calls use it too).
std::string Base64Encode(std::string_view bytes);

}  // namespace equandel
