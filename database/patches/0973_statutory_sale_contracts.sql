-- The sale-contract rows of the seasonal purchase and sale file (the tax authority's Daryaft_Detail): one
-- row per sale invoice or return of a contract, written by Acc.SP_ReportDetailTreatySale_169 for its user.
CREATE UNLOGGED TABLE IF NOT EXISTS Acc.Tbl_TempDetailTreatySale169 (
    AutoNumber bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    IsSelected smallint NOT NULL DEFAULT 1,
    Radif integer,
    ReportType integer,
    BargashtType smallint,
    K_TypeCode integer,
    K_Name varchar(50),
    K_LastNameSherkatName varchar(100),
    K_Tabeiat integer,
    K_NationalCode varchar(11),
    K_EconomicNO varchar(14),
    K_PostCode varchar(10),
    K_TellPishCode varchar(10),
    K_Tell varchar(50),
    K_Address varchar(80),
    StateCode integer,
    CityCode integer,
    GharardadSubject varchar(200),
    GharardadDate varchar(10),
    GharardadNumber varchar(30),
    TotalPrice numeric(19,4),
    SuratVaziatNumber varchar(30),
    SuratVaziatDate varchar(10),
    DaryaftDate varchar(10),
    Nakhales numeric(19,4),
    KhalesPrice numeric(19,4),
    MaliatMaksooreh numeric(19,4),
    MaliatArzeshAfzoodeh numeric(19,4),
    AvarezArzeshAfzoodeh numeric(19,4),
    SayerAvarez numeric(19,4),
    ArzType integer,
    Arz_TotalPrice numeric(19,4),
    Arz_Nakhales numeric(19,4),
    Arz_Khales numeric(19,4),
    Arz_MaliatMaksooreh numeric(19,4),
    Arz_MaliatArzeshAfzoodeh numeric(19,4),
    Arz_AvarezArzeshAfzoodeh numeric(19,4),
    Arz_SayerAvarez numeric(19,4),
    ArzBarabari_NaKhales integer,
    ArzBarabari_Khales integer,
    ArzBarabari_MaliatMaksooreh integer,
    ArzBarabari_MaliatArzeshAfzoodeh integer,
    ArzBarabari_SayerAvarez integer,
    MoadelRialiNaKhales numeric(19,4),
    MoadelRialiKosoorat numeric(19,4),
    MoadelRialiKhales numeric(19,4),
    MoadelRialiMaliatArzeshAfzoodeh numeric(19,4),
    MoadelRialiAvarezArzeshAfzoodeh numeric(19,4),
    MoadelRialiSayerAvarez numeric(19,4),
    SanadNO integer,
    SanadDate varchar(10),
    Company integer NOT NULL,
    UserID integer NOT NULL,
    TTMS_Valuta integer
);
CREATE INDEX IF NOT EXISTS Tbl_TempDetailTreatySale169_User ON Acc.Tbl_TempDetailTreatySale169 (Company, UserID);

-- As the purchase and sale rows: the report's function writes them, a user reads and ticks the user's own.
GRANT SELECT ON Acc.Tbl_TempDetailTreatySale169 TO tarvanel_user;
GRANT UPDATE (IsSelected) ON Acc.Tbl_TempDetailTreatySale169 TO tarvanel_user;
SELECT Main.SP_ProtectTable('Acc', 'Tbl_TempDetailTreatySale169', NULL, 510, NULL, 'Company', true);
DROP POLICY IF EXISTS Own_Rows ON Acc.Tbl_TempDetailTreatySale169;
CREATE POLICY Own_Rows ON Acc.Tbl_TempDetailTreatySale169 AS RESTRICTIVE FOR ALL TO tarvanel_user
    USING (UserID = (SELECT Main.Fun_SessionUser())) WITH CHECK (UserID = (SELECT Main.Fun_SessionUser()));
