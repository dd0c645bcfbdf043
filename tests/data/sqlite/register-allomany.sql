-- An embedded register as the program made it at version 7 (007-allomany), before
-- registers kept a version number: the program's schema of that time, as it stood.
-- Its change log's triggers, which the program made from its own list, are left out.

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
--
-- A title's physical copies are its rows of tpeldany, each with an inventory number
-- (leltariszam) of its own. tpeldany_szamlalo keeps the highest inventory number ever
-- given, so that the number of a copy deleted as a mistake is never given again;
-- AUTOINCREMENT would keep it too, but a number given by hand must move it as well.
-- A loan names its copy in peldany, and its title in konyv as before; a loan recorded
-- before copies were kept, or by another program, names none (NULL).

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
    hatarido TEXT,
    peldany INTEGER
);
CREATE INDEX tkolcsonzes_peldany ON tkolcsonzes (peldany);

CREATE TABLE tkolcsonzes_elozmeny (
    elozmenyazon INTEGER PRIMARY KEY AUTOINCREMENT,
    kolcsazon INTEGER,
    tag INTEGER,
    konyv INTEGER,
    kolcsdatum TEXT,
    hatarido TEXT,
    visszahozva TEXT,
    peldany INTEGER
);
CREATE INDEX tkolcsonzes_elozmeny_peldany ON tkolcsonzes_elozmeny (peldany);
CREATE INDEX tkolcsonzes_elozmeny_tag ON tkolcsonzes_elozmeny (tag);
CREATE INDEX tkolcsonzes_elozmeny_konyv ON tkolcsonzes_elozmeny (konyv);

CREATE TRIGGER tkolcsonzes_elozmenybe AFTER DELETE ON tkolcsonzes FOR EACH ROW BEGIN
    INSERT INTO tkolcsonzes_elozmeny (kolcsazon, tag, konyv, kolcsdatum, hatarido, visszahozva, peldany)
    VALUES (OLD.kolcsazon, OLD.tag, OLD.konyv, OLD.kolcsdatum, OLD.hatarido, date('now', 'localtime'), OLD.peldany);
END;

CREATE TABLE tpeldany (
    peldanyazon INTEGER PRIMARY KEY AUTOINCREMENT,
    konyv INTEGER,
    leltariszam INTEGER NOT NULL UNIQUE,
    jelzet TEXT,
    beszerzes TEXT,
    forras TEXT NOT NULL DEFAULT 'egyéb' CHECK (forras IN ('vétel', 'ajándék', 'csere', 'egyéb')),
    ar INTEGER,
    megjegyzes TEXT
);
CREATE INDEX tpeldany_konyv ON tpeldany (konyv);
CREATE INDEX tpeldany_beszerzes ON tpeldany (beszerzes);

-- A register older than copies gets one copy of each book, numbered in the order of
-- the books' ids (a new register has no books yet).
INSERT INTO tpeldany (konyv, leltariszam)
    SELECT konyvazon, row_number() OVER (ORDER BY konyvazon) FROM tkonyvek ORDER BY konyvazon;

CREATE TABLE tpeldany_szamlalo (
    utolso INTEGER NOT NULL
);
INSERT INTO tpeldany_szamlalo (utolso) SELECT coalesce(max(leltariszam), 0) FROM tpeldany;

-- A copy leaves the stock only by a withdrawal list (ttorlesijegyzek): numbered per year
-- ("2027/1" is ev 2027, sorszam 1), dated, closed (lezarva 1) once printed, after
-- which nothing on it changes; a mistake is mended by a note on a new list. Each
-- withdrawn copy is a row of ttorlesijegyzek_tetel with its reason and its value on
-- the day it left; a copy is withdrawn once. The copy's row stays in tpeldany, so
-- that the inventory book still lists it.
CREATE TABLE ttorlesijegyzek (
    jegyzekazon INTEGER PRIMARY KEY AUTOINCREMENT,
    ev INTEGER NOT NULL,
    sorszam INTEGER NOT NULL,
    datum TEXT NOT NULL,
    lezarva INTEGER NOT NULL DEFAULT 0,
    megjegyzes TEXT,
    UNIQUE (ev, sorszam)
);

CREATE TABLE ttorlesijegyzek_tetel (
    tetelazon INTEGER PRIMARY KEY AUTOINCREMENT,
    jegyzek INTEGER NOT NULL,
    peldany INTEGER NOT NULL UNIQUE,
    ok TEXT NOT NULL CHECK (ok IN ('elhasználódott', 'elavult', 'fölösleges példány', 'elveszett (olvasó térítette)',
                                   'behajthatatlan követelés', 'elemi kár', 'bűncselekmény', 'hiány (állományellenőrzés)')),
    ertek INTEGER
);
CREATE INDEX ttorlesijegyzek_tetel_jegyzek ON ttorlesijegyzek_tetel (jegyzek);

-- A stock check (tellenorzes), started with a name and a date, closed on the day in
-- lezarva. Each inventory number entered in it is a row of tellenorzes_latott, once,
-- with what it was found to be: 'látott' (on the shelf), 'ismeretlen' (no copy has
-- it), 'törölt' (withdrawn), 'kölcsönben' (on the shelf, yet on loan); closing adds
-- the copies then on loan and not seen as 'kint', and those missing as 'hiányzik', so
-- that the record stays as it was closed.
CREATE TABLE tellenorzes (
    ellenorzesazon INTEGER PRIMARY KEY AUTOINCREMENT,
    nev TEXT NOT NULL,
    datum TEXT NOT NULL,
    lezarva TEXT
);

CREATE TABLE tellenorzes_latott (
    latottazon INTEGER PRIMARY KEY AUTOINCREMENT,
    ellenorzes INTEGER NOT NULL,
    leltariszam INTEGER NOT NULL,
    peldany INTEGER,
    allapot TEXT NOT NULL CHECK (allapot IN ('látott', 'ismeretlen', 'törölt', 'kölcsönben', 'kint', 'hiányzik')),
    UNIQUE (ellenorzes, leltariszam)
);
CREATE INDEX tellenorzes_latott_peldany ON tellenorzes_latott (peldany);

-- Every insert, change and delete of books, authors, publishers, members and loans,
-- by this program or any other, is kept in tnaplo in the same transaction: when (this
-- computer's local time), who, which record, and each field that changed with its
-- old and new value, as a JSON list of {"mezo", "regi", "uj"} in the table's column
-- order. Its triggers are made by the program from its list of logged tables
-- (db/sqlitechangelog.cpp), from the columns the tables have. "Who" is the computer's
-- user name that the program gives each of its connections; another program's
-- change keeps it empty. The log holds members' personal data, in the register's own
-- file: it is as private as the register.
-- Anonymising a member removes its entries: DELETE FROM tnaplo WHERE tabla = 'tagok' AND azon = <tagazon>.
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
