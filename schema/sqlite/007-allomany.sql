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

NAPLÓZOTT ttorlesijegyzek jegyzekazon;
NAPLÓZOTT ttorlesijegyzek_tetel tetelazon;
NAPLÓZOTT tellenorzes ellenorzesazon;
NAPLÓZOTT tellenorzes_latott latottazon;
