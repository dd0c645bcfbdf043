-- A sample catalogue for trying the register: Hungarian books with their authors
-- and publishers, a few members (invented people) and their loans.
--
-- Loaded only by hand, and only into a register that holds no rows yet:
--     bash scripts/load-sample.sh
-- The books and loans find their authors, publishers, members and books by name,
-- so the file does not depend on the ids the database hands out. The names and the
-- titles are therefore unique here. A book with one author has -1 (no author) as
-- its second one, as the book editor stores it.
--
-- The loans are dated back from the day the sample is loaded: ":days_ago_N" is that
-- day less N days, so that with the usual loan period of 30 days some are overdue
-- (lent 31 days ago and before) and some not, whenever the sample is loaded. They
-- are listed in the order they were lent, as a library records them.

INSERT INTO kiado (kiadnev) VALUES ('Móra Ferenc Ifjúsági Könyvkiadó');
INSERT INTO kiado (kiadnev) VALUES ('Szépirodalmi Könyvkiadó');
INSERT INTO kiado (kiadnev) VALUES ('Magvető Könyvkiadó');
INSERT INTO kiado (kiadnev) VALUES ('Helikon Kiadó');
INSERT INTO kiado (kiadnev) VALUES ('Révai Testvérek');
INSERT INTO kiado (kiadnev) VALUES ('Kriterion Könyvkiadó');
INSERT INTO kiado (kiadnev) VALUES ('Osiris Kiadó');
INSERT INTO kiado (kiadnev) VALUES ('Jelenkor Kiadó');

INSERT INTO tszerzo (nev, szul, nemzetisege) VALUES ('Jókai Mór', '1825. február 18.', 'magyar');
INSERT INTO tszerzo (nev, szul, nemzetisege) VALUES ('Mikszáth Kálmán', '1847. január 16.', 'magyar');
INSERT INTO tszerzo (nev, szul, nemzetisege) VALUES ('Gárdonyi Géza', '1863. augusztus 3.', 'magyar');
INSERT INTO tszerzo (nev, szul, nemzetisege) VALUES ('Móricz Zsigmond', '1879. június 29.', 'magyar');
INSERT INTO tszerzo (nev, szul, nemzetisege) VALUES ('Kosztolányi Dezső', '1885. március 29.', 'magyar');
INSERT INTO tszerzo (nev, szul, nemzetisege) VALUES ('Karinthy Frigyes', '1887. június 25.', 'magyar');
INSERT INTO tszerzo (nev, szul, nemzetisege) VALUES ('Molnár Ferenc', '1878. január 12.', 'magyar');
INSERT INTO tszerzo (nev, szul, nemzetisege) VALUES ('Szabó Magda', '1917. október 5.', 'magyar');
INSERT INTO tszerzo (nev, szul, nemzetisege) VALUES ('Örkény István', '1912. április 5.', 'magyar');
INSERT INTO tszerzo (nev, szul, nemzetisege) VALUES ('Márai Sándor', '1900. április 11.', 'magyar');
INSERT INTO tszerzo (nev, szul, nemzetisege) VALUES ('Fekete István', '1900. január 25.', 'magyar');
INSERT INTO tszerzo (nev, szul, nemzetisege) VALUES ('Kertész Imre', '1929. november 9.', 'magyar');
INSERT INTO tszerzo (nev, szul, nemzetisege) VALUES ('Esterházy Péter', '1950. április 14.', 'magyar');
INSERT INTO tszerzo (nev, szul, nemzetisege) VALUES ('Szerb Antal', '1901. május 1.', 'magyar');
INSERT INTO tszerzo (nev, szul, nemzetisege) VALUES ('Krúdy Gyula', '1878. október 21.', 'magyar');
INSERT INTO tszerzo (nev, szul, nemzetisege) VALUES ('Arany János', '1817. március 2.', 'magyar');
INSERT INTO tszerzo (nev, szul, nemzetisege) VALUES ('Petőfi Sándor', '1823. január 1.', 'magyar');
INSERT INTO tszerzo (nev, szul, nemzetisege) VALUES ('Madách Imre', '1823. január 20.', 'magyar');
INSERT INTO tszerzo (nev, szul, nemzetisege) VALUES ('Babits Mihály', '1883. november 26.', 'magyar');
INSERT INTO tszerzo (nev, szul, nemzetisege) VALUES ('Németh László', '1901. április 18.', 'magyar');
INSERT INTO tszerzo (nev, szul, nemzetisege) VALUES ('Illyés Gyula', '1902. november 2.', 'magyar');
INSERT INTO tszerzo (nev, szul, nemzetisege) VALUES ('Weöres Sándor', '1913. június 22.', 'magyar');
INSERT INTO tszerzo (nev, szul, nemzetisege) VALUES ('Rejtő Jenő', '1905. március 29.', 'magyar');
INSERT INTO tszerzo (nev, szul, nemzetisege) VALUES ('Tamási Áron', '1897. szeptember 20.', 'magyar');
INSERT INTO tszerzo (nev, szul, nemzetisege) VALUES ('Krasznahorkai László', '1954. január 5.', 'magyar');
INSERT INTO tszerzo (nev, szul, nemzetisege) VALUES ('Nádas Péter', '1942. október 14.', 'magyar');
INSERT INTO tszerzo (nev, szul, nemzetisege) VALUES ('Radnóti Miklós', '1909. május 5.', 'magyar');
INSERT INTO tszerzo (nev, szul, nemzetisege) VALUES ('Janikovszky Éva', '1926. április 23.', 'magyar');
INSERT INTO tszerzo (nev, szul, nemzetisege) VALUES ('Lázár Ervin', '1936. május 5.', 'magyar');
INSERT INTO tszerzo (nev, szul, nemzetisege) VALUES ('Réber László', '1920. július 1.', 'magyar');

