-- Inventory costing: the priced stock card (one or more valuation rows per document row), the FIFO layer
-- records, the price rows' columns the card takes, the value of stock kept per warehouse and item, and the
-- rights of the pricing windows. Users' roles read the card; only the pricing functions of
-- database/objects/warehouse write it, as owner, after checking the user's right.

-- The priced stock card (created earlier with the columns the documents read).
ALTER TABLE Tbl_Clr_CardexObject
    ADD COLUMN IF NOT EXISTS RecNo integer,
    ADD COLUMN IF NOT EXISTS Ranking integer,
    ADD COLUMN IF NOT EXISTS RefPrice integer,
    ADD COLUMN IF NOT EXISTS RefAdvertNo integer,
    ADD COLUMN IF NOT EXISTS RefDRecNoBase integer,
    ADD COLUMN IF NOT EXISTS IndexKind smallint,
    ADD COLUMN IF NOT EXISTS RNService integer,
    ADD COLUMN IF NOT EXISTS DayNo integer,
    ADD COLUMN IF NOT EXISTS PriValue numeric(19,4) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS ForValue numeric(19,4) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Value numeric(19,4) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS TotValuta numeric(19,4),
    ADD COLUMN IF NOT EXISTS RefValuta integer,
    ADD COLUMN IF NOT EXISTS AdvertNo integer;
UPDATE Tbl_Clr_CardexObject c SET RecNo = n.k
  FROM (SELECT ctid AS t, row_number() OVER (PARTITION BY Company ORDER BY ctid) AS k
          FROM Tbl_Clr_CardexObject WHERE RecNo IS NULL) n
 WHERE c.ctid = n.t;
UPDATE Tbl_Clr_CardexObject SET Tot = 0 WHERE Tot IS NULL;
UPDATE Tbl_Clr_CardexObject SET IsPrice = 0 WHERE IsPrice IS NULL;
ALTER TABLE Tbl_Clr_CardexObject ALTER COLUMN RecNo SET NOT NULL, ALTER COLUMN Tot SET NOT NULL,
    ALTER COLUMN Tot SET DEFAULT 0, ALTER COLUMN IsPrice SET NOT NULL, ALTER COLUMN IsPrice SET DEFAULT 0;
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'tbl_clr_cardexobject_pkey') THEN
        ALTER TABLE Tbl_Clr_CardexObject ADD CONSTRAINT Tbl_Clr_CardexObject_pkey PRIMARY KEY (Company, RecNo);
        ALTER TABLE Tbl_Clr_CardexObject ADD CONSTRAINT Tbl_Clr_CardexObject_Kind CHECK (IndexKind BETWEEN 1 AND 3);
        ALTER TABLE Tbl_Clr_CardexObject ADD CONSTRAINT Tbl_Clr_CardexObject_IsPrice CHECK (IsPrice IN (0, 1));
    END IF;
END $$;
-- The pricing engines read an item's card per warehouse in document order.
CREATE INDEX IF NOT EXISTS Tbl_Clr_CardexObject_Item ON Tbl_Clr_CardexObject (Company, RNObject, RNCellar, DocumentDate, DayNo);
CREATE INDEX IF NOT EXISTS Tbl_Clr_CardexObject_Base ON Tbl_Clr_CardexObject (Company, RefDRecNoBase)
    WHERE RefDRecNoBase IS NOT NULL;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Tbl_Clr_CardexObject FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Clr_CardexObject', NULL, NULL, NULL, 'Company', true);
COMMENT ON TABLE Tbl_Clr_CardexObject IS
    'The priced stock card: the valuations of warehouse document rows. Read-only to users'' roles: written only by the pricing functions (Clr.SP_PriceItem, Clr.SP_RollbackPricing), as owner.';

