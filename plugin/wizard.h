#pragma once
// The sign-and-send wizard, started by "Podpisz i wyślij" once the form has validated.
#include <string>

namespace equandel {

// Runs the wizard; the reference number goes to `slot` when it ends other than by its error page.
// Until the wizard's pages are built, this only counts the run (PluginState::WizardRuns).
void RunWizard(std::string* slot);

}  // namespace equandel