INSERT INTO tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) VALUES ('Egri csillagok',
    (SELECT szerzoazon FROM tszerzo WHERE nev = 'Gárdonyi Géza'), -1,
    (SELECT kiadazon FROM kiado WHERE kiadnev = 'Móra Ferenc Ifjúsági Könyvkiadó'), 1979,
    'Történelmi regény Bornemissza Gergely ifjúságáról és Eger 1552-es ostromáról.');
INSERT INTO tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) VALUES ('A láthatatlan ember',
    (SELECT szerzoazon FROM tszerzo WHERE nev = 'Gárdonyi Géza'), -1,
    (SELECT kiadazon FROM kiado WHERE kiadnev = 'Szépirodalmi Könyvkiadó'), 1973,
    'Zéta, a görög rabszolga története Attila hun udvarában.');
INSERT INTO tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) VALUES ('Az arany ember',
    (SELECT szerzoazon FROM tszerzo WHERE nev = 'Jókai Mór'), -1,
    (SELECT kiadazon FROM kiado WHERE kiadnev = 'Szépirodalmi Könyvkiadó'), 1966,
    'Tímár Mihály, a komáromi hajóbiztos kettős élete a város és a Senki szigete között.');
INSERT INTO tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) VALUES ('A kőszívű ember fiai',
    (SELECT szerzoazon FROM tszerzo WHERE nev = 'Jókai Mór'), -1,
    (SELECT kiadazon FROM kiado WHERE kiadnev = 'Móra Ferenc Ifjúsági Könyvkiadó'), 1974,
    'A Baradlay fivérek sorsa az 1848–49-es forradalomban és szabadságharcban.');
INSERT INTO tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) VALUES ('Egy magyar nábob',
    (SELECT szerzoazon FROM tszerzo WHERE nev = 'Jókai Mór'), -1,
    (SELECT kiadazon FROM kiado WHERE kiadnev = 'Révai Testvérek'), 1894,
    'Kárpáthy János, a dúsgazdag táblabíró mulatozásai és megjavulása a reformkorban.');
