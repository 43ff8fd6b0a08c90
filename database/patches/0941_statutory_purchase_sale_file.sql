-- The work rows of the seasonal purchase and sale file: each run of a report replaces its user's rows, the
-- user unticks rows and marks purchase rows for merging, and the file is written from what is left. Made
-- again by every run, so kept unlogged. Amounts are exact.
CREATE UNLOGGED TABLE IF NOT EXISTS Acc.Tbl_TempDetailBuy169 (
    AutoNumber bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    IsSelected smallint NOT NULL DEFAULT 1,
    IsCategory smallint NOT NULL DEFAULT 0,
    Row integer,
    Sarjam smallint,
    IsHagholAmalKari smallint,
    KalaType integer,
    KalaKhadamatName varchar(4000),
    KalaCode integer,
    BargashtType smallint,
    Price numeric(19,4),
    MaliatArzeshAfzoodeh numeric(19,4),
    AvarezArzeshAfzoodeh numeric(19,4),
    SayerAvarez numeric(19,4),
    TakhfifPrice numeric(19,4),
    MaliatMaksoore numeric(19,4),
    HCForoushandeTypeCode integer,
    ForoushandePostCode varchar(10),
    ForoushandePerCityCode varchar(10),
    ForoushandeTell varchar(50),
    ForoushandeAddress varchar(500),
    ForoushandeName varchar(500),
    ForoushandeLastNameSherkatName varchar(1000),
    ForoushandeEconomicNO varchar(20),
    ForoushandeNationalCode varchar(50),
    HCForoushandeType1Code integer,
    StateCode integer,
    CityCode integer,
    ArzType integer,
    Arz_Price numeric(19,4),
    Arz_MaliatArzeshAfzoodeh numeric(19,4),
    Arz_AvarezArzeshAfzoodeh numeric(19,4),
    Arz_SayerAvarez numeric(19,4),
    Arz_TakhfifPrice numeric(19,4),
    ArzBarabari_Price integer,
    ArzBarabari_TakhfifPrice integer,
    MoadelRialiPrice numeric(19,4),
    MoadelRialiTakhfifPrice numeric(19,4),
    FactorNo varchar(50),
    FactorDate varchar(10),
    SanadNO integer,
    SanadDate varchar(10),
    Company integer NOT NULL,
    UserID integer NOT NULL,
    KindPersonaName varchar(255),
    KalaTypeName varchar(255),
    HCForoushandeTypeName varchar(255),
    TTMS_Valuta integer,
    SystemTag smallint
);
CREATE INDEX IF NOT EXISTS Tbl_TempDetailBuy169_User ON Acc.Tbl_TempDetailBuy169 (Company, UserID);

CREATE UNLOGGED TABLE IF NOT EXISTS Acc.Tbl_TempDetailSale169 (
    AutoNumber bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    IsSelected smallint NOT NULL DEFAULT 1,
    Row integer,
    Sarjam smallint,
    IsHagholAmalKari smallint,
    KalaType integer,
    KalaKhadamatName varchar(100),
    KalaCode integer,
    BargashtType smallint,
    Price numeric(19,4),
    MaliatArzeshAfzoodeh numeric(19,4),
    AvarezArzeshAfzoodeh numeric(19,4),
    SayerAvarez numeric(19,4),
    TakhfifPrice numeric(19,4),
    MaliatMaksoore numeric(19,4),
    HCKharidarTypeCode integer,
    KharidarPostCode varchar(10),
    KharidarPerCityCode varchar(10),
    KharidarTell varchar(50),
    KharidarAddress varchar(80),
    KharidarName varchar(50),
    KharidarLastNameSherkatName varchar(100),
    KharidarEconomicNO varchar(12),
    KharidarNationalCode varchar(11),
    HCKharidarType1Code integer,
    StateCode integer,
    CityCode integer,
    ArzType integer,
    Arz_Price numeric(19,4),
    Arz_MaliatArzeshAfzoodeh numeric(19,4),
    Arz_AvarezArzeshAfzoodeh numeric(19,4),
    Arz_SayerAvarez numeric(19,4),
    Arz_TakhfifPrice numeric(19,4),
    ArzBarabari_Price integer,
    ArzBarabari_TakhfifPrice integer,
    MoadelRialiPrice numeric(19,4),
    MoadelRialiTakhfifPrice numeric(19,4),
    FactorNo varchar(50),
    FactorDate varchar(10),
    SanadNO integer,
    SanadDate varchar(10),
    Company integer NOT NULL,
    UserID integer NOT NULL,
    KindPersonaName varchar(255),
    KalaTypeName varchar(255),
    HCKharidarTypeName varchar(255),
    TTMS_Valuta integer
);
CREATE INDEX IF NOT EXISTS Tbl_TempDetailSale169_User ON Acc.Tbl_TempDetailSale169 (Company, UserID);

-- The reports' functions write the rows; a user reads the user's own and ticks them (right 510 of the
-- window), and marks purchase rows for merging.
GRANT SELECT ON Acc.Tbl_TempDetailBuy169, Acc.Tbl_TempDetailSale169 TO tarvanel_user;
GRANT UPDATE (IsSelected, IsCategory) ON Acc.Tbl_TempDetailBuy169 TO tarvanel_user;
GRANT UPDATE (IsSelected) ON Acc.Tbl_TempDetailSale169 TO tarvanel_user;
SELECT Main.SP_ProtectTable('Acc', t, NULL, 510, NULL, 'Company', true)
  FROM (VALUES ('Tbl_TempDetailBuy169'), ('Tbl_TempDetailSale169')) AS r(t);
DROP POLICY IF EXISTS Own_Rows ON Acc.Tbl_TempDetailBuy169;
CREATE POLICY Own_Rows ON Acc.Tbl_TempDetailBuy169 AS RESTRICTIVE FOR ALL TO tarvanel_user
    USING (UserID = (SELECT Main.Fun_SessionUser())) WITH CHECK (UserID = (SELECT Main.Fun_SessionUser()));
DROP POLICY IF EXISTS Own_Rows ON Acc.Tbl_TempDetailSale169;
CREATE POLICY Own_Rows ON Acc.Tbl_TempDetailSale169 AS RESTRICTIVE FOR ALL TO tarvanel_user
    USING (UserID = (SELECT Main.Fun_SessionUser())) WITH CHECK (UserID = (SELECT Main.Fun_SessionUser()));
