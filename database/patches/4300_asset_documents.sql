-- Asset documents: establishments of assets owned before the system (kind 3500, on the acquisition
-- tables), exits and returns with the periods assets spend in a fixed-asset store, and price changes.
-- Earlier modules made the exit and change headers with the columns they read; the rest is added here.

-- An establishment keeps its purchase number in Qty (0 when there is none), its seller's telephone and
-- address, and the asset's book value as brought in.
ALTER TABLE Tbl_Ass_HeadAsset
    DROP CONSTRAINT Tbl_Ass_HeadAsset_Qty,
    ADD CONSTRAINT Tbl_Ass_HeadAsset_Qty CHECK (Qty > 0 OR IndexDocument = 3500 AND Qty = 0),
    ADD COLUMN IF NOT EXISTS Tel varchar(100),
    ADD COLUMN IF NOT EXISTS Address varchar(500);
ALTER TABLE Tbl_Ass_DetailAsset
    ADD COLUMN IF NOT EXISTS PricePaper numeric(19, 4),
    ADD COLUMN IF NOT EXISTS SystemDepStock numeric(19, 4) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS SystemPricePaper numeric(19, 4) NOT NULL DEFAULT 0;
-- The threads and calculation rows of an asset go with it, as its state rows do.
ALTER TABLE Tbl_Ass_CalcThread
    DROP CONSTRAINT FK_Tbl_Ass_CalcThread_Asset,
    ADD CONSTRAINT FK_Tbl_Ass_CalcThread_Asset FOREIGN KEY (Company, RefAsset)
        REFERENCES Tbl_Ass_DetailAsset (Company, DRecNo) ON DELETE CASCADE;
ALTER TABLE Tbl_Ass_DetailAsset
    ADD CONSTRAINT FK_Tbl_Ass_DetailAsset_Head FOREIGN KEY (Company, RefRecNo)
        REFERENCES Tbl_Ass_HeadAsset (Company, RecNo) ON DELETE CASCADE;
CREATE INDEX Tbl_Ass_CalcThread_Asset ON Tbl_Ass_CalcThread (Company, RefAsset);
-- What a thread was before an exit or a price change ended it, so that deleting that document gives it
-- back exactly.
ALTER TABLE Tbl_Ass_CalcThread
    ADD COLUMN IF NOT EXISTS EndedFromDate varchar(10),
    ADD COLUMN IF NOT EXISTS EndedFromDeActive integer;
CREATE INDEX Tbl_Ass_CalcAsset_Thread ON Tbl_Ass_CalcAsset (Company, RNThread);

-- Exits and returns (3505, 3506, 3520-3525): one header, one row per asset.
ALTER TABLE Tbl_Ass_HeadExport
    ALTER COLUMN RecNo SET NOT NULL,
    ALTER COLUMN IndexDocument SET NOT NULL,
    ADD COLUMN IF NOT EXISTS DocumentNo integer NOT NULL,
    ADD COLUMN IF NOT EXISTS DocumentDate varchar(10) NOT NULL,
    ADD COLUMN IF NOT EXISTS IssuantID integer,
    ADD COLUMN IF NOT EXISTS FullDes varchar(300),
    ADD COLUMN IF NOT EXISTS RefCellar integer,
    ADD COLUMN IF NOT EXISTS AdvertNo integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS AccRNMoein integer,
    ADD COLUMN IF NOT EXISTS AccRNPersona integer,
    ADD COLUMN IF NOT EXISTS AccRNCompany integer,
    ADD COLUMN IF NOT EXISTS AccRNAccountBank integer,
    ADD COLUMN IF NOT EXISTS AccRNOther integer,
    ADD COLUMN IF NOT EXISTS AccRNCellar integer,
    ADD COLUMN IF NOT EXISTS AccRNCostCenter integer,
    ADD COLUMN IF NOT EXISTS AccRNProject integer,
    ADD COLUMN IF NOT EXISTS AccGroupFormal integer,
    ADD COLUMN IF NOT EXISTS AccGroupCostCenter integer,
    ADD COLUMN IF NOT EXISTS AccGroupProject integer,
    ADD PRIMARY KEY (Company, RecNo),
    ADD CONSTRAINT Tbl_Ass_HeadExport_Kind CHECK (IndexDocument IN (3505, 3506, 3520, 3521, 3522, 3523, 3524, 3525));
CREATE UNIQUE INDEX Tbl_Ass_HeadExport_Number ON Tbl_Ass_HeadExport (Company, FiscalYear, IndexDocument, DocumentNo);
ALTER TABLE Tbl_Ass_DetailExport
    ADD COLUMN IF NOT EXISTS Total numeric(19, 4) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS CostSell numeric(19, 4) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Des varchar(300),
    ADD CONSTRAINT FK_Tbl_Ass_DetailExport_Head FOREIGN KEY (Company, RefRecNo)
        REFERENCES Tbl_Ass_HeadExport (Company, RecNo) ON DELETE CASCADE,
    ADD CONSTRAINT FK_Tbl_Ass_DetailExport_Asset FOREIGN KEY (Company, RNAsset)
        REFERENCES Tbl_Ass_DetailAsset (Company, DRecNo);
