-- The museum's own stock. A copy's hasznalat tells how it may be used: lent, or read
-- in the reading room only. muzealis names the ground on which it is a museum-grade
-- document, as the decree on such documents gives them; none where it is not one.
-- allapot is its condition as a short grade, with its note and the day it was judged.
--
-- A copy's provenance marks (an ex libris, a stamp, a dedication, a note) are its
-- rows of tproveniencia. Each use of a copy in the reading room is a row of
-- thelybenhasznalat, dated the day it was recorded, so that the statistics count them.
--
-- An exhibition loan lends copies to another institution for an exhibition: its row
-- of tkiallitasi_kolcsonzes names the institution, the exhibition and its place, the
-- day the copies leave and the day they are due back; its copies are its rows of
-- tkiallitasi_tetel, each with its insurance value, its condition as it left and as
-- it came back, and the day it came back. A copy is out on at most one exhibition
-- loan at a time.

ALTER TABLE tpeldany ADD COLUMN hasznalat TEXT NOT NULL DEFAULT 'kölcsönözhető'
    CHECK (hasznalat IN ('kölcsönözhető', 'helyben használható'));
ALTER TABLE tpeldany ADD COLUMN muzealis TEXT
    CHECK (muzealis IN ('kézirat', '1701 előtti nyomtatvány', '1851 előtti magyar nyomtatvány',
                        '1851 előtti külföldi hungarikum', 'kötése miatt', 'possessora miatt', 'ritkasága miatt'));
ALTER TABLE tpeldany ADD COLUMN allapot TEXT;
ALTER TABLE tpeldany ADD COLUMN allapot_megjegyzes TEXT;
ALTER TABLE tpeldany ADD COLUMN allapot_datum TEXT;

CREATE TABLE tproveniencia (
    proveazon INTEGER PRIMARY KEY AUTOINCREMENT,
    peldany INTEGER NOT NULL,
    fajta TEXT NOT NULL CHECK (fajta IN ('ex libris', 'bélyegző', 'ajánlás', 'megjegyzés')),
    szoveg TEXT,
    tulajdonos TEXT
);
CREATE INDEX tproveniencia_peldany ON tproveniencia (peldany);

CREATE TABLE thelybenhasznalat (
    hasznalatazon INTEGER PRIMARY KEY AUTOINCREMENT,
    tag INTEGER NOT NULL,
    peldany INTEGER NOT NULL,
    datum TEXT NOT NULL DEFAULT (date('now', 'localtime'))
);
CREATE INDEX thelybenhasznalat_datum ON thelybenhasznalat (datum);

CREATE TABLE tkiallitasi_kolcsonzes (
    kolcsonzesazon INTEGER PRIMARY KEY AUTOINCREMENT,
    intezmeny TEXT NOT NULL,
    kiallitas TEXT NOT NULL,
    helyszin TEXT,
    kiadva TEXT NOT NULL,
    hatarido TEXT NOT NULL,
    CHECK (hatarido >= kiadva)
);

CREATE TABLE tkiallitasi_tetel (
    tetelazon INTEGER PRIMARY KEY AUTOINCREMENT,
    kolcsonzes INTEGER NOT NULL,
    peldany INTEGER NOT NULL,
    biztositasi_ertek INTEGER,
    allapot_ki TEXT,
    allapot_vissza TEXT,
    visszaerkezett TEXT
);
CREATE INDEX tkiallitasi_tetel_kolcsonzes ON tkiallitasi_tetel (kolcsonzes);
CREATE UNIQUE INDEX tkiallitasi_tetel_kint ON tkiallitasi_tetel (peldany) WHERE visszaerkezett IS NULL;

NAPLÓZOTT tproveniencia proveazon;
NAPLÓZOTT thelybenhasznalat hasznalatazon;
NAPLÓZOTT tkiallitasi_kolcsonzes kolcsonzesazon;
NAPLÓZOTT tkiallitasi_tetel tetelazon;
