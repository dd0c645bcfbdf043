-- What the museum's stock keeps of a copy beyond its present state. A copy's
-- condition in tpeldany is its latest; each one it replaces is kept in
-- tallapot_elozmeny with the day it was replaced, written by the register itself
-- whoever changes the copy, so that the history of a copy's condition can be read. A
-- restoration of a copy is its row of trestauralas: the day, the workshop and what
-- was done. The institutions the library lends to for exhibitions are the rows of
-- tpartner, each name once, with its address and contact; an agreement keeps the
-- institution's name as it was made.
--
-- A copy that an exhibition loan or a use in the reading room names keeps its row,
-- as a lent one does: the agreement and the year's figures would name no copy.

CREATE TABLE tallapot_elozmeny (
    elozmenyazon INTEGER PRIMARY KEY AUTOINCREMENT,
    peldany INTEGER NOT NULL,
    allapot TEXT NOT NULL,
    megjegyzes TEXT,
    datum TEXT,
    felvaltva TEXT NOT NULL DEFAULT (date('now', 'localtime'))
);
CREATE INDEX tallapot_elozmeny_peldany ON tallapot_elozmeny (peldany);

CREATE TRIGGER tallapot_elozmenybe AFTER UPDATE OF allapot, allapot_megjegyzes, allapot_datum ON tpeldany
    FOR EACH ROW WHEN OLD.allapot IS NOT NULL AND (OLD.allapot IS NOT NEW.allapot
        OR OLD.allapot_megjegyzes IS NOT NEW.allapot_megjegyzes OR OLD.allapot_datum IS NOT NEW.allapot_datum) BEGIN
    INSERT INTO tallapot_elozmeny (peldany, allapot, megjegyzes, datum)
    VALUES (OLD.peldanyazon, OLD.allapot, OLD.allapot_megjegyzes, OLD.allapot_datum);
END;

CREATE TABLE trestauralas (
    restauralasazon INTEGER PRIMARY KEY AUTOINCREMENT,
    peldany INTEGER NOT NULL,
    datum TEXT NOT NULL,
    muhely TEXT NOT NULL,
    leiras TEXT
);
CREATE INDEX trestauralas_peldany ON trestauralas (peldany);

CREATE TABLE tpartner (
    partnerazon INTEGER PRIMARY KEY AUTOINCREMENT,
    nev TEXT NOT NULL UNIQUE,
    cim TEXT,
    kapcsolat TEXT
);

CREATE TRIGGER tpeldany_muzealis_torles BEFORE DELETE ON tpeldany
    WHEN EXISTS (SELECT 1 FROM tkiallitasi_tetel WHERE peldany = OLD.peldanyazon)
      OR EXISTS (SELECT 1 FROM thelybenhasznalat WHERE peldany = OLD.peldanyazon) BEGIN
    SELECT RAISE(ABORT, 'A kiállítási kölcsönzésben vagy helyben használatban szereplő példány nem törölhető.');
END;

NAPLÓZOTT tallapot_elozmeny elozmenyazon;
NAPLÓZOTT trestauralas restauralasazon;
NAPLÓZOTT tpartner partnerazon;