CREATE UNIQUE INDEX Tbl_Ass_DetailExport_Asset ON Tbl_Ass_DetailExport (Company, RefRecNo, RNAsset);
CREATE INDEX Tbl_Ass_DetailExport_ByAsset ON Tbl_Ass_DetailExport (Company, RNAsset);

-- The periods an asset spends in a fixed-asset store: opened by a transfer to the store (its row in
-- RefExport), closed by a return (RefImport, EndDate the day before the return), open while EndDate is null.
CREATE TABLE Tbl_Ass_ProtectCellar (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    RefAsset integer NOT NULL,
    RefExport integer NOT NULL,
    StartDate varchar(10) NOT NULL,
    RefImport integer,
    EndDate varchar(10),
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT FK_Tbl_Ass_ProtectCellar_Export FOREIGN KEY (Company, RefExport)
        REFERENCES Tbl_Ass_DetailExport (Company, RecNo) ON DELETE CASCADE,
    CONSTRAINT FK_Tbl_Ass_ProtectCellar_Import FOREIGN KEY (Company, RefImport)
        REFERENCES Tbl_Ass_DetailExport (Company, RecNo),
    CONSTRAINT Tbl_Ass_ProtectCellar_Closed CHECK ((RefImport IS NULL) = (EndDate IS NULL))
);
CREATE INDEX Tbl_Ass_ProtectCellar_Asset ON Tbl_Ass_ProtectCellar (Company, RefAsset);
-- Further information of the non-accounting exits.
CREATE TABLE Tbl_Ass_InfoExport (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    Name varchar(50),
    Email varchar(50),
    Mobile varchar(50),
    Tel varchar(50),
    Des varchar(500),
    Address varchar(500),
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT FK_Tbl_Ass_InfoExport_Head FOREIGN KEY (Company, RecNo)
        REFERENCES Tbl_Ass_HeadExport (Company, RecNo) ON DELETE CASCADE
);

-- Price changes (3543): one header and the one asset it changes, with the state row it made.
ALTER TABLE Tbl_Ass_HeadModify
    ALTER COLUMN RecNo SET NOT NULL,
    ALTER COLUMN IndexDocument SET NOT NULL,
    ADD COLUMN IF NOT EXISTS DocumentNo integer NOT NULL,
    ADD COLUMN IF NOT EXISTS DocumentDate varchar(10) NOT NULL,
    ADD COLUMN IF NOT EXISTS IndexStatus smallint,
    ADD COLUMN IF NOT EXISTS Price numeric(19, 4),
    ADD COLUMN IF NOT EXISTS FullDes varchar(300),
    ADD COLUMN IF NOT EXISTS IssuantID integer,
    ADD COLUMN IF NOT EXISTS AdvertNo integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS NewValue integer,
    ADD COLUMN IF NOT EXISTS RNPersona integer,
    ADD COLUMN IF NOT EXISTS RNCompany integer,
    ADD COLUMN IF NOT EXISTS AccRNMoein integer,
    ADD COLUMN IF NOT EXISTS AccRNPersona integer,
    ADD COLUMN IF NOT EXISTS AccRNCompany integer,
    ADD COLUMN IF NOT EXISTS AccRNAccountBank integer,
    ADD COLUMN IF NOT EXISTS AccRNOther integer,
    ADD COLUMN IF NOT EXISTS AccRNCellar integer,
    ADD COLUMN IF NOT EXISTS AccRNCostCenter integer,
    ADD COLUMN IF NOT EXISTS AccRNProject integer,
    ADD COLUMN IF NOT EXISTS AccGroupFormal integer,
    ADD COLUMN IF NOT EXISTS AccGroupCostCenter integer,
    ADD COLUMN IF NOT EXISTS AccGroupProject integer,
    -- what the place, group and plaque changes fill and a price change leaves empty
    ADD COLUMN IF NOT EXISTS RNPlace integer,
    ADD COLUMN IF NOT EXISTS NRNGroup integer,
    ADD COLUMN IF NOT EXISTS NRNPlace integer,
    ADD COLUMN IF NOT EXISTS NRNCostCenter integer,
    ADD COLUMN IF NOT EXISTS NRNProject integer,
    ADD COLUMN IF NOT EXISTS NRNResponsible integer,
    ADD COLUMN IF NOT EXISTS AccRNFormal integer,
    ADD PRIMARY KEY (Company, RecNo),
    ADD CONSTRAINT Tbl_Ass_HeadModify_Price CHECK (IndexDocument <> 3543 OR (IndexStatus BETWEEN 1 AND 5 AND Price > 0));
