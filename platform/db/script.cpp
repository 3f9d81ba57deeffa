/*
 * Splits an SQL script into statements and runs them one after another. split_script walks the
 * text once, dropping comments, copying quoted text whole and obeying SET TERM, so procedure
 * bodies can contain semicolons. run_script passes over commands meant for the interactive tool
 * and gives each remaining statement a transaction of its own. The first failure ends the run as a
 * ScriptError, while statements committed before it stay in the database.
 */
#include "platform/db/fb_internal.h"

#include <cctype>

namespace platform::db {
namespace {

// Joins the words with one space whatever separated them, so "set\n  term ^" with two words gives
// "SET TERM".
std::string upper_words(std::string_view s, size_t words)
{
    std::string out;
    size_t i = 0;
    for (size_t w = 0; w < words; ++w) {
        while (i < s.size() && std::isspace((unsigned char)s[i]))
            ++i;
        if (i >= s.size())
            break;
        if (!out.empty())
            out += ' ';
        while (i < s.size() && !std::isspace((unsigned char)s[i]))
            out += char(std::toupper((unsigned char)s[i++]));
    }
    return out;
}

// Commands of the interactive tool that are not statements of the engine.
bool is_tool_command(const std::string& statement)
{
    std::string head = upper_words(statement, 2);
    // Other SET commands are skipped, but these two change the database and must reach the engine.
    if (head.rfind("SET ", 0) == 0)
        return head != "SET GENERATOR" && head != "SET STATISTICS";
    // Skipping COMMIT loses nothing, since run_script commits after each statement.
    return head == "COMMIT" || head == "COMMIT WORK" || head == "ROLLBACK" || head.rfind("CREATE DATABASE", 0) == 0 ||
           head == "CONNECT" || head.rfind("CONNECT ", 0) == 0;
}

std::string trim(std::string_view s)
{
    size_t b = 0, e = s.size();
    while (b < e && std::isspace((unsigned char)s[b]))
        ++b;
    while (e > b && std::isspace((unsigned char)s[e - 1]))
        --e;
    return std::string(s.substr(b, e - b));
}

}  // namespace

// Kind, codes and SQLSTATE are taken over from the cause, so a handler that tests a DbError works
// the same for a script.
ScriptError::ScriptError(const DbError& cause, int statement_number, std::string first_line)
    : DbError(cause.kind(),
              "Błąd w poleceniu nr " + std::to_string(statement_number) + " skryptu (" + first_line + "): " + cause.what(),
              cause.codes(), cause.sqlstate()),
      number_(statement_number), first_line_(std::move(first_line))
{
}

std::vector<std::string> split_script(std::string_view script)
{
    std::vector<std::string> statements;
    std::string terminator = ";";
    std::string current;
    size_t i = 0;
    const size_t n = script.size();
    while (i < n) {
        char c = script[i];
        // Comments and quotes are tested before the terminator, so a semicolon inside them does
        // not end a statement.
        if (c == '-' && i + 1 < n && script[i + 1] == '-') {
            while (i < n && script[i] != '\n')
                ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && script[i + 1] == '*') {
            size_t end = script.find("*/", i + 2);
            i = end == std::string_view::npos ? n : end + 2;
            current += ' ';
            continue;
        }
        if (c == '\'' || c == '"') {
            // Quoted text: a doubled quote stands for itself.
            size_t j = i + 1;
            while (j < n) {
                if (script[j] == c) {
                    if (j + 1 < n && script[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // One past the closing quote, or the end of the script when the quote is never closed.
            size_t end = std::min(j + 1, n);
            current.append(script.substr(i, end - i));
            i = end;
            continue;
        }
        // The terminator may have several characters and is compared exactly, case included.
        if (script.compare(i, terminator.size(), terminator) == 0) {
            std::string statement = trim(current);
            current.clear();
            i += terminator.size();
            if (statement.empty())
                continue;
            std::string head = upper_words(statement, 2);
            if (head == "SET TERM") {
                // "SET TERM ^ ;" / "SET TERM ; ^": the new terminator is the third word.
                std::vector<std::string> words;
                size_t p = 0;
                while (p < statement.size()) {
                    while (p < statement.size() && std::isspace((unsigned char)statement[p]))
                        ++p;
                    size_t b = p;
                    while (p < statement.size() && !std::isspace((unsigned char)statement[p]))
                        ++p;
                    if (p > b)
                        words.push_back(statement.substr(b, p - b));
                }
                // With ";" in force, "SET TERM ^ ;" arrives here as "SET TERM ^", which makes "^"
                // the terminator. With no third word the old one stays. The command is not passed
                // on as a statement.
                if (words.size() >= 3)
                    terminator = words[2];
                continue;
            }
            statements.push_back(std::move(statement));
            continue;
        }
        current += c;
        ++i;
    }
    // The last statement needs no terminator.
    std::string rest = trim(current);
    if (!rest.empty())
        statements.push_back(rest);
    return statements;
}

void run_script(Database& db, std::string_view script)
{
    int number = 0;
    for (const std::string& statement : split_script(script)) {
        // Tool commands are counted but SET TERM and empty statements are not: in "COMMIT; bad;"
        // the failing statement is number 2.
        ++number;
        if (is_tool_command(statement))
            continue;
        try {
            // Committed one by one, so a table created here can be used by the next statement.
            Transaction tr(db);
            tr.execute(statement);
            tr.commit();
        } catch (const DbError& e) {
            std::string first_line = statement.substr(0, statement.find('\n'));
            throw ScriptError(e, number, trim(first_line));
        }
    }
}

// Doubles inner quotes, so a"b becomes "a""b". The quoted name is case-sensitive in the engine.
std::string quote_identifier(std::string_view name)
{
    std::string out = "\"";
    for (char c : name) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

// The same doubling for text values: it's becomes 'it''s', and empty text becomes ''.
std::string quote_literal(std::string_view text)
{
    std::string out = "'";
    for (char c : text) {
        if (c == '\'')
            out += '\'';
        out += c;
    }
    return out + "'";
}

}  // namespace platform::db
