-- The register keeps what the program promises of the loans, whoever writes. A
-- returned loan is deleted, so every loan in the table is open: a copy has at most
-- one. A loan that names no copy (lent again with none free) is not counted. A
-- withdrawn copy is not lent, and a lent copy is withdrawn only as lost (its reader
-- paid for it). An embedded register has no roles: the server's other guards (the
-- loan's day, the due day, the history) are its file's owner's to keep.
DROP INDEX tkolcsonzes_peldany;
CREATE UNIQUE INDEX tkolcsonzes_nyitott_peldany ON tkolcsonzes (peldany) WHERE peldany IS NOT NULL;

CREATE TRIGGER tkolcsonzes_torolt_peldany BEFORE INSERT ON tkolcsonzes FOR EACH ROW
    WHEN NEW.peldany IS NOT NULL AND EXISTS (SELECT 1 FROM ttorlesijegyzek_tetel WHERE peldany = NEW.peldany) BEGIN
    SELECT RAISE(ABORT, 'A példány törlési jegyzéken van: nem kölcsönözhető.');
END;
CREATE TRIGGER tkolcsonzes_torolt_peldany_modositva BEFORE UPDATE OF peldany ON tkolcsonzes FOR EACH ROW
    WHEN NEW.peldany IS NOT NULL AND EXISTS (SELECT 1 FROM ttorlesijegyzek_tetel WHERE peldany = NEW.peldany) BEGIN
    SELECT RAISE(ABORT, 'A példány törlési jegyzéken van: nem kölcsönözhető.');
END;
CREATE TRIGGER ttorlesijegyzek_tetel_kint BEFORE INSERT ON ttorlesijegyzek_tetel FOR EACH ROW
    WHEN NEW.ok <> 'elveszett (olvasó térítette)' AND EXISTS (SELECT 1 FROM tkolcsonzes WHERE peldany = NEW.peldany) BEGIN
    SELECT RAISE(ABORT, 'A példány kölcsönben van: csak elveszettként kerülhet törlési jegyzékre.');
END;
CREATE TRIGGER ttorlesijegyzek_tetel_kint_modositva BEFORE UPDATE ON ttorlesijegyzek_tetel FOR EACH ROW
    WHEN NEW.ok <> 'elveszett (olvasó térítette)' AND EXISTS (SELECT 1 FROM tkolcsonzes WHERE peldany = NEW.peldany) BEGIN
    SELECT RAISE(ABORT, 'A példány kölcsönben van: csak elveszettként kerülhet törlési jegyzékre.');
END;
