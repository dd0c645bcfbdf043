#include "db/query.h"

#include "core/conversions.h"
#include "core/failure.h"
#include "db/database.h"
#include "db/directresult.h"
#include "db/driver.h"
#include "db/engineerror.h"
#include "db/statementcache.h"
#include "db/statementowner.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <limits>
#include <utility>
#include <vector>

namespace db {

namespace {

// Column names a query keeps as spelt by its caller, per execution.
constexpr std::size_t spellingsKept = 64;

// Each connection is used by one thread, but two connections may run in two.
std::atomic<std::uint64_t> statementsSent = 0;
std::vector<StatementRecording::Statement>* recordingInto = nullptr;

Failure noValue()
{
    return Failure(QStringLiteral("Invalid variant type conversion"));
}

// A value read as a 32-bit whole number: a wider one where it fits, any other by its
// text, strictly.
std::int32_t integerOf(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
        return value.toInt();
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return conversions::narrow(
            std::int64_t(std::min<qulonglong>(value.toULongLong(), std::numeric_limits<std::int64_t>::max())));
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::UShort:
        return conversions::narrow(value.toLongLong());
    default:
        return conversions::toInteger(value.toString());
    }
}

} // namespace

struct Query::Private final : StatementOwner {
    enum class Cursor { Closed, OnRow, PastLastRow, NoRows };

    QString name;
    QString databaseName;
    QStringList lines;
    StatementCache cache;
    // The entry of the current text, looked up when first needed after a change.
    CachedStatement* statement = nullptr;
    // One per parameter of the statement; an invalid variant is a value never bound.
    std::vector<QVariant> values;

    Database* database = nullptr;

    Cursor cursor = Cursor::Closed;
    // Counts the results, so that a column found in one is not read in another.
    std::uint64_t results = 0;
    // The result of the last run: Qt's statement, or where the driver ran the
    // statement itself, its result instead, and the current row in it.
    QSqlQuery* active = nullptr;
    std::unique_ptr<DirectResult> direct;
    int directRow = 0;
    QSqlRecord columns;
    // Column names already looked up in this execution, as the caller spelt them.
    std::vector<std::pair<QString, int>> columnIndexes;
    std::size_t nextColumnGuess = 0; // below columnIndexes.size(), or 0
    // The values of the current row, read once per step; they stay when a step finds
    // no further row, since a forward-only cursor cannot go back to the last one. A
    // column without a value is an invalid variant.
    std::vector<QVariant> row;

    Failure own(const QString& message) const { return Failure(name + QStringLiteral(": ") + message); }

    void releaseStatements() override
    {
        closeCursor();
        cache.releasePrepared();
    }

    void databaseGone() override
    {
        releaseStatements();
        database = nullptr;
    }

    void closeCursor()
    {
        if (cursor == Cursor::Closed)
            return;
        cursor = Cursor::Closed;
        releaseResult();
    }

    void releaseResult()
    {
        columnIndexes.clear();
        nextColumnGuess = 0;
        direct.reset();
        if (!active)
            return;
        // Releases the engine's cursor (and so SQLite's read lock) but keeps the
        // prepared statement for the next execution.
        active->finish();
        active = nullptr;
        columns = QSqlRecord();
    }

    void textChanged()
    {
        closeCursor();
        statement = nullptr;
        values.clear();
    }

    CachedStatement& resolve()
    {
        if (!statement) {
            statement = &cache.find(lines.join(u'\n'));
            values.assign(statement->marked.parameters.size(), QVariant());
        }
        return *statement;
    }

    void bind(const QString& parameter, QVariant value)
    {
        const int index = resolve().marked.parameterIndex(parameter);
        if (index < 0)
            throw own(QStringLiteral("Parameter '%1' not found").arg(parameter));
        values[index] = std::move(value);
    }

    Database& reachDatabase()
    {
        // While attached, the component tells its end (databaseGone), and no other
        // component can take its name meanwhile: no lookup per statement.
        if (database)
            return *database;
        database = &Database::named(databaseName);
        database->attach(*this);
        return *database;
    }

