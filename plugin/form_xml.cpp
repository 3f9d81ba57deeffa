/*
 * Runs the extraction script in the active document and canonicalises its answer; a failed script
 * leaves nothing to canonicalise.
 */
#include "plugin/form_xml.h"

#include "plugin/canonical_xml.h"
#include "plugin/commands.h"
#include "plugin/plugin_state.h"

namespace equandel {

std::optional<std::string> ExtractFormXml()
{
    const FormScriptResult r = RunFormScript(State().ActiveDocument, FormXmlScript);
    if (!r.success || !r.answer)
        return std::nullopt;
    return PrepareFormXml(*r.answer);
}

}  // namespace equandel
