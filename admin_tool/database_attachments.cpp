/*
 * Lists the user attachments of the database through the caller's transaction; an empty result of
 * Inne means nobody else is attached.
 */
#include "admin_tool/database_attachments.h"

#include "platform/db/db.h"

#include <algorithm>

namespace admin_tool {

std::vector<Polaczenie_Bazy> Polaczenia_Bazy::Czytaj(platform::db::Transaction& tr)
{
    std::vector<Polaczenie_Bazy> lista;
    // Firebird keeps the monitoring data fixed within a transaction, so a fresh look needs a new
    // one.
    auto w = tr.query("select MON$ATTACHMENT_ID, trim(MON$USER), "
                      "case when MON$ATTACHMENT_ID = CURRENT_CONNECTION then 1 else 0 end "
                      "from MON$ATTACHMENTS where MON$SYSTEM_FLAG = 0 order by MON$ATTACHMENT_ID");
    while (w.next())
        lista.push_back({w[0].integer(), w[1].text_or_empty(), w[2].integer() == 1});
    w.close();
    return lista;
}

std::vector<Polaczenie_Bazy> Polaczenia_Bazy::Inne(platform::db::Transaction& tr)
{
    auto lista = Czytaj(tr);
    std::erase_if(lista, [](const Polaczenie_Bazy& p) { return p.wlasne; });
    return lista;
}

}  // namespace admin_tool