INSERT INTO tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) VALUES ('Különös házasság',
    (SELECT szerzoazon FROM tszerzo WHERE nev = 'Mikszáth Kálmán'), -1,
    (SELECT kiadazon FROM kiado WHERE kiadnev = 'Szépirodalmi Könyvkiadó'), 1975,
    'Dőry Jánost cselvetéssel házasítják meg; küzdelme a kikényszerített frigy ellen.');
INSERT INTO tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) VALUES ('Szent Péter esernyője',
    (SELECT szerzoazon FROM tszerzo WHERE nev = 'Mikszáth Kálmán'), -1,
    (SELECT kiadazon FROM kiado WHERE kiadnev = 'Móra Ferenc Ifjúsági Könyvkiadó'), 1980,
    'A glogovai csodatévő esernyő és Gregorics Gyuri kalandos keresése.');
INSERT INTO tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) VALUES ('Légy jó mindhalálig',
    (SELECT szerzoazon FROM tszerzo WHERE nev = 'Móricz Zsigmond'), -1,
    (SELECT kiadazon FROM kiado WHERE kiadnev = 'Móra Ferenc Ifjúsági Könyvkiadó'), 1971,
    'Nyilas Misi, a debreceni kollégium kisdiákjának megpróbáltatásai.');
INSERT INTO tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) VALUES ('Úri muri',
    (SELECT szerzoazon FROM tszerzo WHERE nev = 'Móricz Zsigmond'), -1,
    (SELECT kiadazon FROM kiado WHERE kiadnev = 'Szépirodalmi Könyvkiadó'), 1976,
    'Szakhmáry Zoltán lázadása a vidéki dzsentrivilág tespedése ellen.');
INSERT INTO tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) VALUES ('Édes Anna',
    (SELECT szerzoazon FROM tszerzo WHERE nev = 'Kosztolányi Dezső'), -1,
    (SELECT kiadazon FROM kiado WHERE kiadnev = 'Szépirodalmi Könyvkiadó'), 1974,
    'Egy csendes cselédlány szolgálata és tette Vizyéknél, 1919 után.');
INSERT INTO tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) VALUES ('Esti Kornél',
    (SELECT szerzoazon FROM tszerzo WHERE nev = 'Kosztolányi Dezső'), -1,
    (SELECT kiadazon FROM kiado WHERE kiadnev = 'Szépirodalmi Könyvkiadó'), 1978,
    'Novellafüzér a szerző hasonmásáról, a csavargó költőről.');
INSERT INTO tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) VALUES ('Így írtok ti',
    (SELECT szerzoazon FROM tszerzo WHERE nev = 'Karinthy Frigyes'), -1,
    (SELECT kiadazon FROM kiado WHERE kiadnev = 'Szépirodalmi Könyvkiadó'), 1973,
    'Irodalmi karikatúrák kortárs és klasszikus költőkről, írókról.');
INSERT INTO tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) VALUES ('Tanár úr kérem',
    (SELECT szerzoazon FROM tszerzo WHERE nev = 'Karinthy Frigyes'), -1,
    (SELECT kiadazon FROM kiado WHERE kiadnev = 'Móra Ferenc Ifjúsági Könyvkiadó'), 1982,
    'Humoros karcolatok a gimnáziumi diákévekről.');
INSERT INTO tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) VALUES ('A Pál utcai fiúk',
    (SELECT szerzoazon FROM tszerzo WHERE nev = 'Molnár Ferenc'), -1,
    (SELECT kiadazon FROM kiado WHERE kiadnev = 'Móra Ferenc Ifjúsági Könyvkiadó'), 1978,
    'A grundért vívott háború és Nemecsek Ernő hűsége.');
