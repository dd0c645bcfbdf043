// Times bringing 100,000 MARC 21 records in from an ISO 2709 file, as "Betöltés
// MARC-ból…" and `vendira-import --marc` do, against two bounds, on one engine:
//   vendira_marcbench sqlite                   (a new file in a temporary folder per run)
//   vendira_marcbench postgresql HOST PORT     (the database vendira_marcbench made anew per run)
// The import is the whole of it: the file read by YAZ and mapped to records, the
// preview's look at the register, and the storing in one transaction with each
// record's areas, subject headings and copy. The first bound is YAZ alone reading the
// same file and handing every field's text out (yaz_marc_read_iso2709 and
// yaz_marc_write_line), with no register; the second adds to it the same rows stored,
// their ids already known, by prepared inserts of 100 rows in one transaction on the
// same connection. Each figure is the median of several runs, each on an empty register.
// Then the register so filled is saved to MARC as "Mentés MARC-ba…" saves it, its records
// read and written by YAZ, against YAZ writing the same records from memory.

#include "benchsupport.h"
#include "emptyregisters.h"

#include "db/database.h"
#include "db/engineerror.h"
#include "import/importplan.h"
#include "import/storing.h"
#include "marc/marcimport.h"
#include "marc/marcwriting.h"
#include "marc/registerrecords.h"
#include "marc/yazhandles.h"
#include "rules/cataloguerecord.h"

#include <QCoreApplication>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <optional>
#include <vector>

