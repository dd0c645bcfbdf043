-- Every inventory number the register ever gave, with the copy it was given to:
-- a number once given is never given again, to another copy, whether by a new copy,
-- a renumbering, a number typed or an import, by this program or any other. A copy
-- may take back a number it had itself. The trigger keeps the list, as the table's
-- owner; the numbers of the copies there now, and those the change log names for
-- copies deleted or renumbered before the list was kept, are its start. Every role
-- may read it, none write it.
CREATE TABLE IF NOT EXISTS tleltariszamok (
    leltariszam INTEGER PRIMARY KEY,
    peldany INTEGER NOT NULL
);

INSERT INTO tleltariszamok (leltariszam, peldany)
    SELECT leltariszam, peldanyazon FROM tpeldany_adat
    ON CONFLICT DO NOTHING;

INSERT INTO tleltariszamok (leltariszam, peldany)
    SELECT DISTINCT ON (szam) szam, azon FROM (
        SELECT (coalesce(m ->> 'regi', m ->> 'uj'))::integer AS szam, n.azon, n.naploazon
          FROM tnaplo n, json_array_elements(n.valtozasok::json) m
         WHERE n.tabla = 'tpeldany' AND m ->> 'mezo' = 'leltariszam'
           AND coalesce(m ->> 'regi', m ->> 'uj') ~ '^[0-9]{1,9}$' AND n.azon IS NOT NULL
    ) AS naplobol
    ORDER BY szam, naploazon
    ON CONFLICT DO NOTHING;

CREATE OR REPLACE FUNCTION tleltariszamok_ir() RETURNS trigger
    SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    IF TG_OP = 'UPDATE' AND NEW.leltariszam IS NOT DISTINCT FROM OLD.leltariszam THEN
        RETURN NULL;
    END IF;
    IF EXISTS (SELECT FROM tleltariszamok WHERE leltariszam = NEW.leltariszam AND peldany <> NEW.peldanyazon) THEN
        RAISE EXCEPTION 'A(z) % leltári számot a nyilvántartás már kiadta egy másik példánynak, és nem adja ki újra.',
            NEW.leltariszam USING ERRCODE = 'unique_violation';
    END IF;
    INSERT INTO tleltariszamok (leltariszam, peldany) VALUES (NEW.leltariszam, NEW.peldanyazon)
        ON CONFLICT DO NOTHING;
    RETURN NULL;
END
$$ LANGUAGE plpgsql;
REVOKE ALL ON FUNCTION tleltariszamok_ir() FROM PUBLIC;
DROP TRIGGER IF EXISTS tleltariszamok_ir ON tpeldany_adat;
CREATE TRIGGER tleltariszamok_ir AFTER INSERT OR UPDATE OF leltariszam ON tpeldany_adat
    FOR EACH ROW EXECUTE FUNCTION tleltariszamok_ir();

DO $$
DECLARE
    szerep TEXT;
BEGIN
    FOREACH szerep IN ARRAY ARRAY['vendira_konyvtaros', 'vendira_pult', 'vendira_olvaso'] LOOP
        IF EXISTS (SELECT FROM pg_roles WHERE rolname = szerep) THEN
            EXECUTE format('GRANT SELECT ON tleltariszamok TO %I', szerep);
        END IF;
    END LOOP;
END
$$;
