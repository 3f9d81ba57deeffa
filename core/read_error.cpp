/*
 * Picks the error box by the exception's run-time type, which a sliced copy would lose.
 */
#include "core/read_error.h"

#include "core/message_service.h"
#include "platform/db/db.h"

namespace core {

void Pokaz_Blad_Odczytu(const std::exception& e)
{
    if (dynamic_cast<const platform::db::DbError*>(&e))
        Pokaz_Blad_Bazy(e);
    else
        Pokaz_Blad(e.what());
}

}  // namespace core
