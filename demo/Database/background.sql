-- The suite's background records (people, institutes, sites). scripts/run-demo turns this file
-- into background.db beside it: the shell opens that file and never creates it.
CREATE TABLE people (
    FAMILYNAME TEXT, TITLE TEXT, FAMILIAR TEXT, INITIALS TEXT,
    "IN" TEXT, DEPT TEXT, OAFFIL TEXT, MADDRESS TEXT,
    WORKTEL TEXT, EXTN TEXT, HOMETEL TEXT, WORKFAX TEXT, EADDRESS1 TEXT, EADDRESS2 TEXT);
CREATE TABLE institut (
    "IN" TEXT, INSTITUTE TEXT, ACRONYM TEXT, STREET TEXT, BUILDING TEXT, CITY_TOWN TEXT,
    PROVINCE TEXT, POSTALCODE TEXT, CABLE TEXT, FAX TEXT, COUNTY TEXT, COUNTRY TEXT,
    TELEX TEXT, TELEPHONE TEXT);
CREATE TABLE site (
    "IN" TEXT, SI TEXT, SITE TEXT, LAT REAL, LA TEXT, LONG REAL, LO TEXT, ELEV REAL,
    COUNTY TEXT, COUNTRY TEXT, PROVINCE TEXT,
    C_AVT REAL, C_AVP REAL, C_AMT REAL, C_KOP TEXT, C_L01 TEXT, C_L02 TEXT);
INSERT INTO institut VALUES ('NCRS', 'Northfield Crop Research Station', 'NCRS',
    '12 Station Road', 'Field Laboratory', 'Northfield', 'Upland', 'NF-1020', '', '',
    'Northfield County', 'Demoland', '', '+00 100 200 300');
INSERT INTO institut VALUES ('VUDA', 'Valmora University, Department of Agronomy', 'VUDA',
    '4 College Lane', 'Agronomy Building', 'Valmora', 'Lowland', 'VL-3301', '', '',
    'Valmora County', 'Demoland', '', '+00 400 500 600');
INSERT INTO people VALUES ('Aster', 'Dr', 'Lena', 'L.A.', 'NCRS', 'Crop Physiology', '',
    '12 Station Road, Northfield', '+00 100 200 310', '310', '', '+00 100 200 399',
    'lena.aster@northfield.example.org', 'https://northfield.example.org/');
INSERT INTO people VALUES ('Brandt', 'Prof', 'Oskar', 'O.B.', 'VUDA', 'Agronomy', '',
    '4 College Lane, Valmora', '+00 400 500 610', '610', '', '',
    'oskar.brandt@valmora.example.edu', '');
INSERT INTO site VALUES ('NCRS', 'DEMO', 'Northfield demo field', 40.5, 'N', 4.25, 'W',
    620, 'Northfield County', 'Demoland', 'Upland', 13.8, 455, 9.6, 'Csa', '', '');
INSERT INTO site VALUES ('VUDA', 'VLMA', 'Valmora teaching farm', 41.1, 'N', 3.9, 'W',
    540, 'Valmora County', 'Demoland', 'Lowland', 14.6, 410, 10.2, 'Csa', '', '');
