-- The loans' history kept only as long as it is needed. A row of
-- telozmeny_anonimizalasok is one run, on its day (nap, one a day), for the loans
-- given back before hatarnap: its trigger gives each member's loans of one calendar
-- year a mark of their own (a negative number below every mark given so far, alap
-- being the lowest before the run), once all her loans of that year came back before
-- hatarnap and none of them is still out, so that the year's readers are counted as
-- before; the change log's entries of those loans lose their member. telozmeny_jelek
-- holds the marks only while the run's trigger runs, and is empty after it.
CREATE TABLE telozmeny_anonimizalasok (
    anonimizalasazon INTEGER PRIMARY KEY AUTOINCREMENT,
    nap TEXT NOT NULL UNIQUE,
    hatarnap TEXT NOT NULL,
    alap INTEGER,
    kolcsonzesek INTEGER
);

CREATE TABLE telozmeny_jelek (
    jelazon INTEGER PRIMARY KEY,
    tag INTEGER NOT NULL,
    ev TEXT NOT NULL
);
CREATE UNIQUE INDEX telozmeny_jelek_csoport ON telozmeny_jelek (tag, ev);

CREATE TRIGGER telozmeny_anonimizalasok_fut AFTER INSERT ON telozmeny_anonimizalasok FOR EACH ROW BEGIN
    DELETE FROM telozmeny_jelek;
    INSERT INTO telozmeny_jelek (tag, ev)
        SELECT h.tag, substr(h.kolcsdatum, 1, 4) FROM tkolcsonzes_elozmeny h
         WHERE h.tag > 0 AND h.kolcsdatum IS NOT NULL
         GROUP BY h.tag, substr(h.kolcsdatum, 1, 4)
        HAVING max(coalesce(h.visszahozva, '9999-12-31')) < NEW.hatarnap
           AND NOT EXISTS (SELECT 1 FROM tkolcsonzes k
                            WHERE k.tag = h.tag AND substr(k.kolcsdatum, 1, 4) = substr(h.kolcsdatum, 1, 4))
         ORDER BY random();
    UPDATE telozmeny_anonimizalasok
       SET alap = (SELECT coalesce(min(tag), 0) FROM tkolcsonzes_elozmeny WHERE tag < 0),
           kolcsonzesek = (SELECT count(*) FROM tkolcsonzes_elozmeny h
                             JOIN telozmeny_jelek j ON j.tag = h.tag AND j.ev = substr(h.kolcsdatum, 1, 4))
     WHERE anonimizalasazon = NEW.anonimizalasazon;
    UPDATE tnaplo SET valtozasok = (
        SELECT json_group_array(json(CASE WHEN mezo = 'tag' THEN json_object('mezo', mezo, 'regi', NULL, 'uj', NULL)
                                          ELSE ertek END))
          FROM (SELECT json_extract(value, '$.mezo') AS mezo, value AS ertek FROM json_each(tnaplo.valtozasok) ORDER BY key))
        WHERE tabla = 'tkolcsonzes' AND azon IN (
            SELECT h.kolcsazon FROM tkolcsonzes_elozmeny h
              JOIN telozmeny_jelek j ON j.tag = h.tag AND j.ev = substr(h.kolcsdatum, 1, 4));
    UPDATE tkolcsonzes_elozmeny SET tag = (
        SELECT r.alap - j.jelazon FROM telozmeny_jelek j, telozmeny_anonimizalasok r
         WHERE r.anonimizalasazon = NEW.anonimizalasazon
           AND j.tag = tkolcsonzes_elozmeny.tag AND j.ev = substr(tkolcsonzes_elozmeny.kolcsdatum, 1, 4))
        WHERE tag > 0 AND EXISTS (
            SELECT 1 FROM telozmeny_jelek j
             WHERE j.tag = tkolcsonzes_elozmeny.tag AND j.ev = substr(tkolcsonzes_elozmeny.kolcsdatum, 1, 4));
    DELETE FROM telozmeny_jelek;
END;

-- The register of give-outs: when, by whom and whose data was given out to her on her
-- request, never a value. The program writes a row in the transaction that reads
-- what it gives out.
CREATE TABLE tadatkiadasok (
    kiadasazon INTEGER PRIMARY KEY AUTOINCREMENT,
    nap TEXT NOT NULL,
    felhasznalo TEXT NOT NULL DEFAULT '',
    tag INTEGER NOT NULL
);
