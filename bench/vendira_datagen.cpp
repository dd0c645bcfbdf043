// Makes a benchmark data set: vendira_datagen SIZE (S, M or L) sqlite FILE
//                         or: vendira_datagen SIZE postgresql HOST PORT DATABASE
// The SQLite file must not exist yet; the PostgreSQL database must exist, empty, with
// the register's tables. Both are filled the same way, deterministically.

#include "datasets.h"
#include "db/aliases.h"
#include "db/schema.h"
#include "db/sqlitedriver.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTextStream>

namespace {

// Builds one database connection from the command line, hands it to bench::generate and prints the
// sizes of the set. Only the opening differs by engine: SQLite gets a new file and the schema,
// PostgreSQL is expected to have its tables. Arguments that fit neither form lead here, and the
// exit code is then 2.
int usage()
{
    QTextStream(stderr) << "usage: vendira_datagen S|M|L|XL sqlite FILE\n"
                           "       vendira_datagen S|M|L|XL postgresql HOST PORT DATABASE\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.size() < 3)
        return usage();
    const bench::DataSetSize size = bench::dataSetSize(arguments[0]);
    const QString engine = arguments[1];

    // The block below ends the life of the connection object before removeDatabase is called; Qt
    // warns that a connection is still in use if a copy of it remains.
    const QString connectionName = QStringLiteral("datagen");
    {
        QSqlDatabase connection;
        if (engine == u"sqlite" && arguments.size() == 3) {
            // SQLite would open an existing file and add to it, so the check comes before the
            // connection is made.
            if (QFileInfo::exists(arguments[2]))
                qFatal("%s exists already", qPrintable(arguments[2]));
            connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
            connection.setDatabaseName(arguments[2]);
        } else if (engine == u"postgresql" && arguments.size() == 5) {
            connection = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
            connection.setHostName(arguments[2]);
            connection.setPort(arguments[3].toInt());
            connection.setDatabaseName(arguments[4]);
            connection.setUserName(QStringLiteral("ulmara"));
        } else {
            // No connection has been registered on this path, so there is nothing to remove.
            return usage();
        }
        if (!connection.open())
            qFatal("%s", qPrintable(connection.lastError().text()));
        if (engine == u"sqlite") {
            // The alias is not read from any settings; it exists to give the driver the same file
            // that the connection has open.
            db::Alias alias;
            alias.name = QStringLiteral("_vendira");
            alias.settings.insert(QStringLiteral("file"), arguments[2]);
            db::applySchema(connection, db::SqliteDriver(alias));
        }
        bench::generate(connection, size);
    }
    QSqlDatabase::removeDatabase(connectionName);
    QTextStream(stdout) << "data set " << size.name << ": " << size.books << " books, " << size.authors << " authors, "
                        << size.publishers << " publishers, " << size.members << " members, " << size.loans
                        << " loans, " << size.returned << " given back" << Qt::endl;
    return 0;
}