INSERT INTO tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) VALUES ('Abigél',
    (SELECT szerzoazon FROM tszerzo WHERE nev = 'Szabó Magda'), -1,
    (SELECT kiadazon FROM kiado WHERE kiadnev = 'Móra Ferenc Ifjúsági Könyvkiadó'), 1970,
    'Vitay Georgina a Matula leánygimnáziumban, a háború éveiben.');
INSERT INTO tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) VALUES ('Az ajtó',
    (SELECT szerzoazon FROM tszerzo WHERE nev = 'Szabó Magda'), -1,
    (SELECT kiadazon FROM kiado WHERE kiadnev = 'Magvető Könyvkiadó'), 1987,
    'Az írónő és házvezetőnője, Szeredás Emerenc különös kapcsolata.');
INSERT INTO tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) VALUES ('Egyperces novellák',
    (SELECT szerzoazon FROM tszerzo WHERE nev = 'Örkény István'), -1,
    (SELECT kiadazon FROM kiado WHERE kiadnev = 'Szépirodalmi Könyvkiadó'), 1984,
    'Rövid, groteszk történetek a hétköznapok abszurditásáról.');
INSERT INTO tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) VALUES ('Tóték',
    (SELECT szerzoazon FROM tszerzo WHERE nev = 'Örkény István'), -1,
    (SELECT kiadazon FROM kiado WHERE kiadnev = 'Magvető Könyvkiadó'), 1982,
    'A mátraszentannai Tót család vendéglátása a frontról érkező őrnagynak.');
INSERT INTO tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) VALUES ('A gyertyák csonkig égnek',
    (SELECT szerzoazon FROM tszerzo WHERE nev = 'Márai Sándor'), -1,
    (SELECT kiadazon FROM kiado WHERE kiadnev = 'Helikon Kiadó'), 1998,
    'Két öreg barát negyvenegy év után újra találkozik egy vadászkastélyban.');
INSERT INTO tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) VALUES ('Egy polgár vallomásai',
    (SELECT szerzoazon FROM tszerzo WHERE nev = 'Márai Sándor'), -1,
    (SELECT kiadazon FROM kiado WHERE kiadnev = 'Helikon Kiadó'), 1996,
    'Önéletrajzi regény a kassai polgári gyermekkorról és az európai vándorévekről.');
INSERT INTO tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) VALUES ('Vuk',
    (SELECT szerzoazon FROM tszerzo WHERE nev = 'Fekete István'), -1,
    (SELECT kiadazon FROM kiado WHERE kiadnev = 'Móra Ferenc Ifjúsági Könyvkiadó'), 1981,
    'Egy kisróka felnövekedése nagybátyja, Karak oltalmában.');
INSERT INTO tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) VALUES ('Tüskevár',
    (SELECT szerzoazon FROM tszerzo WHERE nev = 'Fekete István'), -1,
    (SELECT kiadazon FROM kiado WHERE kiadnev = 'Móra Ferenc Ifjúsági Könyvkiadó'), 1978,
    'Tutajos és Bütyök nyara a Kis-Balaton nádasai között, Matula bácsi mellett.');
INSERT INTO tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) VALUES ('Sorstalanság',
    (SELECT szerzoazon FROM tszerzo WHERE nev = 'Kertész Imre'), -1,
    (SELECT kiadazon FROM kiado WHERE kiadnev = 'Magvető Könyvkiadó'), 2002,
    'Egy tizenöt éves budapesti fiú útja Auschwitzon és Buchenwaldon át.');
INSERT INTO tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) VALUES ('Harmonia caelestis',
    (SELECT szerzoazon FROM tszerzo WHERE nev = 'Esterházy Péter'), -1,
    (SELECT kiadazon FROM kiado WHERE kiadnev = 'Magvető Könyvkiadó'), 2000,
    'Családregény az Esterházyak évszázadairól, számozott mondatokban az apáról.');
