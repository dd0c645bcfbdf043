#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

struct sqlite3;

namespace backup {

// A connection of its own to an SQLite file, past Qt's driver, for the engine's
// backup functions. Opening fails with a Hungarian sentence naming the file.
class SqliteFile {
public:
    enum class Mode { ReadOnly, ReadWrite };

    SqliteFile(const QString& path, Mode mode);
    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    sqlite3* handle() const { return m_handle; }

    // Runs statements that return nothing; fails with the engine's message.
    void run(const char* statements) const;
    // The first column of the first row of a statement; 0 where there is none.
    qint64 number(const QString& statement) const;
    // The first column of every row, as text.
    QStringList texts(const QString& statement) const;
    // Attaches another file under the schema name, its path bound, never pasted.
    void attach(const QString& path, const QString& schemaName) const;
    // Every row of a statement, each column as its text, a NULL as a null QByteArray.
    void forEachRow(const QString& statement, const std::function<void(const QList<QByteArray>&)>& row) const;

    // The engine's last words on this connection, and its code for them.
    QString lastMessage() const;
    int lastCode() const;

private:
    sqlite3* m_handle = nullptr;
};

// A table's or other object's name as SQLite reads it in a statement: "name".
QString quotedName(const QString& name);

} // namespace backup
