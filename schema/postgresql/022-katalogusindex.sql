-- The readers' catalogue finds a word anywhere in a title's texts, forgiving its accents
-- and case, through trigram indexes: a word is looked up in them instead of every
-- title's text being folded and searched. Each title has one row of four texts folded
-- (lower case, no accents): its titles (title, subtitle, parallel title), its authors
-- (both of the title's, the further ones and the statement of responsibility), its
-- subject headings, and its description and series; and its title as it stands, by
-- which the results are ordered. The texts of a column are joined by a space, which no
-- searched word holds, so that no word is found across two of them.
--
-- unaccent and pg_trgm are trusted extensions: the database's owner, who runs the
-- steps, may create them without being a superuser. Their files come with the server
-- (Debian's postgresql package).
CREATE EXTENSION IF NOT EXISTS unaccent;
CREATE EXTENSION IF NOT EXISTS pg_trgm;

-- The folding of a register's text and of a reader's word alike. The dictionary is
-- named with its schema, so that no search_path changes it.
CREATE OR REPLACE FUNCTION tkatalogus_hajtogatott(szoveg text) RETURNS text
    LANGUAGE sql STABLE PARALLEL SAFE AS $$
    SELECT public.unaccent('public.unaccent'::regdictionary, lower(szoveg))
$$;

CREATE TABLE IF NOT EXISTS tkatalogus_szoveg (
    konyv INTEGER PRIMARY KEY,
    rendezo TEXT NOT NULL,
    cim TEXT NOT NULL,
    szerzo TEXT NOT NULL,
    targyszo TEXT NOT NULL,
    egyeb TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS tkatalogus_szoveg_cim ON tkatalogus_szoveg USING gin (cim gin_trgm_ops);
CREATE INDEX IF NOT EXISTS tkatalogus_szoveg_szerzo ON tkatalogus_szoveg USING gin (szerzo gin_trgm_ops);
CREATE INDEX IF NOT EXISTS tkatalogus_szoveg_targyszo ON tkatalogus_szoveg USING gin (targyszo gin_trgm_ops);
CREATE INDEX IF NOT EXISTS tkatalogus_szoveg_egyeb ON tkatalogus_szoveg USING gin (egyeb gin_trgm_ops);

-- The rows of the titles given put anew from what the titles hold now; a title no longer
-- there loses its row. Run by the triggers as the tables' owner, so that whoever may
-- change a title need not be given the right to change this table.
CREATE OR REPLACE FUNCTION tkatalogus_szoveg_frissit(konyvek integer[]) RETURNS void
    LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp AS $$
    DELETE FROM tkatalogus_szoveg WHERE konyv = ANY (konyvek);
    INSERT INTO tkatalogus_szoveg (konyv, rendezo, cim, szerzo, targyszo, egyeb)
    SELECT k.konyvazon, coalesce(k.cim, ''),
           tkatalogus_hajtogatott(concat_ws(' ', k.cim, k.alcim, k.parhuzamoscim)),
           tkatalogus_hajtogatott(concat_ws(' ',
               (SELECT string_agg(a.nev, ' ') FROM tszerzo_adat a WHERE a.szerzoazon IN (k.szerzo, k.szerzo2)),
               (SELECT string_agg(a.nev, ' ') FROM ttovabbiszerzok t JOIN tszerzo_adat a ON a.szerzoazon = t.szerzo
                WHERE t.konyv = k.konyvazon),
               k.szerzosegikozles)),
           tkatalogus_hajtogatott(coalesce((SELECT string_agg(t.targyszo, ' ') FROM ttargyszavak t
                                            WHERE t.konyv = k.konyvazon), '')),
           tkatalogus_hajtogatott(concat_ws(' ', k.leiras, k.sorozat))
    FROM tkonyvek_adat k WHERE k.konyvazon = ANY (konyvek);
$$;
REVOKE ALL ON FUNCTION tkatalogus_szoveg_frissit(integer[]) FROM PUBLIC;

-- The titles that have no row yet: every title when the step runs, and a restored
-- backup's made before this step.
CREATE OR REPLACE FUNCTION tkatalogus_szoveg_potol() RETURNS void
    LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT tkatalogus_szoveg_frissit(array_agg(konyvazon)) FROM tkonyvek_adat
    WHERE konyvazon NOT IN (SELECT konyv FROM tkatalogus_szoveg);
$$;
REVOKE ALL ON FUNCTION tkatalogus_szoveg_potol() FROM PUBLIC;

CREATE OR REPLACE FUNCTION tkatalogus_szoveg_konyv() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    IF TG_OP = 'INSERT' THEN
        PERFORM tkatalogus_szoveg_frissit(ARRAY[NEW.konyvazon]);
    ELSIF TG_OP = 'UPDATE' THEN
        PERFORM tkatalogus_szoveg_frissit(ARRAY[OLD.konyvazon, NEW.konyvazon]);
    ELSE
        PERFORM tkatalogus_szoveg_frissit(ARRAY[OLD.konyvazon]);
    END IF;
    RETURN NULL;
END $$;

-- A subject heading's or a further author's title.
CREATE OR REPLACE FUNCTION tkatalogus_szoveg_resze() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    IF TG_OP = 'INSERT' THEN
        PERFORM tkatalogus_szoveg_frissit(ARRAY[NEW.konyv]);
    ELSIF TG_OP = 'UPDATE' THEN
        PERFORM tkatalogus_szoveg_frissit(ARRAY[OLD.konyv, NEW.konyv]);
    ELSE
        PERFORM tkatalogus_szoveg_frissit(ARRAY[OLD.konyv]);
    END IF;
    RETURN NULL;
END $$;

-- Every title of an author whose name changed or who is gone.
CREATE OR REPLACE FUNCTION tkatalogus_szoveg_szerzo() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    IF TG_OP = 'UPDATE' AND NEW.nev IS NOT DISTINCT FROM OLD.nev THEN
        RETURN NULL;
    END IF;
    PERFORM tkatalogus_szoveg_frissit(ARRAY(
        SELECT konyvazon FROM tkonyvek_adat WHERE szerzo = OLD.szerzoazon OR szerzo2 = OLD.szerzoazon
        UNION SELECT konyv FROM ttovabbiszerzok WHERE szerzo = OLD.szerzoazon));
    RETURN NULL;
END $$;

DROP TRIGGER IF EXISTS tkatalogus_szoveg ON tkonyvek_adat;
CREATE TRIGGER tkatalogus_szoveg AFTER INSERT OR UPDATE OR DELETE ON tkonyvek_adat
    FOR EACH ROW EXECUTE FUNCTION tkatalogus_szoveg_konyv();
DROP TRIGGER IF EXISTS tkatalogus_szoveg ON ttargyszavak;
CREATE TRIGGER tkatalogus_szoveg AFTER INSERT OR UPDATE OR DELETE ON ttargyszavak
    FOR EACH ROW EXECUTE FUNCTION tkatalogus_szoveg_resze();
DROP TRIGGER IF EXISTS tkatalogus_szoveg ON ttovabbiszerzok;
CREATE TRIGGER tkatalogus_szoveg AFTER INSERT OR UPDATE OR DELETE ON ttovabbiszerzok
    FOR EACH ROW EXECUTE FUNCTION tkatalogus_szoveg_resze();
DROP TRIGGER IF EXISTS tkatalogus_szoveg ON tszerzo_adat;
CREATE TRIGGER tkatalogus_szoveg AFTER UPDATE OR DELETE ON tszerzo_adat
    FOR EACH ROW EXECUTE FUNCTION tkatalogus_szoveg_szerzo();

SELECT tkatalogus_szoveg_potol();

-- Every role reads it (the librarian's backups read every table); only the triggers
-- write it.
REVOKE ALL ON tkatalogus_szoveg FROM vendira_konyvtaros, vendira_pult, vendira_olvaso;
GRANT SELECT ON tkatalogus_szoveg TO vendira_konyvtaros, vendira_pult, vendira_olvaso;
