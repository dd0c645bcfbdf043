/*
 * Keeps one raw SQLite connection open for the object's lifetime: the constructor opens it or
 * throws, the destructor closes it. Queries are compiled by prepare into a statement that
 * finalizes itself, then stepped; a step ending in neither a row nor SQLITE_DONE becomes a
 * Failure. Its text comes from the connection and describes the latest call there, so it is read
 * right after the failing one.
 */
#include "backup/sqlitefile.h"

#include "backup/sqliteowned.h"
#include "core/failure.h"

#include <QFile>
#include <QStringList>

#include <sqlite3.h>

namespace backup {

namespace {

// Waits for another copy of the program's write before giving up, as the program's
// own connection does.
constexpr int busyMilliseconds = 2000;

using Statement = SqliteOwned<sqlite3_stmt, sqlite3_finalize>;

// Compiles only the first statement of the text, as the tail is not asked for; several at once go
// through run. On failure SQLite leaves the pointer null, so nothing needs finalizing before the
// throw.
Statement prepare(const SqliteFile& file, const QString& text)
{
    sqlite3_stmt* statement = nullptr;
    const QByteArray utf8 = text.toUtf8();
    if (sqlite3_prepare_v2(file.handle(), utf8.constData(), int(utf8.size()), &statement, nullptr) != SQLITE_OK)
        throw Failure(file.lastMessage());
    return Statement(statement);
}

} // namespace

SqliteFile::SqliteFile(const QString& path, Mode mode)
{
    // Without SQLITE_OPEN_CREATE a missing file is an error, not a new empty database.
    // SQLITE_OPEN_NOMUTEX drops the connection's lock, so two threads must not use one object at
    // once.
    const int flags = (mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    const int result = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_handle, flags, nullptr);
    if (result != SQLITE_OK) {
        // The message is copied before the close, since it belongs to the handle. The close is
        // done here because the destructor does not run when the constructor throws.
        const QString message = m_handle ? lastMessage() : QString::fromUtf8(sqlite3_errstr(result));
        sqlite3_close_v2(m_handle);
        throw Failure(QStringLiteral("A(z) %1 fájl nem nyitható meg: %2").arg(path, message));
    }
    sqlite3_busy_timeout(m_handle, busyMilliseconds);
    sqlite3_extended_result_codes(m_handle, 1);
}

SqliteFile::~SqliteFile()
{
    sqlite3_close_v2(m_handle);
}

void SqliteFile::run(const char* statements) const
{
    if (sqlite3_exec(m_handle, statements, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw Failure(lastMessage());
}

qint64 SqliteFile::number(const QString& statement) const
{
    const Statement prepared = prepare(*this, statement);
    const int result = sqlite3_step(prepared.get());
    if (result == SQLITE_ROW)
        return sqlite3_column_int64(prepared.get(), 0);
    if (result != SQLITE_DONE)
        throw Failure(lastMessage());
    return 0;
}

QStringList SqliteFile::texts(const QString& statement) const
{
    const Statement prepared = prepare(*this, statement);
    QStringList rows;
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(prepared.get())) == SQLITE_ROW)
        rows.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(prepared.get(), 0))));
    if (result != SQLITE_DONE)
        throw Failure(lastMessage());
    return rows;
}

void SqliteFile::attach(const QString& path, const QString& schemaName) const
{
    const Statement prepared = prepare(*this, QStringLiteral("ATTACH DATABASE ?1 AS ?2"));
    const QByteArray file = path.toUtf8();
    const QByteArray name = schemaName.toUtf8();
    sqlite3_bind_text(prepared.get(), 1, file.constData(), int(file.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(prepared.get(), 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(prepared.get()) != SQLITE_DONE)
        throw Failure(lastMessage());
}

void SqliteFile::forEachRow(const QString& statement, const std::function<void(const QList<QByteArray>&)>& row) const
{
    const Statement prepared = prepare(*this, statement);
    const int columns = sqlite3_column_count(prepared.get());
    // One list serves all the rows and is overwritten by the next, so a callback must copy what it
    // keeps.
    QList<QByteArray> values(columns);
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(prepared.get())) == SQLITE_ROW) {
        for (int column = 0; column < columns; ++column) {
            // The text is fetched before its length: sqlite3_column_bytes then counts the UTF-8
            // form, even for a number converted to text.
            const auto* const text = reinterpret_cast<const char*>(sqlite3_column_text(prepared.get(), column));
            values[column] = text ? QByteArray(text, sqlite3_column_bytes(prepared.get(), column)) : QByteArray();
        }
        row(values);
    }
    if (result != SQLITE_DONE)
        throw Failure(lastMessage());
}

int SqliteFile::lastCode() const
{
    return sqlite3_errcode(m_handle);
}

QString SqliteFile::lastMessage() const
{
    return QString::fromUtf8(sqlite3_errmsg(m_handle));
}

QString quotedName(const QString& name)
{
    // A quote inside the name is doubled so that it cannot end the identifier: a"b becomes "a""b".
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace backup
