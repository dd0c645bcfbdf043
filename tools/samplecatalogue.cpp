#include "tools/samplecatalogue.h"

#include "core/clock.h"
#include "core/failure.h"
#include "db/database.h"
#include "db/engineerror.h"
#include "db/markers.h"
#include "db/query.h"
#include "db/transaction.h"
#include "tools/sqlscript.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>

#include <array>

// The library is static: its resources must be registered before the first use.
static void registerCatalogueResources()
{
    Q_INIT_RESOURCE(sample);
}

namespace sample {

namespace {

// A connection of its own, so that the loader can run beside the program's windows.
const QString databaseName = QStringLiteral("vendira-sample");

struct Counted {
    int Contents::*count;
    const char* select;
};

constexpr std::array countedTables{
    Counted{&Contents::books, "select count(*) as n from tkonyvek"},
    Counted{&Contents::copies, "select count(*) as n from tpeldany"},
    Counted{&Contents::authors, "select count(*) as n from tszerzo"},
    Counted{&Contents::publishers, "select count(*) as n from kiado"},
    Counted{&Contents::members, "select count(*) as n from tagok"},
    Counted{&Contents::loans, "select count(*) as n from tkolcsonzes"},
};

Contents countRows()
{
    Contents contents;
    db::Query query(QStringLiteral("count"), databaseName);
    for (const Counted& table : countedTables) {
        query.clear();
        query.add(QString::fromLatin1(table.select));
        query.open();
        contents.*table.count = query.fieldInteger(QStringLiteral("n"));
        query.close();
    }
    return contents;
}

QStringList readStatements(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Failure(QStringLiteral("Cannot read the catalogue '%1': %2").arg(file, in.errorString()));
    return sqlStatements(QString::fromUtf8(in.readAll()));
}

// Gives each ":days_ago_N" of a statement the day N days before today, as both engines
// take a date, so that the loans keep their ages whenever the catalogue is loaded.
void bindDaysAgo(db::Query& query, const QString& statement, QDate today)
{
    static const QRegularExpression daysAgo(QStringLiteral("^days_ago_(\\d{1,4})$"),
                                            QRegularExpression::CaseInsensitiveOption);
    for (const QString& parameter : db::markParameters(statement).parameters) {
        const QRegularExpressionMatch match = daysAgo.match(parameter);
        if (!match.hasMatch())
            throw Failure(QStringLiteral("Unknown parameter ':%1'; a catalogue names only days ago, as ':days_ago_30'")
                              .arg(parameter));
        query.bindText(parameter, today.addDays(-match.captured(1).toInt()).toString(Qt::ISODate));
    }
}

} // namespace

bool Contents::isEmpty() const
{
    return books == 0 && copies == 0 && authors == 0 && publishers == 0 && members == 0 && loans == 0;
}

QString Contents::describe() const
{
    return QStringLiteral("%1 books, %2 copies, %3 authors, %4 publishers, %5 members, %6 loans")
        .arg(books)
        .arg(copies)
        .arg(authors)
        .arg(publishers)
        .arg(members)
        .arg(loans);
}

QString builtInCatalogue()
{
    registerCatalogueResources();
    return QStringLiteral(":/data/sample-catalogue.sql");
}

LoadResult loadCatalogue(const QString& file)
{
    // A catalogue that cannot be read or cut into statements fails before anything
    // is connected or made.
    const QStringList statements = readStatements(file);

    db::Database database(databaseName, QStringLiteral("_vendira"), {QStringLiteral("USER NAME=ulmara")});
    db::Transaction transaction(database.connection());
    LoadResult result;
    result.contents = countRows();
    if (!result.contents.isEmpty())
        return result;

    const QDate today = wallclock::today();
    db::Query query(QStringLiteral("catalogue"), databaseName);
    for (qsizetype index = 0; index < statements.size(); ++index) {
        query.clear();
        query.add(statements.at(index));
        try {
            bindDaysAgo(query, statements.at(index), today);
            query.execute();
        } catch (const Failure& failure) {
            // The engine's words alone would not say where to mend the file.
            throw Failure(
                QStringLiteral("Statement %1 of the catalogue failed: %2").arg(index + 1).arg(failure.message()));
        }
    }
    query.close();
    result.contents = countRows();
    transaction.commit();
    result.loaded = true;
    return result;
}

} // namespace sample
