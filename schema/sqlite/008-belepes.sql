-- A member's belepes is the day the program registered it, as 'YYYY-MM-DD'; a member
-- registered before the program kept it, or by another program, has none (NULL). The
-- year's figures read the loans' history by the day lent.

ALTER TABLE tagok ADD COLUMN belepes TEXT;
CREATE INDEX tkolcsonzes_elozmeny_kolcsdatum ON tkolcsonzes_elozmeny (kolcsdatum);
