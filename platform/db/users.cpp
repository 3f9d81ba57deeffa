/*
 * Turns user account operations into SQL statements and runs them. Creating, altering and dropping
 * a user each build one statement from quoted names and literals and run it in a transaction of
 * its own; user_clauses() supplies the attribute part for the first two. Listing reads users and
 * their tags by two queries in a single transaction and joins them in memory by name.
 */
#include "platform/db/fb_internal.h"

#include <cctype>
#include <map>

namespace platform::db {
namespace {

// A plain name (letters, digits, "_", "$", starting with a letter) is the same user whether typed
// in lower or upper case, as the server stores it upper-cased; anything else keeps its spelling.
std::string user_identifier(std::string_view name)
{
    // The casts to unsigned char keep the ctype calls defined for bytes above 127. A single other
    // character makes the whole name non-plain: "jan_k" becomes "JAN_K", while "jan.k" stays as
    // typed.
    bool plain = !name.empty() && std::isalpha((unsigned char)name[0]);
    for (char c : name)
        plain = plain && (std::isalnum((unsigned char)c) || c == '_' || c == '$');
    if (!plain)
        return quote_identifier(name);
    std::string upper;
    for (char c : name)
        upper += char(std::toupper((unsigned char)c));
    return quote_identifier(upper);
}

// When creating, the password and the names are written even if empty; when altering, an empty
// field means no change, so a stored name cannot be blanked this way. Tags and the admin role are
// written in both cases only when given.
std::string user_clauses(const UserAccount& u, bool creating)
{
    std::string sql;
    if (creating || !u.password.empty())
        sql += " PASSWORD " + quote_literal(u.password);
    if (creating || !u.first_name.empty())
        sql += " FIRSTNAME " + quote_literal(u.first_name);
    if (creating || !u.middle_name.empty())
        sql += " MIDDLENAME " + quote_literal(u.middle_name);
    if (creating || !u.last_name.empty())
        sql += " LASTNAME " + quote_literal(u.last_name);
    if (!u.tags.empty()) {
        sql += " TAGS (";
        for (size_t i = 0; i < u.tags.size(); ++i) {
            if (i)
                sql += ", ";
            sql += user_identifier(u.tags[i].first) + " = " + quote_literal(u.tags[i].second);
        }
        sql += ")";
    }
    if (u.admin)
        sql += *u.admin ? " GRANT ADMIN ROLE" : " REVOKE ADMIN ROLE";
    return sql;
}

// If execute() throws, commit() is not reached and the error goes to the caller.
void run_ddl(Database& db, const std::string& sql)
{
    Transaction tr(db);
    tr.execute(sql);
    tr.commit();
}

}  // namespace

void create_user(Database& db, const UserAccount& user)
{
    if (user.password.empty())
        throw DbError(ErrorKind::Other, "Hasło użytkownika nie może być puste");
    run_ddl(db, "CREATE USER " + user_identifier(user.name) + user_clauses(user, true));
}

void alter_user(Database& db, const UserAccount& user)
{
    std::string clauses = user_clauses(user, false);
    // With no clauses there is nothing to change, so no statement is sent.
    if (clauses.empty())
        return;
    run_ddl(db, "ALTER USER " + user_identifier(user.name) + clauses);
}

void drop_user(Database& db, std::string_view name)
{
    run_ddl(db, "DROP USER " + user_identifier(name));
}

std::vector<UserAccount> list_users(Database& db)
{
    Transaction tr(db);
    std::vector<UserAccount> users;
    std::map<std::string, size_t> index;
    auto trimmed = [](std::string s) {
        while (!s.empty() && s.back() == ' ')
            s.pop_back();
        return s;
    };
    auto rows = tr.query("select SEC$USER_NAME, SEC$FIRST_NAME, SEC$MIDDLE_NAME, SEC$LAST_NAME, SEC$ADMIN "
                         "from SEC$USERS where SEC$PLUGIN = 'Srp' order by SEC$USER_NAME");
    while (rows.next()) {
        UserAccount u;
        u.name = trimmed(rows[0].text());
        u.first_name = trimmed(rows[1].text());
        u.middle_name = trimmed(rows[2].text());
        u.last_name = trimmed(rows[3].text());
        u.admin = !rows[4].is_null() && rows[4].integer() != 0;
        // Stores the position, not a pointer, because the vector may move its elements as it
        // grows.
        index[u.name] = users.size();
        users.push_back(std::move(u));
    }
    auto attrs = tr.query("select SEC$USER_NAME, SEC$KEY, SEC$VALUE from SEC$USER_ATTRIBUTES "
                          "where SEC$PLUGIN = 'Srp' order by SEC$USER_NAME, SEC$KEY");
    while (attrs.next()) {
        auto it = index.find(trimmed(attrs[0].text()));
        // Tags of a name absent from the first query are dropped.
        if (it != index.end())
            users[it->second].tags.emplace_back(trimmed(attrs[1].text()), trimmed(attrs[2].text()));
    }
    tr.commit();
    return users;
}

}  // namespace platform::db
