-- A stock check covers what was chosen when it started (hatokor): the whole stock
-- ('teljes'), the copies whose shelf mark begins with jelzet_elotag ('jelzet'), or
-- the inventory numbers from szamtol to szamig ('szamok'); only the copies it covers
-- can be missing from it. The register keeps no copy's location, so a check cannot
-- be of one.
ALTER TABLE tellenorzes ADD COLUMN IF NOT EXISTS hatokor TEXT NOT NULL DEFAULT 'teljes' CHECK (hatokor IN ('teljes', 'jelzet', 'szamok'));
ALTER TABLE tellenorzes ADD COLUMN IF NOT EXISTS jelzet_elotag TEXT;
ALTER TABLE tellenorzes ADD COLUMN IF NOT EXISTS szamtol INTEGER;
ALTER TABLE tellenorzes ADD COLUMN IF NOT EXISTS szamig INTEGER;

-- A closed check and a closed withdrawal list keep what they recorded, copied at
-- closing: the copy's number, title, shelf mark and value (a check's megjegyzes names
-- who held a copy on loan), so that a copy renumbered, re-shelved or re-priced since
-- leaves the record as it was closed. Closed records never change, whoever writes: a
-- mistake is mended by a new list or a new check, and the original stays readable.
ALTER TABLE tellenorzes_latott ADD COLUMN IF NOT EXISTS cim TEXT;
ALTER TABLE tellenorzes_latott ADD COLUMN IF NOT EXISTS jelzet TEXT;
ALTER TABLE tellenorzes_latott ADD COLUMN IF NOT EXISTS ertek INTEGER;
ALTER TABLE tellenorzes_latott ADD COLUMN IF NOT EXISTS megjegyzes TEXT;
ALTER TABLE ttorlesijegyzek_tetel ADD COLUMN IF NOT EXISTS leltariszam INTEGER;
ALTER TABLE ttorlesijegyzek_tetel ADD COLUMN IF NOT EXISTS cim TEXT;
ALTER TABLE ttorlesijegyzek_tetel ADD COLUMN IF NOT EXISTS jelzet TEXT;

-- The records closed before they kept their copies keep them as they are now.
UPDATE ttorlesijegyzek_tetel t SET leltariszam = p.leltariszam, jelzet = p.jelzet, cim = k.cim
    FROM tpeldany_adat p LEFT JOIN tkonyvek_adat k ON k.konyvazon = p.konyv
    WHERE p.peldanyazon = t.peldany AND t.leltariszam IS NULL
      AND t.jegyzek IN (SELECT jegyzekazon FROM ttorlesijegyzek WHERE lezarva <> 0);
UPDATE tellenorzes_latott l SET jelzet = p.jelzet, ertek = p.ar, cim = k.cim
    FROM tpeldany_adat p LEFT JOIN tkonyvek_adat k ON k.konyvazon = p.konyv
    WHERE p.peldanyazon = l.peldany AND l.cim IS NULL
      AND l.ellenorzes IN (SELECT ellenorzesazon FROM tellenorzes WHERE lezarva IS NOT NULL);

-- The guards run as the schema's owner with a search path of their own, the session's
-- temporary tables last, so that whoever writes (a login of any role, or psql) meets
-- them, and no table of the writer's can stand in for those they read.
CREATE OR REPLACE FUNCTION ttorlesijegyzek_lezart() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF OLD.lezarva <> 0 AND TG_OP = 'DELETE' THEN
        RAISE EXCEPTION 'A lezárt törlési jegyzék nem törölhető.' USING ERRCODE = 'integrity_constraint_violation';
    END IF;
    IF OLD.lezarva <> 0 THEN
        RAISE EXCEPTION 'A lezárt törlési jegyzék nem módosítható.' USING ERRCODE = 'integrity_constraint_violation';
    END IF;
    RETURN CASE TG_OP WHEN 'DELETE' THEN OLD ELSE NEW END;
END
$$;
DROP TRIGGER IF EXISTS ttorlesijegyzek_lezart ON ttorlesijegyzek;
CREATE TRIGGER ttorlesijegyzek_lezart BEFORE UPDATE OR DELETE ON ttorlesijegyzek
    FOR EACH ROW EXECUTE FUNCTION ttorlesijegyzek_lezart();

CREATE OR REPLACE FUNCTION ttorlesijegyzek_tetel_lezart() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF (TG_OP <> 'INSERT' AND EXISTS (SELECT 1 FROM ttorlesijegyzek WHERE jegyzekazon = OLD.jegyzek AND lezarva <> 0))
       OR (TG_OP <> 'DELETE' AND EXISTS (SELECT 1 FROM ttorlesijegyzek WHERE jegyzekazon = NEW.jegyzek AND lezarva <> 0)) THEN
        RAISE EXCEPTION 'A lezárt törlési jegyzék nem módosítható.' USING ERRCODE = 'integrity_constraint_violation';
    END IF;
    RETURN CASE TG_OP WHEN 'DELETE' THEN OLD ELSE NEW END;
