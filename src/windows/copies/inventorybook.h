#pragma once

#include "ui/tableexport.h"

namespace db {
class Query;
}

namespace copies {

// The inventory book: every copy that came in within the years, year by year and in
// inventory-number order within a year, each a row of number, accession date,
// author(s), title, publisher (after the place of publication where the record gives
// it), year of publication, source, price and shelf mark, to
// which a withdrawn copy adds its withdrawal list ("törölve: 2027/1"); after each
// year's copies a closing line "<év>. év: N példány, összesen X Ft", in the first cell,
// which counts a copy of no known price as 0 Ft. The copies of no known accession date
// belong to no year: they follow the years of every range, under the line "beszerzés
// dátuma ismeretlen", and close with their own count and sum. Each row read counts for
// the busy window.
ui::TableText readInventoryBook(db::Query& query, int fromYear, int toYear);

// "2026. év: 3 példány, összesen 4200 Ft".
QString yearClosingLine(int year, int copies, qint64 forints);
QString undatedHeading();
QString undatedClosingLine(int copies, qint64 forints);

} // namespace copies
