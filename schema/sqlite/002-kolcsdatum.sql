-- A loan's kolcsdatum is the day it was recorded, as 'YYYY-MM-DD' on this computer's
-- local calendar, filled by SQLite for every insert that leaves it out. The loans
-- recorded before keep no date.
--
-- SQLite cannot add a column whose default is the date, so the table is made anew
-- with it and the loans copied over, ids and all. The ids' counter is carried across:
-- loans given back are deleted, and their ids, which the history names, must not be
-- handed out again.

CREATE TABLE tkolcsonzes_uj (
    kolcsazon INTEGER PRIMARY KEY AUTOINCREMENT,
    tag INTEGER,
    konyv INTEGER,
    kolcsdatum TEXT DEFAULT (date('now', 'localtime'))
);
INSERT INTO tkolcsonzes_uj (kolcsazon, tag, konyv, kolcsdatum) SELECT kolcsazon, tag, konyv, NULL FROM tkolcsonzes;
DELETE FROM sqlite_sequence WHERE name = 'tkolcsonzes_uj';
INSERT INTO sqlite_sequence (name, seq) SELECT 'tkolcsonzes_uj', seq FROM sqlite_sequence WHERE name = 'tkolcsonzes';
DROP TABLE tkolcsonzes;
ALTER TABLE tkolcsonzes_uj RENAME TO tkolcsonzes;