END
$$;
DROP TRIGGER IF EXISTS ttorlesijegyzek_tetel_lezart ON ttorlesijegyzek_tetel;
CREATE TRIGGER ttorlesijegyzek_tetel_lezart BEFORE INSERT OR UPDATE OR DELETE ON ttorlesijegyzek_tetel
    FOR EACH ROW EXECUTE FUNCTION ttorlesijegyzek_tetel_lezart();

CREATE OR REPLACE FUNCTION tellenorzes_lezart() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF OLD.lezarva IS NOT NULL AND TG_OP = 'DELETE' THEN
        RAISE EXCEPTION 'A lezárt állományellenőrzés nem törölhető.' USING ERRCODE = 'integrity_constraint_violation';
    END IF;
    IF OLD.lezarva IS NOT NULL THEN
        RAISE EXCEPTION 'A lezárt állományellenőrzés nem módosítható.' USING ERRCODE = 'integrity_constraint_violation';
    END IF;
    RETURN CASE TG_OP WHEN 'DELETE' THEN OLD ELSE NEW END;
END
$$;
DROP TRIGGER IF EXISTS tellenorzes_lezart ON tellenorzes;
CREATE TRIGGER tellenorzes_lezart BEFORE UPDATE OR DELETE ON tellenorzes
    FOR EACH ROW EXECUTE FUNCTION tellenorzes_lezart();

CREATE OR REPLACE FUNCTION tellenorzes_latott_lezart() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF (TG_OP <> 'INSERT' AND EXISTS (SELECT 1 FROM tellenorzes WHERE ellenorzesazon = OLD.ellenorzes AND lezarva IS NOT NULL))
       OR (TG_OP <> 'DELETE' AND EXISTS (SELECT 1 FROM tellenorzes WHERE ellenorzesazon = NEW.ellenorzes AND lezarva IS NOT NULL)) THEN
        RAISE EXCEPTION 'A lezárt állományellenőrzés nem módosítható.' USING ERRCODE = 'integrity_constraint_violation';
    END IF;
    RETURN CASE TG_OP WHEN 'DELETE' THEN OLD ELSE NEW END;
END
$$;
DROP TRIGGER IF EXISTS tellenorzes_latott_lezart ON tellenorzes_latott;
CREATE TRIGGER tellenorzes_latott_lezart BEFORE INSERT OR UPDATE OR DELETE ON tellenorzes_latott
    FOR EACH ROW EXECUTE FUNCTION tellenorzes_latott_lezart();

-- A copy that a list, a check or a loan names keeps its row and its number: the
-- record would name another copy, or none. Its book stays too, and a book is deleted
-- only after its copies, so that no copy is left without its title.
CREATE OR REPLACE FUNCTION tpeldany_nyilvantartott() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF TG_OP = 'UPDATE' AND NEW.leltariszam IS NOT DISTINCT FROM OLD.leltariszam THEN
        RETURN NEW;
    END IF;
    IF EXISTS (SELECT 1 FROM ttorlesijegyzek_tetel WHERE peldany = OLD.peldanyazon)
       OR EXISTS (SELECT 1 FROM tellenorzes_latott WHERE peldany = OLD.peldanyazon)
       OR EXISTS (SELECT 1 FROM tkolcsonzes_adat WHERE peldany = OLD.peldanyazon)
       OR EXISTS (SELECT 1 FROM tkolcsonzes_elozmeny WHERE peldany = OLD.peldanyazon) THEN
        IF TG_OP = 'DELETE' THEN
            RAISE EXCEPTION 'A jegyzéken, ellenőrzésben vagy kölcsönzésben szereplő példány nem törölhető.'
                USING ERRCODE = 'integrity_constraint_violation';
        END IF;
        RAISE EXCEPTION 'A jegyzéken, ellenőrzésben vagy kölcsönzésben szereplő példány nem számozható át.'
            USING ERRCODE = 'integrity_constraint_violation';
    END IF;
    RETURN CASE TG_OP WHEN 'DELETE' THEN OLD ELSE NEW END;
END
$$;
DROP TRIGGER IF EXISTS tpeldany_nyilvantartott ON tpeldany_adat;
CREATE TRIGGER tpeldany_nyilvantartott BEFORE UPDATE OF leltariszam OR DELETE ON tpeldany_adat
    FOR EACH ROW EXECUTE FUNCTION tpeldany_nyilvantartott();

CREATE OR REPLACE FUNCTION tkonyvek_peldanyos() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM tpeldany_adat WHERE konyv = OLD.konyvazon) THEN
        RAISE EXCEPTION 'A könyvnek példányai vannak: előbb a példányait kell törölni.'
            USING ERRCODE = 'integrity_constraint_violation';
    END IF;
    RETURN OLD;
END
$$;
DROP TRIGGER IF EXISTS tkonyvek_peldanyos ON tkonyvek_adat;
CREATE TRIGGER tkonyvek_peldanyos BEFORE DELETE ON tkonyvek_adat
    FOR EACH ROW EXECUTE FUNCTION tkonyvek_peldanyos();
