#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <cstdint>
#include <memory>
#include <vector>

namespace db {

class Database;

// One SQL statement with named parameters (":name") and, once opened, a cursor over
// its rows. It reaches its connection by database name, and the connection is made
// by the first open or execute. Its own failures start with "<name>: ".
class Query {
public:
    explicit Query(QString name, QString databaseName = QStringLiteral("vendira"));
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    const QString& name() const;

    // The text. Any change closes the query, finds the parameters anew and drops
    // their values; clearing an empty text changes nothing.
    void clear();
    void add(const QString& line);
    QString text() const;

    // Bind by name, without regard to case; every occurrence of the name takes the
    // value. A name the statement lacks fails with "Parameter '<name>' not found".
    void bindInteger(const QString& parameter, std::int32_t value);
    void bindText(const QString& parameter, const QString& value);
    // Empty text binds as no value.
    void bindTextOrNone(const QString& parameter, const QString& value);
    // Binds no value: the column takes NULL.
    void bindNoInteger(const QString& parameter);

    // Runs a statement that returns rows and stands on its first row. Fails with
    // "No value for parameter '<name>'" before running when a parameter is unbound,
    // and with "Error creating cursor handle" after running one that returns none.
    void open();
    // Runs a statement that returns no rows; gives the number of rows it changed.
    int execute();
    void close();
    bool isOpen() const;
    // Fails as open() and execute() do for a parameter never bound, running nothing.
    void requireValues() const;

    // True once a step went past the last row (at once when there was none); the
    // last row stays current, and further steps do nothing.
    bool eof() const;
    void next();

    // Read a column of the current row by name. A text column without a value reads
    // as empty text; an integer without a value, or any column where no row is (an
    // open that found none), fails with "Invalid variant type conversion".
    QString fieldText(const QString& column) const;
    // fieldText's text in UTF-8, appended to the buffer: a long list keeps its texts
    // without a string per cell. It fails as fieldText does.
    void appendFieldUtf8(const QString& column, QByteArray& to) const;
    // fieldText's text written over the buffer, which keeps its room from row to row:
    // a walk of many rows reads its texts without a string each. It fails as
    // fieldText does, the buffer left as it was.
    void readFieldText(const QString& column, QString& into) const;
    std::int32_t fieldInteger(const QString& column) const;
    // Whether the column of the current row holds no value; true where no row is.
    bool isNull(const QString& column) const;

    // A column of the open result, found once by its name: a walk of a hundred
    // thousand rows reads its cells by it without looking the name up at each. It
    // fails as a read by name does for a name the result lacks; read after the query
    // was closed or run again, it fails with "Field '<name>' not found".
    class Column {
    private:
        friend class Query;
        QString name;
        int index = -1;
        std::uint64_t run = 0;
    };
    Column column(const QString& name) const;
    QString fieldText(const Column& column) const;
    void readFieldText(const Column& column, QString& into) const;
    std::int32_t fieldInteger(const Column& column) const;
    bool isNull(const Column& column) const;

    // Runs the statement afresh from its first row and steps to the first row whose
    // column holds the id; false, past the last row, when no row does.
    bool locate(const QString& column, std::int32_t id);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// The statements every query object of this process has sent to its engine so far:
// over a link, a round trip each. Tests count a list's round trips by it.
std::uint64_t statementsRun();

// While one lives, the statements every query object of this process runs, each with
// its text and values as bound: a test replays them under the engine's own EXPLAIN to
// see how the engine plans the program's statements, not copies of them. One at a time.
class StatementRecording {
public:
    struct Statement {
        QString text;
        QStringList parameters;
        QVariantList values; // by parameter
        // As the engine took it: its markers "?", their values in order.
        QString engineText;
        QVariantList engineValues;
    };
    StatementRecording();
    ~StatementRecording();
    StatementRecording(const StatementRecording&) = delete;
    StatementRecording& operator=(const StatementRecording&) = delete;

    const std::vector<Statement>& statements() const { return recorded; }

private:
    std::vector<Statement> recorded;
};

} // namespace db
