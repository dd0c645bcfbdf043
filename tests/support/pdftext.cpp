/*
 * Runs pdftotext on a PDF and takes the text from its standard output, whole or cut into pages.
 */
#include "pdftext.h"

#include <QProcess>
#include <QStandardPaths>

QString pdfText(const QString& pdf, PdfLines lines)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        qFatal("pdftotext is missing: scripts/setup.sh installs poppler-utils");
    // The "-" in place of an output file sends the text to standard output.
    QStringList arguments{pdf, QStringLiteral("-")};
    if (lines == PdfLines::LaidOut)
        arguments.prepend(QStringLiteral("-layout"));
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished() || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        qFatal("pdftotext failed on %s: %s", qPrintable(pdf), process.readAllStandardError().constData());
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList pdfPages(const QString& pdf, PdfLines lines)
{
    // Two pages read "a\fb\f", which splits into "a", "b" and an empty third entry. Just that one
    // entry is removed, so a blank last page still counts as a page.
    QStringList pages = pdfText(pdf, lines).split(u'\f');
    // The form feed that ends the last page leaves nothing after it.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}
