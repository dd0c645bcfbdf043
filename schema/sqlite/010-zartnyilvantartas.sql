-- A stock check covers what was chosen when it started (hatokor): the whole stock
-- ('teljes'), the copies whose shelf mark begins with jelzet_elotag ('jelzet'), or
-- the inventory numbers from szamtol to szamig ('szamok'); only the copies it covers
-- can be missing from it. The register keeps no copy's location, so a check cannot
-- be of one.
ALTER TABLE tellenorzes ADD COLUMN hatokor TEXT NOT NULL DEFAULT 'teljes' CHECK (hatokor IN ('teljes', 'jelzet', 'szamok'));
ALTER TABLE tellenorzes ADD COLUMN jelzet_elotag TEXT;
ALTER TABLE tellenorzes ADD COLUMN szamtol INTEGER;
ALTER TABLE tellenorzes ADD COLUMN szamig INTEGER;

-- A closed check and a closed withdrawal list keep what they recorded, copied at
-- closing: the copy's number, title, shelf mark and value (a check's megjegyzes names
-- who held a copy on loan), so that a copy renumbered, re-shelved or re-priced since
-- leaves the record as it was closed. Closed records never change, whoever writes: a
-- mistake is mended by a new list or a new check, and the original stays readable.
ALTER TABLE tellenorzes_latott ADD COLUMN cim TEXT;
ALTER TABLE tellenorzes_latott ADD COLUMN jelzet TEXT;
ALTER TABLE tellenorzes_latott ADD COLUMN ertek INTEGER;
ALTER TABLE tellenorzes_latott ADD COLUMN megjegyzes TEXT;
ALTER TABLE ttorlesijegyzek_tetel ADD COLUMN leltariszam INTEGER;
ALTER TABLE ttorlesijegyzek_tetel ADD COLUMN cim TEXT;
ALTER TABLE ttorlesijegyzek_tetel ADD COLUMN jelzet TEXT;

-- The records closed before they kept their copies keep them as they are now.
UPDATE ttorlesijegyzek_tetel SET
    leltariszam = (SELECT p.leltariszam FROM tpeldany p WHERE p.peldanyazon = ttorlesijegyzek_tetel.peldany),
    jelzet = (SELECT p.jelzet FROM tpeldany p WHERE p.peldanyazon = ttorlesijegyzek_tetel.peldany),
    cim = (SELECT k.cim FROM tpeldany p JOIN tkonyvek k ON k.konyvazon = p.konyv WHERE p.peldanyazon = ttorlesijegyzek_tetel.peldany)
    WHERE jegyzek IN (SELECT jegyzekazon FROM ttorlesijegyzek WHERE lezarva <> 0);
UPDATE tellenorzes_latott SET
    jelzet = (SELECT p.jelzet FROM tpeldany p WHERE p.peldanyazon = tellenorzes_latott.peldany),
    ertek = (SELECT p.ar FROM tpeldany p WHERE p.peldanyazon = tellenorzes_latott.peldany),
    cim = (SELECT k.cim FROM tpeldany p JOIN tkonyvek k ON k.konyvazon = p.konyv WHERE p.peldanyazon = tellenorzes_latott.peldany)
    WHERE ellenorzes IN (SELECT ellenorzesazon FROM tellenorzes WHERE lezarva IS NOT NULL);

CREATE TRIGGER ttorlesijegyzek_lezart_modositas BEFORE UPDATE ON ttorlesijegyzek WHEN OLD.lezarva <> 0 BEGIN
    SELECT RAISE(ABORT, 'A lezárt törlési jegyzék nem módosítható.');
END;
CREATE TRIGGER ttorlesijegyzek_lezart_torles BEFORE DELETE ON ttorlesijegyzek WHEN OLD.lezarva <> 0 BEGIN
    SELECT RAISE(ABORT, 'A lezárt törlési jegyzék nem törölhető.');
END;
CREATE TRIGGER ttorlesijegyzek_tetel_lezart_felvetel BEFORE INSERT ON ttorlesijegyzek_tetel
    WHEN EXISTS (SELECT 1 FROM ttorlesijegyzek WHERE jegyzekazon = NEW.jegyzek AND lezarva <> 0) BEGIN
    SELECT RAISE(ABORT, 'A lezárt törlési jegyzék nem módosítható.');
END;
CREATE TRIGGER ttorlesijegyzek_tetel_lezart_modositas BEFORE UPDATE ON ttorlesijegyzek_tetel
    WHEN EXISTS (SELECT 1 FROM ttorlesijegyzek WHERE jegyzekazon IN (OLD.jegyzek, NEW.jegyzek) AND lezarva <> 0) BEGIN
    SELECT RAISE(ABORT, 'A lezárt törlési jegyzék nem módosítható.');
