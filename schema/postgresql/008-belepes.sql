-- A member's belepes is the day the program registered it; a member registered
-- before the program kept it, or by another program, has none (NULL). The year's
-- figures read the loans' history by the day lent.

ALTER TABLE tagok_adat ADD COLUMN IF NOT EXISTS belepes DATE;
CREATE OR REPLACE VIEW tagok AS SELECT * FROM tagok_adat ORDER BY tagazon;
CREATE INDEX IF NOT EXISTS tkolcsonzes_elozmeny_kolcsdatum ON tkolcsonzes_elozmeny (kolcsdatum);
