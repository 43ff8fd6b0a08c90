-- Price declarations: a numbered, dated document per company and fiscal year stating sale prices per item
-- (or service) and unit, optionally for one customer group or customer and a quantity range, for one
-- currency and optionally one sale centre, method and process; its rows carry the header's status and only
-- confirmed rows are priced (Sal.Fun_SalePrices). Users' roles read the company's rows and write them only
-- through the declaration functions (Sal.SP_SaveSalePrice, Sal.SP_SetSalePriceStatus, Sal.SP_DeleteSalePrice,
-- Sal.SP_SaveSalePriceObject), which still answer to the table rights of the session's own user. What a
-- declaration may become is held for every writer by its state triggers (database/objects/sales/
-- Sal.Trg_HeadSalePrice_State.sql, Sal.Trg_DetailSalePrice_State.sql and their neighbours).

-- Headers. Earlier patches made the table with the columns other modules read (FiscalYear, RNValuta,
-- RefProcess, RefSaleMethod). RefValuta is the prices' currency; RNValuta the foreign currency the prices
-- follow (with ChangeValuta), RateS its rate in rials as last applied.
ALTER TABLE Sal.Tbl_HeadSalePrice
    ADD COLUMN IF NOT EXISTS RecNo integer,
    ADD COLUMN IF NOT EXISTS DocumentNo integer,
    ADD COLUMN IF NOT EXISTS StartDate varchar(10),
    ADD COLUMN IF NOT EXISTS RefValuta integer,
    ADD COLUMN IF NOT EXISTS RefSaleCenter integer,
    ADD COLUMN IF NOT EXISTS RefIssuant integer,
    ADD COLUMN IF NOT EXISTS RefSeconder integer,
    ADD COLUMN IF NOT EXISTS IndexStatus smallint NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS ChangeValuta smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS NameValuta varchar(100),
    ADD COLUMN IF NOT EXISTS RateS numeric(19,8),
    ADD COLUMN IF NOT EXISTS FullDes text;
-- No writer made declarations before: a header without a key was never one.
DELETE FROM Sal.Tbl_HeadSalePrice WHERE RecNo IS NULL OR DocumentNo IS NULL OR StartDate IS NULL;
ALTER TABLE Sal.Tbl_HeadSalePrice
    ALTER COLUMN RecNo SET NOT NULL,
    ALTER COLUMN FiscalYear SET NOT NULL,
    ALTER COLUMN DocumentNo SET NOT NULL,
    ALTER COLUMN StartDate SET NOT NULL,
    ALTER COLUMN RefValuta SET NOT NULL,
    ALTER COLUMN RefIssuant SET NOT NULL;
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conrelid = 'sal.tbl_headsaleprice'::regclass AND contype = 'p') THEN
        ALTER TABLE Sal.Tbl_HeadSalePrice ADD CONSTRAINT Tbl_HeadSalePrice_pkey PRIMARY KEY (Company, RecNo);
    END IF;
END $$;
ALTER TABLE Sal.Tbl_HeadSalePrice DROP CONSTRAINT IF EXISTS Tbl_HeadSalePrice_Values;
ALTER TABLE Sal.Tbl_HeadSalePrice ADD CONSTRAINT Tbl_HeadSalePrice_Values
    CHECK (IndexStatus IN (0, 1, 2, 3) AND ChangeValuta IN (0, 1)
           AND DocumentNo BETWEEN 1 AND 1000000000
           AND StartDate COLLATE "C" ~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$'
           AND coalesce(RefSaleCenter, 1) > 0 AND coalesce(RefSaleMethod, 1) > 0 AND coalesce(RefProcess, 1) > 0);
-- One number per company and fiscal year, whoever writes.
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_HeadSalePrice_No ON Sal.Tbl_HeadSalePrice (Company, FiscalYear, DocumentNo);
-- The later-declaration check and the price choice read by currency and start date.
CREATE INDEX IF NOT EXISTS Tbl_HeadSalePrice_Start
    ON Sal.Tbl_HeadSalePrice (Company, RefValuta, StartDate COLLATE "C");
CREATE INDEX IF NOT EXISTS Tbl_HeadSalePrice_Center ON Sal.Tbl_HeadSalePrice (Company, RefSaleCenter);
CREATE INDEX IF NOT EXISTS Tbl_HeadSalePrice_RefValuta ON Sal.Tbl_HeadSalePrice (Company, RefValuta);

