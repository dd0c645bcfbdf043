-- A loan's kolcsdatum is the day it was recorded, on the server's calendar (its
-- "timezone" setting). The loans recorded before keep no date: the column is added
-- first with no default (one given with it would stamp every old loan with today),
-- and the default is set after.

ALTER TABLE tkolcsonzes_adat ADD COLUMN IF NOT EXISTS kolcsdatum DATE;
ALTER TABLE tkolcsonzes_adat ALTER COLUMN kolcsdatum SET DEFAULT CURRENT_DATE;
CREATE OR REPLACE VIEW tkolcsonzes AS SELECT * FROM tkolcsonzes_adat ORDER BY kolcsazon;
