#include "import/rejectedrows.h"

#include "import/catalogue.h"
#include "import/csvrecords.h"
#include "import/textdecoding.h"

#include <QMap>

namespace bookimport {

namespace {

const QString reasonColumn = QStringLiteral("hiba");

constexpr qsizetype textPiece = 1024 * 1024;

} // namespace

RejectedRows rejectedRows(const QByteArray& bytes, const QList<RowProblem>& problems)
{
    QMap<int, QStringList> reasons;
    for (const RowProblem& problem : problems)
        reasons[problem.line].append(QStringLiteral("%1: %2").arg(problem.column, problem.reason));
    RejectedRows rejected;
    bool headerRead = false;
    bool hadReasons = false;
    qsizetype width = 0;
    // Read a piece at a time, as the import reads the file: only the rows left out are kept.
    CsvPieces records([&](CsvRecord&& record) {
        if (!headerRead) {
            headerRead = true;
            rejected.header = std::move(record.fields);
            // A file saved here and mended keeps one column of reasons, the latest.
            hadReasons = !rejected.header.isEmpty() && rejected.header.back().trimmed() == reasonColumn;
            if (hadReasons)
                rejected.header.removeLast();
            width = rejected.header.size();
            rejected.header.append(reasonColumn);
            return;
        }
        const auto reason = reasons.constFind(record.line);
        if (reason == reasons.cend())
            return;
        QStringList fields = std::move(record.fields);
        while (fields.size() < width)
            fields.append(QString());
        if (hadReasons && fields.size() > width)
            fields.removeAt(width);
        // Fields past the header's stay too, after the reasons: nothing of the row is lost.
        fields.insert(width, reason->join(QStringLiteral("; ")));
        rejected.rows.append(std::move(fields));
    });
    const TextBytes text = checkText(bytes);
    forEachPiece(QByteArrayView(bytes).sliced(text.start), textPiece,
                 [&](QByteArrayView piece) { records.add(decodePiece(piece, text.encoding)); });
    records.finish();
    if (!headerRead)
        return {};
    return rejected;
}

} // namespace bookimport