-- Rows. A group or customer of 0 is stored as null (any); quantities and prices exact.
CREATE TABLE IF NOT EXISTS Sal.Tbl_DetailSalePrice (
    DRecNo integer NOT NULL,
    RefRecNo integer NOT NULL,
    Company integer NOT NULL,
    Row integer NOT NULL,
    KindOfService smallint NOT NULL DEFAULT 1,
    RefObject integer NOT NULL,
    RefScruple integer NOT NULL,
    RNBarCode integer,
    RefGroup integer,
    RefCustomer integer,
    LowQty numeric(19,4) NOT NULL,
    HighQty numeric(19,4) NOT NULL,
    Rate numeric(19,4) NOT NULL DEFAULT 0,
    IndexTypePrice smallint NOT NULL DEFAULT 2,
    DIndexStatus smallint NOT NULL DEFAULT 1,
    PricePercent numeric(19,8) NOT NULL DEFAULT 0,
    PRIMARY KEY (Company, DRecNo),
    CONSTRAINT FK_Tbl_DetailSalePrice_Tbl_HeadSalePrice FOREIGN KEY (Company, RefRecNo)
        REFERENCES Sal.Tbl_HeadSalePrice (Company, RecNo) ON DELETE CASCADE,
    CONSTRAINT Tbl_DetailSalePrice_Values CHECK (
        KindOfService IN (1, 2) AND IndexTypePrice IN (1, 2) AND DIndexStatus IN (0, 1, 2, 3)
        AND LowQty > 0 AND HighQty >= LowQty AND Rate >= 0 AND PricePercent >= 0 AND (Rate > 0 OR PricePercent > 0)
        AND coalesce(RefGroup, 1) > 0 AND coalesce(RefCustomer, 1) > 0)
);
CREATE INDEX IF NOT EXISTS Tbl_DetailSalePrice_Head ON Sal.Tbl_DetailSalePrice (Company, RefRecNo, Row);
-- The price choice, the later-declaration check and the last price find an item's rows by these.
CREATE INDEX IF NOT EXISTS Tbl_DetailSalePrice_Item
    ON Sal.Tbl_DetailSalePrice (Company, RefObject, RefScruple, KindOfService);
CREATE INDEX IF NOT EXISTS Tbl_DetailSalePrice_Customer ON Sal.Tbl_DetailSalePrice (Company, RefCustomer)
    WHERE RefCustomer IS NOT NULL;
CREATE INDEX IF NOT EXISTS Tbl_DetailSalePrice_Group ON Sal.Tbl_DetailSalePrice (Company, RefGroup)
    WHERE RefGroup IS NOT NULL;

-- Master items of a row: the items together with which the row's service (or item) is sold at this price.
CREATE TABLE IF NOT EXISTS Sal.Tbl_DetailSalePrice_Object (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    RefDRecNo integer NOT NULL,
    RNObject integer NOT NULL,
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT FK_Tbl_DetailSalePrice_Object_Tbl_DetailSalePrice FOREIGN KEY (Company, RefDRecNo)
        REFERENCES Sal.Tbl_DetailSalePrice (Company, DRecNo) ON DELETE CASCADE
);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_DetailSalePrice_Object_Item
    ON Sal.Tbl_DetailSalePrice_Object (Company, RefDRecNo, RNObject);

-- A customer named by a price stays, with its message (Sal.Fun_CustomerUse).
INSERT INTO Sal.Tbl_CustomerUse (Ordering, SchemaName, TableName, ColumnName, Message) VALUES
    (100, 'sal', 'tbl_detailsaleprice', 'refcustomer', 'از مشتری انتخابی در اعلامیه قیمت استفاده شده است.')
ON CONFLICT DO NOTHING;

-- A sale row names the declaration row its price came from; that row stays while it does, also against a
-- delete that does not yet see the sale row being saved at the same moment.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'fk_tbl_detaildocument_tbl_detailsaleprice') THEN
        ALTER TABLE Sal.Tbl_DetailDocument ADD CONSTRAINT FK_Tbl_DetailDocument_Tbl_DetailSalePrice
            FOREIGN KEY (Company, RefSalePrice) REFERENCES Sal.Tbl_DetailSalePrice (Company, DRecNo);
    END IF;
END $$;

-- The later-sales check finds an item's sale rows.
CREATE INDEX IF NOT EXISTS Tbl_DetailDocument_Object ON Sal.Tbl_DetailDocument (Company, RNObject, RNScruple);