INSERT INTO tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) VALUES ('Utas és holdvilág',
    (SELECT szerzoazon FROM tszerzo WHERE nev = 'Szerb Antal'), -1,
    (SELECT kiadazon FROM kiado WHERE kiadnev = 'Magvető Könyvkiadó'), 1974,
    'Mihály itáliai nászútja, amelyen fiatalkora nyomába ered.');
INSERT INTO tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) VALUES ('A Pendragon legenda',
    (SELECT szerzoazon FROM tszerzo WHERE nev = 'Szerb Antal'), -1,
    (SELECT kiadazon FROM kiado WHERE kiadnev = 'Magvető Könyvkiadó'), 1983,
    'Bátky János, a pesti tudós rejtélyes kalandjai egy walesi kastélyban.');
INSERT INTO tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) VALUES ('Szindbád',
    (SELECT szerzoazon FROM tszerzo WHERE nev = 'Krúdy Gyula'), -1,
    (SELECT kiadazon FROM kiado WHERE kiadnev = 'Szépirodalmi Könyvkiadó'), 1977,
    'Szindbád, az örök utazó emlékei, szerelmei és álmodozásai.');
INSERT INTO tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) VALUES ('Toldi',
    (SELECT szerzoazon FROM tszerzo WHERE nev = 'Arany János'), -1,
    (SELECT kiadazon FROM kiado WHERE kiadnev = 'Móra Ferenc Ifjúsági Könyvkiadó'), 1983,
    'Elbeszélő költemény Toldi Miklós ifjúkoráról és erejéről.');
INSERT INTO tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) VALUES ('János vitéz',
    (SELECT szerzoazon FROM tszerzo WHERE nev = 'Petőfi Sándor'), -1,
    (SELECT kiadazon FROM kiado WHERE kiadnev = 'Móra Ferenc Ifjúsági Könyvkiadó'), 1985,
    'Kukorica Jancsi tündérmesei vándorútja Iluska után.');
INSERT INTO tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) VALUES ('Az ember tragédiája',
    (SELECT szerzoazon FROM tszerzo WHERE nev = 'Madách Imre'), -1,
    (SELECT kiadazon FROM kiado WHERE kiadnev = 'Osiris Kiadó'), 2000,
    'Drámai költemény: Ádám, Éva és Lucifer útja az emberiség történelmén át.');
INSERT INTO tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) VALUES ('A gólyakalifa',
    (SELECT szerzoazon FROM tszerzo WHERE nev = 'Babits Mihály'), -1,
    (SELECT kiadazon FROM kiado WHERE kiadnev = 'Szépirodalmi Könyvkiadó'), 1982,
    'Tábory Elemér kettős élete: nappal diák, éjjel egy szegény hivatalnok álmában él.');
INSERT INTO tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) VALUES ('Iszony',
    (SELECT szerzoazon FROM tszerzo WHERE nev = 'Németh László'), -1,
    (SELECT kiadazon FROM kiado WHERE kiadnev = 'Magvető Könyvkiadó'), 1975,
    'Kárász Nelli boldogtalan házassága, az ő szavaival elmondva.');
INSERT INTO tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) VALUES ('Puszták népe',
    (SELECT szerzoazon FROM tszerzo WHERE nev = 'Illyés Gyula'), -1,
    (SELECT kiadazon FROM kiado WHERE kiadnev = 'Szépirodalmi Könyvkiadó'), 1975,
    'Szociográfia a dunántúli uradalmi cselédség életéről.');
INSERT INTO tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) VALUES ('Bóbita',
    (SELECT szerzoazon FROM tszerzo WHERE nev = 'Weöres Sándor'), -1,
    (SELECT kiadazon FROM kiado WHERE kiadnev = 'Móra Ferenc Ifjúsági Könyvkiadó'), 1980,
    'Gyermekversek, ritmusjátékok és mondókák.');
