-- Every insert, change and delete of the logged tables, by this program or any other,
-- is kept in tnaplo in the same transaction: when (this computer's local time), who,
-- which record, and each field that changed with its old and new value, as a JSON
-- list of {"mezo", "regi", "uj"} in the table's column order. "Who" is the computer's
-- user name that the program gives each of its connections; another program's change
-- keeps it empty. The log holds members' personal data, in the register's own file:
-- it is as private as the register.
-- Anonymising a member removes its entries: DELETE FROM tnaplo WHERE tabla = 'tagok' AND azon = <tagazon>.
--
-- A table is logged by a line "NAPLÓZOTT <table> <id column>" in the step that makes
-- it: the program makes its triggers from the columns the table has once every step
-- ran, so that a column a later step adds is logged too.

CREATE TABLE tnaplo (
    naploazon INTEGER PRIMARY KEY AUTOINCREMENT,
    mikor TEXT NOT NULL,
    felhasznalo TEXT NOT NULL DEFAULT '',
    tabla TEXT NOT NULL,
    azon INTEGER,
    muvelet TEXT NOT NULL,
    valtozasok TEXT NOT NULL
);
CREATE INDEX tnaplo_rekord ON tnaplo (tabla, azon);
CREATE INDEX tnaplo_mikor ON tnaplo (mikor);

NAPLÓZOTT tkonyvek konyvazon;
NAPLÓZOTT tszerzo szerzoazon;
NAPLÓZOTT kiado kiadazon;
NAPLÓZOTT tagok tagazon;
NAPLÓZOTT tkolcsonzes kolcsazon;