CREATE UNIQUE INDEX Tbl_Ass_HeadModify_Number ON Tbl_Ass_HeadModify (Company, FiscalYear, IndexDocument, DocumentNo);
ALTER TABLE Tbl_Ass_DetailModify
    ADD COLUMN IF NOT EXISTS NRNAsset integer,
    ADD COLUMN IF NOT EXISTS Des text,
    ADD CONSTRAINT FK_Tbl_Ass_DetailModify_Head FOREIGN KEY (Company, RefRecNo)
        REFERENCES Tbl_Ass_HeadModify (Company, RecNo) ON DELETE CASCADE,
    ADD CONSTRAINT FK_Tbl_Ass_DetailModify_Asset FOREIGN KEY (Company, RNAsset)
        REFERENCES Tbl_Ass_DetailAsset (Company, DRecNo);
CREATE INDEX Tbl_Ass_DetailModify_ByAsset ON Tbl_Ass_DetailModify (Company, RNAsset);

-- Rights of the establishment, exit, price-change and review windows, granted to each company's first
-- administrator.
SELECT Main.SP_AddRights('[[3524, 3523, "ايجاد", 5], [3525, 3523, "ويرايش", 4], [3526, 3523, "حذف", 4],
    [3578, 3577, "ايجاد", 5], [3579, 3577, "ويرايش", 4], [3580, 3577, "حذف", 4], [3623, 3577, "اطلاعات حسابها", null],
    [3624, 3623, "ويرايش", 4],
    [3583, 3582, "ايجاد", 5], [3584, 3582, "ويرايش", 4], [3585, 3582, "حذف", 4],
    [3587, 3586, "ايجاد", 5], [3588, 3586, "ويرايش", 4], [3589, 3586, "حذف", 4],
    [3592, 3591, "ايجاد", 5], [3593, 3591, "ويرايش", 4], [3594, 3591, "حذف", 4], [3649, 3591, "اطلاعات پایه", null],
    [3596, 3595, "ايجاد", 5], [3597, 3595, "ويرايش", 4], [3598, 3595, "حذف", 4],
    [3600, 3599, "ايجاد", 5], [3601, 3599, "ويرايش", 4], [3602, 3599, "حذف", 4], [3603, 3599, "اطلاعات حسابها", null],
    [3604, 3603, "ويرايش", 4],
    [3606, 3605, "ايجاد", 5], [3607, 3605, "ويرايش", 4], [3608, 3605, "حذف", 4], [3609, 3605, "اطلاعات حسابها", null],
    [3610, 3609, "ويرايش", 4],
    [3612, 3611, "ايجاد", 5], [3613, 3611, "ويرايش", 4], [3614, 3611, "حذف", 4], [3615, 3611, "اطلاعات حسابها", null],
    [3616, 3615, "ويرايش", 4],
    [3618, 3617, "ايجاد", 5], [3619, 3617, "ويرايش", 4], [3620, 3617, "حذف", 4], [3621, 3617, "اطلاعات حسابها", null],
    [3622, 3621, "ويرايش", 4]]'::jsonb);

-- Users read these documents; their functions write them under the kinds' rights.
GRANT SELECT ON Tbl_Ass_ProtectCellar, Tbl_Ass_InfoExport TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Tbl_Ass_HeadExport, Tbl_Ass_DetailExport, Tbl_Ass_ProtectCellar,
    Tbl_Ass_InfoExport, Tbl_Ass_HeadModify, Tbl_Ass_DetailModify FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Ass_ProtectCellar', NULL, NULL, NULL, 'Company', true);
-- (the exit and change tables were protected when they were made)
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Ass_InfoExport', NULL, NULL, NULL, 'Company', true);

COMMENT ON TABLE Tbl_Ass_HeadExport IS
    'Asset exits and returns (3505, 3506, 3520-3525). Written by dbo.SP_Ass_SaveExport and dbo.SP_Ass_DeleteExport under the kind''s rights.';
COMMENT ON TABLE Tbl_Ass_ProtectCellar IS
    'Periods assets spend in a fixed-asset store, opened by a transfer to the store (3525) and closed by a return (3506). Written by dbo.SP_Ass_SaveExport.';
COMMENT ON TABLE Tbl_Ass_InfoExport IS
    'Further information of a non-accounting exit. Written by dbo.SP_Ass_SaveExport.';
COMMENT ON TABLE Tbl_Ass_HeadModify IS
    'Asset changes; kind 3543 the price changes, written by dbo.SP_Ass_SavePriceChange and dbo.SP_Ass_DeletePriceChange under rights 3578-3580.';
