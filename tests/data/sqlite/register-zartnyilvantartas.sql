-- An embedded register as the program made it at version 9 (009-zartnyilvantartas),
-- the first generation that carries its number: its schema as the program's steps
-- made it, with the change log's triggers the program made from its own list.
CREATE TABLE tkonyvek (
    konyvazon INTEGER PRIMARY KEY AUTOINCREMENT,
    cim TEXT,
    szerzo INTEGER,
    szerzo2 INTEGER,
    kiado INTEGER,
    kiadev INTEGER,
    leiras TEXT
);
CREATE TABLE tszerzo (
    szerzoazon INTEGER PRIMARY KEY AUTOINCREMENT,
    nev TEXT,
    szul TEXT,
    nemzetisege TEXT
);
CREATE TABLE kiado (
    kiadazon INTEGER PRIMARY KEY AUTOINCREMENT,
    kiadnev TEXT
);
CREATE TABLE tagok (
    tagazon INTEGER PRIMARY KEY AUTOINCREMENT,
    nev TEXT,
    anyjanev TEXT,
    cim TEXT,
    telszam TEXT,
    szemigszam TEXT
, belepes TEXT);
CREATE TABLE IF NOT EXISTS "tkolcsonzes" (
    kolcsazon INTEGER PRIMARY KEY AUTOINCREMENT,
    tag INTEGER,
    konyv INTEGER,
    kolcsdatum TEXT DEFAULT (date('now', 'localtime'))
, hatarido TEXT, peldany INTEGER);
CREATE TABLE tkolcsonzes_elozmeny (
    elozmenyazon INTEGER PRIMARY KEY AUTOINCREMENT,
    kolcsazon INTEGER,
    tag INTEGER,
    konyv INTEGER,
    kolcsdatum TEXT,
    hatarido TEXT,
    visszahozva TEXT
, peldany INTEGER);
CREATE INDEX tkolcsonzes_elozmeny_tag ON tkolcsonzes_elozmeny (tag);
CREATE INDEX tkolcsonzes_elozmeny_konyv ON tkolcsonzes_elozmeny (konyv);
CREATE TABLE tnaplo (
    naploazon INTEGER PRIMARY KEY AUTOINCREMENT,
    mikor TEXT NOT NULL,
    felhasznalo TEXT NOT NULL DEFAULT '',
    tabla TEXT NOT NULL,
    azon INTEGER,
    muvelet TEXT NOT NULL,
    valtozasok TEXT NOT NULL
);
CREATE INDEX tnaplo_rekord ON tnaplo (tabla, azon);
CREATE INDEX tnaplo_mikor ON tnaplo (mikor);
CREATE INDEX tkolcsonzes_peldany ON tkolcsonzes (peldany);
CREATE INDEX tkolcsonzes_elozmeny_peldany ON tkolcsonzes_elozmeny (peldany);
CREATE TRIGGER tkolcsonzes_elozmenybe AFTER DELETE ON tkolcsonzes FOR EACH ROW BEGIN
    INSERT INTO tkolcsonzes_elozmeny (kolcsazon, tag, konyv, kolcsdatum, hatarido, visszahozva, peldany)
    VALUES (OLD.kolcsazon, OLD.tag, OLD.konyv, OLD.kolcsdatum, OLD.hatarido, date('now', 'localtime'), OLD.peldany);
END;
CREATE TABLE tpeldany (
    peldanyazon INTEGER PRIMARY KEY AUTOINCREMENT,
    konyv INTEGER,
    leltariszam INTEGER NOT NULL UNIQUE,
    jelzet TEXT,
    beszerzes TEXT,
    forras TEXT NOT NULL DEFAULT 'egyéb' CHECK (forras IN ('vétel', 'ajándék', 'csere', 'egyéb')),
    ar INTEGER,
    megjegyzes TEXT
);
CREATE INDEX tpeldany_konyv ON tpeldany (konyv);
CREATE INDEX tpeldany_beszerzes ON tpeldany (beszerzes);
CREATE TABLE tpeldany_szamlalo (
    utolso INTEGER NOT NULL
);
CREATE TABLE ttorlesijegyzek (
    jegyzekazon INTEGER PRIMARY KEY AUTOINCREMENT,
    ev INTEGER NOT NULL,
    sorszam INTEGER NOT NULL,
    datum TEXT NOT NULL,
    lezarva INTEGER NOT NULL DEFAULT 0,
    megjegyzes TEXT,
    UNIQUE (ev, sorszam)
);
CREATE TABLE ttorlesijegyzek_tetel (
    tetelazon INTEGER PRIMARY KEY AUTOINCREMENT,
    jegyzek INTEGER NOT NULL,
    peldany INTEGER NOT NULL UNIQUE,
    ok TEXT NOT NULL CHECK (ok IN ('elhasználódott', 'elavult', 'fölösleges példány', 'elveszett (olvasó térítette)',
                                   'behajthatatlan követelés', 'elemi kár', 'bűncselekmény', 'hiány (állományellenőrzés)')),
    ertek INTEGER
, leltariszam INTEGER, cim TEXT, jelzet TEXT);
CREATE INDEX ttorlesijegyzek_tetel_jegyzek ON ttorlesijegyzek_tetel (jegyzek);
CREATE TABLE tellenorzes (
    ellenorzesazon INTEGER PRIMARY KEY AUTOINCREMENT,
    nev TEXT NOT NULL,
    datum TEXT NOT NULL,
    lezarva TEXT
, hatokor TEXT NOT NULL DEFAULT 'teljes' CHECK (hatokor IN ('teljes', 'jelzet', 'szamok')), jelzet_elotag TEXT, szamtol INTEGER, szamig INTEGER);
CREATE TABLE tellenorzes_latott (
    latottazon INTEGER PRIMARY KEY AUTOINCREMENT,
    ellenorzes INTEGER NOT NULL,
    leltariszam INTEGER NOT NULL,
    peldany INTEGER,
    allapot TEXT NOT NULL CHECK (allapot IN ('látott', 'ismeretlen', 'törölt', 'kölcsönben', 'kint', 'hiányzik')), cim TEXT, jelzet TEXT, ertek INTEGER, megjegyzes TEXT,
    UNIQUE (ellenorzes, leltariszam)
);
CREATE INDEX tellenorzes_latott_peldany ON tellenorzes_latott (peldany);
CREATE INDEX tkolcsonzes_elozmeny_kolcsdatum ON tkolcsonzes_elozmeny (kolcsdatum);
CREATE TRIGGER ttorlesijegyzek_lezart_modositas BEFORE UPDATE ON ttorlesijegyzek WHEN OLD.lezarva <> 0 BEGIN
    SELECT RAISE(ABORT, 'A lezárt törlési jegyzék nem módosítható.');
