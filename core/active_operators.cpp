/*
 * Reads the operator rows for display and inserts a message for the operators, each in a short
 * transaction of its own on the data module's connection. Both calls catch exceptions and show
 * them, so a caller learns of a failure only through nullopt or false.
 */
#include "core/active_operators.h"

#include "core/data_module.h"
#include "core/journal_register.h"
#include "core/message_service.h"
#include "platform/text/text.h"

namespace db = platform::db;
namespace txt = platform::text;

namespace core {

std::optional<std::vector<std::string>> Czytaj_Aktywnych_Operatorow(TDataModule1& dm)
{
    try {
        std::vector<std::string> linie;
        db::Transaction tr(dm.IBDatabase1());
        auto c = tr.query("SELECT * FROM FJ_FLOP order by LP");
        while (c.next())
            linie.push_back(std::to_string(linie.size() + 1) + ". " + txt::trim_right(c["NAZWA"].text()));
        c.close();
        tr.commit();
        return linie;
    } catch (const std::exception& e) {
        Pokaz_Blad_Bazy(e);
        return std::nullopt;
    }
}

std::string Tytul_Aktywnych_Operatorow(std::size_t ile)
{
    return "Wykaz Aktywnych Operatorów --> " + std::to_string(ile);
}

bool Wyslij_Komunikat_Operatorom(TDataModule1& dm, std::string_view tekst)
{
    // Level 0 is full rights; any other level is refused before a transaction is opened.
    if (dm.Stan().Poziom_Dostepu != 0) {
        Pokaz_Informacje(Komunikat_Uprawnien);
        return false;
    }
    try {
        db::Transaction tr(dm.IBDatabase1());
        // The text is trimmed before it is cut, so leading blanks do not use up the 200
        // characters.
        tr.execute("insert into KOMUN_R (KONTO, NAZWA) values (?, ?)",
                   {dm.Stan().Nazwa_Operatora, txt::cut(txt::trim(tekst), Dlugosc_Komunikatu_Operatorow)});
        tr.commit();
        return true;
    } catch (const std::exception& e) {
        Pokaz_Blad_Bazy(e);
        return false;
    }
}

}  // namespace core
