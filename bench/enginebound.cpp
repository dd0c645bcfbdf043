/*
 * Measures what a list's rows cost when read through the engine's C client alone. statementsOf
 * records an action's statements and keeps those that return rows; readThroughEngine runs them
 * again on the same open connection, choosing the SQLite or the PostgreSQL reader by the driver's
 * handle. Both readers copy each cell into one Cells, which holds the rows of all the statements
 * until the reading ends.
 */
#include "enginebound.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QVariant>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <string>

namespace bench {

namespace {

// Every cell's text one after another, as a client that keeps the rows holds them.
struct Cells {
    std::string texts;
    // The offset just past each cell's text: cell i starts where cell i - 1 ends, so no cell needs
    // a string of its own.
    std::vector<std::uint32_t> ends;

    void add(const char* text, std::size_t length)
    {
        texts.append(text, length);
        ends.push_back(std::uint32_t(texts.size()));
    }
};

bool returnsRows(const QString& text)
{
    const QString first = text.trimmed().section(QRegularExpression(QStringLiteral("\\s")), 0, 0).toLower();
    return first == u"select" || first == u"with";
}

qsizetype readSqlite(sqlite3* handle, const db::StatementRecording::Statement& statement, Cells& cells)
{
    const QByteArray text = statement.engineText.toUtf8();
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &prepared, nullptr) != SQLITE_OK)
        qFatal("%s: %s", text.constData(), sqlite3_errmsg(handle));
    // SQLITE_STATIC makes SQLite read the bound texts in place, so they must live until the
    // statement is finalized.
    std::vector<QByteArray> texts;
    texts.reserve(statement.engineValues.size());
    for (int i = 0; i < statement.engineValues.size(); ++i) {
        const QVariant& value = statement.engineValues.at(i);
        if (value.isNull())
            sqlite3_bind_null(prepared, i + 1);
        else if (value.typeId() == QMetaType::Int)
            sqlite3_bind_int(prepared, i + 1, value.toInt());
        else {
            texts.push_back(value.toString().toUtf8());
            sqlite3_bind_text(prepared, i + 1, texts.back().constData(), int(texts.back().size()), SQLITE_STATIC);
        }
    }
    qsizetype rows = 0;
    const int columns = sqlite3_column_count(prepared);
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(prepared)) == SQLITE_ROW) {
        for (int column = 0; column < columns; ++column) {
            // The text is fetched before its length, so that the length is that of the converted
            // UTF-8. A null cell gives a null pointer and is kept as an empty text.
            const auto* cell = reinterpret_cast<const char*>(sqlite3_column_text(prepared, column));
            cells.add(cell ? cell : "", std::size_t(sqlite3_column_bytes(prepared, column)));
        }
        ++rows;
    }
    if (step != SQLITE_DONE)
        qFatal("%s: %s", text.constData(), sqlite3_errmsg(handle));
    sqlite3_finalize(prepared);
    return rows;
}

qsizetype readPostgres(PGconn* client, const db::StatementRecording::Statement& statement, Cells& cells)
{
    QByteArray text;
    int number = 0;
    // libpq wants numbered markers: "a = ? and b = ?" becomes "a = $1 and b = $2". Each question
    // mark is replaced, even one inside a quoted literal.
    for (const char c : statement.engineText.toUtf8())
        text += c == '?' ? '$' + QByteArray::number(++number) : QByteArray(1, c);
    std::vector<QByteArray> values;
    std::vector<const char*> pointers;
    values.reserve(statement.engineValues.size());
    for (const QVariant& value : statement.engineValues) {
        values.push_back(value.isNull() ? QByteArray() : value.toString().toUtf8());
        // A null pointer is how libpq is told of an SQL null; an empty string would be a value.
        pointers.push_back(value.isNull() ? nullptr : values.back().constData());
    }
    PGresult* const result =
        PQexecParams(client, text.constData(), int(pointers.size()), nullptr, pointers.data(), nullptr, nullptr, 0);
    if (PQresultStatus(result) != PGRES_TUPLES_OK)
        qFatal("%s: %s", text.constData(), PQresultErrorMessage(result));
    const int rows = PQntuples(result);
    const int columns = PQnfields(result);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            cells.add(PQgetvalue(result, row, column), std::size_t(PQgetlength(result, row, column)));
    PQclear(result);
    return rows;
}

} // namespace

qsizetype readThroughEngine(QSqlDatabase& connection, const std::vector<db::StatementRecording::Statement>& statements)
{
    const QVariant handle = connection.driver()->handle();
    // The variant holds the client's pointer itself, so its data is a pointer to that pointer,
    // hence the extra dereference below.
    const bool sqlite = qstrcmp(handle.typeName(), "sqlite3*") == 0;
    Cells cells;
    qsizetype rows = 0;
    for (const db::StatementRecording::Statement& statement : statements)
        rows += sqlite ? readSqlite(*static_cast<sqlite3* const*>(handle.constData()), statement, cells)
                       : readPostgres(*static_cast<PGconn* const*>(handle.constData()), statement, cells);
    return rows;
}

std::vector<db::StatementRecording::Statement> statementsOf(const std::function<void()>& action)
{
    std::vector<db::StatementRecording::Statement> statements;
    // Must exist before the action runs, and is read while still in scope.
    const db::StatementRecording recording;
    action();
    for (const db::StatementRecording::Statement& statement : recording.statements())
        if (returnsRows(statement.text))
            statements.push_back(statement);
    return statements;
}

} // namespace bench
