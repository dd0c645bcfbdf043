-- What the readers' catalogue tells of each copy in the stock: its shelf mark, how it
-- may be used, whether it is out and until when, and whether it is on an exhibition;
-- never to whom. A copy on a withdrawal list has left the stock. The catalogue's
-- program reads this view and the catalogue's own tables, nothing else.
CREATE VIEW tkatalogus_peldanyok AS
SELECT p.peldanyazon, p.konyv, p.leltariszam, p.jelzet, p.hasznalat,
       k.kolcsdatum, k.hatarido,
       CASE WHEN k.kolcsazon IS NULL THEN 0 ELSE 1 END AS kolcsonben,
       CASE WHEN EXISTS (SELECT 1 FROM tkiallitasi_tetel t
                         WHERE t.peldany = p.peldanyazon AND t.visszaerkezett IS NULL) THEN 1 ELSE 0 END AS kiallitason
FROM tpeldany p LEFT JOIN tkolcsonzes k ON k.peldany = p.peldanyazon
WHERE NOT EXISTS (SELECT 1 FROM ttorlesijegyzek_tetel w WHERE w.peldany = p.peldanyazon);
