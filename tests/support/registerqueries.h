#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace db {
class Query;
}

// The statements a test runs on the register the program reaches as "vendira" (a
// test register's, the started program's, or one a test opened by hand), each on a
// query object of its own, to set data up and to read what was stored.
namespace testdb {

// An int binds as an integer, anything else as text.
void bind(db::Query& query, const QVariantMap& bindings);

void runOnRegister(const QStringList& lines, const QVariantMap& bindings = {});
// The rows a select finds, each the listed columns read as text joined by "|"; a
// column without a value reads as nullText.
QStringList registerRows(const QStringList& lines, const QStringList& columns, const QVariantMap& bindings = {},
                         const QString& nullText = QString());

} // namespace testdb