END;
CREATE TRIGGER ttorlesijegyzek_tetel_lezart_torles BEFORE DELETE ON ttorlesijegyzek_tetel
    WHEN EXISTS (SELECT 1 FROM ttorlesijegyzek WHERE jegyzekazon = OLD.jegyzek AND lezarva <> 0) BEGIN
    SELECT RAISE(ABORT, 'A lezárt törlési jegyzék nem módosítható.');
END;
CREATE TRIGGER tellenorzes_lezart_modositas BEFORE UPDATE ON tellenorzes WHEN OLD.lezarva IS NOT NULL BEGIN
    SELECT RAISE(ABORT, 'A lezárt állományellenőrzés nem módosítható.');
END;
CREATE TRIGGER tellenorzes_lezart_torles BEFORE DELETE ON tellenorzes WHEN OLD.lezarva IS NOT NULL BEGIN
    SELECT RAISE(ABORT, 'A lezárt állományellenőrzés nem törölhető.');
END;
CREATE TRIGGER tellenorzes_latott_lezart_felvetel BEFORE INSERT ON tellenorzes_latott
    WHEN EXISTS (SELECT 1 FROM tellenorzes WHERE ellenorzesazon = NEW.ellenorzes AND lezarva IS NOT NULL) BEGIN
    SELECT RAISE(ABORT, 'A lezárt állományellenőrzés nem módosítható.');
END;
CREATE TRIGGER tellenorzes_latott_lezart_modositas BEFORE UPDATE ON tellenorzes_latott
    WHEN EXISTS (SELECT 1 FROM tellenorzes WHERE ellenorzesazon IN (OLD.ellenorzes, NEW.ellenorzes) AND lezarva IS NOT NULL) BEGIN
    SELECT RAISE(ABORT, 'A lezárt állományellenőrzés nem módosítható.');
END;
CREATE TRIGGER tellenorzes_latott_lezart_torles BEFORE DELETE ON tellenorzes_latott
    WHEN EXISTS (SELECT 1 FROM tellenorzes WHERE ellenorzesazon = OLD.ellenorzes AND lezarva IS NOT NULL) BEGIN
    SELECT RAISE(ABORT, 'A lezárt állományellenőrzés nem módosítható.');
END;

-- A copy that a list, a check or a loan names keeps its row and its number: the
-- record would name another copy, or none. Its book stays too, and a book is deleted
-- only after its copies, so that no copy is left without its title.
CREATE TRIGGER tpeldany_nyilvantartott_torles BEFORE DELETE ON tpeldany
    WHEN EXISTS (SELECT 1 FROM ttorlesijegyzek_tetel WHERE peldany = OLD.peldanyazon)
      OR EXISTS (SELECT 1 FROM tellenorzes_latott WHERE peldany = OLD.peldanyazon)
      OR EXISTS (SELECT 1 FROM tkolcsonzes WHERE peldany = OLD.peldanyazon)
      OR EXISTS (SELECT 1 FROM tkolcsonzes_elozmeny WHERE peldany = OLD.peldanyazon) BEGIN
    SELECT RAISE(ABORT, 'A jegyzéken, ellenőrzésben vagy kölcsönzésben szereplő példány nem törölhető.');
END;
CREATE TRIGGER tpeldany_nyilvantartott_atszamozas BEFORE UPDATE OF leltariszam ON tpeldany
    WHEN NEW.leltariszam IS NOT OLD.leltariszam AND (
         EXISTS (SELECT 1 FROM ttorlesijegyzek_tetel WHERE peldany = OLD.peldanyazon)
      OR EXISTS (SELECT 1 FROM tellenorzes_latott WHERE peldany = OLD.peldanyazon)
      OR EXISTS (SELECT 1 FROM tkolcsonzes WHERE peldany = OLD.peldanyazon)
      OR EXISTS (SELECT 1 FROM tkolcsonzes_elozmeny WHERE peldany = OLD.peldanyazon)) BEGIN
    SELECT RAISE(ABORT, 'A jegyzéken, ellenőrzésben vagy kölcsönzésben szereplő példány nem számozható át.');
END;
CREATE TRIGGER tkonyvek_peldanyos_torles BEFORE DELETE ON tkonyvek
    WHEN EXISTS (SELECT 1 FROM tpeldany WHERE konyv = OLD.konyvazon) BEGIN
    SELECT RAISE(ABORT, 'A könyvnek példányai vannak: előbb a példányait kell törölni.');
END;
