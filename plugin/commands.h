#pragma once
// The two document commands of the toolbar and the one door to the open form: a script run in the
// document through the host's Forms table.
#include "plugin/host_interface.h"

#include <optional>
#include <string>
#include <string_view>

namespace equandel {

inline constexpr const char* MessageCaption = "Kreator e-Quandel";
inline constexpr const char* NoDocumentMessage = "Brak otwartego dokumentu PDF";
inline constexpr const char* NoFormsMessage =
    "Aktualna konfiguracja nie pozwala na obsługę aktywnych formularzy. Włącz JavaScript i sprawdź czy "
    "wszystkie wtyczki są poprawnie zainstalowane";
inline constexpr const char* UnsupportedMessage = "Ten dokument nie jest obsługiwany przez kreatora systemu e-Quandel.";

// The form's root is found by the script itself: the first node below xfa.form.
inline constexpr const char* SchemaScript =
    "if (typeof xfa != 'undefined') { var xt = 'xfa.form.' + xfa.form.nodes.item(0).name + "
    "'.Strona1.Naglowek.Schema'; var n = xfa.resolveNode(xt); if (n == null) { event.value = 'STARY'; } "
    "else { event.value = n.rawValue; } }";
inline constexpr const char* ValidationScript =
    "var xt = 'xfa.form.'+xfa.form.nodes.item(0).name; var rc = xfa.resolveNode(xt).execValidate(); "
    "if(rc!=null && rc==true){event.value='true';} else { event.value='false';}";

struct FormScriptResult {
    bool success = false;
    std::optional<std::string> answer;  // what the script left in event.value, when anything
};

// Runs a script in the document through the Forms table kept in the state (none: a failure).
FormScriptResult RunFormScript(EqDocument document, std::string_view script);

// Whether the active document is a form the wizard takes: refused on no answer or "NONE".
bool IsSupportedForm();

// The error box of the commands: owner the host main window, caption "Kreator e-Quandel".
void ShowCommandMessage(const char* text);

void OnShowXmlCommand(void* client);
void OnSignAndSendCommand(void* client);

}  // namespace equandel
