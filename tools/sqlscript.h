#pragma once

#include <QString>
#include <QStringList>

namespace sample {

// The statements of an SQL script in their order, without "--" comments: it is cut
// at the semicolons outside quoted texts, so a text may hold a semicolon. Fails when
// the script ends inside a quoted text.
QStringList sqlStatements(const QString& script);

} // namespace sample
