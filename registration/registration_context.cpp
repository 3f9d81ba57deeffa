/*
 * Binds a context to the data module's own objects, so the module must outlive it.
 */
#include "registration/registration_context.h"

#include "core/data_module.h"

namespace registration {

Kontekst_Rejestracji Kontekst_Rejestracji::Z_Modulu(core::TDataModule1& dm)
{
    return {dm.IBDatabase1(), dm.Stan(), dm.Sprawdzanie(), [&dm] { return dm.Blokada(); }};
}

}  // namespace registration
