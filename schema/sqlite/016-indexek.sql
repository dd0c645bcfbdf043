-- Indexes for the look-ups the program makes on every scan, window and year's figures:
-- a title's loans that name no copy (the copies window, a lending's count of them, the
-- stock check's titles lent without a copy), a member's loans (the desk's limits, the
-- member's open loans and history) and the loans of a span of days (the year's
-- figures). Without them each walks every open loan.
CREATE INDEX tkolcsonzes_konyv ON tkolcsonzes (konyv);
CREATE INDEX tkolcsonzes_tag ON tkolcsonzes (tag);
CREATE INDEX tkolcsonzes_kolcsdatum ON tkolcsonzes (kolcsdatum);
