-- The readers' catalogue finds a word anywhere in a title's texts, forgiving its accents
-- and case, through a full-text index of trigrams: a word of three letters or more is
-- looked up in it instead of every title's text being folded and searched. Each title
-- has one row, its rowid the title's id, of four texts: its titles (title, subtitle,
-- parallel title), its authors (both of the title's, the further ones and the statement
-- of responsibility), its subject headings, and its description and series. The texts
-- keep the accented letters as their plain ones, as the program folds what a reader
-- types; the index folds the case. The texts of a column are joined by a space, which
-- no searched word holds, so that no word is found across two of them.
CREATE VIRTUAL TABLE tkatalogus_szoveg USING fts5(cim, szerzo, targyszo, egyeb, tokenize = 'trigram');

-- A title's four texts as they are now, folded (the small letters first, the capitals
-- after, nesting no deeper than the engine reads); the triggers put its row anew from it
-- whenever any of them changes, in the change's own transaction.
CREATE VIEW tkatalogus_szoveg_forras AS
SELECT konyv,
       replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(cim, 'Á', 'a'), 'É', 'e'), 'Í', 'i'), 'Ó', 'o'), 'Ö', 'o'), 'Ő', 'o'), 'Ú', 'u'), 'Ü', 'u'), 'Ű', 'u'), 'Ä', 'a'), 'Ô', 'o'), 'Õ', 'o'), 'Û', 'u'), 'À', 'a'), 'È', 'e') AS cim,
       replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(szerzo, 'Á', 'a'), 'É', 'e'), 'Í', 'i'), 'Ó', 'o'), 'Ö', 'o'), 'Ő', 'o'), 'Ú', 'u'), 'Ü', 'u'), 'Ű', 'u'), 'Ä', 'a'), 'Ô', 'o'), 'Õ', 'o'), 'Û', 'u'), 'À', 'a'), 'È', 'e') AS szerzo,
       replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(targyszo, 'Á', 'a'), 'É', 'e'), 'Í', 'i'), 'Ó', 'o'), 'Ö', 'o'), 'Ő', 'o'), 'Ú', 'u'), 'Ü', 'u'), 'Ű', 'u'), 'Ä', 'a'), 'Ô', 'o'), 'Õ', 'o'), 'Û', 'u'), 'À', 'a'), 'È', 'e') AS targyszo,
       replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(egyeb, 'Á', 'a'), 'É', 'e'), 'Í', 'i'), 'Ó', 'o'), 'Ö', 'o'), 'Ő', 'o'), 'Ú', 'u'), 'Ü', 'u'), 'Ű', 'u'), 'Ä', 'a'), 'Ô', 'o'), 'Õ', 'o'), 'Û', 'u'), 'À', 'a'), 'È', 'e') AS egyeb
FROM (SELECT konyv,
             replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(cim, 'á', 'a'), 'é', 'e'), 'í', 'i'), 'ó', 'o'), 'ö', 'o'), 'ő', 'o'), 'ú', 'u'), 'ü', 'u'), 'ű', 'u'), 'ä', 'a'), 'ô', 'o'), 'õ', 'o'), 'û', 'u'), 'à', 'a'), 'è', 'e'), '’', '''') AS cim,
             replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(szerzo, 'á', 'a'), 'é', 'e'), 'í', 'i'), 'ó', 'o'), 'ö', 'o'), 'ő', 'o'), 'ú', 'u'), 'ü', 'u'), 'ű', 'u'), 'ä', 'a'), 'ô', 'o'), 'õ', 'o'), 'û', 'u'), 'à', 'a'), 'è', 'e'), '’', '''') AS szerzo,
             replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(targyszo, 'á', 'a'), 'é', 'e'), 'í', 'i'), 'ó', 'o'), 'ö', 'o'), 'ő', 'o'), 'ú', 'u'), 'ü', 'u'), 'ű', 'u'), 'ä', 'a'), 'ô', 'o'), 'õ', 'o'), 'û', 'u'), 'à', 'a'), 'è', 'e'), '’', '''') AS targyszo,
             replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(egyeb, 'á', 'a'), 'é', 'e'), 'í', 'i'), 'ó', 'o'), 'ö', 'o'), 'ő', 'o'), 'ú', 'u'), 'ü', 'u'), 'ű', 'u'), 'ä', 'a'), 'ô', 'o'), 'õ', 'o'), 'û', 'u'), 'à', 'a'), 'è', 'e'), '’', '''') AS egyeb
      FROM (SELECT k.konyvazon AS konyv,
                   coalesce(k.cim, '') || ' ' || coalesce(k.alcim, '') || ' ' || coalesce(k.parhuzamoscim, '') AS cim,
                   coalesce((SELECT group_concat(a.nev, ' ') FROM tszerzo a WHERE a.szerzoazon IN (k.szerzo, k.szerzo2)), '') || ' ' || coalesce((SELECT group_concat(a.nev, ' ') FROM ttovabbiszerzok t JOIN tszerzo a ON a.szerzoazon = t.szerzo WHERE t.konyv = k.konyvazon), '') || ' ' || coalesce(k.szerzosegikozles, '') AS szerzo,
                   coalesce((SELECT group_concat(t.targyszo, ' ') FROM ttargyszavak t WHERE t.konyv = k.konyvazon), '') AS targyszo,
                   coalesce(k.leiras, '') || ' ' || coalesce(k.sorozat, '') AS egyeb
            FROM tkonyvek k));
