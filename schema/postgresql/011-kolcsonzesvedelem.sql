-- The register keeps what the program promises of the loans, whoever writes: through
-- the program, psql or another client, under any role; and each role has the rights
-- its statements need, and no more.
--
-- A loan returned is deleted, so every loan in the table is open: a copy has at most
-- one. A loan that names no copy (lent again with none free) is not counted.
DROP INDEX IF EXISTS tkolcsonzes_adat_peldany;
CREATE UNIQUE INDEX IF NOT EXISTS tkolcsonzes_adat_nyitott_peldany ON tkolcsonzes_adat (peldany)
    WHERE peldany IS NOT NULL;

-- The loan's day is the server's, its member, title and copy stay as lent, and its due
-- day moves only forward, by at most the longest loan period the program lets a
-- librarian set (365 days) from the later of its due day and today. The owner of the
-- register (its administrator, and a restore) brings the loans' own days back and
-- is not held to them. The functions run as the register's owner with a fixed
-- search_path, so that no object a login makes (a temporary table of the history's
-- name) stands in for the register's.
CREATE OR REPLACE FUNCTION tkolcsonzes_orzo() RETURNS trigger
    SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    IF pg_has_role(session_user, current_user, 'MEMBER') THEN
        RETURN NEW;
    END IF;
    IF TG_OP = 'INSERT' THEN
        IF NEW.kolcsdatum IS DISTINCT FROM CURRENT_DATE OR NEW.hatarido IS NOT NULL THEN
            RAISE EXCEPTION 'A kölcsönzés napja a kiszolgáló mai napja, határideje a hosszabbításé.'
                USING ERRCODE = 'check_violation';
        END IF;
        RETURN NEW;
    END IF;
    IF NEW.kolcsazon IS DISTINCT FROM OLD.kolcsazon OR NEW.tag IS DISTINCT FROM OLD.tag
       OR NEW.konyv IS DISTINCT FROM OLD.konyv OR NEW.peldany IS DISTINCT FROM OLD.peldany
       OR NEW.kolcsdatum IS DISTINCT FROM OLD.kolcsdatum THEN
        RAISE EXCEPTION 'Egy kölcsönzés tagja, könyve, példánya és napja nem változik.'
            USING ERRCODE = 'check_violation';
    END IF;
    IF NEW.hatarido IS DISTINCT FROM OLD.hatarido
       AND (NEW.hatarido IS NULL
            OR NEW.hatarido <= coalesce(OLD.hatarido, OLD.kolcsdatum, CURRENT_DATE)
            OR NEW.hatarido > greatest(coalesce(OLD.hatarido, OLD.kolcsdatum + 365, CURRENT_DATE), CURRENT_DATE) + 365) THEN
        RAISE EXCEPTION 'A határidő csak hosszabbítással, előre változik.' USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
END
$$ LANGUAGE plpgsql;
REVOKE ALL ON FUNCTION tkolcsonzes_orzo() FROM PUBLIC;
DROP TRIGGER IF EXISTS tkolcsonzes_orzo ON tkolcsonzes_adat;
CREATE TRIGGER tkolcsonzes_orzo BEFORE INSERT OR UPDATE ON tkolcsonzes_adat
    FOR EACH ROW EXECUTE FUNCTION tkolcsonzes_orzo();

-- A withdrawn copy is not lent, and a lent copy is withdrawn only as lost (its reader
-- paid for it, and the loan stays open until it is settled). Both checks first lock
-- the copy's row, so that a loan and a withdrawal of one copy at once queue, and the
-- second sees the first.
CREATE OR REPLACE FUNCTION tpeldany_kint_vagy_torolve() RETURNS trigger
    SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    IF NEW.peldany IS NULL THEN
        RETURN NULL;
    END IF;
    PERFORM 1 FROM tpeldany_adat WHERE peldanyazon = NEW.peldany FOR UPDATE;
    IF TG_TABLE_NAME = 'tkolcsonzes_adat' THEN
        IF EXISTS (SELECT FROM ttorlesijegyzek_tetel WHERE peldany = NEW.peldany) THEN
            RAISE EXCEPTION 'A példány törlési jegyzéken van: nem kölcsönözhető.' USING ERRCODE = 'check_violation';
        END IF;
    ELSIF NEW.ok <> 'elveszett (olvasó térítette)' AND EXISTS (SELECT FROM tkolcsonzes_adat WHERE peldany = NEW.peldany) THEN
        RAISE EXCEPTION 'A példány kölcsönben van: csak elveszettként kerülhet törlési jegyzékre.'
            USING ERRCODE = 'check_violation';
    END IF;
    RETURN NULL;