END;
CREATE TRIGGER ttorlesijegyzek_lezart_torles BEFORE DELETE ON ttorlesijegyzek WHEN OLD.lezarva <> 0 BEGIN
    SELECT RAISE(ABORT, 'A lezárt törlési jegyzék nem törölhető.');
END;
CREATE TRIGGER ttorlesijegyzek_tetel_lezart_felvetel BEFORE INSERT ON ttorlesijegyzek_tetel
    WHEN EXISTS (SELECT 1 FROM ttorlesijegyzek WHERE jegyzekazon = NEW.jegyzek AND lezarva <> 0) BEGIN
    SELECT RAISE(ABORT, 'A lezárt törlési jegyzék nem módosítható.');
END;
CREATE TRIGGER ttorlesijegyzek_tetel_lezart_modositas BEFORE UPDATE ON ttorlesijegyzek_tetel
    WHEN EXISTS (SELECT 1 FROM ttorlesijegyzek WHERE jegyzekazon IN (OLD.jegyzek, NEW.jegyzek) AND lezarva <> 0) BEGIN
    SELECT RAISE(ABORT, 'A lezárt törlési jegyzék nem módosítható.');
END;
CREATE TRIGGER ttorlesijegyzek_tetel_lezart_torles BEFORE DELETE ON ttorlesijegyzek_tetel
    WHEN EXISTS (SELECT 1 FROM ttorlesijegyzek WHERE jegyzekazon = OLD.jegyzek AND lezarva <> 0) BEGIN
    SELECT RAISE(ABORT, 'A lezárt törlési jegyzék nem módosítható.');
END;
CREATE TRIGGER tellenorzes_lezart_modositas BEFORE UPDATE ON tellenorzes WHEN OLD.lezarva IS NOT NULL BEGIN
    SELECT RAISE(ABORT, 'A lezárt állományellenőrzés nem módosítható.');
END;
CREATE TRIGGER tellenorzes_lezart_torles BEFORE DELETE ON tellenorzes WHEN OLD.lezarva IS NOT NULL BEGIN
    SELECT RAISE(ABORT, 'A lezárt állományellenőrzés nem törölhető.');
END;
CREATE TRIGGER tellenorzes_latott_lezart_felvetel BEFORE INSERT ON tellenorzes_latott
    WHEN EXISTS (SELECT 1 FROM tellenorzes WHERE ellenorzesazon = NEW.ellenorzes AND lezarva IS NOT NULL) BEGIN
    SELECT RAISE(ABORT, 'A lezárt állományellenőrzés nem módosítható.');
END;
CREATE TRIGGER tellenorzes_latott_lezart_modositas BEFORE UPDATE ON tellenorzes_latott
    WHEN EXISTS (SELECT 1 FROM tellenorzes WHERE ellenorzesazon IN (OLD.ellenorzes, NEW.ellenorzes) AND lezarva IS NOT NULL) BEGIN
    SELECT RAISE(ABORT, 'A lezárt állományellenőrzés nem módosítható.');
END;
CREATE TRIGGER tellenorzes_latott_lezart_torles BEFORE DELETE ON tellenorzes_latott
    WHEN EXISTS (SELECT 1 FROM tellenorzes WHERE ellenorzesazon = OLD.ellenorzes AND lezarva IS NOT NULL) BEGIN
    SELECT RAISE(ABORT, 'A lezárt állományellenőrzés nem módosítható.');
END;
CREATE TRIGGER tpeldany_nyilvantartott_torles BEFORE DELETE ON tpeldany
    WHEN EXISTS (SELECT 1 FROM ttorlesijegyzek_tetel WHERE peldany = OLD.peldanyazon)
      OR EXISTS (SELECT 1 FROM tellenorzes_latott WHERE peldany = OLD.peldanyazon)
      OR EXISTS (SELECT 1 FROM tkolcsonzes WHERE peldany = OLD.peldanyazon)
      OR EXISTS (SELECT 1 FROM tkolcsonzes_elozmeny WHERE peldany = OLD.peldanyazon) BEGIN
    SELECT RAISE(ABORT, 'A jegyzéken, ellenőrzésben vagy kölcsönzésben szereplő példány nem törölhető.');
