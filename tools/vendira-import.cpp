// Brings a catalogue in from a spreadsheet's CSV file: vendira-import [--yes] FILE.
// Prints what the import would do; stores the good rows only with --yes, all of them
// or, on a failure, none. The register is the program's: the alias "_vendira".

#include "core/failure.h"
#include "db/database.h"
#include "import/catalogue.h"
#include "import/preview.h"
#include "import/registernames.h"
#include "import/storing.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

// The exit status, for scripts.
enum Status { Imported = 0, NothingToImport = 1, Failed = 2, PreviewOnly = 3 };

const char* const usageText =
    "Használat: vendira-import [--yes] FÁJL\n"
    "Könyveket tölt be egy táblázatból (CSV) a program nyilvántartásába. Kiírja, mit\n"
    "töltene be; csak a --yes kapcsolóval tölti be a jó sorokat, egyetlen tranzakcióban.\n"
    "Kilépési kód: 0 betöltve; 1 nincs betölthető könyv; 2 hiba, semmi sem került be;\n"
    "3 csak előnézet (--yes nélkül), semmi sem került be.\n";

int run(const QString& path, bool store, QTextStream& out)
{
    const bookimport::Catalogue catalogue = bookimport::readCatalogueFile(path);
    db::Database database(QStringLiteral("vendira-import"), QStringLiteral("_vendira"),
                          {QStringLiteral("USER NAME=ulmara")});
    for (const QString& line :
         bookimport::previewLines(catalogue, bookimport::newNames(catalogue, database.connection())))
        out << line << '\n';
    if (catalogue.books.isEmpty()) {
        out << "Nincs betölthető könyv; semmi sem került a nyilvántartásba." << Qt::endl;
        return NothingToImport;
    }
    if (!store) {
        out << "Semmi sem került a nyilvántartásba; a betöltéshez futtassa újra a --yes kapcsolóval." << Qt::endl;
        return PreviewOnly;
    }
    const bookimport::StoreResult result = bookimport::storeCatalogue(catalogue, database);
    out << bookimport::storedSummary(result.books, result.newAuthors, result.newPublishers) << Qt::endl;
    return Imported;
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList arguments = application.arguments().mid(1);
    if (arguments == QStringList{QStringLiteral("--help")}) {
        out << usageText;
        return Imported;
    }
    const bool store = arguments.removeAll(QStringLiteral("--yes")) > 0;
    if (arguments.size() != 1 || arguments.front().startsWith(u'-')) {
        err << usageText;
        return Failed;
    }
    try {
        return run(arguments.front(), store, out);
    } catch (const Failure& failure) {
        out.flush();
        err << failure.message() << Qt::endl;
        return Failed;
    }
}
