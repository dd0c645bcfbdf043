-- Members' joining dates: brings a register made with an older postgresql.sql up to
-- date, after postgresql-peldany.sql. Run it as the owner of the database:
--   psql -h localhost -U ulmara -d vendira -f db/schema/postgresql-belepes.sql
-- Running it again does no harm (PostgreSQL notes each step already done). The
-- program may be running meanwhile: it dates the members it registers from its next
-- connect on.
--
-- The members registered before get no date: the year's figures count them as
-- registered from the start. The loans' history gets an index by the day lent, which
-- the year's figures read by. The view is made again, since a view keeps the columns
-- its table had when it was made; the roles' rights on it stay as they were.

BEGIN;
ALTER TABLE tagok_adat ADD COLUMN IF NOT EXISTS belepes DATE;
CREATE OR REPLACE VIEW tagok AS SELECT * FROM tagok_adat ORDER BY tagazon;
CREATE INDEX IF NOT EXISTS tkolcsonzes_elozmeny_kolcsdatum ON tkolcsonzes_elozmeny (kolcsdatum);
COMMIT;
