/*
 * Rewrites ":name" markers as "?" in one pass from left to right. At each position markParameters
 * tells a comment, a quoted run, a "::", a marker or a plain character apart and steps over it
 * whole, so that a colon inside a longer piece is never looked at by itself. The skip helpers
 * return the index where reading goes on, which is the end of the text when a quote or block
 * comment is not closed.
 */
#include "db/markers.h"

namespace db {

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Index just past the quoted run that starts at `start` (a doubled quote stays inside).
qsizetype skipQuoted(const QString& text, qsizetype start)
{
    const QChar quote = text[start];
    qsizetype i = start + 1;
    while (i < text.size()) {
        if (text[i] == quote) {
            // In 'it''s' the quotes at 3 and 4 are stepped over as a pair, and the one at 6 closes
            // the run, giving 7.
            if (i + 1 < text.size() && text[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return i;
}

qsizetype skipLineComment(const QString& text, qsizetype start)
{
    const qsizetype end = text.indexOf(u'\n', start);
    // Stops at the line break, which is then copied as ordinary text.
    return end < 0 ? text.size() : end;
}

qsizetype skipBlockComment(const QString& text, qsizetype start)
{
    const qsizetype end = text.indexOf(QLatin1String("*/"), start + 2);
    return end < 0 ? text.size() : end + 2;
}

} // namespace

int MarkedStatement::parameterIndex(const QString& name) const
{
    for (int i = 0; i < parameters.size(); ++i) {
        if (parameters[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

MarkedStatement markParameters(const QString& text)
{
    MarkedStatement marked;
    marked.sql.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        const QChar following = i + 1 < text.size() ? text[i + 1] : QChar();
        // Comments go as whitespace: Qt scans the text it prepares for ":name" once
        // more, and would take a colon in a comment for a parameter of its own.
        if (c == u'-' && following == u'-') {
            i = skipLineComment(text, i);
            marked.sql += u' ';
            continue;
        }
        if (c == u'/' && following == u'*') {
            i = skipBlockComment(text, i);
            marked.sql += u' ';
            continue;
        }
        qsizetype verbatimEnd = i + 1;
        if (c == u'\'' || c == u'"')
            verbatimEnd = skipQuoted(text, i);
        else if (c == u':' && following == u':')
            verbatimEnd = i + 2;
        else if (c == u':' && isNameChar(following)) {
            qsizetype end = i + 1;
            while (end < text.size() && isNameChar(text[end]))
                ++end;
            const QString name = text.mid(i + 1, end - i - 1);
            // "a = :x or b = :Y or c = :X" gives the parameters x and Y and the markers 0, 1, 0: a
            // repeated name gets another "?" but no second entry.
            int index = marked.parameterIndex(name);
            if (index < 0) {
                index = int(marked.parameters.size());
                marked.parameters.append(name);
            }
            marked.markers.push_back(index);
            marked.sql += u'?';
            i = end;
            continue;
        }
        marked.sql += QStringView(text).mid(i, verbatimEnd - i);
        i = verbatimEnd;
    }
    return marked;
}

} // namespace db
