-- A member waits in line for a title that is out (telojegyzes), first come first
-- served by the id. A reservation waits ('vár') until a copy of its title comes back;
-- the copy is then held for her ('félretéve', peldany) until its pickup day
-- (atveheto); lent to her, it is fulfilled ('teljesült'); one not picked up by its day
-- has expired ('lejárt'), and one she no longer wants is cancelled ('törölve'). A
-- member waits for a title once while her reservation is open, and a copy is held for
-- one reservation at a time.
CREATE TABLE telojegyzes (
    elojegyzesazon INTEGER PRIMARY KEY AUTOINCREMENT,
    tag INTEGER NOT NULL,
    konyv INTEGER NOT NULL,
    datum TEXT NOT NULL DEFAULT (date('now', 'localtime')),
    allapot TEXT NOT NULL DEFAULT 'vár' CHECK (allapot IN ('vár', 'félretéve', 'teljesült', 'törölve', 'lejárt')),
    peldany INTEGER,
    atveheto TEXT,
    CHECK (allapot <> 'félretéve' OR (peldany IS NOT NULL AND atveheto IS NOT NULL))
);
CREATE UNIQUE INDEX telojegyzes_nyitott ON telojegyzes (tag, konyv) WHERE allapot IN ('vár', 'félretéve');
CREATE UNIQUE INDEX telojegyzes_felretett_peldany ON telojegyzes (peldany) WHERE allapot = 'félretéve';
CREATE INDEX telojegyzes_konyv ON telojegyzes (konyv, allapot);

NAPLÓZOTT telojegyzes elojegyzesazon;
