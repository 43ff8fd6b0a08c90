-- The goods a service purchase document names as related to it, each with its quantity in the item's unit.
-- They go with their document; users read those of the documents they read and write them only through
-- dbo.SP_Buy_SaveDetailBuy and dbo.SP_Buy_DeleteDetailBuy.
CREATE TABLE IF NOT EXISTS dbo.Tbl_Buy_DetailBuy (
    DRecNo integer NOT NULL,
    Company integer NOT NULL,
    RefRecNo integer NOT NULL,
    RNObject integer,
    RNScruple integer,
    PriValue numeric(19,6) NOT NULL DEFAULT 0,
    PRIMARY KEY (Company, DRecNo),
    CONSTRAINT FK_Tbl_Buy_DetailBuy_Tbl_Buy_HeadDocument FOREIGN KEY (Company, RefRecNo)
        REFERENCES dbo.Tbl_Buy_HeadDocument (Company, RecNo) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS Tbl_Buy_DetailBuy_Document ON dbo.Tbl_Buy_DetailBuy (Company, RefRecNo);

GRANT SELECT ON dbo.Tbl_Buy_DetailBuy TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON dbo.Tbl_Buy_DetailBuy FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Buy_DetailBuy', NULL, NULL, NULL, 'Company', true);
DROP POLICY IF EXISTS Issuer_Read ON dbo.Tbl_Buy_DetailBuy;
CREATE POLICY Issuer_Read ON dbo.Tbl_Buy_DetailBuy AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (EXISTS (SELECT 1 FROM dbo.Tbl_Buy_HeadDocument h
                    WHERE h.Company = Tbl_Buy_DetailBuy.Company AND h.RecNo = Tbl_Buy_DetailBuy.RefRecNo));
COMMENT ON TABLE dbo.Tbl_Buy_DetailBuy IS
    'Goods related to a service purchase document, with their quantity and unit. Written only by dbo.SP_Buy_SaveDetailBuy and dbo.SP_Buy_DeleteDetailBuy.';
