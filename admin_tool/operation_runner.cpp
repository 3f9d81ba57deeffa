/*
 * Runs operations under one guard that turns a standard exception into a shown error and a false
 * result. The transaction variants wrap their body in that guard, so opening the connection, the
 * body and the commit all fail the same way.
 */
#include "admin_tool/operation_runner.h"

#include "admin_tool/error_handler.h"
#include "core/long_run.h"
#include "platform/db/db.h"

#include <QApplication>
#include <QCursor>

namespace admin_tool {

namespace {

// The wait cursor for the length of a run, taken away on every way out.
class Kursor_Oczekiwania {
public:
    Kursor_Oczekiwania() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~Kursor_Oczekiwania() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor twice, while Qt keeps override cursors on a stack and needs
    // one restore for each set.
    Kursor_Oczekiwania(const Kursor_Oczekiwania&) = delete;
    Kursor_Oczekiwania& operator=(const Kursor_Oczekiwania&) = delete;
};

}  // namespace

void Postep_Operacji::Status(const std::string& tekst)
{
    // An unset callback is skipped, but the window is still refreshed.
    if (na_status)
        na_status(tekst);
    core::Przebieg_Okna::Odswiez();
}

void Postep_Operacji::Postep(int pozycja)
{
    if (na_postep)
        na_postep(pozycja);
    core::Przebieg_Okna::Odswiez();
}

Wykonawca_Operacji::Wykonawca_Operacji(TMainDm& dm, Kontrolki kontrolki) : dm_(dm), kontrolki_(std::move(kontrolki)) {}

bool Wykonawca_Operacji::Wykonaj_Pod_Oslona(const std::function<void()>& cialo)
{
    Kursor_Oczekiwania kursor;
    core::Przebieg_Okna przebieg(trwa_, kontrolki_ ? kontrolki_() : std::vector<QWidget*>{});
    try {
        cialo();
        return true;
    } catch (const std::exception& e) {
        Pokaz_Blad_Sturno(e);
        return false;
    }
}

bool Wykonawca_Operacji::Wykonaj(const Tresc& tresc)
{
    return Wykonaj(tresc, platform::db::TransactionOptions{});
}

bool Wykonawca_Operacji::Wykonaj(const Tresc& tresc, const platform::db::TransactionOptions& opcje)
{
    return Wykonaj_Pod_Oslona([&] {
        // Opened inside the guard, so the controls are already disabled while the connection is
        // made.
        platform::db::Transaction tr(dm_.otworz(), opcje);
        tresc(tr, postep_);
        tr.commit();  // leaving the scope uncommitted (a throw) rolls back
    });
}

}  // namespace admin_tool
