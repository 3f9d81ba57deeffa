/*
 * Blocks a window's controls for the lifetime of a stack object and undoes just its own changes.
 */
#include "registration/window_run_guard.h"

#include <QCoreApplication>

namespace registration {

Przebieg_Okna::Przebieg_Okna(bool& trwa, const std::vector<QWidget*>& kontrolki) : trwa_(trwa), poprzednio_(trwa)
{
    trwa_ = true;
    for (QWidget* w : kontrolki)
        if (w && w->isEnabled()) {
            w->setEnabled(false);
            wylaczone_.emplace_back(w);
        }
}

Przebieg_Okna::~Przebieg_Okna()
{
    for (const auto& w : wylaczone_)
        if (w)
            w->setEnabled(true);
    // Putting back the earlier value, not false, keeps the flag set when guards on one flag are
    // nested.
    trwa_ = poprzednio_;
}

void Przebieg_Okna::Odswiez()
{
    QCoreApplication::processEvents();
}

}  // namespace registration
