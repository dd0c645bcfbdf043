#pragma once

namespace db {
class Query;
}

// Runs the prepared change or delete of one record, named by its id. When it meets
// no row (another program deleted the record meanwhile) the user is told
// "A bejegyzés már nem létezik!" and the result is false.
bool executeOnRecord(db::Query& query);