    // A register gone under the program fails as "readonly": the librarian is told it is gone.
    [[noreturn]] void failInEngine(Database& db, const QString& message)
    {
        const QString gone = db.isConnected() ? db.driver().registerGone() : QString();
        db.checkAfterFailure();
        throw Failure(gone.isEmpty() ? message : gone + QStringLiteral("\n\n") + message);
    }

    // The statement to run, with every parameter bound.
    CachedStatement& runnable()
    {
        CachedStatement& current = resolve();
        if (current.text.trimmed().isEmpty())
            throw own(QStringLiteral("No SQL statement available"));
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (!values[i].isValid())
                throw own(QStringLiteral("No value for parameter '%1'").arg(current.marked.parameters[int(i)]));
        }
        return current;
    }

    // Runs the current statement with every parameter bound: where the driver runs it
    // itself, its result is in direct; otherwise in active, Qt's statement, prepared
    // once per connection.
    void run()
    {
        CachedStatement& current = runnable();
        ++results;

        Database& db = reachDatabase();
        QSqlDatabase& connection = db.connection();
        if (const QString restored = db.driver().restoredElsewhere(); !restored.isEmpty())
            failInEngine(db, restored);
        std::vector<QVariant> ordered;
        ordered.reserve(current.marked.markers.size());
        for (const int marker : current.marked.markers)
            ordered.push_back(values[marker]);
        if (current.engineSql.isNull())
            current.engineSql = db.driver().engineStatement(current.marked.sql);
        ++statementsSent;
        if (recordingInto)
            recordingInto->push_back({current.text,
                                      current.marked.parameters,
                                      {values.begin(), values.end()},
                                      current.engineSql,
                                      {ordered.begin(), ordered.end()}});
        try {
            direct = db.driver().runDirectly(connection, current.engineSql, ordered);
        } catch (const Failure& failure) {
            failInEngine(db, failure.message());
        }
        if (direct)
            return;

        if (!current.prepared) {
            current.prepared.emplace(connection);
            current.prepared->setForwardOnly(true);
            if (!current.prepared->prepare(current.engineSql)) {
                const QString message = engineMessage(current.prepared->lastError());
                current.prepared.reset();
                failInEngine(db, message);
            }
        }
        QSqlQuery& query = *current.prepared;
        for (std::size_t i = 0; i < ordered.size(); ++i)
            query.bindValue(int(i), ordered[i]);
        if (!query.exec()) {
            const QString message = engineMessage(query.lastError());
            query.finish();
            failInEngine(db, message);
        }
        active = &query;
    }

    bool returnsRows() const { return direct ? direct->returnsRows() : active->isSelect(); }

    int changedRows() { return direct ? direct->changedRows() : active->numRowsAffected(); }

    // Stands on the first row of what run() gave; false where there is none.
    bool firstRow()
    {
        if (direct) {
            directRow = 0;
            return directHasRow(0);
        }
        columns = active->record();
        return step();
    }

    // Moves the engine's cursor on and reads the row; false at the end of the rows.
    bool step()
    {
        if (direct) {
            if (!directHasRow(directRow + 1))
                return false;
            ++directRow;
            return true;
        }
        if (active->next()) {
            readRow();
            return true;
        }
        if (active->lastError().type() != QSqlError::NoError) {
            const QString message = engineMessage(active->lastError());
            closeCursor();
            failInEngine(*database, message);
        }
        return false;
    }

    // Whether the direct result has the row, which it may step on to: a failure on the
    // way ends the result, as Qt's statement's does.
    bool directHasRow(int at)
    {
        try {
            return direct->hasRow(at);
        } catch (const Failure& failure) {
            closeCursor();
            failInEngine(*database, failure.message());
        }
    }

    // The column's index in the current result, or -1 where it has none.
    int findColumn(const QString& column)
    {
        // A list names its columns by the same literals in the same order row after
        // row: their texts are the same in memory, which is cheaper to see than equal
        // letters, and the one asked for is most often the last one or the next.
        const std::size_t kept = columnIndexes.size();
        for (std::size_t tried = 0; tried < kept; ++tried) {
            // Wrapped by hand: a division for every cell of a long list is dear.
            std::size_t at = nextColumnGuess + tried;
            if (at >= kept)
                at -= kept;
            const auto& [spelt, index] = columnIndexes[at];
            if (spelt.constData() == column.constData() && spelt.size() == column.size()) {
                nextColumnGuess = at;
                return index;
            }
        }
        const auto spelt = std::find_if(columnIndexes.cbegin(), columnIndexes.cend(),
                                        [&column](const auto& known) { return known.first == column; });
        const int index = spelt != columnIndexes.cend() ? spelt->second
            : direct                                    ? direct->columnIndex(column)
                                                        : columns.indexOf(column);
        if (index < 0)
            return index;
        // Kept by this spelling too, so that its next read finds it by identity; a
        // name made afresh for every read would only fill the list.
        if (columnIndexes.size() < spellingsKept) {
            columnIndexes.emplace_back(column, index);
            nextColumnGuess = columnIndexes.size() - 1;
        }
        return index;
    }

    // The column's index in the current result; fails where there is none.
    int columnAt(const QString& column)
    {
        if (cursor == Cursor::Closed)
            throw own(QStringLiteral("Field '%1' not found").arg(column));
        const int index = findColumn(column);
        if (index < 0)
            throw own(QStringLiteral("Field '%1' not found").arg(column));
        return index;
    }

    bool hasRow() const { return cursor == Cursor::OnRow || cursor == Cursor::PastLastRow; }

    // The column's index, to read its cell of the current row: a lookup that found no
    // row fails at its first read.
    // A column found once, while the result it was found in is the current one.
    int columnAt(const Column& column) const;
    int cellAt(const Column& column) const;
    int cellAt(const QString& column)
    {
        const int index = columnAt(column);
        if (!hasRow())
            throw noValue();
        return index;
    }

    // The cells of the current row, where hasRow(). A list reads every cell, so the
    // engine's own result is read without a variant between wherever it can be.
    bool isNull(int index) const { return direct ? direct->isNull(directRow, index) : !row[index].isValid(); }

    // Empty text where the cell holds no value.
    QString text(int index) const { return direct ? direct->text(directRow, index) : row[index].toString(); }

    void readText(int index, QString& into) const
    {
        if (direct)
            direct->readText(directRow, index, into);
        else
            into = row[index].toString();
    }

    void appendUtf8(int index, QByteArray& to) const
    {
        if (direct)
            direct->appendUtf8(directRow, index, to);
        else
            to.append(row[index].toString().toUtf8());
    }

    // The cell's whole number, where it holds a value.
    std::int32_t integer(int index) const
    {
        if (!direct)
            return integerOf(row[index]);
        if (direct->holdsInt32(index))
            return direct->int32(directRow, index);
        return integerOf(direct->value(directRow, index));
    }

    void readRow()
    {
        const int count = columns.count();
        row.resize(count);
        for (int i = 0; i < count; ++i)
            row[i] = active->isNull(i) ? QVariant() : active->value(i);
    }
};

