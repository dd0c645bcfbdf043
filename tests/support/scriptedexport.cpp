/*
 * Answers file and print dialogs from three separate queues, so saves, opens and prints may be
 * scripted in any order among themselves. An entry without a value stands for a cancelled dialog.
 * Each request is logged before its queue is looked at, so an unexpected one also appears in the
 * log.
 */
#include "scriptedexport.h"

#include <QFileInfo>
#include <QPrinter>
#include <QTest>

ScriptedExport::ScriptedExport()
    : m_scope(*this)
{
}

void ScriptedExport::saveTo(const QString& path)
{
    m_saves.enqueue(path);
}

void ScriptedExport::cancelSave()
{
    m_saves.enqueue(std::nullopt);
}

void ScriptedExport::openFrom(const QString& path)
{
    m_opens.enqueue(path);
}

void ScriptedExport::cancelOpen()
{
    m_opens.enqueue(std::nullopt);
}

void ScriptedExport::printToPdf(const QString& path)
{
    m_prints.enqueue(path);
}

void ScriptedExport::cancelPrint()
{
    m_prints.enqueue(std::nullopt);
}

QString ScriptedExport::saveFile(const QString& suggestedPath)
{
    // Only the file name is logged, which keeps the log free of changing temporary folders.
    m_log.append(QStringLiteral("save: ") + QFileInfo(suggestedPath).fileName());
    if (m_saves.isEmpty()) {
        QTest::qFail("a file dialog nobody expected", __FILE__, __LINE__);
        return {};
    }
    // A cancelled dialog gives an empty path.
    return m_saves.dequeue().value_or(QString());
}

QString ScriptedExport::openFile(const QString&)
{
    m_log.append(QStringLiteral("open"));
    if (m_opens.isEmpty()) {
        QTest::qFail("a file dialog nobody expected", __FILE__, __LINE__);
        return {};
    }
    return m_opens.dequeue().value_or(QString());
}

bool ScriptedExport::printer(QPrinter& printer)
{
    m_log.append(QStringLiteral("print: ") + printer.docName());
    if (m_prints.isEmpty()) {
        QTest::qFail("a print dialog nobody expected", __FILE__, __LINE__);
        return false;
    }
    const std::optional<QString> file = m_prints.dequeue();
    if (!file)
        return false;
    // The caller's own printer is turned to a PDF file, so its normal printing code runs
    // unchanged.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(*file);
    return true;
}
