#include "plugin/commands.h"

#include "plugin/canonical_xml.h"
#include "plugin/form_xml.h"
#include "plugin/message_box.h"
#include "plugin/plugin_entry.h"
#include "plugin/plugin_state.h"
#include "plugin/wizard.h"
#include "plugin/xml_page_dialog.h"

#include <QWidget>

#include <new>
#include <optional>
#include <string>

namespace equandel {

namespace {

void przyjmij(void* client, const char* text, size_t length)
{
    static_cast<FormScriptResult*>(client)->answer = std::string(text, length);
}

// Steps common to both commands: an open document, the Forms table asked for again, a supported
// form. Each refusal has its box and ends the command.
bool dokument_gotowy()
{
    PluginState& s = State();
    EqDocument dokument = AcroViewTable()->active_document();
    if (!dokument) {
        ShowCommandMessage(NoDocumentMessage);
        return false;
    }
    s.ActiveDocument = dokument;
    s.FormsTable = static_cast<const EqFormsTable*>(FindHostTable("Forms", EQ_FORMS_VERSION));
    if (!s.FormsTable) {
        ShowCommandMessage(NoFormsMessage);
        return false;
    }
    if (!IsSupportedForm()) {
        ShowCommandMessage(UnsupportedMessage);
        return false;
    }
    return true;
}

}  // namespace

FormScriptResult RunFormScript(EqDocument document, std::string_view script)
{
    FormScriptResult wynik;
    const EqFormsTable* forms = State().FormsTable;
    if (!forms)
        return wynik;
    const std::string tekst(script);
    wynik.success = forms->run_script(document, tekst.c_str(), &przyjmij, &wynik) != 0;
    if (!wynik.success)
        wynik.answer.reset();
    return wynik;
}

bool IsSupportedForm()
{
    const FormScriptResult r = RunFormScript(State().ActiveDocument, SchemaScript);
    return r.answer && *r.answer != "NONE";
}

void ShowCommandMessage(const char* text)
{
    PluginMessageBox(State().HostMainWindow, MessageCaption, text, EQ_ICON_ERROR, EQ_BUTTONS_OK);
}

void OnShowXmlCommand(void*)
{
    if (!dokument_gotowy())
        return;
    PluginState& s = State();
    // The host calls this procedure from its own code: nothing may leave it as an exception.
    // Memory that runs out while the display is built is offered again, like the canonical form.
    // A failed extraction leaves no document of an earlier command behind.
    s.DocumentText.clear();
    s.DisplayXml.clear();
    for (;;) {
        try {
            // No XML or no display: the extraction or the display has said why.
            std::optional<std::string> xml = ExtractFormXml();
            if (!xml)
                return;
            s.DocumentText = std::move(*xml);
            std::optional<QString> widok = FormatXmlForDisplay(s.DocumentText);
            if (!widok)
                return;
            s.DisplayXml = std::move(*widok);
            break;
        } catch (const std::bad_alloc&) {
            if (PluginMessageBox(nullptr, ErrorCaption, OutOfMemoryText, EQ_ICON_ERROR, EQ_BUTTONS_RETRY_CANCEL) !=
                EQ_ANSWER_RETRY)
                return;
        }
    }
    XmlPageProc okno(s.DisplayXml, reinterpret_cast<QWidget*>(s.HostMainWindow));
    okno.exec();
}

void OnSignAndSendCommand(void*)
{
    if (!dokument_gotowy())
        return;
    const FormScriptResult r = RunFormScript(State().ActiveDocument, ValidationScript);
    // The form has shown its own messages for what it refused.
    if (!r.answer || *r.answer != "true")
        return;
    std::string numer;
    RunWizard(&numer);
}

}  // namespace equandel
