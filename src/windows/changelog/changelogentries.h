#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace db {
class Query;
}

namespace changelog {

// Which entries of the log to list; an empty or missing part lets every entry through.
struct Filter {
    QString table; // as the register names it: "tkonyvek", "tagok", ...
    std::optional<std::int32_t> record; // one record of that table, or of any
    QString user;
    QDate from; // the first day listed
    QDate to; // the last day listed, all of it
};

// One entry: an insert, change or delete of one record.
struct Entry {
    QString when; // "YYYY-MM-DD hh:mm:ss", local time where it was written
    QString user;
    QString table;
    std::optional<std::int32_t> record;
    QString action; // "felvétel", "módosítás" or "törlés"
    QString changes; // as changesText gives them
};

// The logged tables as the register names them, and as the window names them.
struct LoggedTable {
    QString table;
    QString caption;
};
const std::vector<LoggedTable>& loggedTables();
// The window's name for the table; the register's own for one it does not know.
QString tableCaption(const QString& table);

// The entries the filter lets through, newest first, in one statement.
std::vector<Entry> readEntries(db::Query& query, const Filter& filter);
// Everyone who has an entry, by name, in one statement; an empty name (another
// program's change on an embedded register) is not listed.
QStringList readUsers(db::Query& query);

// The fields of an entry as the log keeps them (a JSON list of {"mezo", "regi", "uj"})
// as the librarian reads them: "cim: A → B; kiadev: 1900 → 1901" for a change, the
// value alone for an insert or delete ("cim: A"), "(üres)" for a field without value.
// A list that is not one is shown as it stands.
QString changesText(const QString& action, const QString& fields);

} // namespace changelog
