-- A member's registration data as the library law asks it: szuletesinev,
-- szuletesihely and szuletesidatum beside the name and mother's name; an e-mail
-- address; for each way of contact (e-mail, phone) the day consent was given
-- (..._hozzajarulas) and how (..._hozzajarulas_modja). ervenyes is the last day of
-- the membership; each renewal is a row of tmegujitasok. torolve is the day the
-- member's personal data was erased: the row stays, emptied, so that the year's
-- figures still count her.
ALTER TABLE tagok ADD COLUMN szuletesinev TEXT;
ALTER TABLE tagok ADD COLUMN szuletesihely TEXT;
ALTER TABLE tagok ADD COLUMN szuletesidatum TEXT;
ALTER TABLE tagok ADD COLUMN email TEXT;
ALTER TABLE tagok ADD COLUMN email_hozzajarulas TEXT;
ALTER TABLE tagok ADD COLUMN email_hozzajarulas_modja TEXT;
ALTER TABLE tagok ADD COLUMN telefon_hozzajarulas TEXT;
ALTER TABLE tagok ADD COLUMN telefon_hozzajarulas_modja TEXT;
ALTER TABLE tagok ADD COLUMN ervenyes TEXT;
ALTER TABLE tagok ADD COLUMN torolve TEXT;

CREATE TABLE tmegujitasok (
    megujitasazon INTEGER PRIMARY KEY AUTOINCREMENT,
    tag INTEGER NOT NULL,
    nap TEXT NOT NULL,
    ervenyes TEXT NOT NULL
);
CREATE INDEX tmegujitasok_tag ON tmegujitasok (tag);

-- The erasure register: when, by whom, whose and which kinds of data (torolt, the
-- kinds' names), never a value. A row written erases: its trigger empties the member
-- row, gives her loans' history an anonymous mark (a negative number of its own, so
-- that the readers are counted as before), and takes her values out of the change
-- log's entries, old and new alike. A member who holds a book is not erased.
CREATE TABLE tadattorlesek (
    torlesazon INTEGER PRIMARY KEY AUTOINCREMENT,
    nap TEXT NOT NULL,
    felhasznalo TEXT NOT NULL DEFAULT '',
    tag INTEGER NOT NULL,
    torolt TEXT NOT NULL
);

CREATE TRIGGER tadattorlesek_kolcsonzes BEFORE INSERT ON tadattorlesek FOR EACH ROW
    WHEN EXISTS (SELECT 1 FROM tkolcsonzes WHERE tag = NEW.tag) BEGIN
    SELECT RAISE(ABORT, 'A tagnál könyv van: adatai addig nem törölhetők.');
END;

CREATE TRIGGER tadattorlesek_torol AFTER INSERT ON tadattorlesek FOR EACH ROW BEGIN
    UPDATE tagok SET nev = 'Törölt tag', anyjanev = NULL, cim = NULL, telszam = NULL, szemigszam = NULL,
        szuletesinev = NULL, szuletesihely = NULL, szuletesidatum = NULL, email = NULL,
        email_hozzajarulas = NULL, email_hozzajarulas_modja = NULL, telefon_hozzajarulas = NULL,
        telefon_hozzajarulas_modja = NULL, torolve = NEW.nap
        WHERE tagazon = NEW.tag;
    UPDATE tkolcsonzes_elozmeny SET tag = (SELECT coalesce(min(tag), 0) - 1 FROM tkolcsonzes_elozmeny WHERE tag < 0)
        WHERE tag = NEW.tag;
    UPDATE tnaplo SET valtozasok = (
        SELECT json_group_array(json(CASE WHEN mezo IN ('nev', 'anyjanev', 'cim', 'telszam', 'szemigszam', 'szuletesinev',
                                                       'szuletesihely', 'szuletesidatum', 'email', 'email_hozzajarulas',
                                                       'email_hozzajarulas_modja', 'telefon_hozzajarulas',
                                                       'telefon_hozzajarulas_modja')
                                          THEN json_object('mezo', mezo, 'regi', NULL, 'uj', NULL) ELSE ertek END))
          FROM (SELECT json_extract(value, '$.mezo') AS mezo, value AS ertek FROM json_each(tnaplo.valtozasok) ORDER BY key))
        WHERE tabla = 'tagok' AND azon = NEW.tag;
    UPDATE tnaplo SET valtozasok = (
        SELECT json_group_array(json(CASE WHEN mezo = 'tag' THEN json_object('mezo', mezo, 'regi', NULL, 'uj', NULL)
                                          ELSE ertek END))
          FROM (SELECT json_extract(value, '$.mezo') AS mezo, value AS ertek FROM json_each(tnaplo.valtozasok) ORDER BY key))
        WHERE tabla = 'tkolcsonzes' AND EXISTS (
            SELECT 1 FROM json_each(tnaplo.valtozasok)
             WHERE json_extract(value, '$.mezo') = 'tag'
               AND (json_extract(value, '$.regi') = NEW.tag OR json_extract(value, '$.uj') = NEW.tag));
END;

NAPLÓZOTT tmegujitasok megujitasazon;