INSERT INTO tkatalogus_szoveg (rowid, cim, szerzo, targyszo, egyeb)
SELECT konyv, cim, szerzo, targyszo, egyeb FROM tkatalogus_szoveg_forras;

-- A title's row anew when the title, a subject heading, a further author or the name of
-- one of its authors changes.
CREATE TRIGGER tkatalogus_szoveg_konyv_felvetel AFTER INSERT ON tkonyvek FOR EACH ROW BEGIN
    DELETE FROM tkatalogus_szoveg WHERE rowid = NEW.konyvazon;
    INSERT INTO tkatalogus_szoveg (rowid, cim, szerzo, targyszo, egyeb)
    SELECT konyv, cim, szerzo, targyszo, egyeb FROM tkatalogus_szoveg_forras WHERE konyv = NEW.konyvazon;
END;
CREATE TRIGGER tkatalogus_szoveg_konyv_modositas AFTER UPDATE ON tkonyvek FOR EACH ROW BEGIN
    DELETE FROM tkatalogus_szoveg WHERE rowid = OLD.konyvazon;
    DELETE FROM tkatalogus_szoveg WHERE rowid = NEW.konyvazon;
    INSERT INTO tkatalogus_szoveg (rowid, cim, szerzo, targyszo, egyeb)
    SELECT konyv, cim, szerzo, targyszo, egyeb FROM tkatalogus_szoveg_forras WHERE konyv = NEW.konyvazon;
END;
CREATE TRIGGER tkatalogus_szoveg_konyv_torles AFTER DELETE ON tkonyvek FOR EACH ROW BEGIN
    DELETE FROM tkatalogus_szoveg WHERE rowid = OLD.konyvazon;
END;
CREATE TRIGGER tkatalogus_szoveg_targyszo_felvetel AFTER INSERT ON ttargyszavak FOR EACH ROW BEGIN
    DELETE FROM tkatalogus_szoveg WHERE rowid = NEW.konyv;
    INSERT INTO tkatalogus_szoveg (rowid, cim, szerzo, targyszo, egyeb)
    SELECT konyv, cim, szerzo, targyszo, egyeb FROM tkatalogus_szoveg_forras WHERE konyv = NEW.konyv;
END;
CREATE TRIGGER tkatalogus_szoveg_targyszo_modositas AFTER UPDATE ON ttargyszavak FOR EACH ROW BEGIN
    DELETE FROM tkatalogus_szoveg WHERE rowid = OLD.konyv;
    INSERT INTO tkatalogus_szoveg (rowid, cim, szerzo, targyszo, egyeb)
    SELECT konyv, cim, szerzo, targyszo, egyeb FROM tkatalogus_szoveg_forras WHERE konyv = OLD.konyv;
    DELETE FROM tkatalogus_szoveg WHERE rowid = NEW.konyv;
    INSERT INTO tkatalogus_szoveg (rowid, cim, szerzo, targyszo, egyeb)
    SELECT konyv, cim, szerzo, targyszo, egyeb FROM tkatalogus_szoveg_forras WHERE konyv = NEW.konyv;
