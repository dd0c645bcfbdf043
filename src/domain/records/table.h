#pragma once

#include "records/statement.h"

#include <QString>

namespace records {

// A record table as its editor and its rules work on it: the id column, the column the
// list shows, and the statements of each action, all on one record named by its id.
struct Table {
    QString idColumn;
    QString nameColumn;
    Statement list;
    // Reads one record, its id bound to the id column; empty where the record is
    // found by running the list's own select again.
    Statement load;
    Statement insert;
    Statement change;
    Statement remove;
};

} // namespace records
