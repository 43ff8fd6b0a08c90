-- Purchase requests (kind 1165) and purchase orders (1166): one header table and one line table, written
-- only through their own functions (Clr.SP_SaveOrderBuy, Clr.SP_ConfirmOrderBuy, Clr.SP_CloseOrderBuy,
-- Clr.SP_DeleteOrderBuy), which hold each action's right, the states and the open quantities of the rows
-- the lines take. Users' roles read their company's rows.
ALTER TABLE Clr.Tbl_HeadOrderBuy
    ADD COLUMN IF NOT EXISTS RecNo integer,
    ADD COLUMN IF NOT EXISTS IndexDocument smallint,
    ADD COLUMN IF NOT EXISTS DocumentNo integer,
    ADD COLUMN IF NOT EXISTS DocumentDate varchar(10),
    ADD COLUMN IF NOT EXISTS NeedDate varchar(10),
    ADD COLUMN IF NOT EXISTS ConfDate varchar(10),
    ADD COLUMN IF NOT EXISTS Title varchar(200),
    ADD COLUMN IF NOT EXISTS IndexStatus smallint NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS RefCostCenter integer,
    ADD COLUMN IF NOT EXISTS RefProject integer,
    ADD COLUMN IF NOT EXISTS RefFormal integer,
    ADD COLUMN IF NOT EXISTS FullDes text,
    ADD COLUMN IF NOT EXISTS RefIssuant integer,
    ADD COLUMN IF NOT EXISTS RefSeconder integer NOT NULL DEFAULT 0,
    -- Counts the document's saves: a save names the version it loaded, so that of two users editing one
    -- document the later is refused instead of overwriting the other's lines.
    ADD COLUMN IF NOT EXISTS Version integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS ModifyUser varchar(128),
    ADD COLUMN IF NOT EXISTS ModifyDate varchar(19);
ALTER TABLE Clr.Tbl_HeadOrderBuy ALTER COLUMN RecNo SET NOT NULL, ALTER COLUMN IndexDocument SET NOT NULL;
ALTER TABLE Clr.Tbl_HeadOrderBuy DROP CONSTRAINT IF EXISTS Tbl_HeadOrderBuy_pkey;
ALTER TABLE Clr.Tbl_HeadOrderBuy ADD CONSTRAINT Tbl_HeadOrderBuy_pkey PRIMARY KEY (Company, RecNo);
ALTER TABLE Clr.Tbl_HeadOrderBuy DROP CONSTRAINT IF EXISTS Tbl_HeadOrderBuy_Kind;
ALTER TABLE Clr.Tbl_HeadOrderBuy ADD CONSTRAINT Tbl_HeadOrderBuy_Kind CHECK (IndexDocument IN (1165, 1166)),
    ADD CONSTRAINT Tbl_HeadOrderBuy_Status CHECK (IndexStatus BETWEEN 1 AND 4);
-- A number is one document's in the company and fiscal year, of either kind.
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_HeadOrderBuy_Number ON Clr.Tbl_HeadOrderBuy (Company, FiscalYear, DocumentNo);

CREATE TABLE IF NOT EXISTS Clr.Tbl_DetailOrderBuy (
    DRecNo integer NOT NULL,
    Company integer NOT NULL,
    RefRecNo integer NOT NULL,
    DIndexDocument smallint NOT NULL CHECK (DIndexDocument IN (1165, 1166)),
    Row integer,
    RecNoAdvert integer,
    AdvertNo integer,
    RNBarCode integer,
    KindOfService smallint,
    RNObject integer,
    RNService integer,
    RNScruple integer,
    StockQty numeric(19,4),
    ConfQty numeric(19,4),
    OrderQty numeric(19,4),
    FullRqstQty numeric(19,4),
    LowQty numeric(19,4),
    RqstQty numeric(19,4),
    PriRqstQty numeric(19,4) NOT NULL DEFAULT 0,
    ForRqstQty numeric(19,4) NOT NULL DEFAULT 0,
    Qty numeric(19,4),
    PriQty numeric(19,4) NOT NULL DEFAULT 0,
    ForQty numeric(19,4) NOT NULL DEFAULT 0,
    DRefCostCenter integer,
    DRefProject integer,
    Des varchar(200),
    DIndexStatus smallint NOT NULL DEFAULT 1 CHECK (DIndexStatus BETWEEN 1 AND 4),
    PRIMARY KEY (Company, DRecNo),
    FOREIGN KEY (Company, RefRecNo) REFERENCES Clr.Tbl_HeadOrderBuy (Company, RecNo)
);
CREATE INDEX IF NOT EXISTS Tbl_DetailOrderBuy_Head ON Clr.Tbl_DetailOrderBuy (Company, RefRecNo);
-- The open quantity of a row sums the lines that took it.
CREATE INDEX IF NOT EXISTS Tbl_DetailOrderBuy_Base ON Clr.Tbl_DetailOrderBuy (Company, RecNoAdvert)
    WHERE RecNoAdvert > 0;
CREATE INDEX IF NOT EXISTS Tbl_DetailOrderBuy_Object ON Clr.Tbl_DetailOrderBuy (Company, RNObject);

GRANT SELECT ON Clr.Tbl_HeadOrderBuy, Clr.Tbl_DetailOrderBuy TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Clr.Tbl_HeadOrderBuy, Clr.Tbl_DetailOrderBuy FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable('Clr', 'Tbl_HeadOrderBuy', NULL, NULL, NULL, 'Company', true);
SELECT Main.SP_ProtectTable('Clr', 'Tbl_DetailOrderBuy', NULL, NULL, NULL, 'Company', true);
COMMENT ON TABLE Clr.Tbl_HeadOrderBuy IS
    'Purchase requests (1165) and orders (1166). Written only by Clr.SP_SaveOrderBuy, Clr.SP_ConfirmOrderBuy, Clr.SP_CloseOrderBuy and Clr.SP_DeleteOrderBuy.';
COMMENT ON TABLE Clr.Tbl_DetailOrderBuy IS
    'Lines of purchase requests and orders; RecNoAdvert names the goods request row or purchase request line taken. Written only by the purchase order functions.';

-- Rights: issuing and confirming requests (under 1340 and 1348), orders (under 1349 and 1353).
SELECT Main.SP_AddRights('[[1341, 1340, "اضافه", 5], [1342, 1340, "ويرايش", 4], [1343, 1340, "حذف", 4],
                           [1374, 1348, "ويرايش", 4], [1375, 1348, "تایید", 4], [1376, 1348, "ابطال", 4],
                           [1350, 1349, "اضافه", 5], [1351, 1349, "ويرايش", 4], [1352, 1349, "حذف", 4],
                           [1377, 1353, "ويرايش", 4], [1378, 1353, "تایید", 4], [1379, 1353, "ابطال", 4],
                           [1385, 1353, "اختتام یا برگشت از اختتام", 4]]');
