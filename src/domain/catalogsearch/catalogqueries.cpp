#include "catalogsearch/catalogqueries.h"

#include <QStringList>

namespace catalogsearch {

namespace {

// What the librarian typed as one term: control characters (a scanner's line end)
// become spaces, and runs of spaces one.
QString cleanTerm(const QString& typed)
{
    QString term;
    term.reserve(typed.size());
    for (const QChar character : typed)
        term.append(character.category() == QChar::Other_Control ? QChar(u' ') : character);
    return term.simplified();
}

// A term quoted for the prefix notation: inside quotes only the quote and the
// backslash mean anything, so they are escaped and the rest is taken as it stands.
QString prefixTerm(const QString& term)
{
    QString quoted = term;
    quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + quoted + u'"';
}

// A term quoted for CQL: the quote and the backslash escaped, and the masking
// characters too, so that a typed "*" or "?" is not a wildcard.
QString cqlTerm(const QString& term)
{
    QString quoted;
    for (const QChar character : term) {
        if (character == u'\\' || character == u'"' || character == u'*' || character == u'?' || character == u'^')
            quoted.append(u'\\');
        quoted.append(character);
    }
    return u'"' + quoted + u'"';
}

QStringList isbnForms(const QString& isbn)
{
    QStringList forms{isbn};
    const QString isbn10 = isbn10Of(isbn);
    if (!isbn10.isEmpty())
        forms.append(isbn10);
    return forms;
}

} // namespace

QString isbn10Of(const QString& isbn13)
{
    if (isbn13.size() != 13 || !isbn13.startsWith(QStringLiteral("978")))
        return {};
    const QString body = isbn13.mid(3, 9);
    int sum = 0;
    for (int index = 0; index < 9; ++index) {
        if (!body[index].isDigit())
            return {};
        sum += (10 - index) * body[index].digitValue();
    }
    const int check = (11 - sum % 11) % 11;
    return body + (check == 10 ? QStringLiteral("X") : QString::number(check));
}

QString prefixQuery(const CatalogQuery& query)
{
    if (const auto* byIsbn = std::get_if<IsbnQuery>(&query)) {
        const QStringList forms = isbnForms(byIsbn->isbn);
        const QString first = QStringLiteral("@attr 1=7 %1").arg(prefixTerm(forms.front()));
        return forms.size() == 1 ? first : QStringLiteral("@or %1 @attr 1=7 %2").arg(first, prefixTerm(forms.back()));
    }
    const auto& byName = std::get<TitleAuthorQuery>(query);
    QStringList parts;
    if (const QString cim = cleanTerm(byName.cim); !cim.isEmpty())
        parts.append(QStringLiteral("@attr 1=4 @attr 4=6 %1").arg(prefixTerm(cim)));
    if (const QString szerzo = cleanTerm(byName.szerzo); !szerzo.isEmpty())
        parts.append(QStringLiteral("@attr 1=1003 @attr 4=6 %1").arg(prefixTerm(szerzo)));
    return parts.size() == 2 ? QStringLiteral("@and %1 %2").arg(parts.front(), parts.back()) : parts.join(u' ');
}

QString cqlQuery(const CatalogQuery& query)
{
    if (const auto* byIsbn = std::get_if<IsbnQuery>(&query)) {
        QStringList clauses;
        for (const QString& form : isbnForms(byIsbn->isbn))
            clauses.append(QStringLiteral("bath.isbn=%1").arg(cqlTerm(form)));
        return clauses.join(QStringLiteral(" or "));
    }
    const auto& byName = std::get<TitleAuthorQuery>(query);
    QStringList clauses;
    if (const QString cim = cleanTerm(byName.cim); !cim.isEmpty())
        clauses.append(QStringLiteral("dc.title all %1").arg(cqlTerm(cim)));
    if (const QString szerzo = cleanTerm(byName.szerzo); !szerzo.isEmpty())
        clauses.append(QStringLiteral("dc.author all %1").arg(cqlTerm(szerzo)));
    return clauses.join(QStringLiteral(" and "));
}

} // namespace catalogsearch