INSERT INTO tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) VALUES ('A piszkos tizenkettő',
    (SELECT szerzoazon FROM tszerzo WHERE nev = 'Rejtő Jenő'), -1,
    (SELECT kiadazon FROM kiado WHERE kiadnev = 'Magvető Könyvkiadó'), 1984,
    'Tizenkét hírhedt idegenlégiós kalandjai a Szaharában.');
INSERT INTO tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) VALUES ('A tizennégy karátos autó',
    (SELECT szerzoazon FROM tszerzo WHERE nev = 'Rejtő Jenő'), -1,
    (SELECT kiadazon FROM kiado WHERE kiadnev = 'Magvető Könyvkiadó'), 1983,
    'Gorcsev Iván tengerész kalandjai egy hajón és egy rejtélyes autó körül.');
INSERT INTO tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) VALUES ('Ábel a rengetegben',
    (SELECT szerzoazon FROM tszerzo WHERE nev = 'Tamási Áron'), -1,
    (SELECT kiadazon FROM kiado WHERE kiadnev = 'Kriterion Könyvkiadó'), 1975,
    'A székely erdőpásztor fiú furfangja és helytállása a Hargitán.');
INSERT INTO tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) VALUES ('Sátántangó',
    (SELECT szerzoazon FROM tszerzo WHERE nev = 'Krasznahorkai László'), -1,
    (SELECT kiadazon FROM kiado WHERE kiadnev = 'Magvető Könyvkiadó'), 1985,
    'Egy széthulló alföldi telep lakói és a halottnak hitt Irimiás visszatérése.');
INSERT INTO tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) VALUES ('Emlékiratok könyve',
    (SELECT szerzoazon FROM tszerzo WHERE nev = 'Nádas Péter'), -1,
    (SELECT kiadazon FROM kiado WHERE kiadnev = 'Szépirodalmi Könyvkiadó'), 1986,
    'Egy fiatal író emlékezései Kelet-Berlinről és a budapesti gyerekkorról.');
INSERT INTO tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) VALUES ('Párhuzamos történetek',
    (SELECT szerzoazon FROM tszerzo WHERE nev = 'Nádas Péter'), -1,
    (SELECT kiadazon FROM kiado WHERE kiadnev = 'Jelenkor Kiadó'), 2005,
    'Három kötetes regény magyar és német családok sorsáról a huszadik században.');
INSERT INTO tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) VALUES ('Tajtékos ég',
    (SELECT szerzoazon FROM tszerzo WHERE nev = 'Radnóti Miklós'), -1,
    (SELECT kiadazon FROM kiado WHERE kiadnev = 'Révai Testvérek'), 1946,
    'A költő utolsó verseinek gyűjteménye, a bori notesz verseivel.');
INSERT INTO tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) VALUES ('Ha én felnőtt volnék',
    (SELECT szerzoazon FROM tszerzo WHERE nev = 'Janikovszky Éva'),
    (SELECT szerzoazon FROM tszerzo WHERE nev = 'Réber László'),
    (SELECT kiadazon FROM kiado WHERE kiadnev = 'Móra Ferenc Ifjúsági Könyvkiadó'), 1965,
    'Egy kisfiú tűnődése arról, mit tenne, ha ő lenne a felnőtt. Réber László rajzaival.');
INSERT INTO tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) VALUES ('A Négyszögletű Kerek Erdő',
    (SELECT szerzoazon FROM tszerzo WHERE nev = 'Lázár Ervin'),
    (SELECT szerzoazon FROM tszerzo WHERE nev = 'Réber László'),
    (SELECT kiadazon FROM kiado WHERE kiadnev = 'Móra Ferenc Ifjúsági Könyvkiadó'), 1985,
    'Mesék Mikkamakkáról, Dömdödömről, Vacskamatiról és az erdő többi lakójáról.');

