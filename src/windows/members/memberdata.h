#pragma once

#include <QString>

#include <cstdint>

class QWidget;

namespace db {
class Database;
}

namespace members {

// "Tag adatainak kiadása…": everything the register keeps about the member, printed
// or saved as a PDF, for her to take.
void printMemberData(QWidget* parent, db::Database& database, std::int32_t member);

// "Tag adatainak törlése…": asks, erases, then tells what was erased and which
// backups still hold her data until when, which may be printed. True when erased.
bool eraseMemberDataAsked(QWidget* parent, db::Database& database, std::int32_t member, const QString& name);

} // namespace members
