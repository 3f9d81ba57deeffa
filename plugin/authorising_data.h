#pragma once
// The taxpayer's authorising data: a declaration filed without a qualified signature carries the
// taxpayer's identification and last year's income in a block of its own inside the declaration's
// root, in the gateway's namespace of authorising data.
#include "plugin/plugin_state.h"

#include <string>
#include <string_view>

namespace equandel {

inline constexpr const char* XmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// The four scripts over Strona1.Podmiot1.OsobaFizyczna: each answers the field's raw value; the
// identifier answers the PESEL when the NIP is null, the others the empty text for a null field.
inline constexpr const char* IdentifierScript =
    "var xt = 'xfa.form.'+xfa.form.nodes.item(0).name+'.Strona1.Podmiot1.OsobaFizyczna'; "
    "var v = xfa.resolveNode(xt+'.NIP').rawValue; if(v==null){ v = xfa.resolveNode(xt+'.PESEL').rawValue; } "
    "event.value = v;";
inline constexpr const char* SurnameScript =
    "var xt = 'xfa.form.'+xfa.form.nodes.item(0).name+'.Strona1.Podmiot1.OsobaFizyczna.Nazwisko'; "
    "var v = xfa.resolveNode(xt).rawValue; event.value = (v==null) ? '' : v;";
inline constexpr const char* FirstNameScript =
    "var xt = 'xfa.form.'+xfa.form.nodes.item(0).name+'.Strona1.Podmiot1.OsobaFizyczna.ImiePierwsze'; "
    "var v = xfa.resolveNode(xt).rawValue; event.value = (v==null) ? '' : v;";
inline constexpr const char* BirthDateScript =
    "var xt = 'xfa.form.'+xfa.form.nodes.item(0).name+'.Strona1.Podmiot1.OsobaFizyczna.DataUrodzenia'; "
    "var v = xfa.resolveNode(xt).rawValue; event.value = (v==null) ? '' : v;";

// Runs the four scripts in ActiveDocument into State().SignerFields; true when all four ran.
bool ReadSignerFields();

// The amount as typed brought to digits and at most one point: every "," made ".", only
// "1234567890." kept, every point but the last dropped ("1 234,56" gives "1234.56"). A result
// without a digit is no amount: the empty text, which the wizard refuses like an empty field.
std::string NormalizeIncomeAmount(std::string_view typed);

// A value as the text of an element in canonical form: "&", "<", ">" and CR escaped.
std::string EscapeElementText(std::string_view value);

// The block podp:DaneAutoryzujace without white space between elements: podp:NIP for an
// identifier of exactly 10 characters, else podp:PESEL; the first name, surname and birth date
// when their scripts answered; the amount always. Values escaped.
std::string BuildAuthorisingData(const SignerFields& signer, std::string_view amount, std::string_view name_space);

// Adds the block to DocumentText: the declaration must begin with its root "<Deklaracja"; the
// block goes before the last "</Deklaracja>" and the XML declaration in front; the result must
// parse. DocumentBase64 is then the Base64 of the new text. False, with DocumentText as it was,
// when there is no document, the amount has no digit, the root is another, the namespace is not
// set (a box says where to set it) or the result does not parse.
bool AppendAuthorisingData(std::string_view typed_amount);

// The box of a namespace that is not set, naming the settings file.
std::string MissingNamespaceText();

}  // namespace equandel
