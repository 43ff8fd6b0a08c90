-- A user's warehouses hide what derives from a warehouse, not only its documents' list: the kept stock (per
-- place, attribute text and serial), the document rows and their prices, the priced stock card and its
-- layers, the stock value, count tags and the automatic documents of weighing. A user's role reads a row
-- of a warehouse only where the user holds a warehouse right for it in force (a keeper who confirms or
-- prices a warehouse's documents reads them; a warehouse with no row of the user, or a row with nothing
-- ticked, is hidden), and priced figures only where the user may see the warehouse's prices (Show_Pricing,
-- as the document window and the money card decide). Rows without a warehouse stay readable under the
-- rules they had. The reports, which look only at the warehouses whose documents the user may view, filter
-- further in their definer functions.

-- The warehouses the session's user holds a right for, and those whose prices it may see: worked out once
-- per statement by the row security below (a sub-select, so never once a row).
CREATE OR REPLACE FUNCTION Clr.Fun_ReadableCellars()
RETURNS integer[] LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT coalesce(array_agg(DISTINCT p.RNCellar), '{}')
      FROM dbo.Tbl_Clr_PermissionCellar p
      JOIN dbo.Tbl_Main_DefineUser u ON u.Company = p.Company AND u.UserID = p.UserID
     WHERE u.SQLUserName = session_user::text AND u.Active = 1 AND p.Active = 1
       AND 1 IN (p.ViewDocument, p.InsertDocument, p.ConfValue, p.NotConfValue, p.Pricing, p.Del_Pricing,
                 p.Show_Pricing)
$$;
REVOKE ALL ON FUNCTION Clr.Fun_ReadableCellars() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_ReadableCellars() TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_ReadableCellars IS
    'The warehouses the session user holds a warehouse right for, in force. Called by the row security of the warehouse tables.';

CREATE OR REPLACE FUNCTION Clr.Fun_PricedCellars()
RETURNS integer[] LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT coalesce(array_agg(DISTINCT p.RNCellar), '{}')
      FROM dbo.Tbl_Clr_PermissionCellar p
      JOIN dbo.Tbl_Main_DefineUser u ON u.Company = p.Company AND u.UserID = p.UserID
     WHERE u.SQLUserName = session_user::text AND u.Active = 1 AND p.Active = 1 AND p.Show_Pricing = 1
$$;
REVOKE ALL ON FUNCTION Clr.Fun_PricedCellars() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_PricedCellars() TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_PricedCellars IS
    'The warehouses whose prices the session user may see (Show_Pricing in force). Called by the row security of the priced warehouse tables.';

-- Documents, their rows, serials and the kept stock: the warehouses the user may see. Receipts and issues
-- (kinds up to 1160) are the warehouse's movements; requests to a warehouse and the commercial documents
-- above them are read by those who make them, under their kinds' rights.
DROP POLICY IF EXISTS Cellar_Read ON Tbl_Clr_HeadDocument;
CREATE POLICY Cellar_Read ON Tbl_Clr_HeadDocument AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (IndexDocument > 1160 OR RNCellar IS NULL
           OR RNCellar = ANY ((SELECT Clr.Fun_ReadableCellars())::integer[]));
DROP POLICY IF EXISTS Cellar_Read ON Tbl_Clr_DetailDocument;
CREATE POLICY Cellar_Read ON Tbl_Clr_DetailDocument AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (DIndexDocument > 1160 OR DRNCellar IS NULL
           OR DRNCellar = ANY ((SELECT Clr.Fun_ReadableCellars())::integer[]));
DROP POLICY IF EXISTS Cellar_Read ON Tbl_Clr_SerialObject;
CREATE POLICY Cellar_Read ON Tbl_Clr_SerialObject AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (RNCellar IS NULL OR RNCellar = ANY ((SELECT Clr.Fun_ReadableCellars())::integer[]));
-- The serial stock's total of all warehouses (RNCellar 0) is another warehouse's stock too.
DROP POLICY IF EXISTS Cellar_Read ON Clr.Tbl_Stock;
CREATE POLICY Cellar_Read ON Clr.Tbl_Stock AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (RNCellar = ANY ((SELECT Clr.Fun_ReadableCellars())::integer[]));
DROP POLICY IF EXISTS Cellar_Read ON Clr.Tbl_SpecialStock;
CREATE POLICY Cellar_Read ON Clr.Tbl_SpecialStock AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (RNCellar = ANY ((SELECT Clr.Fun_ReadableCellars())::integer[]));
DROP POLICY IF EXISTS Cellar_Read ON Clr.Tbl_SerialStock;
CREATE POLICY Cellar_Read ON Clr.Tbl_SerialStock AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (RNCellar = ANY ((SELECT Clr.Fun_ReadableCellars())::integer[]));
-- A row's attribute values go with the row (the sale's and the count's rows keep their own rules).
DROP POLICY IF EXISTS Cellar_Read ON Clr.Tbl_DetailDocumentSpecial;
CREATE POLICY Cellar_Read ON Clr.Tbl_DetailDocumentSpecial AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (RefDRecNo IS NULL OR EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d
                                         WHERE d.Company = Tbl_DetailDocumentSpecial.Company
                                           AND d.DRecNo = Tbl_DetailDocumentSpecial.RefDRecNo));
DROP POLICY IF EXISTS Cellar_Read ON Clr.Tbl_DetailDocumentSpecialAndValue;
CREATE POLICY Cellar_Read ON Clr.Tbl_DetailDocumentSpecialAndValue AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (EXISTS (SELECT 1 FROM Clr.Tbl_DetailDocumentSpecial s
                    WHERE s.Company = Tbl_DetailDocumentSpecialAndValue.Company
                      AND s.RecNo = Tbl_DetailDocumentSpecialAndValue.refRecNo));