END;
CREATE TRIGGER tkatalogus_szoveg_targyszo_torles AFTER DELETE ON ttargyszavak FOR EACH ROW BEGIN
    DELETE FROM tkatalogus_szoveg WHERE rowid = OLD.konyv;
    INSERT INTO tkatalogus_szoveg (rowid, cim, szerzo, targyszo, egyeb)
    SELECT konyv, cim, szerzo, targyszo, egyeb FROM tkatalogus_szoveg_forras WHERE konyv = OLD.konyv;
END;
CREATE TRIGGER tkatalogus_szoveg_tovabbiszerzo_felvetel AFTER INSERT ON ttovabbiszerzok FOR EACH ROW BEGIN
    DELETE FROM tkatalogus_szoveg WHERE rowid = NEW.konyv;
    INSERT INTO tkatalogus_szoveg (rowid, cim, szerzo, targyszo, egyeb)
    SELECT konyv, cim, szerzo, targyszo, egyeb FROM tkatalogus_szoveg_forras WHERE konyv = NEW.konyv;
END;
CREATE TRIGGER tkatalogus_szoveg_tovabbiszerzo_modositas AFTER UPDATE ON ttovabbiszerzok FOR EACH ROW BEGIN
    DELETE FROM tkatalogus_szoveg WHERE rowid = OLD.konyv;
    INSERT INTO tkatalogus_szoveg (rowid, cim, szerzo, targyszo, egyeb)
    SELECT konyv, cim, szerzo, targyszo, egyeb FROM tkatalogus_szoveg_forras WHERE konyv = OLD.konyv;
    DELETE FROM tkatalogus_szoveg WHERE rowid = NEW.konyv;
    INSERT INTO tkatalogus_szoveg (rowid, cim, szerzo, targyszo, egyeb)
    SELECT konyv, cim, szerzo, targyszo, egyeb FROM tkatalogus_szoveg_forras WHERE konyv = NEW.konyv;
END;
CREATE TRIGGER tkatalogus_szoveg_tovabbiszerzo_torles AFTER DELETE ON ttovabbiszerzok FOR EACH ROW BEGIN
    DELETE FROM tkatalogus_szoveg WHERE rowid = OLD.konyv;
    INSERT INTO tkatalogus_szoveg (rowid, cim, szerzo, targyszo, egyeb)
    SELECT konyv, cim, szerzo, targyszo, egyeb FROM tkatalogus_szoveg_forras WHERE konyv = OLD.konyv;
END;
CREATE TRIGGER tkatalogus_szoveg_szerzo_modositas AFTER UPDATE OF nev ON tszerzo FOR EACH ROW BEGIN
    DELETE FROM tkatalogus_szoveg WHERE rowid IN (SELECT konyvazon FROM tkonyvek WHERE szerzo = NEW.szerzoazon OR szerzo2 = NEW.szerzoazon UNION SELECT konyv FROM ttovabbiszerzok WHERE szerzo = NEW.szerzoazon);
    INSERT INTO tkatalogus_szoveg (rowid, cim, szerzo, targyszo, egyeb)
    SELECT konyv, cim, szerzo, targyszo, egyeb FROM tkatalogus_szoveg_forras WHERE konyv IN (SELECT konyvazon FROM tkonyvek WHERE szerzo = NEW.szerzoazon OR szerzo2 = NEW.szerzoazon UNION SELECT konyv FROM ttovabbiszerzok WHERE szerzo = NEW.szerzoazon);
END;
CREATE TRIGGER tkatalogus_szoveg_szerzo_torles AFTER DELETE ON tszerzo FOR EACH ROW BEGIN
    DELETE FROM tkatalogus_szoveg WHERE rowid IN (SELECT konyvazon FROM tkonyvek WHERE szerzo = OLD.szerzoazon OR szerzo2 = OLD.szerzoazon UNION SELECT konyv FROM ttovabbiszerzok WHERE szerzo = OLD.szerzoazon);
    INSERT INTO tkatalogus_szoveg (rowid, cim, szerzo, targyszo, egyeb)
    SELECT konyv, cim, szerzo, targyszo, egyeb FROM tkatalogus_szoveg_forras WHERE konyv IN (SELECT konyvazon FROM tkonyvek WHERE szerzo = OLD.szerzoazon OR szerzo2 = OLD.szerzoazon UNION SELECT konyv FROM ttovabbiszerzok WHERE szerzo = OLD.szerzoazon);
END;
