/*
 * Cuts a script into statements in one pass over its characters, gathering text until a semicolon
 * or the end of the script hands it to appendStatement. A flag tells whether the pass is inside a
 * quoted text, where semicolons and dashes are plain characters.
 */
#include "tools/sqlscript.h"

#include "core/failure.h"

namespace sample {

namespace {

void appendStatement(QStringList& statements, const QString& text)
{
    const QString statement = text.trimmed();
    // Blank pieces are dropped, so "a;;b; " gives two statements.
    if (!statement.isEmpty())
        statements.append(statement);
}

} // namespace

QStringList sqlStatements(const QString& script)
{
    QStringList statements;
    QString current;
    bool inText = false;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script.at(i);
        if (inText) {
            // A doubled quote closes the text and opens it again at once.
            inText = c != u'\'';
            current += c;
        } else if (c == u'-' && script.mid(i, 2) == QLatin1String("--")) {
            const qsizetype lineEnd = script.indexOf(u'\n', i);
            if (lineEnd < 0)
                break;
            // The loop's own step then lands on the line break, which stays as a space between
            // words.
            i = lineEnd - 1;
        } else if (c == u';') {
            appendStatement(statements, current);
            current.clear();
        } else {
            inText = c == u'\'';
            current += c;
        }
    }
    if (inText)
        throw Failure(QStringLiteral("The script ends inside a quoted text"));
    appendStatement(statements, current);
    return statements;
}

} // namespace sample
