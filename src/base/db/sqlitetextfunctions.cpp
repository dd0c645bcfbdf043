/*
 * Registers two SQL functions, lower and strpos, on an open SQLite connection. SQLite calls
 * lowerCase and position back for the rows a statement works on, and each answers through its
 * context, NULL in giving NULL out. The functions belong to the connection, so each new connection
 * needs addTextFunctions again.
 */
#include "db/sqlitetextfunctions.h"

#include "core/failure.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QString>
#include <QVariant>

#include <sqlite3.h>

#include <string_view>

namespace db {

namespace {

std::string_view textOf(sqlite3_value* value)
{
    // The text is asked for before its length: the first call may convert the value to UTF-8, and
    // the byte count is then that of the converted form. The value must not be NULL, which both
    // callers rule out first.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return {bytes, std::size_t(sqlite3_value_bytes(value))};
}

void lowerCase(sqlite3_context* context, int, sqlite3_value** arguments)
{
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const std::string_view text = textOf(arguments[0]);
    const QByteArray lowered = QString::fromUtf8(text.data(), qsizetype(text.size())).toLower().toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, as lowered is gone when the function
    // returns.
    sqlite3_result_text(context, lowered.constData(), int(lowered.size()), SQLITE_TRANSIENT);
}

// UTF-8 never finds a character's bytes inside another's, so a byte search finds
// exactly the texts a character search would; only "found or not" is promised.
void position(sqlite3_context* context, int, sqlite3_value** arguments)
{
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL || sqlite3_value_type(arguments[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const std::string_view text = textOf(arguments[0]);
    const std::string_view part = textOf(arguments[1]);
    const std::size_t at = text.find(part);
    // Counts bytes from 1: "ny" in "könyv" is found at byte 3, the "ö" taking two, and gives 4. An
    // empty part gives 1.
    sqlite3_result_int64(context, at == std::string_view::npos ? 0 : sqlite3_int64(at) + 1);
}

void add(sqlite3* handle, const char* name, int arguments, void (*function)(sqlite3_context*, int, sqlite3_value**))
{
    // Deterministic lets SQLite reuse a result for equal arguments; innocuous lets views and
    // triggers call the function too.
    const int result =
        sqlite3_create_function_v2(handle, name, arguments, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                   nullptr, function, nullptr, nullptr, nullptr);
    if (result != SQLITE_OK)
        throw Failure(QString::fromUtf8(sqlite3_errstr(result)));
}

} // namespace

void addTextFunctions(QSqlDatabase& connection)
{
    const QVariant handle = connection.driver()->handle();
    // The type name is compared first because the cast below reads the variant's bytes as a
    // sqlite3 pointer.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw Failure(QStringLiteral("No SQLite connection to add the text functions to"));
    sqlite3* const database = *static_cast<sqlite3* const*>(handle.constData());
    add(database, "lower", 1, lowerCase);
    add(database, "strpos", 2, position);
}

} // namespace db
