-- The e-mail notices to members (tertesitesek), each a row once tried: the member,
-- its kind ('félretéve' a copy held for her, 'lejárat' a due day coming,
-- 'felszólítás' an overdue reminder at a stage of fokozat days past due), what it
-- concerns (targy: the reservation for a held copy, the loan otherwise) and the day
-- it concerns (hatarnap: the day the hold ends, or the loan's due day, so that an
-- extended loan is told again of its new one). nap is the day it was tried, allapot
-- whether the server took it ('elküldve') or not ('sikertelen'), and valasz the
-- server's own words. The address is not kept: it is the member's, erased with her.
-- A notice is sent once: one row of 'elküldve' for its kind, concern, stage and day;
-- failures stay beside it, listed.
CREATE TABLE tertesitesek (
    ertesitesazon INTEGER PRIMARY KEY AUTOINCREMENT,
    tag INTEGER NOT NULL,
    fajta TEXT NOT NULL CHECK (fajta IN ('félretéve', 'lejárat', 'felszólítás')),
    targy INTEGER NOT NULL,
    fokozat INTEGER NOT NULL DEFAULT 0,
    hatarnap TEXT NOT NULL,
    nap TEXT NOT NULL,
    allapot TEXT NOT NULL CHECK (allapot IN ('elküldve', 'sikertelen')),
    valasz TEXT NOT NULL DEFAULT ''
);
CREATE UNIQUE INDEX tertesitesek_egyszer ON tertesitesek (fajta, targy, fokozat, hatarnap)
    WHERE allapot = 'elküldve';
CREATE INDEX tertesitesek_tag ON tertesitesek (tag);

NAPLÓZOTT tertesitesek ertesitesazon;

-- The day a reservation closed (fulfilled, expired or cancelled), set as it closes,
-- so that the year's figures count the reservations fulfilled in the year.
ALTER TABLE telojegyzes ADD COLUMN lezarva TEXT;
CREATE TRIGGER telojegyzes_lezarva AFTER UPDATE OF allapot ON telojegyzes FOR EACH ROW
    WHEN new.allapot IN ('teljesült', 'lejárt', 'törölve') AND old.allapot IN ('vár', 'félretéve') BEGIN
    UPDATE telojegyzes SET lezarva = date('now', 'localtime') WHERE elojegyzesazon = new.elojegyzesazon;
END;
