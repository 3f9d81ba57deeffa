/*
 * Holds the single registration state, created on first use.
 */
#include "registration/registration_state.h"

namespace registration {

Stan_Rejestracji& Stan_Rejestracji_Programu()
{
    static Stan_Rejestracji stan;
    return stan;
}

}  // namespace registration
