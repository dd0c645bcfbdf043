-- The three group roles of a shared register, enforced by the server itself. Each
-- librarian's login is made a member of one of them:
--   vendira_konyvtaros  everything;
--   vendira_pult        the desk: reads everything; records, extends and returns
--                       loans; adds and changes members; deletes no member, and
--                       changes nothing in the catalogue;
--   vendira_olvaso      a reading-room computer: reads the catalogue (books, authors,
--                       publishers), nothing of the members, the loans, their history
--                       or the change log. The catalogue's columns hold nothing
--                       private, so no view hides a column from it.
-- The roles are the server's, shared by its databases: they are made once, by the
-- first register that needs them, which takes a login that may make roles; later
-- registers find them. The program reaches the rows through the views of the tables'
-- own names, which read and write their "_adat" tables with their owner's rights: the
-- rights are given on the views alone, and no role reaches an "_adat" table or writes
-- the change log. Returning a loan deletes it, and the history's trigger then writes
-- tkolcsonzes_elozmeny with the librarian's own rights. Every step that makes a
-- table gives the roles their rights on it; every right is taken back and given anew,
-- so that rights given by hand meanwhile are mended.

DO $$
DECLARE
    szerep TEXT;
BEGIN
    FOREACH szerep IN ARRAY ARRAY['vendira_konyvtaros', 'vendira_pult', 'vendira_olvaso'] LOOP
        IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = szerep) THEN
            BEGIN
                EXECUTE format('CREATE ROLE %I NOLOGIN', szerep);
            EXCEPTION
                -- Another register's first connect made it at the same moment.
                WHEN duplicate_object OR unique_violation THEN NULL;
                WHEN insufficient_privilege THEN
                    RAISE EXCEPTION 'A(z) % szerepkör hiányzik a kiszolgálóról, és ez a felhasználó nem hozhatja '
                                    'létre: a rendszergazda hozza létre (CREATE ROLE % NOLOGIN), vagy adjon a '
                                    'felhasználónak CREATEROLE jogot.', szerep, szerep;
            END;
        END IF;
    END LOOP;
END
$$;

REVOKE ALL ON tkonyvek, tszerzo, kiado, tagok, tkolcsonzes, tkolcsonzes_elozmeny, tnaplo,
    tkonyvek_adat, tszerzo_adat, kiado_adat, tagok_adat, tkolcsonzes_adat
    FROM vendira_konyvtaros, vendira_pult, vendira_olvaso;
REVOKE ALL ON ALL SEQUENCES IN SCHEMA public FROM vendira_konyvtaros, vendira_pult, vendira_olvaso;

GRANT SELECT, INSERT, UPDATE, DELETE ON tkonyvek, tszerzo, kiado, tagok, tkolcsonzes TO vendira_konyvtaros;
GRANT SELECT, INSERT ON tkolcsonzes_elozmeny TO vendira_konyvtaros;
GRANT SELECT ON tnaplo TO vendira_konyvtaros;

GRANT SELECT ON tkonyvek, tszerzo, kiado, tagok, tkolcsonzes, tnaplo TO vendira_pult;
GRANT INSERT, UPDATE ON tagok TO vendira_pult;
GRANT INSERT, UPDATE, DELETE ON tkolcsonzes TO vendira_pult;
GRANT SELECT, INSERT ON tkolcsonzes_elozmeny TO vendira_pult;

GRANT SELECT ON tkonyvek, tszerzo, kiado TO vendira_olvaso;

-- Inserting takes the next id from a sequence: the identity columns' sequences need
-- no right of their own, but a sequence added by hand would.
GRANT USAGE ON ALL SEQUENCES IN SCHEMA public TO vendira_konyvtaros, vendira_pult;
