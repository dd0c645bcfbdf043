/*
 * Finds the names of a file that the register lacks as spelled but has in a near spelling. Each
 * register name is folded to a loose form and indexed by it; Finder folds the file's names the
 * same way and looks them up. NameJoins::of() turns the pairs into hashes that lead from the
 * file's name to the register's.
 */
#include "import/similarnames.h"

#include "import/registerbooks.h"

#include <QRegularExpression>
#include <QSet>

namespace bookimport {

namespace {

QString looseName(const QString& name)
{
    QString loose = name.toLower();
    // Accents stay, so "Kiss, J." and "kiss j" both give "kissj", but "Móra" and "Mora" remain two
    // names.
    loose.remove(QRegularExpression(QStringLiteral("[\\s.,]")));
    return loose;
}

// A publisher's name without the words that say what kind of firm it is.
QString loosePublisher(const QString& name)
{
    // Takes firm words off the end only, several in a row too: "Osiris Kiadó Kft." leaves
    // "Osiris". Each needs a space or comma before it, so a publisher called just "Kiadó" keeps
    // its name.
    static const QRegularExpression firmWords(
        QStringLiteral("(?:[\\s,]+(?:könyvkiadó|kiadóvállalat|kiadó|kiadóház|kft|zrt|nyrt|rt|bt)\\.?)+$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    QString plain = name.trimmed();
    plain.remove(firmWords);
    return looseName(plain);
}

// The register's names by their loose form; of two names of one form, the first.
QHash<QString, QString> byLooseName(const QHash<QString, std::int32_t>& names, QString (*loose)(const QString&))
{
    QHash<QString, QString> index;
    QHash<QString, std::int32_t> firstId;
    for (auto name = names.cbegin(); name != names.cend(); ++name) {
        const QString key = loose(name.key());
        // A name of nothing but spaces, stops and commas folds to empty text; indexed, it would
        // match every other such name.
        if (key.isEmpty())
            continue;
        const auto earlier = firstId.constFind(key);
        // The hash is walked in no set order, so the lower id decides: of "Osiris" at 3 and
        // "Osiris Kiadó" at 8, "Osiris" stays whichever comes first.
        if (earlier == firstId.cend() || name.value() < *earlier) {
            index.insert(key, name.key());
            firstId.insert(key, name.value());
        }
    }
    return index;
}

class Finder {
public:
    explicit Finder(const RegisterBooks& register_)
        : m_register(register_)
        , m_authors(byLooseName(register_.authors, looseName))
        , m_publishers(byLooseName(register_.publishers, loosePublisher))
    {
    }

    void author(const QString& name)
    {
        look(SimilarName::Kind::Author, name, m_register.authors, m_authors, looseName);
    }
    void publisher(const QString& name)
    {
        look(SimilarName::Kind::Publisher, name, m_register.publishers, m_publishers, loosePublisher);
    }

    QList<SimilarName> found;

private:
    void look(SimilarName::Kind kind, const QString& name, const QHash<QString, std::int32_t>& exact,
              const QHash<QString, QString>& loose, QString (*looseOf)(const QString&))
    {
        if (name.isEmpty() || exact.contains(name))
            return;
        QSet<QString>& seen = kind == SimilarName::Kind::Author ? m_seenAuthors : m_seenPublishers;
        if (seen.contains(name))
            return;
        // Marked before the lookup, so that a name without a match is not folded again either.
        seen.insert(name);
        if (const auto existing = loose.constFind(looseOf(name)); existing != loose.cend())
            found.append({kind, name, *existing});
    }

    const RegisterBooks& m_register;
    const QHash<QString, QString> m_authors;
    const QHash<QString, QString> m_publishers;
    QSet<QString> m_seenAuthors;
    QSet<QString> m_seenPublishers;
};

} // namespace

QList<SimilarName> similarNames(const QStringList& authors, const QStringList& publishers,
                                const RegisterBooks& register_)
{
    Finder finder(register_);
    for (const QString& author : authors)
        finder.author(author);
    for (const QString& publisher : publishers)
        finder.publisher(publisher);
    return finder.found;
}

NameJoins NameJoins::of(const QList<SimilarName>& similar)
{
    NameJoins joins;
    for (const SimilarName& name : similar)
        (name.kind == SimilarName::Kind::Author ? joins.authors : joins.publishers).insert(name.name, name.existing);
    return joins;
}

} // namespace bookimport
