-- A loan's hatarido is the due date it was extended to, NULL while it never was (it
-- is due at kolcsdatum plus the user's loan period then).
--
-- A loan deleted from tkolcsonzes, which is how a book is given back, by this program
-- or any other, is kept in tkolcsonzes_elozmeny with the day of the delete as the day
-- it came back.

ALTER TABLE tkolcsonzes ADD COLUMN hatarido TEXT;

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
