#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace bookimport {

struct RegisterBooks;

// A name of the file the register lacks, though it has one that differs only in the
// case of its letters, in its spaces, or, for a publisher, by a word such as "Kiadó",
// "Könyvkiadó" or "Kft.": "Osiris Kiadó" beside the register's "Osiris".
struct SimilarName {
    enum class Kind { Author, Publisher };
    Kind kind = Kind::Author;
    QString name;
    QString existing;
    friend bool operator==(const SimilarName&, const SimilarName&) = default;
};

// Each such name of those given once, in their order.
QList<SimilarName> similarNames(const QStringList& authors, const QStringList& publishers,
                                const RegisterBooks& register_);

// The names the librarian joined to the register's: the file's name, the register's.
struct NameJoins {
    QHash<QString, QString> authors;
    QHash<QString, QString> publishers;

    static NameJoins of(const QList<SimilarName>& similar);
    QString author(const QString& name) const { return authors.value(name, name); }
    QString publisher(const QString& name) const { return publishers.value(name, name); }
    bool empty() const { return authors.isEmpty() && publishers.isEmpty(); }
    friend bool operator==(const NameJoins&, const NameJoins&) = default;
};

} // namespace bookimport
