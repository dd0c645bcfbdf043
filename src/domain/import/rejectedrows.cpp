#include "import/rejectedrows.h"

#include "import/catalogue.h"
#include "import/csvrecords.h"
#include "import/textdecoding.h"

#include <QMap>

namespace bookimport {

namespace {

const QString reasonColumn = QStringLiteral("hiba");

} // namespace

RejectedRows rejectedRows(const QByteArray& bytes, const QList<RowProblem>& problems)
{
    QMap<int, QStringList> reasons;
    for (const RowProblem& problem : problems)
        reasons[problem.line].append(QStringLiteral("%1: %2").arg(problem.column, problem.reason));
    const CsvTable table = readCsv(decodeText(bytes).text);
    if (table.records.isEmpty())
        return {};
    RejectedRows rejected;
    rejected.header = table.records.front().fields;
    // A file saved here and mended keeps one column of reasons, the latest.
    const bool hadReasons = !rejected.header.isEmpty() && rejected.header.back().trimmed() == reasonColumn;
    if (hadReasons)
        rejected.header.removeLast();
    const qsizetype width = rejected.header.size();
    rejected.header.append(reasonColumn);
    for (const CsvRecord& record : table.records) {
        const auto reason = reasons.constFind(record.line);
        if (reason == reasons.cend() || &record == &table.records.front())
            continue;
        QStringList fields = record.fields;
        while (fields.size() < width)
            fields.append(QString());
        if (hadReasons && fields.size() > width)
            fields.removeAt(width);
        // Fields past the header's stay too, after the reasons: nothing of the row is lost.
        fields.insert(width, reason->join(QStringLiteral("; ")));
        rejected.rows.append(std::move(fields));
    }
    return rejected;
}

} // namespace bookimport
