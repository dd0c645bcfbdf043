// Brings a catalogue in from a spreadsheet's CSV file, or with --marc from a file of
// MARC 21 records (ISO 2709 or MARCXML):
// vendira-import [--yes] [--new-copies] [--join-similar] [--marc] [--register FILE | --aliases FILE] FILE.
// Names the register first, then prints what the import would do; stores the good rows
// only with --yes, all of them or, on a failure, none. A row whose title the register
// has is skipped, or with --new-copies stored as a new copy of that title; a name the
// preview lists as similar to the register's is taken as the register's with
// --join-similar. The register is the program's
// (the alias "_vendira" of whoever runs the command), or the one an option names; a
// register that does not exist yet is refused, never made.

#include "core/failure.h"
#include "db/database.h"
#include "import/catalogue.h"
#include "import/importplan.h"
#include "import/importtarget.h"
#include "import/preview.h"
#include "import/recordcells.h"
#include "import/storing.h"
#include "marc/marcimport.h"

#include <QCoreApplication>
#include <QTextStream>

#include <optional>

namespace {

// The exit status, for scripts.
enum Status { Imported = 0, NothingToImport = 1, Failed = 2, PreviewOnly = 3, NoRegister = 4 };

const char* const usageText = "Használat: vendira-import [--yes] [--new-copies] [--join-similar] [--marc]\n"
                              "[--register NYILVÁNTARTÁS | --aliases ALIASFÁJL] FÁJL\n"
                              "Könyveket tölt be egy táblázatból (CSV) a program nyilvántartásába: annak a\n"
                              "felhasználónak a nyilvántartásába, aki futtatja, vagy a --register kapcsolóval\n"
                              "megnevezett SQLite-fájlba, illetve a --aliases kapcsolóval megnevezett alias-fájl\n"
                              "_vendira nyilvántartásába. Először kiírja a nyilvántartást, aztán hogy mit töltene be;\n"
                              "csak a --yes kapcsolóval tölti be a jó sorokat, egyetlen tranzakcióban. Egy könyv\n"
                              "sorát, amely már a nyilvántartásban van, kihagyja; a --new-copies kapcsolóval a\n"
                              "könyv új példányaként tölti be. A --join-similar kapcsolóval a nyilvántartásbelihez\n"
                              "hasonló szerző- és kiadóneveket (Osiris Kiadó – Osiris) a meglévőként tölti be.\n"
                              "A --marc kapcsolóval a FÁJL MARC 21 rekordokat tartalmaz (ISO 2709 vagy MARCXML):\n"
                              "a rekordok teljes leírásukkal, a 852-es és 952-es mezők példányaival töltődnek be;\n"
                              "a hibás rekordokat sorszámuk és 001-es mezőjük nevezi meg.\n"
                              "Kilépési kód: 0 betöltve; 1 nincs betölthető könyv; 2 hiba, semmi sem került be;\n"
                              "3 csak előnézet (--yes nélkül), semmi sem került be; 4 a nyilvántartás nem létezik,\n"
                              "semmi sem jött létre.\n";

struct Options {
    QString file;
    QString registerFile;
    QString aliasFile;
    bool store = false;
    bool marc = false;
    bookimport::Overlap overlap = bookimport::Overlap::Skip;
    bool joinSimilar = false;
};

// The value after the option, taken out of the arguments; false when the option is
// there without a value.
bool takeValue(QStringList& arguments, const QString& option, QString& value)
{
    const qsizetype at = arguments.indexOf(option);
    if (at < 0)
        return true;
    if (at + 1 >= arguments.size() || arguments.at(at + 1).isEmpty())
        return false;
    value = arguments.at(at + 1);
    arguments.remove(at, 2);
    return !arguments.contains(option);
}

std::optional<Options> parse(QStringList arguments)
{
    Options options;
    options.store = arguments.removeAll(QStringLiteral("--yes")) > 0;
    options.marc = arguments.removeAll(QStringLiteral("--marc")) > 0;
    if (arguments.removeAll(QStringLiteral("--new-copies")) > 0)
        options.overlap = bookimport::Overlap::AddCopies;
    options.joinSimilar = arguments.removeAll(QStringLiteral("--join-similar")) > 0;
    if (!takeValue(arguments, QStringLiteral("--register"), options.registerFile)
        || !takeValue(arguments, QStringLiteral("--aliases"), options.aliasFile)
        || (!options.registerFile.isEmpty() && !options.aliasFile.isEmpty()) || arguments.size() != 1
        || arguments.front().startsWith(u'-'))
        return std::nullopt;
    options.file = arguments.front();
    return options;
}

int run(const Options& options, QTextStream& out, QTextStream& err)
{
    const bookimport::ImportTarget target = bookimport::importTarget(options.registerFile, options.aliasFile);
    out << bookimport::registerLine(target.alias) << Qt::endl;
    if (const std::optional<QString> missing = bookimport::missingRegister(target)) {
        err << *missing << Qt::endl;
        return NoRegister;
    }
    std::optional<marc::MarcImport> records;
    if (options.marc)
        records = marc::readMarcImportFile(options.file);
    const bookimport::Catalogue catalogue = records ? records->catalogue : bookimport::readCatalogueFile(options.file);
    db::Database database(QStringLiteral("vendira-import"), target.alias, {QStringLiteral("USER NAME=ulmara")});
    bookimport::ImportPlan plan = bookimport::planImport(catalogue, database.connection(), options.overlap);
    if (options.joinSimilar && !plan.similar.isEmpty())
        plan = bookimport::planImport(catalogue, database.connection(), options.overlap,
                                      bookimport::NameJoins::of(plan.similar));
    QStringList preview = bookimport::previewLines(catalogue, plan);
    if (records) {
        // A MARC file has no text encoding or separator of its own to tell: its records are told instead.
        preview.front() = QStringLiteral("MARC 21 rekordok: %1 olvasható, %2 hibás.")
                              .arg(records->records.size())
                              .arg(records->bad.size());
        if (!records->bad.empty()) {
            preview.append(QStringLiteral("Hibás rekordok, nem töltődnek be (%1):").arg(records->bad.size()));
            for (const marc::BadRecord& bad : records->bad)
                preview.append(QStringLiteral("    ") + marc::badRecordSentence(bad));
        }
    }
    for (const QString& line : preview)
        out << line << '\n';
    if (!plan.storesSomething()) {
        out << "Nincs betölthető könyv; semmi sem került a nyilvántartásba." << Qt::endl;
        return NothingToImport;
    }
    if (!options.store) {
        out << "Semmi sem került a nyilvántartásba; a betöltéshez futtassa újra a --yes kapcsolóval." << Qt::endl;
        return PreviewOnly;
    }
    const bookimport::StoreResult result = bookimport::storeCatalogue(
        catalogue, plan, database, {},
        records ? marc::recordWriter(*records, database) : bookimport::recordCellsWriter(catalogue));
    out << bookimport::storedSummary(result) << Qt::endl;
    return Imported;
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList arguments = application.arguments().mid(1);
    if (arguments == QStringList{QStringLiteral("--help")}) {
        out << usageText;
        return Imported;
    }
    const std::optional<Options> options = parse(arguments);
    if (!options) {
        err << usageText;
        return Failed;
    }
    try {
        return run(*options, out, err);
    } catch (const Failure& failure) {
        out.flush();
        err << failure.message() << Qt::endl;
        return Failed;
    }
}