INSERT INTO tagok (nev, anyjanev, cim, telszam, szemigszam) VALUES
    ('Kovács Erzsébet', 'Nagy Mária', '2000 Szentendre, Bogdányi út 12.', '06 26 310 482', '482615KA');
INSERT INTO tagok (nev, anyjanev, cim, telszam, szemigszam) VALUES
    ('Tóth Gábor', 'Szabó Ilona', '2000 Szentendre, Dunakorzó 8.', '06 30 521 7734', '317904LB');
INSERT INTO tagok (nev, anyjanev, cim, telszam, szemigszam) VALUES
    ('Horváth Anna', 'Kiss Katalin', '2011 Budakalász, Petőfi utca 14.', '06 20 415 2260', '905163MC');
INSERT INTO tagok (nev, anyjanev, cim, telszam, szemigszam) VALUES
    ('Varga Péter', 'Molnár Judit', '2000 Szentendre, Kossuth Lajos utca 21.', '06 26 312 905', '268451ND');
INSERT INTO tagok (nev, anyjanev, cim, telszam, szemigszam) VALUES
    ('Farkas Zsófia', 'Balogh Éva', '2013 Pomáz, Mátyás király utca 7.', '06 70 338 1495', '741230PE');
INSERT INTO tagok (nev, anyjanev, cim, telszam, szemigszam) VALUES
    ('Lukács Bence', 'Fekete Rózsa', '2000 Szentendre, Rákóczi Ferenc utca 2/A', '06 30 902 4417', '553078RF');

-- Every book has a copy, numbered 1, 2, … in the order of the books, its shelf mark
-- the first letter of its author's name and its number; every third book a second,
-- numbered from 101, given a few weeks ago. The older copies came in over two years,
-- so that the inventory book has more than one year to show.
INSERT INTO tpeldany (konyv, leltariszam, jelzet, beszerzes, forras, ar)
    SELECT k.konyvazon, r.n, coalesce(substr(a.nev, 1, 1), 'X') || ' ' || r.n, :days_ago_400, 'vétel', 1500 + 100 * (r.n % 7)
    FROM tkonyvek k
    JOIN (SELECT k1.konyvazon, (SELECT count(*) FROM tkonyvek k2 WHERE k2.konyvazon <= k1.konyvazon) AS n
          FROM tkonyvek k1) r ON r.konyvazon = k.konyvazon
    LEFT JOIN tszerzo a ON a.szerzoazon = k.szerzo
    WHERE r.n % 2 = 1;
INSERT INTO tpeldany (konyv, leltariszam, jelzet, beszerzes, forras, ar)
    SELECT k.konyvazon, r.n, coalesce(substr(a.nev, 1, 1), 'X') || ' ' || r.n, :days_ago_150, 'vétel', 1500 + 100 * (r.n % 7)
    FROM tkonyvek k
    JOIN (SELECT k1.konyvazon, (SELECT count(*) FROM tkonyvek k2 WHERE k2.konyvazon <= k1.konyvazon) AS n
          FROM tkonyvek k1) r ON r.konyvazon = k.konyvazon
    LEFT JOIN tszerzo a ON a.szerzoazon = k.szerzo
    WHERE r.n % 2 = 0;
INSERT INTO tpeldany (konyv, leltariszam, jelzet, beszerzes, forras)
    SELECT k.konyvazon, 100 + r.n / 3, coalesce(substr(a.nev, 1, 1), 'X') || ' ' || r.n, :days_ago_20, 'ajándék'
    FROM tkonyvek k
    JOIN (SELECT k1.konyvazon, (SELECT count(*) FROM tkonyvek k2 WHERE k2.konyvazon <= k1.konyvazon) AS n
          FROM tkonyvek k1) r ON r.konyvazon = k.konyvazon
    LEFT JOIN tszerzo a ON a.szerzoazon = k.szerzo
    WHERE r.n % 3 = 0;
UPDATE tpeldany_szamlalo SET utolso = (SELECT max(leltariszam) FROM tpeldany);

