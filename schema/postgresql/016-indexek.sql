-- Indexes for the look-ups the program makes on every scan, window and year's figures:
-- a title's loans that name no copy (the copies window, a lending's count of them, the
-- stock check's titles lent without a copy), a member's loans (the desk's limits, the
-- member's open loans and history) and the loans of a span of days (the year's
-- figures). Without them each walks every open loan.
CREATE INDEX IF NOT EXISTS tkolcsonzes_adat_konyv ON tkolcsonzes_adat (konyv);
CREATE INDEX IF NOT EXISTS tkolcsonzes_adat_tag ON tkolcsonzes_adat (tag);
CREATE INDEX IF NOT EXISTS tkolcsonzes_adat_kolcsdatum ON tkolcsonzes_adat (kolcsdatum);
