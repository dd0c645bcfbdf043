-- A title's physical copies are its rows of tpeldany, each with an inventory number
-- (leltariszam) of its own. tpeldany_szamlalo keeps the highest inventory number ever
-- given, so that the number of a copy deleted as a mistake is never given again;
-- AUTOINCREMENT would keep it too, but a number given by hand must move it as well.
-- A loan names its copy in peldany, and its title in konyv as before; a loan recorded
-- before copies were kept, or by another program, names none (NULL). The history
-- keeps the copy too.

ALTER TABLE tkolcsonzes ADD COLUMN peldany INTEGER;
CREATE INDEX tkolcsonzes_peldany ON tkolcsonzes (peldany);

ALTER TABLE tkolcsonzes_elozmeny ADD COLUMN peldany INTEGER;
CREATE INDEX tkolcsonzes_elozmeny_peldany ON tkolcsonzes_elozmeny (peldany);
DROP TRIGGER tkolcsonzes_elozmenybe;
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

NAPLÓZOTT tpeldany peldanyazon;
