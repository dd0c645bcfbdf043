-- The readers' catalogue tells of each copy whether it is out and until when, and
-- whether it is on an exhibition; never to whom nor to which institution. The reading
-- room's role reads those columns alone: which copy a loan names and its two days, and
-- which copy an exhibition item names and whether it came back. Columns, not a view
-- over them, so that no object depends on them and the tables stay free to change.
REVOKE ALL ON tkolcsonzes, tkiallitasi_tetel FROM vendira_olvaso;
GRANT SELECT (peldany, kolcsdatum, hatarido) ON tkolcsonzes TO vendira_olvaso;
GRANT SELECT (peldany, visszaerkezett) ON tkiallitasi_tetel TO vendira_olvaso;
