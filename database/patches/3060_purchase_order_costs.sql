-- The costs of purchase orders (service purchases bought for them, service rows of purchase invoices)
-- charged to a warehouse document and spread over its actual prices: one row per cost row charged, with the
-- amount it carried and the basis of the spread (1 quantity, 2 amount, 3 equal). A cost row may be charged
-- to several documents of one order, each taking its part by the order-wide basis.
CREATE TABLE IF NOT EXISTS dbo.Tbl_Buy_CostCarryOrderBuy (
    Company integer NOT NULL,
    RefRecNo integer NOT NULL,
    IndexDocument integer NOT NULL,
    AdvertRecNo integer NOT NULL,
    AdvertIndex integer NOT NULL,
    SumTot numeric(19,4) NOT NULL DEFAULT 0,
    IndexCost smallint NOT NULL CHECK (IndexCost BETWEEN 1 AND 3),
    SumTotValuta numeric(19,4),
    PRIMARY KEY (Company, RefRecNo, AdvertIndex, AdvertRecNo),
    FOREIGN KEY (Company, RefRecNo) REFERENCES Tbl_Clr_HeadDocument (Company, RecNo) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS Tbl_Buy_CostCarryOrderBuy_Cost ON dbo.Tbl_Buy_CostCarryOrderBuy (Company, AdvertRecNo, AdvertIndex);

-- What the order-cost spread added to each actual price (into Other and OtherValuta, which the user types
-- too), so that taking it back removes exactly that.
CREATE TABLE IF NOT EXISTS dbo.Tbl_Buy_CostCarryOrderShare (
    Company integer NOT NULL,
    RefRecNo integer NOT NULL,
    RefPrice integer NOT NULL,
    Share numeric(19,4) NOT NULL DEFAULT 0,
    ShareValuta numeric(19,4) NOT NULL DEFAULT 0,
    PRIMARY KEY (Company, RefPrice),
    FOREIGN KEY (Company, RefRecNo) REFERENCES Tbl_Clr_HeadDocument (Company, RecNo) ON DELETE CASCADE,
    FOREIGN KEY (Company, RefPrice) REFERENCES Tbl_Clr_DetailPrice (Company, RecNo) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS Tbl_Buy_CostCarryOrderShare_Head ON dbo.Tbl_Buy_CostCarryOrderShare (Company, RefRecNo);

GRANT SELECT ON dbo.Tbl_Buy_CostCarryOrderBuy, dbo.Tbl_Buy_CostCarryOrderShare TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON dbo.Tbl_Buy_CostCarryOrderBuy, dbo.Tbl_Buy_CostCarryOrderShare
    FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable('dbo', t, NULL, NULL, NULL, 'Company', true)
  FROM unnest(ARRAY['Tbl_Buy_CostCarryOrderBuy', 'Tbl_Buy_CostCarryOrderShare']) t;

-- Amounts: read as the document's prices are (an invoice's with right 2150, another document's in the
-- warehouses whose prices the user sees).
DROP POLICY IF EXISTS Cellar_Read ON dbo.Tbl_Buy_CostCarryOrderBuy;
CREATE POLICY Cellar_Read ON dbo.Tbl_Buy_CostCarryOrderBuy AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument h
                    WHERE h.Company = Tbl_Buy_CostCarryOrderBuy.Company AND h.RecNo = Tbl_Buy_CostCarryOrderBuy.RefRecNo
                      AND CASE WHEN h.IndexDocument = 1169 THEN (SELECT dbo.Fun_Buy_ShowsPrices())
                               ELSE h.RNCellar IS NULL
                                    OR h.RNCellar = ANY ((SELECT Clr.Fun_PricedCellars())::integer[]) END));
DROP POLICY IF EXISTS Cellar_Read ON dbo.Tbl_Buy_CostCarryOrderShare;
CREATE POLICY Cellar_Read ON dbo.Tbl_Buy_CostCarryOrderShare AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument h
                    WHERE h.Company = Tbl_Buy_CostCarryOrderShare.Company AND h.RecNo = Tbl_Buy_CostCarryOrderShare.RefRecNo
                      AND CASE WHEN h.IndexDocument = 1169 THEN (SELECT dbo.Fun_Buy_ShowsPrices())
                               ELSE h.RNCellar IS NULL
                                    OR h.RNCellar = ANY ((SELECT Clr.Fun_PricedCellars())::integer[]) END));

COMMENT ON TABLE dbo.Tbl_Buy_CostCarryOrderBuy IS
    'Purchase order costs charged to a warehouse document and spread over its actual prices. Read-only to users'' roles: written only by dbo.SP_Buy_ApportionOrderCosts, as owner.';
COMMENT ON TABLE dbo.Tbl_Buy_CostCarryOrderShare IS
    'Each actual price''s share of a document''s order costs, as added. Read-only to users'' roles: written only by dbo.SP_Buy_ApportionOrderCosts, as owner.';