-- The rows of the declaration each user has on screen: unlogged scratch rows, each user's own. The numbers
-- are numbers; the window formats them.
CREATE UNLOGGED TABLE IF NOT EXISTS Sal.Tbl_TempSalePrice (
    AutoNumber integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    Company integer NOT NULL,
    UserID integer NOT NULL,
    Row integer NOT NULL DEFAULT 0,
    DRecNo integer NOT NULL DEFAULT 0,
    KindOfService smallint NOT NULL DEFAULT 1,
    RefObject integer,
    ObjectCode varchar(100),
    ObjectName varchar(2000),
    RefScruple integer,
    ScrupleName varchar(100),
    PriScruple integer,
    ForScruple integer,
    RefGroup integer,
    GroupName varchar(100),
    RefCustomer integer,
    NameCustomer varchar(100),
    LowQty numeric(19,4),
    HighQty numeric(19,4),
    Rate numeric(19,4),
    IndexTypePrice smallint,
    TypePrice varchar(50),
    DIndexStatus smallint NOT NULL DEFAULT 1,
    Status varchar(20),
    UseRecNo smallint NOT NULL DEFAULT 0,
    RNBarCode integer,
    BarCode varchar(100),
    PricePercent numeric(19,8) NOT NULL DEFAULT 0,
    TechnicalSpecs varchar(200)
);
CREATE INDEX IF NOT EXISTS Tbl_TempSalePrice_User ON Sal.Tbl_TempSalePrice (Company, UserID, Row);

-- 3116 and 3117 are in the catalogue already (the menu item's create and edit); delete is 3181.
SELECT Main.SP_AddRights('[[3116, 3115, "ايجاد", 5], [3117, 3115, "ويرايش", 4], [3181, 3115, "حذف", 4]]');

GRANT SELECT ON Sal.Tbl_HeadSalePrice, Sal.Tbl_DetailSalePrice, Sal.Tbl_DetailSalePrice_Object TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Sal.Tbl_HeadSalePrice, Sal.Tbl_DetailSalePrice,
    Sal.Tbl_DetailSalePrice_Object FROM tarvanel_user, PUBLIC;
-- The header's rights are the window's: a definer function writing it answers to the session user's rights.
-- Rows and master links follow their declaration, whose functions ask the right of the action.
SELECT Main.SP_ProtectTable('Sal', 'Tbl_HeadSalePrice', 3116, 3117, 3181, 'Company', true);
SELECT Main.SP_ProtectTable('Sal', 'Tbl_DetailSalePrice', NULL, NULL, NULL, 'Company', true);
SELECT Main.SP_ProtectTable('Sal', 'Tbl_DetailSalePrice_Object', NULL, NULL, NULL, 'Company', true);
GRANT SELECT, INSERT, UPDATE, DELETE ON Sal.Tbl_TempSalePrice TO tarvanel_user;
REVOKE TRUNCATE ON Sal.Tbl_TempSalePrice FROM tarvanel_user, PUBLIC;
GRANT USAGE ON SEQUENCE Sal.tbl_tempsaleprice_autonumber_seq TO tarvanel_user;
-- Scratch rows need no right: each user writes the user's own (the policy below).
SELECT Main.SP_ProtectTable('Sal', 'Tbl_TempSalePrice', NULL, NULL, NULL, 'Company', true);
DROP POLICY IF EXISTS Own_Rows ON Sal.Tbl_TempSalePrice;
CREATE POLICY Own_Rows ON Sal.Tbl_TempSalePrice AS RESTRICTIVE FOR ALL TO tarvanel_user
    USING (UserID = (SELECT Main.Fun_SessionUser())) WITH CHECK (UserID = (SELECT Main.Fun_SessionUser()));

COMMENT ON TABLE Sal.Tbl_HeadSalePrice IS
    'Price declarations; read-only to users'' roles, written by the declaration functions under rights 3116 (new), 3117 (edit, status) and 3181 (delete). Changed and deleted only while temporary, status moves and later-use checks held by Sal.Trg_HeadSalePrice_State.';
COMMENT ON TABLE Sal.Tbl_DetailSalePrice IS
    'Rows of price declarations with their header''s status; read-only to users'' roles. A row a sale document names (Sal.Tbl_DetailDocument.RefSalePrice) is neither changed nor deleted; quantity ranges of one declaration do not overlap (Sal.Trg_DetailSalePrice_State, Sal.Trg_DetailSalePrice_Ranges). Priced by Sal.Fun_SalePrices.';
COMMENT ON TABLE Sal.Tbl_DetailSalePrice_Object IS
    'Master items of price declaration rows; read-only to users'' roles, written by Sal.SP_SaveSalePriceObject, deleted with their row.';
COMMENT ON TABLE Sal.Tbl_TempSalePrice IS
    'Rows of the price declaration each user has on screen: unlogged scratch rows, each user reads and writes only its own (policy Own_Rows), no right needed. Sal.SP_SaveSalePrice stores them as the declaration''s rows.';
