#pragma once

#include "rules/copykeeping.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

namespace db {
class Database;
}

// What became of a copy over the years: the conditions it was judged in before its
// latest, which the register keeps by itself as each is replaced, and the
// restorations it went through.
namespace rules {

struct EarlierCondition {
    QString condition;
    QString note;
    // Invalid where the condition was recorded without its day.
    QDate judged;
    QDate replaced;
};

// The copy's earlier conditions, the latest replaced first.
std::vector<EarlierCondition> conditionHistory(db::Database& database, std::int32_t copy);

struct Restoration {
    std::int32_t id = 0;
    QDate day;
    QString workshop;
    QString work;
};

// The copy's restorations by their days, the earliest first.
std::vector<Restoration> restorationsOf(db::Database& database, std::int32_t copy);
ProvenanceOutcome addRestoration(db::Database& database, std::int32_t copy, const Restoration& restoration);
// False where it was gone already.
bool removeRestoration(db::Database& database, std::int32_t restoration);

} // namespace rules