END;
CREATE TRIGGER tpeldany_nyilvantartott_atszamozas BEFORE UPDATE OF leltariszam ON tpeldany
    WHEN NEW.leltariszam IS NOT OLD.leltariszam AND (
         EXISTS (SELECT 1 FROM ttorlesijegyzek_tetel WHERE peldany = OLD.peldanyazon)
      OR EXISTS (SELECT 1 FROM tellenorzes_latott WHERE peldany = OLD.peldanyazon)
      OR EXISTS (SELECT 1 FROM tkolcsonzes WHERE peldany = OLD.peldanyazon)
      OR EXISTS (SELECT 1 FROM tkolcsonzes_elozmeny WHERE peldany = OLD.peldanyazon)) BEGIN
    SELECT RAISE(ABORT, 'A jegyzéken, ellenőrzésben vagy kölcsönzésben szereplő példány nem számozható át.');
END;
CREATE TRIGGER tkonyvek_peldanyos_torles BEFORE DELETE ON tkonyvek
    WHEN EXISTS (SELECT 1 FROM tpeldany WHERE konyv = OLD.konyvazon) BEGIN
    SELECT RAISE(ABORT, 'A könyvnek példányai vannak: előbb a példányait kell törölni.');
END;
CREATE TRIGGER tkonyvek_naplo_felvetel AFTER INSERT ON tkonyvek FOR EACH ROW BEGIN INSERT INTO tnaplo (mikor, tabla, azon, muvelet, valtozasok) SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), 'tkonyvek', NEW."konyvazon", 'felvétel', json_group_array(json_object('mezo', m, 'regi', r, 'uj', u)) FROM (SELECT 'cim' AS m, NULL AS r, NEW."cim" AS u UNION ALL SELECT 'szerzo' AS m, NULL AS r, NEW."szerzo" AS u UNION ALL SELECT 'szerzo2' AS m, NULL AS r, NEW."szerzo2" AS u UNION ALL SELECT 'kiado' AS m, NULL AS r, NEW."kiado" AS u UNION ALL SELECT 'kiadev' AS m, NULL AS r, NEW."kiadev" AS u UNION ALL SELECT 'leiras' AS m, NULL AS r, NEW."leiras" AS u) WHERE m IS NOT NULL AND u IS NOT NULL; END;
CREATE TRIGGER tkonyvek_naplo_modositas AFTER UPDATE ON tkonyvek FOR EACH ROW BEGIN INSERT INTO tnaplo (mikor, tabla, azon, muvelet, valtozasok) SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), 'tkonyvek', NEW."konyvazon", 'módosítás', json_group_array(json_object('mezo', m, 'regi', r, 'uj', u)) FROM (SELECT 'cim' AS m, OLD."cim" AS r, NEW."cim" AS u UNION ALL SELECT 'szerzo' AS m, OLD."szerzo" AS r, NEW."szerzo" AS u UNION ALL SELECT 'szerzo2' AS m, OLD."szerzo2" AS r, NEW."szerzo2" AS u UNION ALL SELECT 'kiado' AS m, OLD."kiado" AS r, NEW."kiado" AS u UNION ALL SELECT 'kiadev' AS m, OLD."kiadev" AS r, NEW."kiadev" AS u UNION ALL SELECT 'leiras' AS m, OLD."leiras" AS r, NEW."leiras" AS u) WHERE m IS NOT NULL AND r IS NOT u HAVING count(*) > 0; END;
CREATE TRIGGER tkonyvek_naplo_torles AFTER DELETE ON tkonyvek FOR EACH ROW BEGIN INSERT INTO tnaplo (mikor, tabla, azon, muvelet, valtozasok) SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), 'tkonyvek', OLD."konyvazon", 'törlés', json_group_array(json_object('mezo', m, 'regi', r, 'uj', u)) FROM (SELECT 'cim' AS m, OLD."cim" AS r, NULL AS u UNION ALL SELECT 'szerzo' AS m, OLD."szerzo" AS r, NULL AS u UNION ALL SELECT 'szerzo2' AS m, OLD."szerzo2" AS r, NULL AS u UNION ALL SELECT 'kiado' AS m, OLD."kiado" AS r, NULL AS u UNION ALL SELECT 'kiadev' AS m, OLD."kiadev" AS r, NULL AS u UNION ALL SELECT 'leiras' AS m, OLD."leiras" AS r, NULL AS u) WHERE m IS NOT NULL AND r IS NOT NULL; END;
CREATE TRIGGER tszerzo_naplo_felvetel AFTER INSERT ON tszerzo FOR EACH ROW BEGIN INSERT INTO tnaplo (mikor, tabla, azon, muvelet, valtozasok) SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), 'tszerzo', NEW."szerzoazon", 'felvétel', json_group_array(json_object('mezo', m, 'regi', r, 'uj', u)) FROM (SELECT 'nev' AS m, NULL AS r, NEW."nev" AS u UNION ALL SELECT 'szul' AS m, NULL AS r, NEW."szul" AS u UNION ALL SELECT 'nemzetisege' AS m, NULL AS r, NEW."nemzetisege" AS u) WHERE m IS NOT NULL AND u IS NOT NULL; END;
CREATE TRIGGER tszerzo_naplo_modositas AFTER UPDATE ON tszerzo FOR EACH ROW BEGIN INSERT INTO tnaplo (mikor, tabla, azon, muvelet, valtozasok) SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), 'tszerzo', NEW."szerzoazon", 'módosítás', json_group_array(json_object('mezo', m, 'regi', r, 'uj', u)) FROM (SELECT 'nev' AS m, OLD."nev" AS r, NEW."nev" AS u UNION ALL SELECT 'szul' AS m, OLD."szul" AS r, NEW."szul" AS u UNION ALL SELECT 'nemzetisege' AS m, OLD."nemzetisege" AS r, NEW."nemzetisege" AS u) WHERE m IS NOT NULL AND r IS NOT u HAVING count(*) > 0; END;
CREATE TRIGGER tszerzo_naplo_torles AFTER DELETE ON tszerzo FOR EACH ROW BEGIN INSERT INTO tnaplo (mikor, tabla, azon, muvelet, valtozasok) SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), 'tszerzo', OLD."szerzoazon", 'törlés', json_group_array(json_object('mezo', m, 'regi', r, 'uj', u)) FROM (SELECT 'nev' AS m, OLD."nev" AS r, NULL AS u UNION ALL SELECT 'szul' AS m, OLD."szul" AS r, NULL AS u UNION ALL SELECT 'nemzetisege' AS m, OLD."nemzetisege" AS r, NULL AS u) WHERE m IS NOT NULL AND r IS NOT NULL; END;
CREATE TRIGGER kiado_naplo_felvetel AFTER INSERT ON kiado FOR EACH ROW BEGIN INSERT INTO tnaplo (mikor, tabla, azon, muvelet, valtozasok) SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), 'kiado', NEW."kiadazon", 'felvétel', json_group_array(json_object('mezo', m, 'regi', r, 'uj', u)) FROM (SELECT 'kiadnev' AS m, NULL AS r, NEW."kiadnev" AS u) WHERE m IS NOT NULL AND u IS NOT NULL; END;
CREATE TRIGGER kiado_naplo_modositas AFTER UPDATE ON kiado FOR EACH ROW BEGIN INSERT INTO tnaplo (mikor, tabla, azon, muvelet, valtozasok) SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), 'kiado', NEW."kiadazon", 'módosítás', json_group_array(json_object('mezo', m, 'regi', r, 'uj', u)) FROM (SELECT 'kiadnev' AS m, OLD."kiadnev" AS r, NEW."kiadnev" AS u) WHERE m IS NOT NULL AND r IS NOT u HAVING count(*) > 0; END;
CREATE TRIGGER kiado_naplo_torles AFTER DELETE ON kiado FOR EACH ROW BEGIN INSERT INTO tnaplo (mikor, tabla, azon, muvelet, valtozasok) SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), 'kiado', OLD."kiadazon", 'törlés', json_group_array(json_object('mezo', m, 'regi', r, 'uj', u)) FROM (SELECT 'kiadnev' AS m, OLD."kiadnev" AS r, NULL AS u) WHERE m IS NOT NULL AND r IS NOT NULL; END;
CREATE TRIGGER tagok_naplo_felvetel AFTER INSERT ON tagok FOR EACH ROW BEGIN INSERT INTO tnaplo (mikor, tabla, azon, muvelet, valtozasok) SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), 'tagok', NEW."tagazon", 'felvétel', json_group_array(json_object('mezo', m, 'regi', r, 'uj', u)) FROM (SELECT 'nev' AS m, NULL AS r, NEW."nev" AS u UNION ALL SELECT 'anyjanev' AS m, NULL AS r, NEW."anyjanev" AS u UNION ALL SELECT 'cim' AS m, NULL AS r, NEW."cim" AS u UNION ALL SELECT 'telszam' AS m, NULL AS r, NEW."telszam" AS u UNION ALL SELECT 'szemigszam' AS m, NULL AS r, NEW."szemigszam" AS u UNION ALL SELECT 'belepes' AS m, NULL AS r, NEW."belepes" AS u) WHERE m IS NOT NULL AND u IS NOT NULL; END;
CREATE TRIGGER tagok_naplo_modositas AFTER UPDATE ON tagok FOR EACH ROW BEGIN INSERT INTO tnaplo (mikor, tabla, azon, muvelet, valtozasok) SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), 'tagok', NEW."tagazon", 'módosítás', json_group_array(json_object('mezo', m, 'regi', r, 'uj', u)) FROM (SELECT 'nev' AS m, OLD."nev" AS r, NEW."nev" AS u UNION ALL SELECT 'anyjanev' AS m, OLD."anyjanev" AS r, NEW."anyjanev" AS u UNION ALL SELECT 'cim' AS m, OLD."cim" AS r, NEW."cim" AS u UNION ALL SELECT 'telszam' AS m, OLD."telszam" AS r, NEW."telszam" AS u UNION ALL SELECT 'szemigszam' AS m, OLD."szemigszam" AS r, NEW."szemigszam" AS u UNION ALL SELECT 'belepes' AS m, OLD."belepes" AS r, NEW."belepes" AS u) WHERE m IS NOT NULL AND r IS NOT u HAVING count(*) > 0; END;
CREATE TRIGGER tagok_naplo_torles AFTER DELETE ON tagok FOR EACH ROW BEGIN INSERT INTO tnaplo (mikor, tabla, azon, muvelet, valtozasok) SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), 'tagok', OLD."tagazon", 'törlés', json_group_array(json_object('mezo', m, 'regi', r, 'uj', u)) FROM (SELECT 'nev' AS m, OLD."nev" AS r, NULL AS u UNION ALL SELECT 'anyjanev' AS m, OLD."anyjanev" AS r, NULL AS u UNION ALL SELECT 'cim' AS m, OLD."cim" AS r, NULL AS u UNION ALL SELECT 'telszam' AS m, OLD."telszam" AS r, NULL AS u UNION ALL SELECT 'szemigszam' AS m, OLD."szemigszam" AS r, NULL AS u UNION ALL SELECT 'belepes' AS m, OLD."belepes" AS r, NULL AS u) WHERE m IS NOT NULL AND r IS NOT NULL; END;
CREATE TRIGGER tkolcsonzes_naplo_felvetel AFTER INSERT ON tkolcsonzes FOR EACH ROW BEGIN INSERT INTO tnaplo (mikor, tabla, azon, muvelet, valtozasok) SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), 'tkolcsonzes', NEW."kolcsazon", 'felvétel', json_group_array(json_object('mezo', m, 'regi', r, 'uj', u)) FROM (SELECT 'tag' AS m, NULL AS r, NEW."tag" AS u UNION ALL SELECT 'konyv' AS m, NULL AS r, NEW."konyv" AS u UNION ALL SELECT 'kolcsdatum' AS m, NULL AS r, NEW."kolcsdatum" AS u UNION ALL SELECT 'hatarido' AS m, NULL AS r, NEW."hatarido" AS u UNION ALL SELECT 'peldany' AS m, NULL AS r, NEW."peldany" AS u) WHERE m IS NOT NULL AND u IS NOT NULL; END;
CREATE TRIGGER tkolcsonzes_naplo_modositas AFTER UPDATE ON tkolcsonzes FOR EACH ROW BEGIN INSERT INTO tnaplo (mikor, tabla, azon, muvelet, valtozasok) SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), 'tkolcsonzes', NEW."kolcsazon", 'módosítás', json_group_array(json_object('mezo', m, 'regi', r, 'uj', u)) FROM (SELECT 'tag' AS m, OLD."tag" AS r, NEW."tag" AS u UNION ALL SELECT 'konyv' AS m, OLD."konyv" AS r, NEW."konyv" AS u UNION ALL SELECT 'kolcsdatum' AS m, OLD."kolcsdatum" AS r, NEW."kolcsdatum" AS u UNION ALL SELECT 'hatarido' AS m, OLD."hatarido" AS r, NEW."hatarido" AS u UNION ALL SELECT 'peldany' AS m, OLD."peldany" AS r, NEW."peldany" AS u) WHERE m IS NOT NULL AND r IS NOT u HAVING count(*) > 0; END;
CREATE TRIGGER tkolcsonzes_naplo_torles AFTER DELETE ON tkolcsonzes FOR EACH ROW BEGIN INSERT INTO tnaplo (mikor, tabla, azon, muvelet, valtozasok) SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), 'tkolcsonzes', OLD."kolcsazon", 'törlés', json_group_array(json_object('mezo', m, 'regi', r, 'uj', u)) FROM (SELECT 'tag' AS m, OLD."tag" AS r, NULL AS u UNION ALL SELECT 'konyv' AS m, OLD."konyv" AS r, NULL AS u UNION ALL SELECT 'kolcsdatum' AS m, OLD."kolcsdatum" AS r, NULL AS u UNION ALL SELECT 'hatarido' AS m, OLD."hatarido" AS r, NULL AS u UNION ALL SELECT 'peldany' AS m, OLD."peldany" AS r, NULL AS u) WHERE m IS NOT NULL AND r IS NOT NULL; END;
CREATE TRIGGER tpeldany_naplo_felvetel AFTER INSERT ON tpeldany FOR EACH ROW BEGIN INSERT INTO tnaplo (mikor, tabla, azon, muvelet, valtozasok) SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), 'tpeldany', NEW."peldanyazon", 'felvétel', json_group_array(json_object('mezo', m, 'regi', r, 'uj', u)) FROM (SELECT 'konyv' AS m, NULL AS r, NEW."konyv" AS u UNION ALL SELECT 'leltariszam' AS m, NULL AS r, NEW."leltariszam" AS u UNION ALL SELECT 'jelzet' AS m, NULL AS r, NEW."jelzet" AS u UNION ALL SELECT 'beszerzes' AS m, NULL AS r, NEW."beszerzes" AS u UNION ALL SELECT 'forras' AS m, NULL AS r, NEW."forras" AS u UNION ALL SELECT 'ar' AS m, NULL AS r, NEW."ar" AS u UNION ALL SELECT 'megjegyzes' AS m, NULL AS r, NEW."megjegyzes" AS u) WHERE m IS NOT NULL AND u IS NOT NULL; END;
CREATE TRIGGER tpeldany_naplo_modositas AFTER UPDATE ON tpeldany FOR EACH ROW BEGIN INSERT INTO tnaplo (mikor, tabla, azon, muvelet, valtozasok) SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), 'tpeldany', NEW."peldanyazon", 'módosítás', json_group_array(json_object('mezo', m, 'regi', r, 'uj', u)) FROM (SELECT 'konyv' AS m, OLD."konyv" AS r, NEW."konyv" AS u UNION ALL SELECT 'leltariszam' AS m, OLD."leltariszam" AS r, NEW."leltariszam" AS u UNION ALL SELECT 'jelzet' AS m, OLD."jelzet" AS r, NEW."jelzet" AS u UNION ALL SELECT 'beszerzes' AS m, OLD."beszerzes" AS r, NEW."beszerzes" AS u UNION ALL SELECT 'forras' AS m, OLD."forras" AS r, NEW."forras" AS u UNION ALL SELECT 'ar' AS m, OLD."ar" AS r, NEW."ar" AS u UNION ALL SELECT 'megjegyzes' AS m, OLD."megjegyzes" AS r, NEW."megjegyzes" AS u) WHERE m IS NOT NULL AND r IS NOT u HAVING count(*) > 0; END;
CREATE TRIGGER tpeldany_naplo_torles AFTER DELETE ON tpeldany FOR EACH ROW BEGIN INSERT INTO tnaplo (mikor, tabla, azon, muvelet, valtozasok) SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), 'tpeldany', OLD."peldanyazon", 'törlés', json_group_array(json_object('mezo', m, 'regi', r, 'uj', u)) FROM (SELECT 'konyv' AS m, OLD."konyv" AS r, NULL AS u UNION ALL SELECT 'leltariszam' AS m, OLD."leltariszam" AS r, NULL AS u UNION ALL SELECT 'jelzet' AS m, OLD."jelzet" AS r, NULL AS u UNION ALL SELECT 'beszerzes' AS m, OLD."beszerzes" AS r, NULL AS u UNION ALL SELECT 'forras' AS m, OLD."forras" AS r, NULL AS u UNION ALL SELECT 'ar' AS m, OLD."ar" AS r, NULL AS u UNION ALL SELECT 'megjegyzes' AS m, OLD."megjegyzes" AS r, NULL AS u) WHERE m IS NOT NULL AND r IS NOT NULL; END;
CREATE TRIGGER ttorlesijegyzek_naplo_felvetel AFTER INSERT ON ttorlesijegyzek FOR EACH ROW BEGIN INSERT INTO tnaplo (mikor, tabla, azon, muvelet, valtozasok) SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), 'ttorlesijegyzek', NEW."jegyzekazon", 'felvétel', json_group_array(json_object('mezo', m, 'regi', r, 'uj', u)) FROM (SELECT 'ev' AS m, NULL AS r, NEW."ev" AS u UNION ALL SELECT 'sorszam' AS m, NULL AS r, NEW."sorszam" AS u UNION ALL SELECT 'datum' AS m, NULL AS r, NEW."datum" AS u UNION ALL SELECT 'lezarva' AS m, NULL AS r, NEW."lezarva" AS u UNION ALL SELECT 'megjegyzes' AS m, NULL AS r, NEW."megjegyzes" AS u) WHERE m IS NOT NULL AND u IS NOT NULL; END;
CREATE TRIGGER ttorlesijegyzek_naplo_modositas AFTER UPDATE ON ttorlesijegyzek FOR EACH ROW BEGIN INSERT INTO tnaplo (mikor, tabla, azon, muvelet, valtozasok) SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), 'ttorlesijegyzek', NEW."jegyzekazon", 'módosítás', json_group_array(json_object('mezo', m, 'regi', r, 'uj', u)) FROM (SELECT 'ev' AS m, OLD."ev" AS r, NEW."ev" AS u UNION ALL SELECT 'sorszam' AS m, OLD."sorszam" AS r, NEW."sorszam" AS u UNION ALL SELECT 'datum' AS m, OLD."datum" AS r, NEW."datum" AS u UNION ALL SELECT 'lezarva' AS m, OLD."lezarva" AS r, NEW."lezarva" AS u UNION ALL SELECT 'megjegyzes' AS m, OLD."megjegyzes" AS r, NEW."megjegyzes" AS u) WHERE m IS NOT NULL AND r IS NOT u HAVING count(*) > 0; END;
CREATE TRIGGER ttorlesijegyzek_naplo_torles AFTER DELETE ON ttorlesijegyzek FOR EACH ROW BEGIN INSERT INTO tnaplo (mikor, tabla, azon, muvelet, valtozasok) SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), 'ttorlesijegyzek', OLD."jegyzekazon", 'törlés', json_group_array(json_object('mezo', m, 'regi', r, 'uj', u)) FROM (SELECT 'ev' AS m, OLD."ev" AS r, NULL AS u UNION ALL SELECT 'sorszam' AS m, OLD."sorszam" AS r, NULL AS u UNION ALL SELECT 'datum' AS m, OLD."datum" AS r, NULL AS u UNION ALL SELECT 'lezarva' AS m, OLD."lezarva" AS r, NULL AS u UNION ALL SELECT 'megjegyzes' AS m, OLD."megjegyzes" AS r, NULL AS u) WHERE m IS NOT NULL AND r IS NOT NULL; END;
CREATE TRIGGER ttorlesijegyzek_tetel_naplo_felvetel AFTER INSERT ON ttorlesijegyzek_tetel FOR EACH ROW BEGIN INSERT INTO tnaplo (mikor, tabla, azon, muvelet, valtozasok) SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), 'ttorlesijegyzek_tetel', NEW."tetelazon", 'felvétel', json_group_array(json_object('mezo', m, 'regi', r, 'uj', u)) FROM (SELECT 'jegyzek' AS m, NULL AS r, NEW."jegyzek" AS u UNION ALL SELECT 'peldany' AS m, NULL AS r, NEW."peldany" AS u UNION ALL SELECT 'ok' AS m, NULL AS r, NEW."ok" AS u UNION ALL SELECT 'ertek' AS m, NULL AS r, NEW."ertek" AS u UNION ALL SELECT 'leltariszam' AS m, NULL AS r, NEW."leltariszam" AS u UNION ALL SELECT 'cim' AS m, NULL AS r, NEW."cim" AS u UNION ALL SELECT 'jelzet' AS m, NULL AS r, NEW."jelzet" AS u) WHERE m IS NOT NULL AND u IS NOT NULL; END;
CREATE TRIGGER ttorlesijegyzek_tetel_naplo_modositas AFTER UPDATE ON ttorlesijegyzek_tetel FOR EACH ROW BEGIN INSERT INTO tnaplo (mikor, tabla, azon, muvelet, valtozasok) SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), 'ttorlesijegyzek_tetel', NEW."tetelazon", 'módosítás', json_group_array(json_object('mezo', m, 'regi', r, 'uj', u)) FROM (SELECT 'jegyzek' AS m, OLD."jegyzek" AS r, NEW."jegyzek" AS u UNION ALL SELECT 'peldany' AS m, OLD."peldany" AS r, NEW."peldany" AS u UNION ALL SELECT 'ok' AS m, OLD."ok" AS r, NEW."ok" AS u UNION ALL SELECT 'ertek' AS m, OLD."ertek" AS r, NEW."ertek" AS u UNION ALL SELECT 'leltariszam' AS m, OLD."leltariszam" AS r, NEW."leltariszam" AS u UNION ALL SELECT 'cim' AS m, OLD."cim" AS r, NEW."cim" AS u UNION ALL SELECT 'jelzet' AS m, OLD."jelzet" AS r, NEW."jelzet" AS u) WHERE m IS NOT NULL AND r IS NOT u HAVING count(*) > 0; END;
CREATE TRIGGER ttorlesijegyzek_tetel_naplo_torles AFTER DELETE ON ttorlesijegyzek_tetel FOR EACH ROW BEGIN INSERT INTO tnaplo (mikor, tabla, azon, muvelet, valtozasok) SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), 'ttorlesijegyzek_tetel', OLD."tetelazon", 'törlés', json_group_array(json_object('mezo', m, 'regi', r, 'uj', u)) FROM (SELECT 'jegyzek' AS m, OLD."jegyzek" AS r, NULL AS u UNION ALL SELECT 'peldany' AS m, OLD."peldany" AS r, NULL AS u UNION ALL SELECT 'ok' AS m, OLD."ok" AS r, NULL AS u UNION ALL SELECT 'ertek' AS m, OLD."ertek" AS r, NULL AS u UNION ALL SELECT 'leltariszam' AS m, OLD."leltariszam" AS r, NULL AS u UNION ALL SELECT 'cim' AS m, OLD."cim" AS r, NULL AS u UNION ALL SELECT 'jelzet' AS m, OLD."jelzet" AS r, NULL AS u) WHERE m IS NOT NULL AND r IS NOT NULL; END;
CREATE TRIGGER tellenorzes_naplo_felvetel AFTER INSERT ON tellenorzes FOR EACH ROW BEGIN INSERT INTO tnaplo (mikor, tabla, azon, muvelet, valtozasok) SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), 'tellenorzes', NEW."ellenorzesazon", 'felvétel', json_group_array(json_object('mezo', m, 'regi', r, 'uj', u)) FROM (SELECT 'nev' AS m, NULL AS r, NEW."nev" AS u UNION ALL SELECT 'datum' AS m, NULL AS r, NEW."datum" AS u UNION ALL SELECT 'lezarva' AS m, NULL AS r, NEW."lezarva" AS u UNION ALL SELECT 'hatokor' AS m, NULL AS r, NEW."hatokor" AS u UNION ALL SELECT 'jelzet_elotag' AS m, NULL AS r, NEW."jelzet_elotag" AS u UNION ALL SELECT 'szamtol' AS m, NULL AS r, NEW."szamtol" AS u UNION ALL SELECT 'szamig' AS m, NULL AS r, NEW."szamig" AS u) WHERE m IS NOT NULL AND u IS NOT NULL; END;
CREATE TRIGGER tellenorzes_naplo_modositas AFTER UPDATE ON tellenorzes FOR EACH ROW BEGIN INSERT INTO tnaplo (mikor, tabla, azon, muvelet, valtozasok) SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), 'tellenorzes', NEW."ellenorzesazon", 'módosítás', json_group_array(json_object('mezo', m, 'regi', r, 'uj', u)) FROM (SELECT 'nev' AS m, OLD."nev" AS r, NEW."nev" AS u UNION ALL SELECT 'datum' AS m, OLD."datum" AS r, NEW."datum" AS u UNION ALL SELECT 'lezarva' AS m, OLD."lezarva" AS r, NEW."lezarva" AS u UNION ALL SELECT 'hatokor' AS m, OLD."hatokor" AS r, NEW."hatokor" AS u UNION ALL SELECT 'jelzet_elotag' AS m, OLD."jelzet_elotag" AS r, NEW."jelzet_elotag" AS u UNION ALL SELECT 'szamtol' AS m, OLD."szamtol" AS r, NEW."szamtol" AS u UNION ALL SELECT 'szamig' AS m, OLD."szamig" AS r, NEW."szamig" AS u) WHERE m IS NOT NULL AND r IS NOT u HAVING count(*) > 0; END;
CREATE TRIGGER tellenorzes_naplo_torles AFTER DELETE ON tellenorzes FOR EACH ROW BEGIN INSERT INTO tnaplo (mikor, tabla, azon, muvelet, valtozasok) SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), 'tellenorzes', OLD."ellenorzesazon", 'törlés', json_group_array(json_object('mezo', m, 'regi', r, 'uj', u)) FROM (SELECT 'nev' AS m, OLD."nev" AS r, NULL AS u UNION ALL SELECT 'datum' AS m, OLD."datum" AS r, NULL AS u UNION ALL SELECT 'lezarva' AS m, OLD."lezarva" AS r, NULL AS u UNION ALL SELECT 'hatokor' AS m, OLD."hatokor" AS r, NULL AS u UNION ALL SELECT 'jelzet_elotag' AS m, OLD."jelzet_elotag" AS r, NULL AS u UNION ALL SELECT 'szamtol' AS m, OLD."szamtol" AS r, NULL AS u UNION ALL SELECT 'szamig' AS m, OLD."szamig" AS r, NULL AS u) WHERE m IS NOT NULL AND r IS NOT NULL; END;
CREATE TRIGGER tellenorzes_latott_naplo_felvetel AFTER INSERT ON tellenorzes_latott FOR EACH ROW BEGIN INSERT INTO tnaplo (mikor, tabla, azon, muvelet, valtozasok) SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), 'tellenorzes_latott', NEW."latottazon", 'felvétel', json_group_array(json_object('mezo', m, 'regi', r, 'uj', u)) FROM (SELECT 'ellenorzes' AS m, NULL AS r, NEW."ellenorzes" AS u UNION ALL SELECT 'leltariszam' AS m, NULL AS r, NEW."leltariszam" AS u UNION ALL SELECT 'peldany' AS m, NULL AS r, NEW."peldany" AS u UNION ALL SELECT 'allapot' AS m, NULL AS r, NEW."allapot" AS u UNION ALL SELECT 'cim' AS m, NULL AS r, NEW."cim" AS u UNION ALL SELECT 'jelzet' AS m, NULL AS r, NEW."jelzet" AS u UNION ALL SELECT 'ertek' AS m, NULL AS r, NEW."ertek" AS u UNION ALL SELECT 'megjegyzes' AS m, NULL AS r, NEW."megjegyzes" AS u) WHERE m IS NOT NULL AND u IS NOT NULL; END;
CREATE TRIGGER tellenorzes_latott_naplo_modositas AFTER UPDATE ON tellenorzes_latott FOR EACH ROW BEGIN INSERT INTO tnaplo (mikor, tabla, azon, muvelet, valtozasok) SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), 'tellenorzes_latott', NEW."latottazon", 'módosítás', json_group_array(json_object('mezo', m, 'regi', r, 'uj', u)) FROM (SELECT 'ellenorzes' AS m, OLD."ellenorzes" AS r, NEW."ellenorzes" AS u UNION ALL SELECT 'leltariszam' AS m, OLD."leltariszam" AS r, NEW."leltariszam" AS u UNION ALL SELECT 'peldany' AS m, OLD."peldany" AS r, NEW."peldany" AS u UNION ALL SELECT 'allapot' AS m, OLD."allapot" AS r, NEW."allapot" AS u UNION ALL SELECT 'cim' AS m, OLD."cim" AS r, NEW."cim" AS u UNION ALL SELECT 'jelzet' AS m, OLD."jelzet" AS r, NEW."jelzet" AS u UNION ALL SELECT 'ertek' AS m, OLD."ertek" AS r, NEW."ertek" AS u UNION ALL SELECT 'megjegyzes' AS m, OLD."megjegyzes" AS r, NEW."megjegyzes" AS u) WHERE m IS NOT NULL AND r IS NOT u HAVING count(*) > 0; END;
CREATE TRIGGER tellenorzes_latott_naplo_torles AFTER DELETE ON tellenorzes_latott FOR EACH ROW BEGIN INSERT INTO tnaplo (mikor, tabla, azon, muvelet, valtozasok) SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), 'tellenorzes_latott', OLD."latottazon", 'törlés', json_group_array(json_object('mezo', m, 'regi', r, 'uj', u)) FROM (SELECT 'ellenorzes' AS m, OLD."ellenorzes" AS r, NULL AS u UNION ALL SELECT 'leltariszam' AS m, OLD."leltariszam" AS r, NULL AS u UNION ALL SELECT 'peldany' AS m, OLD."peldany" AS r, NULL AS u UNION ALL SELECT 'allapot' AS m, OLD."allapot" AS r, NULL AS u UNION ALL SELECT 'cim' AS m, OLD."cim" AS r, NULL AS u UNION ALL SELECT 'jelzet' AS m, OLD."jelzet" AS r, NULL AS u UNION ALL SELECT 'ertek' AS m, OLD."ertek" AS r, NULL AS u UNION ALL SELECT 'megjegyzes' AS m, OLD."megjegyzes" AS r, NULL AS u) WHERE m IS NOT NULL AND r IS NOT NULL; END;
PRAGMA user_version = 9;