Query::Query(QString name, QString databaseName)
    : d(std::make_unique<Private>())
{
    d->name = std::move(name);
    d->databaseName = std::move(databaseName);
}

Query::~Query()
{
    d->releaseStatements();
    if (d->database)
        d->database->detach(*d);
}

const QString& Query::name() const
{
    return d->name;
}

void Query::clear()
{
    if (d->lines.isEmpty())
        return;
    d->textChanged();
    d->lines.clear();
}

void Query::add(const QString& line)
{
    d->textChanged();
    d->lines.append(line);
}

QString Query::text() const
{
    return d->lines.join(u'\n');
}

void Query::bindInteger(const QString& parameter, std::int32_t value)
{
    d->bind(parameter, QVariant(value));
}

void Query::bindText(const QString& parameter, const QString& value)
{
    d->bind(parameter, QVariant(value));
}

void Query::bindTextOrNone(const QString& parameter, const QString& value)
{
    d->bind(parameter, value.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(value));
}

void Query::bindNoInteger(const QString& parameter)
{
    // A null of a type is bound; an invalid variant would read as never bound.
    d->bind(parameter, QVariant(QMetaType::fromType<std::int32_t>()));
}

void Query::open()
{
    if (isOpen())
        return;
    d->run();
    if (!d->returnsRows()) {
        d->releaseResult();
        throw d->own(QStringLiteral("Error creating cursor handle"));
    }
    d->cursor = Private::Cursor::OnRow;
    if (!d->firstRow())
        d->cursor = Private::Cursor::NoRows;
}

