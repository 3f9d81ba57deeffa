/*
 * Turns a Firebird status into the DbError that callers catch. The status vector yields the
 * numeric codes and the SQLSTATE, the client library formats the text, and the kind is then picked
 * from the codes or, in one case, from the text. fb::call leads here: it catches the client's
 * exception and passes its status on.
 */
#include "platform/db/fb_internal.h"

#include <algorithm>

namespace platform::db {

DbError::DbError(ErrorKind kind, std::string message, std::vector<std::intptr_t> codes, std::string sqlstate)
    : std::runtime_error(std::move(message)), kind_(kind), codes_(std::move(codes)), sqlstate_(std::move(sqlstate))
{
}

bool DbError::has_code(std::intptr_t code) const
{
    return std::find(codes_.begin(), codes_.end(), code) != codes_.end();
}

namespace fb {

void raise(Firebird::IStatus* status, const std::string& context)
{
    std::vector<std::intptr_t> codes;
    std::string sqlstate;
    const ISC_STATUS* v = status->getErrors();
    // The vector is a run of tag and argument slots closed by isc_arg_end. A counted string takes
    // three slots, so its pointer has to be skipped or it would be read as the next tag.
    while (v && *v != isc_arg_end) {
        ISC_STATUS tag = *v++;
        ISC_STATUS arg = *v++;
        if (tag == isc_arg_gds)
            codes.push_back(arg);
        else if (tag == isc_arg_sql_state)
            sqlstate = reinterpret_cast<const char*>(arg);
        else if (tag == isc_arg_cstring)
            ++v;  // length, then pointer
    }
    char buffer[4096];
    util()->formatStatus(buffer, sizeof(buffer), status);
    std::string text = buffer;
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();

    auto has = [&](std::intptr_t c) { return std::find(codes.begin(), codes.end(), c) != codes.end(); };
    // The first match wins: isc_deadlock alone means UpdateConflict, but together with
    // isc_lock_conflict it means LockConflict, unless isc_update_conflict is present too.
    ErrorKind kind = ErrorKind::Other;
    if (text.find("Database already opened with engine instance, incompatible with current") != std::string::npos) {
        kind = ErrorKind::OtherEngine;
        text = "Baza danych jest używana przez serwer Firebird lub inny program ... !!!";
    } else if (has(isc_update_conflict) || (has(isc_deadlock) && !has(isc_lock_conflict))) {
        kind = ErrorKind::UpdateConflict;
    } else if (has(isc_lock_conflict)) {
        kind = ErrorKind::LockConflict;
    } else if (has(isc_unique_key_violation) || has(isc_no_dup)) {
        kind = ErrorKind::UniqueViolation;
    } else if (has(isc_login)) {
        kind = ErrorKind::LoginRefused;
    }
    if (!context.empty() && kind != ErrorKind::OtherEngine)
        text = context + ": " + text;
    throw DbError(kind, text, std::move(codes), std::move(sqlstate));
}

}  // namespace fb
}  // namespace platform::db
