-- The three group roles of a shared register, enforced by the server itself. Run it
-- as a role that may make roles, in the register's database, after postgresql.sql:
--   su - postgres -c "psql -d vendira -f /path/to/db/schema/postgresql-szerepkorok.sql"
-- Running it again does no harm: the roles are made once, and every right is taken
-- back and given anew, so that a run also mends rights given by hand meanwhile.
-- Each librarian's login is made a member of one of them (see the README):
--   vendira_konyvtaros  everything;
--   vendira_pult        the desk: reads everything; records, extends and returns
--                       loans; adds and changes members; deletes no member, and
--                       changes nothing in the catalogue;
--   vendira_olvaso      a reading-room computer: reads the catalogue (books, authors,
--                       publishers, copies), and which copies are out, never to whom;
--                       nothing of the members, the loans, their history or the
--                       change log. The catalogue's columns hold nothing private, so
--                       no view hides a column from it.
-- The program reaches the rows through the views of the tables' own names, which read
-- and write their "_adat" tables with their owner's rights: the rights are given on
-- the views alone, and no role reaches an "_adat" table or writes the change log.
-- Returning a loan deletes it, and the history's trigger then writes
-- tkolcsonzes_elozmeny as the register's owner: no role writes the history itself.

DO $$
DECLARE
    szerep TEXT;
BEGIN
    FOREACH szerep IN ARRAY ARRAY['vendira_konyvtaros', 'vendira_pult', 'vendira_olvaso'] LOOP
        IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = szerep) THEN
            EXECUTE format('CREATE ROLE %I NOLOGIN', szerep);
        END IF;
    END LOOP;
END
$$;

REVOKE ALL ON tkonyvek, tszerzo, kiado, tagok, tkolcsonzes, tkolcsonzes_elozmeny, tnaplo,
    tkonyvek_adat, tszerzo_adat, kiado_adat, tagok_adat, tkolcsonzes_adat
    FROM vendira_konyvtaros, vendira_pult, vendira_olvaso;
REVOKE ALL ON ALL SEQUENCES IN SCHEMA public FROM vendira_konyvtaros, vendira_pult, vendira_olvaso;

GRANT SELECT, INSERT, UPDATE, DELETE ON tkonyvek, tszerzo, kiado, tagok, tkolcsonzes TO vendira_konyvtaros;
GRANT SELECT ON tkolcsonzes_elozmeny, tnaplo TO vendira_konyvtaros;
-- "Biztonsági mentés…" runs pg_dump under the librarian's login: it reads every table
-- and sequence itself, past the views. A librarian reads and writes all of it through
-- the views already, so reading it whole tells nothing new. The restore stays the
-- owner's.
GRANT SELECT ON tkonyvek_adat, tszerzo_adat, kiado_adat, tagok_adat, tkolcsonzes_adat TO vendira_konyvtaros;

-- The desk: exactly what its statements need. A loan is recorded naming its member,
-- title and copy, its day the server's; an extension sets the due day alone; a return
-- deletes the loan, and the history's trigger, not the desk, writes the history.
GRANT SELECT ON tkonyvek, tszerzo, kiado, tagok, tkolcsonzes, tkolcsonzes_elozmeny, tnaplo TO vendira_pult;
GRANT INSERT, UPDATE ON tagok TO vendira_pult;
GRANT INSERT (tag, konyv, peldany), UPDATE (hatarido), DELETE ON tkolcsonzes TO vendira_pult;

GRANT SELECT ON tkonyvek, tszerzo, kiado TO vendira_olvaso;

-- Inserting takes the next id from a sequence: the identity columns' sequences need
-- no right of their own, but a sequence added by hand would.
GRANT USAGE ON ALL SEQUENCES IN SCHEMA public TO vendira_konyvtaros, vendira_pult;
GRANT SELECT ON ALL SEQUENCES IN SCHEMA public TO vendira_konyvtaros;

-- The copies, once postgresql-peldany.sql made them: part of the catalogue. Adding a
-- copy moves the inventory numbers' counter.
DO $$
BEGIN
    IF to_regclass('tpeldany') IS NOT NULL THEN
        REVOKE ALL ON tpeldany, tpeldany_adat, tpeldany_szamlalo FROM vendira_konyvtaros, vendira_pult, vendira_olvaso;
        GRANT SELECT, INSERT, UPDATE, DELETE ON tpeldany TO vendira_konyvtaros;
        GRANT SELECT, UPDATE ON tpeldany_szamlalo TO vendira_konyvtaros;
        GRANT SELECT ON tpeldany_adat TO vendira_konyvtaros;
        GRANT SELECT ON tpeldany TO vendira_pult, vendira_olvaso;
    END IF;
    -- Which copies are out, never to whom: the reading room's look at the loans.
    IF to_regclass('tkolcsonzes_peldanyok') IS NOT NULL THEN
        REVOKE ALL ON tkolcsonzes_peldanyok FROM vendira_konyvtaros, vendira_pult, vendira_olvaso;
        GRANT SELECT ON tkolcsonzes_peldanyok TO vendira_konyvtaros, vendira_pult, vendira_olvaso;
    END IF;
END
$$;

-- The stock's registers, once postgresql-allomany.sql made them: withdrawal lists and
-- stock checks are the librarians' work; the desk reads them, and the reading room the
-- lists, which tell the copies that left the catalogue.
DO $$
BEGIN
    IF to_regclass('ttorlesijegyzek') IS NOT NULL THEN
        REVOKE ALL ON ttorlesijegyzek, ttorlesijegyzek_tetel, tellenorzes, tellenorzes_latott
            FROM vendira_konyvtaros, vendira_pult, vendira_olvaso;
        GRANT SELECT, INSERT, UPDATE, DELETE ON ttorlesijegyzek, ttorlesijegyzek_tetel, tellenorzes, tellenorzes_latott
            TO vendira_konyvtaros;
        GRANT SELECT ON ttorlesijegyzek, ttorlesijegyzek_tetel, tellenorzes, tellenorzes_latott TO vendira_pult;
        GRANT SELECT ON ttorlesijegyzek, ttorlesijegyzek_tetel TO vendira_olvaso;
    END IF;
END
$$;
