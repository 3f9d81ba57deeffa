#include "core/first_administrator.h"

#include "platform/db/db.h"
#include "platform/db/srp_verifier.h"

#include <stdexcept>

namespace db = platform::db;

namespace core {
namespace {

std::unique_ptr<db::Database> baza_bezpieczenstwa()
{
    return db::Database::attach({db::private_security_database().string(), "SYSDBA", ""});
}

}  // namespace

bool Brak_Kont_Operatorow()
{
    return !db::srp_has_accounts();
}

void Utworz_Administratora(const Dane_Administratora& dane)
{
    // The dialog's check stands between the typed name and the DDL (which takes no parameters);
    // repeat it here so no other caller can bypass it.
    const std::string odmowa = Sprawdz_Dane_Administratora(dane);
    if (!odmowa.empty())
        throw std::invalid_argument(odmowa);
    db::UserAccount konto;
    konto.name = dane.login;
    konto.password = dane.haslo;
    konto.first_name = dane.imie;
    konto.last_name = dane.nazwisko;
    konto.tags = {{"POZIOM", "0"}};
    auto baza = baza_bezpieczenstwa();
    db::create_user(*baza, konto);
    baza->detach();
}

void Usun_Administratora(std::string_view login) noexcept
{
    try {
        auto baza = baza_bezpieczenstwa();
        db::drop_user(*baza, login);
        baza->detach();
    } catch (...) {
        // The start already failed and says so; a left-over account only means the next start
        // asks for the login instead of the administrator.
    }
}

}  // namespace core
