#pragma once

#include <QString>

class QSqlDatabase;

namespace db {

// Brings an embedded register made by an older version of the program up to date,
// once; a register that is up to date, or has no tables yet, is left as it is.
//
// Loans keep the day they were recorded: an older register gets the column
// kolcsdatum, and a trigger that dates every loan inserted without one, as the
// column's default does in a new register. Its old loans keep no date.
//
// Loans keep the due date they were extended to, in the column hatarido (NULL for
// one never extended), and a loan deleted, by any program, is kept in the table
// tkolcsonzes_elozmeny, filled by a trigger, with the day it was deleted.
//
// A book's copies are kept in tpeldany, a loan names its copy in peldany (the history
// keeps it too), and tpeldany_szamlalo the highest inventory number given: a register
// without them gets them, and one copy of each book, numbered in the order of the
// books' ids, with no accession date and "egyéb" as its source.
//
// Withdrawal lists (ttorlesijegyzek with their copies in ttorlesijegyzek_tetel) and
// stock checks (tellenorzes with their numbers in tellenorzes_latott): a register
// without them gets them, empty.
//
// Members keep the day they joined, in the column belepes of tagok: a register
// without it gets it, and its members none; the loans' history gets an index by the
// day lent, which the year's figures read by.
//
// Every insert, change and delete of books, authors, publishers, members and loans is
// kept in the table tnaplo, filled by triggers: a register without them gets them.
//
// Every inventory number given is kept in tleltariszamok, filled by triggers: a
// register without it gets it, with the numbers of its copies and those its change
// log names.
//
// A register that cannot be changed now (a read-only file, another program holding
// it locked) is used as it is, without what it lacks; the next connect tries again.
void upgradeSqliteRegister(QSqlDatabase& connection);

// The trigger that dates the loans of a register brought up to date, where a new
// register's column default does: the one object such a register has that a new one
// lacks, so that a restore knows it for the program's own.
QString sqliteLoanDateTrigger();

} // namespace db
