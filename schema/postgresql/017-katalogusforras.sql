-- Where a title's record was taken from: forras_katalogus names the catalogue as the
-- settings name it, forras_azonosito is the record's control number there (MARC 001)
-- and forras_szervezet whose number it is (003, the MARC organisation code);
-- forras_datum the day it was taken. A title typed in the register has none of them.
-- The columns are the title's: its change-log trigger and the rights on the view
-- made anew cover them.

ALTER TABLE tkonyvek_adat
    ADD COLUMN IF NOT EXISTS forras_katalogus TEXT,
    ADD COLUMN IF NOT EXISTS forras_azonosito TEXT,
    ADD COLUMN IF NOT EXISTS forras_szervezet TEXT,
    ADD COLUMN IF NOT EXISTS forras_datum DATE;
CREATE OR REPLACE VIEW tkonyvek AS SELECT * FROM tkonyvek_adat ORDER BY konyvazon;
