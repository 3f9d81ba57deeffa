#pragma once
// The host's scripts: a script text run in a document (QJSEngine), with the objects a declaration
// form offers its scripts: the document as `this` (documentFileName), `event`, `xfa` (only when the
// document has a form model) and `app`.
#include "plugin/host/fixture_document.h"

#include <QDateTime>

#include <optional>
#include <string>
#include <string_view>

namespace eqhost {

struct Script_Result {
    bool success = false;
    // event.value after the run: none when never assigned, "" for null, else its text form.
    std::optional<std::string> answer;
};

struct Script_Settings {
    // When set, `new Date()` without arguments gives this moment.
    std::optional<QDateTime> clock;
};

// Runs `script` in a fresh engine over `document`: no run sees another's variables, while field
// values it sets stay in the document. An uncaught exception is a failure without an answer.
Script_Result Run_Script(Fixture_Document& document, std::string_view script, const Script_Settings& settings);

// The form's own message for a required field left empty.
std::string Required_Field_Message(std::string_view path);

}  // namespace eqhost
