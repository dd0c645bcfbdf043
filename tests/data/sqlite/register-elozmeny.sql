-- An embedded register as the program made it at version 3 (003-elozmeny), before
-- registers kept a version number: the program's schema of that time, as it stood.

-- The register's tables for SQLite. Ids come from AUTOINCREMENT so that an id
-- freed by a delete is never handed out again: a book or a loan that still refers
-- to a deleted row must not come to refer to a new one. Integer columns are
-- declared INTEGER so that an id bound as text ('12') compares as a number.
-- Nothing enforces the references and nothing but the ids is unique.
-- A loan's kolcsdatum is the day it was recorded, as 'YYYY-MM-DD' on this
-- computer's local calendar, filled by SQLite for every insert that leaves it out.
-- A loan's hatarido is the due date it was extended to, NULL while it never was (it
-- is due at kolcsdatum plus the user's loan period then).
--
-- A loan deleted from tkolcsonzes, which is how a book is given back, by this
-- program or any other, is kept in tkolcsonzes_elozmeny with the day of the delete
-- as the day it came back.

CREATE TABLE tkonyvek (
    konyvazon INTEGER PRIMARY KEY AUTOINCREMENT,
    cim TEXT,
    szerzo INTEGER,
    szerzo2 INTEGER,
    kiado INTEGER,
    kiadev INTEGER,
    leiras TEXT
);

CREATE TABLE tszerzo (
    szerzoazon INTEGER PRIMARY KEY AUTOINCREMENT,
    nev TEXT,
    szul TEXT,
    nemzetisege TEXT
);

CREATE TABLE kiado (
    kiadazon INTEGER PRIMARY KEY AUTOINCREMENT,
    kiadnev TEXT
);

CREATE TABLE tagok (
    tagazon INTEGER PRIMARY KEY AUTOINCREMENT,
    nev TEXT,
    anyjanev TEXT,
    cim TEXT,
    telszam TEXT,
    szemigszam TEXT
);

CREATE TABLE tkolcsonzes (
    kolcsazon INTEGER PRIMARY KEY AUTOINCREMENT,
    tag INTEGER,
    konyv INTEGER,
    kolcsdatum TEXT DEFAULT (date('now', 'localtime')),
    hatarido TEXT
);

CREATE TABLE tkolcsonzes_elozmeny (
    elozmenyazon INTEGER PRIMARY KEY AUTOINCREMENT,
    kolcsazon INTEGER,
    tag INTEGER,
    konyv INTEGER,
    kolcsdatum TEXT,
    hatarido TEXT,
    visszahozva TEXT
);
CREATE INDEX tkolcsonzes_elozmeny_tag ON tkolcsonzes_elozmeny (tag);
CREATE INDEX tkolcsonzes_elozmeny_konyv ON tkolcsonzes_elozmeny (konyv);

CREATE TRIGGER tkolcsonzes_elozmenybe AFTER DELETE ON tkolcsonzes FOR EACH ROW BEGIN
    INSERT INTO tkolcsonzes_elozmeny (kolcsazon, tag, konyv, kolcsdatum, hatarido, visszahozva)
    VALUES (OLD.kolcsazon, OLD.tag, OLD.konyv, OLD.kolcsdatum, OLD.hatarido, date('now', 'localtime'));
END;