END
$$ LANGUAGE plpgsql;
REVOKE ALL ON FUNCTION tpeldany_kint_vagy_torolve() FROM PUBLIC;
DROP TRIGGER IF EXISTS tpeldany_kint_vagy_torolve ON tkolcsonzes_adat;
CREATE CONSTRAINT TRIGGER tpeldany_kint_vagy_torolve AFTER INSERT OR UPDATE ON tkolcsonzes_adat
    FOR EACH ROW EXECUTE FUNCTION tpeldany_kint_vagy_torolve();
DROP TRIGGER IF EXISTS tpeldany_kint_vagy_torolve ON ttorlesijegyzek_tetel;
CREATE CONSTRAINT TRIGGER tpeldany_kint_vagy_torolve AFTER INSERT OR UPDATE ON ttorlesijegyzek_tetel
    FOR EACH ROW EXECUTE FUNCTION tpeldany_kint_vagy_torolve();

-- The history is written by its trigger alone, as the register's owner: no role has a
-- right to write it.
CREATE OR REPLACE FUNCTION tkolcsonzes_elozmenybe() RETURNS trigger
    SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    INSERT INTO tkolcsonzes_elozmeny (kolcsazon, tag, konyv, kolcsdatum, hatarido, visszahozva, peldany)
    VALUES (OLD.kolcsazon, OLD.tag, OLD.konyv, OLD.kolcsdatum, OLD.hatarido, CURRENT_DATE, OLD.peldany);
    RETURN OLD;
END
$$ LANGUAGE plpgsql;
REVOKE ALL ON FUNCTION tkolcsonzes_elozmenybe() FROM PUBLIC;
DROP TRIGGER IF EXISTS tkolcsonzes_elozmenybe ON tkolcsonzes_adat;
CREATE TRIGGER tkolcsonzes_elozmenybe AFTER DELETE ON tkolcsonzes_adat
    FOR EACH ROW EXECUTE FUNCTION tkolcsonzes_elozmenybe();

-- Which copies are out, and of which title, without to whom or since when: what a
-- reading room's login may read of the loans.
CREATE OR REPLACE VIEW tkolcsonzes_peldanyok AS SELECT kolcsazon, konyv, peldany FROM tkolcsonzes_adat ORDER BY kolcsazon;

-- The rights, taken back and given anew.
REVOKE ALL ON tkolcsonzes, tkolcsonzes_elozmeny, tkolcsonzes_peldanyok, tkonyvek_adat, tszerzo_adat, kiado_adat,
    tagok_adat, tkolcsonzes_adat, tpeldany_adat FROM vendira_konyvtaros, vendira_pult, vendira_olvaso;
GRANT SELECT, INSERT, UPDATE, DELETE ON tkolcsonzes TO vendira_konyvtaros;
-- The desk records a loan naming its member, title and copy, its day the server's;
-- an extension sets the due day alone; a return deletes the loan. No role writes the
-- history: its trigger does.
GRANT SELECT, DELETE ON tkolcsonzes TO vendira_pult;
GRANT INSERT (tag, konyv, peldany), UPDATE (hatarido) ON tkolcsonzes TO vendira_pult;
GRANT SELECT ON tkolcsonzes_elozmeny TO vendira_konyvtaros, vendira_pult;
GRANT SELECT ON tkolcsonzes_peldanyok TO vendira_konyvtaros, vendira_pult, vendira_olvaso;
-- "Biztonsági mentés…" runs pg_dump under the librarian's login, which reads every
-- table and sequence itself, past the views. A librarian reads and writes all of it
-- through the views already, so reading it whole tells nothing new. The restore
-- stays the owner's.
GRANT SELECT ON tkonyvek_adat, tszerzo_adat, kiado_adat, tagok_adat, tkolcsonzes_adat, tpeldany_adat
    TO vendira_konyvtaros;
GRANT SELECT ON ALL SEQUENCES IN SCHEMA public TO vendira_konyvtaros;
