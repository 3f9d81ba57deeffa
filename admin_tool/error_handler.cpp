/*
 * Shows an exception by its dynamic type: a DbError is handed over whole, anything else only as
 * its what() text.
 */
#include "admin_tool/error_handler.h"

#include "admin_tool/main_dm.h"
#include "core/message_service.h"
#include "platform/db/db.h"

namespace admin_tool {

void Pokaz_Blad_Sturno(const std::exception& blad)
{
    if (dynamic_cast<const platform::db::DbError*>(&blad))
        core::Pokaz_Blad_Bazy(blad, Tytul_Sturno);
    else
        core::Pokaz_Blad(blad.what(), Tytul_Sturno);
}

}  // namespace admin_tool