-- FIFO layer records: what a stock-card row put into (Ratio +1) or took from (-1) the layer its receipt row
-- opened (RefGroup).
CREATE TABLE IF NOT EXISTS Tbl_Clr_SubCardex (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    RefCardex integer NOT NULL,
    RefGroup integer NOT NULL,
    PriQty numeric(19,4) NOT NULL DEFAULT 0,
    ForQty numeric(19,4) NOT NULL DEFAULT 0,
    Tot numeric(19,4) NOT NULL DEFAULT 0,
    IsRepair smallint NOT NULL DEFAULT 0 CHECK (IsRepair IN (0, 1)),
    Ratio smallint NOT NULL CHECK (Ratio IN (-1, 1)),
    PRIMARY KEY (Company, RecNo),
    FOREIGN KEY (Company, RefCardex) REFERENCES Tbl_Clr_CardexObject (Company, RecNo) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS Tbl_Clr_SubCardex_Cardex ON Tbl_Clr_SubCardex (Company, RefCardex);
CREATE INDEX IF NOT EXISTS Tbl_Clr_SubCardex_Group ON Tbl_Clr_SubCardex (Company, RefGroup);
GRANT SELECT ON Tbl_Clr_SubCardex TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Tbl_Clr_SubCardex FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Clr_SubCardex', NULL, NULL, NULL, 'Company', true);
COMMENT ON TABLE Tbl_Clr_SubCardex IS
    'FIFO layer records of the priced stock card. Read-only to users'' roles: written only by the pricing functions, as owner.';

-- Price rows of document rows (created earlier with the columns the confirmation reads).
ALTER TABLE Tbl_Clr_DetailPrice
    ADD COLUMN IF NOT EXISTS Date varchar(10),
    ADD COLUMN IF NOT EXISTS Priority integer,
    ADD COLUMN IF NOT EXISTS FactorNo varchar(50),
    ADD COLUMN IF NOT EXISTS FactorDate varchar(10),
    ADD COLUMN IF NOT EXISTS RateFactor numeric(19,4),
    ADD COLUMN IF NOT EXISTS TotFactor numeric(19,4),
    ADD COLUMN IF NOT EXISTS SumTot numeric(19,4),
    ADD COLUMN IF NOT EXISTS Des varchar(200);

-- The value and quantity of stock per warehouse and item as the priced stock card holds them, kept by delta
-- in the statement that changes the card (Clr.Trg_Clr_CardexValue); Clr.Fun_RecomputeStockValue gives the
-- same figures from the card.
CREATE TABLE IF NOT EXISTS Clr.Tbl_StockValue (
    Company integer NOT NULL,
    RNCellar integer NOT NULL,
    RNObject integer NOT NULL,
    Qty numeric(19,4) NOT NULL DEFAULT 0,
    Tot numeric(19,4) NOT NULL DEFAULT 0,
    PRIMARY KEY (Company, RNCellar, RNObject)
);
GRANT SELECT ON Clr.Tbl_StockValue TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Clr.Tbl_StockValue FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable('Clr', 'Tbl_StockValue', NULL, NULL, NULL, 'Company', true);
COMMENT ON TABLE Clr.Tbl_StockValue IS
    'Value and quantity of priced stock per warehouse and item, kept by delta from the priced stock card. Read-only to users'' roles: written only by the card''s triggers and the recompute, as owner.';
INSERT INTO Clr.Tbl_StockValue (Company, RNCellar, RNObject, Qty, Tot)
SELECT c.Company, c.RNCellar, c.RNObject,
       sum(CASE WHEN c.IndexKind IS DISTINCT FROM 3 THEN c.PriValue ELSE 0 END
           * CASE WHEN c.IndexDocument BETWEEN 1001 AND 1080 THEN 1 ELSE -1 END),
       sum(c.Tot * CASE WHEN c.IndexDocument BETWEEN 1001 AND 1080 THEN 1 ELSE -1 END)
  FROM Tbl_Clr_CardexObject c
 WHERE c.IsPrice = 1 AND c.RNCellar IS NOT NULL AND c.RNObject IS NOT NULL
 GROUP BY c.Company, c.RNCellar, c.RNObject
ON CONFLICT DO NOTHING;

-- Rights of the pricing windows, held by each company's first administrator.
SELECT Main.SP_AddRights('[[1048, 1047, "ويرايش", 4],
                           [1271, 1270, "تایید اسناد", 4], [1272, 1270, "لغو اسناد", 4],
                           [1311, 1310, "تایید اسناد", 4], [1312, 1310, "لغو اسناد", 4]]'::jsonb);