int Query::execute()
{
    if (isOpen())
        throw d->own(QStringLiteral("Cannot perform this operation on an open dataset"));
    d->run();
    const int changed = d->changedRows();
    d->releaseResult();
    return changed;
}

void Query::requireValues() const
{
    d->runnable();
}

void Query::close()
{
    d->closeCursor();
}

bool Query::isOpen() const
{
    return d->cursor != Private::Cursor::Closed;
}

bool Query::eof() const
{
    return d->cursor != Private::Cursor::OnRow;
}

void Query::next()
{
    if (!isOpen())
        throw d->own(QStringLiteral("Cannot perform this operation on a closed dataset"));
    if (d->cursor != Private::Cursor::OnRow)
        return;
    if (!d->step())
        d->cursor = Private::Cursor::PastLastRow;
}

QString Query::fieldText(const QString& column) const
{
    // Rows another program wrote may lack a text: it reads as empty text.
    return d->text(d->cellAt(column));
}

void Query::readFieldText(const QString& column, QString& into) const
{
    d->readText(d->cellAt(column), into);
}

void Query::appendFieldUtf8(const QString& column, QByteArray& to) const
{
    d->appendUtf8(d->cellAt(column), to);
}

bool Query::isNull(const QString& column) const
{
    const int index = d->columnAt(column);
    return !d->hasRow() || d->isNull(index);
}

Query::Column Query::column(const QString& name) const
{
    Column found;
    found.name = name;
    found.index = d->columnAt(name);
    found.run = d->results;
    return found;
}

int Query::Private::columnAt(const Column& column) const
{
    if (cursor == Cursor::Closed || column.run != results)
        throw own(QStringLiteral("Field '%1' not found").arg(column.name));
    return column.index;
}

int Query::Private::cellAt(const Column& column) const
{
    const int index = columnAt(column);
    if (!hasRow())
        throw noValue();
    return index;
}

QString Query::fieldText(const Column& column) const
{
    return d->text(d->cellAt(column));
}

void Query::readFieldText(const Column& column, QString& into) const
{
    d->readText(d->cellAt(column), into);
}

std::int32_t Query::fieldInteger(const Column& column) const
{
    const int index = d->cellAt(column);
    if (d->isNull(index))
        throw noValue();
    return d->integer(index);
}

bool Query::isNull(const Column& column) const
{
    const int index = d->columnAt(column);
    return !d->hasRow() || d->isNull(index);
}

bool Query::locate(const QString& column, std::int32_t id)
{
    close();
    open();
    for (; !eof(); next()) {
        if (!isNull(column) && fieldInteger(column) == id)
            return true;
    }
    return false;
}

std::uint64_t statementsRun()
{
    return statementsSent;
}

StatementRecording::StatementRecording()
{
    Q_ASSERT(!recordingInto);
    recordingInto = &recorded;
}

StatementRecording::~StatementRecording()
{
    recordingInto = nullptr;
}

std::int32_t Query::fieldInteger(const QString& column) const
{
    const int index = d->cellAt(column);
    if (d->isNull(index))
        throw noValue();
    return d->integer(index);
}

} // namespace db