-- The loans.
INSERT INTO tkolcsonzes (tag, konyv, kolcsdatum) VALUES ((SELECT tagazon FROM tagok WHERE nev = 'Kovács Erzsébet'),
    (SELECT konyvazon FROM tkonyvek WHERE cim = 'Az ajtó'), :days_ago_152);
INSERT INTO tkolcsonzes (tag, konyv, kolcsdatum) VALUES ((SELECT tagazon FROM tagok WHERE nev = 'Kovács Erzsébet'),
    (SELECT konyvazon FROM tkonyvek WHERE cim = 'Édes Anna'), :days_ago_152);
INSERT INTO tkolcsonzes (tag, konyv, kolcsdatum) VALUES ((SELECT tagazon FROM tagok WHERE nev = 'Tóth Gábor'),
    (SELECT konyvazon FROM tkonyvek WHERE cim = 'A piszkos tizenkettő'), :days_ago_96);
INSERT INTO tkolcsonzes (tag, konyv, kolcsdatum) VALUES ((SELECT tagazon FROM tagok WHERE nev = 'Lukács Bence'),
    (SELECT konyvazon FROM tkonyvek WHERE cim = 'Az ember tragédiája'), :days_ago_75);
INSERT INTO tkolcsonzes (tag, konyv, kolcsdatum) VALUES ((SELECT tagazon FROM tagok WHERE nev = 'Horváth Anna'),
    (SELECT konyvazon FROM tkonyvek WHERE cim = 'Abigél'), :days_ago_61);
INSERT INTO tkolcsonzes (tag, konyv, kolcsdatum) VALUES ((SELECT tagazon FROM tagok WHERE nev = 'Varga Péter'),
    (SELECT konyvazon FROM tkonyvek WHERE cim = 'Sátántangó'), :days_ago_44);
INSERT INTO tkolcsonzes (tag, konyv, kolcsdatum) VALUES ((SELECT tagazon FROM tagok WHERE nev = 'Farkas Zsófia'),
    (SELECT konyvazon FROM tkonyvek WHERE cim = 'Vuk'), :days_ago_31);
INSERT INTO tkolcsonzes (tag, konyv, kolcsdatum) VALUES ((SELECT tagazon FROM tagok WHERE nev = 'Varga Péter'),
    (SELECT konyvazon FROM tkonyvek WHERE cim = 'Esti Kornél'), :days_ago_30);
INSERT INTO tkolcsonzes (tag, konyv, kolcsdatum) VALUES ((SELECT tagazon FROM tagok WHERE nev = 'Lukács Bence'),
    (SELECT konyvazon FROM tkonyvek WHERE cim = 'A Pál utcai fiúk'), :days_ago_19);
INSERT INTO tkolcsonzes (tag, konyv, kolcsdatum) VALUES ((SELECT tagazon FROM tagok WHERE nev = 'Tóth Gábor'),
    (SELECT konyvazon FROM tkonyvek WHERE cim = 'Egri csillagok'), :days_ago_12);
INSERT INTO tkolcsonzes (tag, konyv, kolcsdatum) VALUES ((SELECT tagazon FROM tagok WHERE nev = 'Horváth Anna'),
    (SELECT konyvazon FROM tkonyvek WHERE cim = 'Tüskevár'), :days_ago_3);
INSERT INTO tkolcsonzes (tag, konyv, kolcsdatum) VALUES ((SELECT tagazon FROM tagok WHERE nev = 'Farkas Zsófia'),
    (SELECT konyvazon FROM tkonyvek WHERE cim = 'A gólyakalifa'), :days_ago_0);

-- Each loan holds its book's first copy, so that the desk can take it back by its
-- label's barcode.
UPDATE tkolcsonzes SET peldany = (SELECT min(p.peldanyazon) FROM tpeldany p WHERE p.konyv = tkolcsonzes.konyv);
