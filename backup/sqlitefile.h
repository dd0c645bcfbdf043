#pragma once

#include <QString>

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

    // The engine's last words on this connection, and its code for them.
    QString lastMessage() const;
    int lastCode() const;

private:
    sqlite3* m_handle = nullptr;
};

} // namespace backup