-- Count tags and what was counted on them.
DROP POLICY IF EXISTS Cellar_Read ON Tbl_Clr_HeadSupplyTag;
CREATE POLICY Cellar_Read ON Tbl_Clr_HeadSupplyTag AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (RNCellar IS NULL OR RNCellar = ANY ((SELECT Clr.Fun_ReadableCellars())::integer[]));
DROP POLICY IF EXISTS Cellar_Read ON Tbl_Clr_DetailSupplyTag;
CREATE POLICY Cellar_Read ON Tbl_Clr_DetailSupplyTag AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (EXISTS (SELECT 1 FROM Tbl_Clr_HeadSupplyTag h
                    WHERE h.Company = Tbl_Clr_DetailSupplyTag.Company
                      AND h.RecNo = Tbl_Clr_DetailSupplyTag.RefRecNo));
DROP POLICY IF EXISTS Cellar_Read ON Tbl_Clr_CountSerialObject;
CREATE POLICY Cellar_Read ON Tbl_Clr_CountSerialObject AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (EXISTS (SELECT 1 FROM Tbl_Clr_HeadSupplyTag h
                    WHERE h.Company = Tbl_Clr_CountSerialObject.Company
                      AND h.RecNo = Tbl_Clr_CountSerialObject.RefRecNo));

-- The automatic documents that weighing tickets leave for a warehouse.
DROP POLICY IF EXISTS Cellar_Read ON Clr.Tbl_HeadAutoDocument;
CREATE POLICY Cellar_Read ON Clr.Tbl_HeadAutoDocument AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (RefCellar IS NULL OR RefCellar = ANY ((SELECT Clr.Fun_ReadableCellars())::integer[]));
DROP POLICY IF EXISTS Cellar_Read ON Clr.Tbl_DetailAutoDocument;
CREATE POLICY Cellar_Read ON Clr.Tbl_DetailAutoDocument AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (EXISTS (SELECT 1 FROM Clr.Tbl_HeadAutoDocument h
                    WHERE h.Company = Tbl_DetailAutoDocument.Company
                      AND h.RecNo = Tbl_DetailAutoDocument.RefRecNo));

-- Transit permits' rows name the warehouse they leave from or reach.
DROP POLICY IF EXISTS Cellar_Read ON Tbl_Clr_DetailInternalTransit;
CREATE POLICY Cellar_Read ON Tbl_Clr_DetailInternalTransit AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (DefineCellarID IS NULL OR DefineCellarID = ANY ((SELECT Clr.Fun_ReadableCellars())::integer[]));

-- Priced figures: the stock card and its value, for the warehouses whose prices the user may see; the
-- card's layers go with its rows. Document prices and the document-wide freight and discounts as the
-- document window shows them: the warehouse's price view, but for purchase invoices (1169).
DROP POLICY IF EXISTS Cellar_Read ON Tbl_Clr_CardexObject;
CREATE POLICY Cellar_Read ON Tbl_Clr_CardexObject AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (RNCellar = ANY ((SELECT Clr.Fun_PricedCellars())::integer[]));
DROP POLICY IF EXISTS Cellar_Read ON Clr.Tbl_StockValue;
CREATE POLICY Cellar_Read ON Clr.Tbl_StockValue AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (RNCellar = ANY ((SELECT Clr.Fun_PricedCellars())::integer[]));
DROP POLICY IF EXISTS Cellar_Read ON Tbl_Clr_SubCardex;
CREATE POLICY Cellar_Read ON Tbl_Clr_SubCardex AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (EXISTS (SELECT 1 FROM Tbl_Clr_CardexObject c
                    WHERE c.Company = Tbl_Clr_SubCardex.Company AND c.RecNo = Tbl_Clr_SubCardex.RefCardex));
DROP POLICY IF EXISTS Cellar_Read ON Tbl_Clr_DetailPrice;
CREATE POLICY Cellar_Read ON Tbl_Clr_DetailPrice AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d
                    WHERE d.Company = Tbl_Clr_DetailPrice.Company AND d.DRecNo = Tbl_Clr_DetailPrice.RefRecNo
                      AND (d.DIndexDocument = 1169 OR d.DRNCellar IS NULL
                           OR d.DRNCellar = ANY ((SELECT Clr.Fun_PricedCellars())::integer[]))));
DROP POLICY IF EXISTS Cellar_Read ON Tbl_Clr_CostCarry;
CREATE POLICY Cellar_Read ON Tbl_Clr_CostCarry AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument h
                    WHERE h.Company = Tbl_Clr_CostCarry.Company AND h.RecNo = Tbl_Clr_CostCarry.RefRecNo
                      AND (h.IndexDocument = 1169 OR h.RNCellar IS NULL
                           OR h.RNCellar = ANY ((SELECT Clr.Fun_PricedCellars())::integer[]))));
DROP POLICY IF EXISTS Cellar_Read ON Tbl_Clr_CostDiscount;
CREATE POLICY Cellar_Read ON Tbl_Clr_CostDiscount AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument h
                    WHERE h.Company = Tbl_Clr_CostDiscount.Company AND h.RecNo = Tbl_Clr_CostDiscount.RefRecNo
                      AND (h.IndexDocument = 1169 OR h.RNCellar IS NULL
                           OR h.RNCellar = ANY ((SELECT Clr.Fun_PricedCellars())::integer[]))));
