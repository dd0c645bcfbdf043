// Loads the sample catalogue into the register, for trying the program: loadsample.
// The register is the one the program uses: the alias "_vendira", by default the
// embedded database. Refuses, changing nothing, when the register holds any rows.

#include "core/failure.h"
#include "db/aliases.h"
#include "tools/samplecatalogue.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

// Where the alias leads, so that no one wonders which register was meant.
QString whereTheRegisterIs()
{
    const db::Alias alias = db::findAlias(QStringLiteral("_vendira"));
    if (alias.driver == u"sqlite")
        return alias.setting(QStringLiteral("file"));
    const QString host = alias.setting(QStringLiteral("host"));
    return QStringLiteral("the database '%1' on %2")
        .arg(alias.setting(QStringLiteral("database")), host.isEmpty() ? QStringLiteral("the local server") : host);
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (argc != 1) {
        err << "usage: loadsample   (loads the sample catalogue into the program's register)" << Qt::endl;
        return 2;
    }
    try {
        const sample::LoadResult result = sample::loadCatalogue(sample::builtInCatalogue());
        if (!result.loaded) {
            err << "The register in " << whereTheRegisterIs() << " already holds data (" << result.contents.describe()
                << "). The sample catalogue goes only into an empty register; nothing was changed." << Qt::endl;
            return 1;
        }
        out << "Loaded the sample catalogue into " << whereTheRegisterIs() << ": " << result.contents.describe() << "."
            << Qt::endl;
        return 0;
    } catch (const Failure& failure) {
        err << "The sample catalogue was not loaded: " << failure.message() << Qt::endl;
        return 1;
    }
}
