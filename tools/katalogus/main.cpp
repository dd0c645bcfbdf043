// vendira-katalogus: the readers' catalogue, served over HTTP from the register and
// reading nothing but the catalogue. See serveroptions.cpp for its command line.

#include "catalogueserver.h"
#include "core/failure.h"
#include "db/aliases.h"
#include "db/database.h"
#include "readerlogin.h"
#include "serveroptions.h"
#include "settings/usersettings.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QThread>

#include <algorithm>

namespace {

// The register as the options name it, opened for reading alone where it is a file.
db::Alias registerAlias(const ServerOptions& options)
{
    db::Alias alias;
    if (!options.registerFile.isEmpty()) {
        alias.name = QStringLiteral("katalogus");
        alias.driver = QStringLiteral("sqlite");
        alias.settings.insert(QStringLiteral("file"), options.registerFile);
    } else if (!options.aliasFile.isEmpty()) {
        alias = db::aliasFromFile(options.alias, options.aliasFile);
    } else {
        alias = db::lookUpAlias(options.alias);
    }
    alias.settings.insert(QStringLiteral("readonly"), QStringLiteral("yes"));
    return alias;
}

} // namespace

int main(int argc, char* argv[])
{
    readerlogin::letStatementsRunInParallel();
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    if (arguments.contains(QStringLiteral("--help"))) {
        QTextStream(stdout) << katalogusUsage;
        return 0;
    }
    const std::variant<ServerOptions, QString> read = readServerOptions(arguments);
    if (const auto* wrong = std::get_if<QString>(&read)) {
        err << *wrong;
        return 2;
    }
    const ServerOptions& options = std::get<ServerOptions>(read);
    try {
        const db::Alias alias = registerAlias(options);
        {
            // The register is reached once before the port opens, so that a wrong
            // register or login stops the service at its start, where its log shows why.
            db::Database first(QStringLiteral("katalogus"), alias, {});
            readerlogin::keepToCatalogue(first);
            first.connection();
        }
        // As many statements at once as the machine has cores to run them, and a few
        // more on a small one: a request also waits on the disk or, on PostgreSQL, on
        // the server's round trips.
        CatalogueServer server(alias, options.perSecond, loanPeriod(), std::max(4, QThread::idealThreadCount()));
        const quint16 port = server.listen(options.address, options.port);
        if (port == 0) {
            err << QStringLiteral("A katalógus nem tud figyelni a(z) %1 cím %2-es portján (foglalt, vagy nincs "
                                  "rá jog).")
                       .arg(options.address.toString())
                       .arg(options.port)
                << Qt::endl;
            return 1;
        }
        QTextStream(stdout) << QStringLiteral("Az olvasói katalógus fut: http://%1:%2/")
                                   .arg(options.address.protocol() == QAbstractSocket::IPv6Protocol
                                            ? u'[' + options.address.toString() + u']'
                                            : options.address.toString())
                                   .arg(port)
                            << Qt::endl;
        return app.exec();
    } catch (const Failure& failure) {
        err << failure.message() << Qt::endl;
        return 1;
    }
}
