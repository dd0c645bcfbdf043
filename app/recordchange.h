#pragma once

class LoadedRecord;

namespace db {
class Query;
}

// What every record editor does with the statement a button prepared, its values
// bound: the record it names may be gone, deleted by another program meanwhile.

// Tells the user "A bejegyzés már nem létezik!".
void tellRecordGone();

// Runs the prepared change or delete of one record, named by its id. When it meets
// no row the user is told the record is gone, and the result is false.
bool executeOnRecord(db::Query& query);

// Runs the insert or the change. After an insert, or a change that met no row, the
// editor shows no record it may change.
void saveRecord(db::Query& query, bool isNew, LoadedRecord& editor);

// Asks "Biztos hogy törli a bejegyzést?" and on Yes runs the prepared delete, after
// which the editor shows no record. True when the delete ran.
bool deleteRecord(db::Query& query, LoadedRecord& editor);