namespace {

constexpr int records = 100000;
constexpr int authors = 5000;
constexpr int publishers = 200;
constexpr int rowsPerStatement = 100;

// The ISBN-13 of the number, its check digit reckoned: 978963 and six digits.
QString isbnOf(int number)
{
    QString digits = QStringLiteral("978963%1").arg(number, 6, 10, QLatin1Char('0'));
    int sum = 0;
    for (int at = 0; at < 12; ++at)
        sum += (digits.at(at).digitValue()) * (at % 2 == 0 ? 1 : 3);
    return digits + QString::number((10 - sum % 10) % 10);
}

// Full records, as a Hungarian library's catalogue holds them: every third with a
// second author, every seventh with a third, two subject headings and one copy each.
std::vector<marc::MarcRecord> fullRecords()
{
    std::vector<marc::MarcRecord> made;
    made.reserve(records);
    for (int index = 0; index < records; ++index) {
        marc::MarcRecord record;
        record.azonosito = QStringLiteral("hu-%1").arg(index + 1);
        record.cim = QStringLiteral("Őszi levél %1. kötet").arg(index);
        record.szerzok.append(QStringLiteral("Író Ödön %1").arg(index % authors));
        if (index % 3 == 0)
            record.szerzok.append(QStringLiteral("Társszerző %1").arg(index % 500));
        if (index % 7 == 0 && index % 3 == 0)
            record.szerzok.append(QStringLiteral("Fordító Ferenc %1").arg(index % 300));
        record.kiado = QStringLiteral("Kiadó %1").arg(index % publishers);
        record.kiadev = 1800 + index % 220;
        record.leiras = QStringLiteral("Régi, jó könyv");
        rules::RecordDescription& description = record.description;
        description.isbn = isbnOf(index);
        description.alcim = QStringLiteral("elbeszélések");
        description.szerzosegikozles = QStringLiteral("írta Író Ödön %1").arg(index % authors);
        description.kiadasjelzes = QStringLiteral("%1. kiad.").arg(index % 5 + 1);
        description.kiadashelye = QStringLiteral("Budapest");
        description.terjedelem = QStringLiteral("%1 p. : ill.").arg(100 + index % 400);
        description.meret = QStringLiteral("20 cm");
        description.sorozat = QStringLiteral("Magyar remekírók");
        description.sorozatszam = QString::number(index % 90 + 1);
        description.nyelv = QStringLiteral("hun");
        description.eto = QStringLiteral("894.511-3%1").arg(index % 10);
        description.megjegyzes = QStringLiteral("Bibliogr.: %1. p.").arg(90 + index % 300);
        description.targyszavak = {QStringLiteral("helytörténet"), QStringLiteral("Eger %1").arg(index % 50)};
        record.peldanyok.push_back(
            {QString::number(index + 1), QStringLiteral("M %1").arg(index % 1000), 500 + index % 50 * 100});
        made.push_back(std::move(record));
    }
    return made;
}

// YAZ alone: every record read and its fields handed out as text.
qsizetype yazReading(const QByteArray& file)
{
    const marc::MarcHandle handle = marc::newMarcHandle();
    const marc::Wrbuf lines = marc::newWrbuf();
    yaz_marc_xml(handle.get(), YAZ_MARC_LINE);
    qsizetype read = 0;
    qsizetype offset = 0;
    while (offset < file.size()) {
        const int length = yaz_marc_read_iso2709(handle.get(), file.constData() + offset, int(file.size() - offset));
        if (length <= 0)
            qFatal("YAZ cannot read the record at byte %lld", qlonglong(offset));
        wrbuf_rewind(lines.get());
        yaz_marc_write_line(handle.get(), lines.get());
        read += qsizetype(wrbuf_len(lines.get()));
        offset += length;
    }
    return read;
}

void check(bool ok, const QSqlQuery& query)
{
    if (!ok)
        qFatal("%s", qPrintable(db::engineMessage(query.lastError())));
}

// Inserts the rows, `perStatement` a statement, through "?" markers.
void insertRows(QSqlDatabase& connection, const QString& table, const QStringList& columns,
                const std::vector<std::vector<QVariant>>& rows)
{
    const auto prepare = [&](int count) {
        const QString tuple = u'(' + QStringList(columns.size(), QStringLiteral("?")).join(u',') + u')';
        QSqlQuery query(connection);
        check(query.prepare(QStringLiteral("insert into %1 (%2) values %3")
                                .arg(table, columns.join(u','), QStringList(count, tuple).join(u','))),
              query);
        return query;
    };
    QSqlQuery full = prepare(rowsPerStatement);
    std::size_t at = 0;
    for (; at + rowsPerStatement <= rows.size(); at += rowsPerStatement) {
        int position = 0;
        for (std::size_t row = at; row < at + rowsPerStatement; ++row)
            for (const QVariant& value : rows[row])
                full.bindValue(position++, value);
        check(full.exec(), full);
    }
    if (at < rows.size()) {
        QSqlQuery rest = prepare(int(rows.size() - at));
        int position = 0;
        for (; at < rows.size(); ++at)
            for (const QVariant& value : rows[at])
                rest.bindValue(position++, value);
        check(rest.exec(), rest);
    }
}

// The register's rows of the records, their ids known, as the second bound stores them.
struct Rows {
    std::vector<std::vector<QVariant>> authors;
    std::vector<std::vector<QVariant>> publishers;
    std::vector<std::vector<QVariant>> titles;
    std::vector<std::vector<QVariant>> copies;
    std::vector<std::vector<QVariant>> headings;
    std::vector<std::vector<QVariant>> furtherAuthors;
};

Rows resolvedRows(const std::vector<marc::MarcRecord>& source)
{
    Rows rows;
    QHash<QString, int> authorIds;
    QHash<QString, int> publisherIds;
    const auto idOf = [](QHash<QString, int>& ids, std::vector<std::vector<QVariant>>& table, std::vector<QVariant> row,
                         const QString& name, int none) {
        if (name.isEmpty())
            return none;
        auto found = ids.constFind(name);
        if (found != ids.cend())
            return *found;
        table.push_back(std::move(row));
        return *ids.insert(name, int(table.size()));
    };
    int book = 0;
    for (const marc::MarcRecord& record : source) {
        ++book;
        std::vector<int> named;
        for (const QString& name : record.szerzok)
            named.push_back(idOf(authorIds, rows.authors, {name, QString(), QString()}, name, -1));
        const int publisher = idOf(publisherIds, rows.publishers, {record.kiado}, record.kiado, 0);
        std::vector<QVariant> title{
            record.cim,   named.size() > 0 ? named[0] : -1, named.size() > 1 ? named[1] : -1, publisher, *record.kiadev,
            record.leiras};
        for (const QVariant& value : rules::descriptionValues(record.description))
            title.push_back(value);
        rows.titles.push_back(std::move(title));
        for (const marc::MarcCopy& copy : record.peldanyok)
            rows.copies.push_back({book, copy.leltariszam.toInt(), copy.jelzet, QStringLiteral("egyéb"), *copy.ar});
        for (qsizetype index = 0; index < record.description.targyszavak.size(); ++index)
            rows.headings.push_back({book, int(index + 1), record.description.targyszavak[index]});
        for (std::size_t index = 2; index < named.size(); ++index)
            rows.furtherAuthors.push_back({book, int(index - 1), named[index]});
    }
    return rows;
}

void storeBound(QSqlDatabase& connection, const Rows& rows)
{
    if (!connection.transaction())
        qFatal("%s", qPrintable(connection.lastError().text()));
    insertRows(connection, QStringLiteral("tszerzo"),
               {QStringLiteral("nev"), QStringLiteral("szul"), QStringLiteral("nemzetisege")}, rows.authors);
    insertRows(connection, QStringLiteral("kiado"), {QStringLiteral("kiadnev")}, rows.publishers);
    insertRows(connection, QStringLiteral("tkonyvek"),
               QStringList{QStringLiteral("cim"), QStringLiteral("szerzo"), QStringLiteral("szerzo2"),
                           QStringLiteral("kiado"), QStringLiteral("kiadev"), QStringLiteral("leiras")}
                   + rules::descriptionColumns(),
               rows.titles);
    insertRows(connection, QStringLiteral("tpeldany"),
               {QStringLiteral("konyv"), QStringLiteral("leltariszam"), QStringLiteral("jelzet"),
                QStringLiteral("forras"), QStringLiteral("ar")},
               rows.copies);
    insertRows(connection, QStringLiteral("ttargyszavak"),
               {QStringLiteral("konyv"), QStringLiteral("sorszam"), QStringLiteral("targyszo")}, rows.headings);
    insertRows(connection, QStringLiteral("ttovabbiszerzok"),
               {QStringLiteral("konyv"), QStringLiteral("sorszam"), QStringLiteral("szerzo")}, rows.furtherAuthors);
    if (!connection.commit())
        qFatal("%s", qPrintable(connection.lastError().text()));
}

// A fresh empty register, connected as its owner.
db::Database& freshRegister(bench::EmptyRegisters& registers, std::optional<db::Database>& database)
{
    database.reset();
    registers.makeEmpty();
    database.emplace(QStringLiteral("vendira"), QStringLiteral("_vendira"),
                     QStringList{QStringLiteral("USER NAME=ulmara")});
    database->connection();
    return *database;
}

// The file brought in as the window and the tool bring it in; reading is the part of
// it that reads the file into records.
void import(db::Database& database, const QByteArray& file, double& reading)
{
    std::optional<marc::MarcImport> brought;
    reading = bench::milliseconds([&] { brought.emplace(marc::marcImport(marc::readMarc(file))); });
    const marc::MarcImport& read = *brought;
    if (read.records.size() != std::size_t(records) || !read.bad.empty())
        qFatal("the file read back as other records than written");
    const bookimport::ImportPlan plan =
        bookimport::planImport(read.catalogue, database.connection(), bookimport::Overlap::Skip);
    if (!bookimport::storeCatalogue(read.catalogue, plan, database, {}, marc::recordWriter(read, database)).stored)
        qFatal("the import stored nothing");
}

QString figure(double milliseconds)
{
    return QString::number(milliseconds, 'f', 1) + QStringLiteral(" ms");
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    bench::EmptyRegisters registers(application.arguments().mid(1), QStringLiteral("vendira_marcbench"));
    if (!registers.valid()) {
        QTextStream(stderr) << "usage: vendira_marcbench sqlite\n"
                               "       vendira_marcbench postgresql HOST PORT\n";
        return 2;
    }
    const int runs = bench::runsWanted(3);
    const std::vector<marc::MarcRecord> written = fullRecords();
    const QByteArray file = marc::writeMarc(written, marc::MarcFormat::Iso2709);
    const Rows rows = resolvedRows(written);

    std::vector<double> imports;
    std::vector<double> readings;
    std::vector<double> yazAlone;
    std::vector<double> stored;
    std::vector<double> exports;
    std::vector<double> yazWriting;
    std::optional<db::Database> database;
    for (int run = 0; run < runs; ++run) {
        db::Database& forImport = freshRegister(registers, database);
        double reading = 0;
        imports.push_back(bench::milliseconds([&] { import(forImport, file, reading); }));
        readings.push_back(reading);
        yazAlone.push_back(bench::milliseconds([&] { yazReading(file); }));
        std::vector<marc::MarcRecord> exported;
        exports.push_back(bench::milliseconds([&] {
            exported = marc::registerRecords(forImport);
            if (marc::writeMarc(exported, marc::MarcFormat::Iso2709).isEmpty())
                qFatal("the export wrote nothing");
        }));
        if (exported.size() != std::size_t(records))
            qFatal("the export gave other records than imported");
        yazWriting.push_back(bench::milliseconds([&] { (void)marc::writeMarc(exported, marc::MarcFormat::Iso2709); }));
        QSqlDatabase& forBound = freshRegister(registers, database).connection();
        stored.push_back(bench::milliseconds([&] { storeBound(forBound, rows); }));
    }
    database.reset();
    const double whole = bench::median(imports);
    const double yaz = bench::median(yazAlone);
    const double store = bench::median(stored);
    QTextStream out(stdout);
    out << "engine " << registers.engine() << ", " << records << " MARC 21 records (" << rows.authors.size()
        << " authors, " << rows.publishers.size() << " publishers, " << rows.copies.size() << " copies), "
        << file.size() / 1024 << " kB of ISO 2709, median of " << runs << " runs\n"
        << "import (read, preview, store)     " << figure(whole) << "\n"
        << "  of which reading the file       " << figure(bench::median(readings)) << "\n"
        << "YAZ alone reading the file        " << figure(yaz) << "  ratio " << QString::number(whole / yaz, 'f', 2)
        << "\n"
        << "YAZ and the rows' prepared store  " << figure(yaz + store) << "  ratio "
        << QString::number(whole / (yaz + store), 'f', 2) << "\n"
        << "export of the register            " << figure(bench::median(exports)) << "\n"
        << "YAZ writing the records from memory " << figure(bench::median(yazWriting)) << "  ratio "
        << QString::number(bench::median(exports) / bench::median(yazWriting), 'f', 2) << Qt::endl;
    return 0;
}
