/*
 * Counts the run in the shared plug-in state and empties the caller's string when one is given; a
 * null slot is accepted.
 */
#include "plugin/wizard.h"

#include "plugin/plugin_state.h"

namespace equandel {

void RunWizard(std::string* slot)
{
    ++State().WizardRuns;
    if (slot)
        slot->clear();
}

}  // namespace equandel
