-- Loans keep the day they were recorded: brings a register made with an older
-- postgresql.sql up to date. Run it as the owner of the database:
--   psql -h localhost -U ulmara -d vendira -f db/schema/postgresql-kolcsdatum.sql
-- Running it again does no harm (PostgreSQL notes that the column is there). The
-- program may be running meanwhile: it shows the dates from its next fill of the
-- loans page.
--
-- The loans recorded so far keep no date: the column is added first with no
-- default (one given with it would stamp every old loan with today), and the
-- default is set after.
-- The view is made again, since a view keeps the columns its table had when it was
-- made; an insert through it that leaves kolcsdatum out takes the table's default.

BEGIN;
ALTER TABLE tkolcsonzes_adat ADD COLUMN IF NOT EXISTS kolcsdatum DATE;
ALTER TABLE tkolcsonzes_adat ALTER COLUMN kolcsdatum SET DEFAULT CURRENT_DATE;
CREATE OR REPLACE VIEW tkolcsonzes AS SELECT * FROM tkolcsonzes_adat ORDER BY kolcsazon;
COMMIT;
