-- A title's catalogue record, in the areas Hungarian cataloguing describes it by, beside
-- the columns it had: isbn holds the ISBN-13 as digits alone (an ISBN-10 is stored
-- turned to it), issn the ISSN as "NNNN-NNNC"; alcim and parhuzamoscim the subtitle and
-- the parallel title; szerzosegikozles the statement of responsibility as the title
-- page gives it; kiadasjelzes the edition; kiadashelye the place of publication;
-- terjedelem the extent (pages, illustrations) and meret the size; sorozat and
-- sorozatszam the series and the volume's number in it; nyelv the language as its
-- three-letter code ("hun"); eto the UDC notation; megjegyzes the notes. A title
-- recorded before has none of them: its record is empty until a librarian fills it.
--
-- dokumentumtipus is the kind of document as the national library statistics count
-- them; a title recorded before is a book, which is what the register held then.
--
-- The subject headings of a title are its rows of ttargyszavak in their order
-- (sorszam from 1); the authors beyond the title's szerzo and szerzo2 are its rows of
-- ttovabbiszerzok, each naming an author of tszerzo, in the order they are given.

ALTER TABLE tkonyvek ADD COLUMN isbn TEXT;
ALTER TABLE tkonyvek ADD COLUMN issn TEXT;
ALTER TABLE tkonyvek ADD COLUMN alcim TEXT;
ALTER TABLE tkonyvek ADD COLUMN parhuzamoscim TEXT;
ALTER TABLE tkonyvek ADD COLUMN szerzosegikozles TEXT;
ALTER TABLE tkonyvek ADD COLUMN kiadasjelzes TEXT;
ALTER TABLE tkonyvek ADD COLUMN kiadashelye TEXT;
ALTER TABLE tkonyvek ADD COLUMN terjedelem TEXT;
ALTER TABLE tkonyvek ADD COLUMN meret TEXT;
ALTER TABLE tkonyvek ADD COLUMN sorozat TEXT;
ALTER TABLE tkonyvek ADD COLUMN sorozatszam TEXT;
ALTER TABLE tkonyvek ADD COLUMN nyelv TEXT;
ALTER TABLE tkonyvek ADD COLUMN eto TEXT;
ALTER TABLE tkonyvek ADD COLUMN megjegyzes TEXT;
ALTER TABLE tkonyvek ADD COLUMN dokumentumtipus TEXT NOT NULL DEFAULT 'könyv'
    CHECK (dokumentumtipus IN ('könyv', 'bekötött periodikum', 'térkép', 'kotta', 'kézirat', 'kép', 'hangfelvétel',
                               'videofelvétel', 'elektronikus dokumentum', 'egyéb'));
CREATE INDEX tkonyvek_isbn ON tkonyvek (isbn);
CREATE INDEX tkonyvek_issn ON tkonyvek (issn);

CREATE TABLE ttargyszavak (
    targyszoazon INTEGER PRIMARY KEY AUTOINCREMENT,
    konyv INTEGER NOT NULL,
    sorszam INTEGER NOT NULL,
    targyszo TEXT NOT NULL,
    UNIQUE (konyv, sorszam)
);
CREATE INDEX ttargyszavak_targyszo ON ttargyszavak (targyszo);

CREATE TABLE ttovabbiszerzok (
    tovabbiazon INTEGER PRIMARY KEY AUTOINCREMENT,
    konyv INTEGER NOT NULL,
    sorszam INTEGER NOT NULL,
    szerzo INTEGER NOT NULL,
    UNIQUE (konyv, sorszam)
);
CREATE INDEX ttovabbiszerzok_szerzo ON ttovabbiszerzok (szerzo);

NAPLÓZOTT ttargyszavak targyszoazon;
NAPLÓZOTT ttovabbiszerzok tovabbiazon;
