-- Where a title's record was taken from: forras_katalogus names the catalogue as the
-- settings name it, forras_azonosito is the record's control number there (MARC 001)
-- and forras_szervezet whose number it is (003, the MARC organisation code);
-- forras_datum the day it was taken. A title typed in the register has none of them.

ALTER TABLE tkonyvek ADD COLUMN forras_katalogus TEXT;
ALTER TABLE tkonyvek ADD COLUMN forras_azonosito TEXT;
ALTER TABLE tkonyvek ADD COLUMN forras_szervezet TEXT;
ALTER TABLE tkonyvek ADD COLUMN forras_datum TEXT;
