-- Every inventory number the register ever gave, with the copy it was given to:
-- a number once given is never given again, to another copy, whether by a new copy,
-- a renumbering, a number typed or an import, by this program or any other. A copy
-- may take back a number it had itself. The triggers keep the list; the numbers of
-- the copies there now, and those the change log names for copies deleted or
-- renumbered before the list was kept, are its start.
CREATE TABLE tleltariszamok (
    leltariszam INTEGER PRIMARY KEY,
    peldany INTEGER NOT NULL
);

INSERT OR IGNORE INTO tleltariszamok (leltariszam, peldany)
    SELECT leltariszam, peldanyazon FROM tpeldany;

INSERT OR IGNORE INTO tleltariszamok (leltariszam, peldany)
    SELECT CAST(coalesce(json_extract(m.value, '$.regi'), json_extract(m.value, '$.uj')) AS INTEGER), n.azon
      FROM tnaplo n, json_each(n.valtozasok) m
     WHERE n.tabla = 'tpeldany' AND json_valid(n.valtozasok) AND json_extract(m.value, '$.mezo') = 'leltariszam'
       AND coalesce(json_extract(m.value, '$.regi'), json_extract(m.value, '$.uj')) IS NOT NULL
       AND n.azon IS NOT NULL
     ORDER BY n.naploazon;

CREATE TRIGGER tleltariszamok_felvetel AFTER INSERT ON tpeldany FOR EACH ROW BEGIN
    SELECT RAISE(ABORT, 'A leltári számot a nyilvántartás már kiadta egy másik példánynak, és nem adja ki újra.')
     WHERE EXISTS (SELECT 1 FROM tleltariszamok WHERE leltariszam = NEW.leltariszam AND peldany <> NEW.peldanyazon);
    INSERT OR IGNORE INTO tleltariszamok (leltariszam, peldany) VALUES (NEW.leltariszam, NEW.peldanyazon);
END;

CREATE TRIGGER tleltariszamok_atszamozas AFTER UPDATE OF leltariszam ON tpeldany FOR EACH ROW
    WHEN NEW.leltariszam IS NOT OLD.leltariszam BEGIN
    SELECT RAISE(ABORT, 'A leltári számot a nyilvántartás már kiadta egy másik példánynak, és nem adja ki újra.')
     WHERE EXISTS (SELECT 1 FROM tleltariszamok WHERE leltariszam = NEW.leltariszam AND peldany <> NEW.peldanyazon);
    INSERT OR IGNORE INTO tleltariszamok (leltariszam, peldany) VALUES (NEW.leltariszam, NEW.peldanyazon);
END;
