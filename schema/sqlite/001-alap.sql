-- The register's first tables: books, authors, publishers, members and loans. Ids
-- come from AUTOINCREMENT so that an id freed by a delete is never handed out again:
-- a book or a loan that still refers to a deleted row must not come to refer to a
-- new one. Integer columns are declared INTEGER so that an id bound as text ('12')
-- compares as a number. Nothing enforces the references and nothing but the ids is
-- unique.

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
);

CREATE TABLE tkolcsonzes (
    kolcsazon INTEGER PRIMARY KEY AUTOINCREMENT,
    tag INTEGER,
    konyv INTEGER
);
