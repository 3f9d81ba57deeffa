/*
 * Collects the signer's details from the open form and later inserts them, with a typed income
 * amount, into the declaration's XML as a block of authorising data. Both steps meet in the shared
 * plug-in state: the first stores the fields there, the second reads them and replaces the
 * document text and its Base64 form. The fields must therefore be read before the block is
 * appended. The new document is stored only after it has parsed as well-formed.
 */
#include "plugin/authorising_data.h"

#include "plugin/canonical_xml.h"
#include "plugin/commands.h"
#include "plugin/message_box.h"
#include "plugin/settings.h"
#include "platform/text/text.h"
#include "platform/xml/xml_reader.h"

#include <exception>
#include <new>

namespace equandel {

namespace {

constexpr std::string_view poczatek_korzenia = "<Deklaracja";
constexpr std::string_view koniec_korzenia = "</Deklaracja>";

// The flag is only ever cleared, so one failed script stays visible after later ones succeed. A
// script that succeeds without an answer leaves it alone.
std::optional<std::string> odpowiedz(const char* skrypt, bool& wszystkie)
{
    FormScriptResult r = RunFormScript(State().ActiveDocument, skrypt);
    if (!r.success)
        wszystkie = false;
    return r.success ? std::move(r.answer) : std::nullopt;
}

// The namespace goes into an attribute value: escaped as canonical form writes attributes.
std::string atrybut(std::string_view wartosc)
{
    std::string w;
    for (char c : wartosc) {
        switch (c) {
        case '&': w += "&amp;"; break;
        case '<': w += "&lt;"; break;
        case '"': w += "&quot;"; break;
        // Tab, LF and CR are written as references because a parser would turn the literal
        // characters in an attribute into blanks.
        case '\t': w += "&#x9;"; break;
        case '\n': w += "&#xA;"; break;
        case '\r': w += "&#xD;"; break;
        default: w += c;
        }
    }
    return w;
}

// Only the value is escaped, so the name must be a valid XML name. The podp prefix is declared on
// the element BuildAuthorisingData opens around these.
void element(std::string& blok, const char* nazwa, std::string_view wartosc)
{
    blok += "<podp:";
    blok += nazwa;
    blok += '>';
    blok += EscapeElementText(wartosc);
    blok += "</podp:";
    blok += nazwa;
    blok += '>';
}

// The text's root is Deklaracja without a prefix: "<Deklaracja" followed by a blank or ">".
bool korzen_deklaracji(std::string_view t)
{
    // The text must be longer than the prefix, so that the character after it can be read. That
    // character rules out longer names such as "<DeklaracjaX".
    if (t.size() <= poczatek_korzenia.size() || t.substr(0, poczatek_korzenia.size()) != poczatek_korzenia)
        return false;
    const char c = t[poczatek_korzenia.size()];
    return c == ' ' || c == '>' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

bool ReadSignerFields()
{
    bool wszystkie = true;
    SignerFields pola;
    pola.Identifier = odpowiedz(IdentifierScript, wszystkie);
    pola.Surname = odpowiedz(SurnameScript, wszystkie);
    pola.FirstName = odpowiedz(FirstNameScript, wszystkie);
    pola.BirthDate = odpowiedz(BirthDateScript, wszystkie);
    State().SignerFields = std::move(pola);
    return wszystkie;
}

// Keeps digits and points, with commas turned into points, then drops every point but the last,
// which becomes the decimal one. "1.234,56" is first "1.234.56" with kropki at 2; the first point
// lowers it to 1 and is skipped, the second to 0 and stays, giving "1234.56". Signs and blanks
// vanish, and input without a digit gives an empty string.
std::string NormalizeIncomeAmount(std::string_view typed)
{
    std::string znaki;
    std::size_t kropki = 0;
    bool cyfra = false;
    for (char c : typed) {
        if (c == ',')
            c = '.';
        if (c == '.') {
            ++kropki;
            znaki += c;
        } else if (c >= '0' && c <= '9') {
            cyfra = true;
            znaki += c;
        }
    }
    if (!cyfra)
        return {};
    std::string wynik;
    for (char c : znaki) {
        if (c == '.' && --kropki > 0)
            continue;  // every point but the last one
        wynik += c;
    }
    return wynik;
}

std::string EscapeElementText(std::string_view value)
{
    std::string w;
    w.reserve(value.size());
    for (char c : value) {
        switch (c) {
        case '&': w += "&amp;"; break;
        case '<': w += "&lt;"; break;
        case '>': w += "&gt;"; break;
        // A literal CR would be read back as LF, so it is written as a reference.
        case '\r': w += "&#xD;"; break;
        default: w += c;
        }
    }
    return w;
}

std::string BuildAuthorisingData(const SignerFields& signer, std::string_view amount, std::string_view name_space)
{
    std::string blok = "<podp:DaneAutoryzujace xmlns:podp=\"" + atrybut(name_space) + "\">";
    const std::string identyfikator = signer.Identifier.value_or("");
    // An identifier of length 10 is written as NIP and any other as PESEL, so one of 11 becomes
    // PESEL. A missing identifier still yields an empty PESEL element, while the other signer
    // fields are left out when absent.
    element(blok, platform::text::length(identyfikator) == 10 ? "NIP" : "PESEL", identyfikator);
    if (signer.FirstName)
        element(blok, "ImiePierwsze", *signer.FirstName);
    if (signer.Surname)
        element(blok, "Nazwisko", *signer.Surname);
    if (signer.BirthDate)
        element(blok, "DataUrodzenia", *signer.BirthDate);
    element(blok, "Kwota", amount);
    blok += "</podp:DaneAutoryzujace>";
    return blok;
}

std::string MissingNamespaceText()
{
    return "Nie ustawiono przestrzeni nazw danych autoryzujących (AuthorisingDataNamespace) w pliku " +
           SettingsFile().string() + ".";
}

bool AppendAuthorisingData(std::string_view typed_amount)
{
    PluginState& s = State();
    try {
        if (s.DocumentText.empty())
            return false;
        // Stored before the remaining checks, so the amount in the state changes even when the
        // call then returns false.
        s.IncomeAmount = NormalizeIncomeAmount(typed_amount);
        if (s.IncomeAmount.empty())
            return false;
        const std::string& tekst = s.DocumentText;
        // The block goes in front of the last closing tag, as the root's last child. The text has
        // to begin directly with the root, so one that starts with an XML declaration is refused.
        const std::size_t koniec = tekst.rfind(koniec_korzenia);
        if (!korzen_deklaracji(tekst) || koniec == std::string::npos)
            return false;

        std::string przestrzen;
        try {
            // bad_alloc is caught first, being a std::exception too, and passed to the outer
            // handler, which returns false without a message box.
            przestrzen = AuthorisingDataNamespace();
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& e) {
            PluginMessageBox(nullptr, ErrorCaption, e.what(), EQ_ICON_ERROR, EQ_BUTTONS_OK);
            return false;
        }
        if (przestrzen.empty()) {
            PluginMessageBox(nullptr, ErrorCaption, MissingNamespaceText(), EQ_ICON_ERROR, EQ_BUTTONS_OK);
            return false;
        }

        std::string nowy = XmlDeclaration;
        // tekst refers to the state's own document, so that must stay untouched until both parts
        // have been copied.
        nowy.append(tekst, 0, koniec);
        nowy += BuildAuthorisingData(s.SignerFields, s.IncomeAmount, przestrzen);
        nowy.append(tekst, koniec, std::string::npos);
        if (!platform::xml::well_formed(nowy))
            return false;
        // Encoded before either field is assigned: if this throws, the old text and the old Base64
        // still belong together.
        std::string base64 = Base64Encode(nowy);
        s.DocumentText = std::move(nowy);
        s.DocumentBase64 = std::move(base64);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace equandel
