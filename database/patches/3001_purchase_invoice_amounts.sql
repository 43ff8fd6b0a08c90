-- A purchase invoice's rates, amounts and totals reach only a user with the invoice's pricing right (2150),
-- whatever reads them: its rows' price rows, the invoice-wide freight and discounts and the stock-card rows
-- of its rows. (The header keeps no total: its trigger keeps SumPrice empty.)
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_ShowsPrices()
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN Main.Fun_IsInstallationRole() OR coalesce(Main.Fun_HasRight(2150), false);
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_ShowsPrices() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Buy_ShowsPrices() TO tarvanel_user;
COMMENT ON FUNCTION dbo.Fun_Buy_ShowsPrices IS
    'Whether the session user may see purchase invoice amounts (right 2150). Called by the invoice functions, the price tables'' read policies and BuyDailyDocumentsData::fShowsPrices.';

DROP POLICY IF EXISTS Cellar_Read ON Tbl_Clr_DetailPrice;
CREATE POLICY Cellar_Read ON Tbl_Clr_DetailPrice AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d
                    WHERE d.Company = Tbl_Clr_DetailPrice.Company AND d.DRecNo = Tbl_Clr_DetailPrice.RefRecNo
                      AND CASE WHEN d.DIndexDocument = 1169 THEN (SELECT dbo.Fun_Buy_ShowsPrices())
                               ELSE d.DRNCellar IS NULL
                                    OR d.DRNCellar = ANY ((SELECT Clr.Fun_PricedCellars())::integer[]) END));
DROP POLICY IF EXISTS Cellar_Read ON Tbl_Clr_CostCarry;
CREATE POLICY Cellar_Read ON Tbl_Clr_CostCarry AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument h
                    WHERE h.Company = Tbl_Clr_CostCarry.Company AND h.RecNo = Tbl_Clr_CostCarry.RefRecNo
                      AND CASE WHEN h.IndexDocument = 1169 THEN (SELECT dbo.Fun_Buy_ShowsPrices())
                               ELSE h.RNCellar IS NULL
                                    OR h.RNCellar = ANY ((SELECT Clr.Fun_PricedCellars())::integer[]) END));
DROP POLICY IF EXISTS Cellar_Read ON Tbl_Clr_CostDiscount;
CREATE POLICY Cellar_Read ON Tbl_Clr_CostDiscount AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument h
                    WHERE h.Company = Tbl_Clr_CostDiscount.Company AND h.RecNo = Tbl_Clr_CostDiscount.RefRecNo
                      AND CASE WHEN h.IndexDocument = 1169 THEN (SELECT dbo.Fun_Buy_ShowsPrices())
                               ELSE h.RNCellar IS NULL
                                    OR h.RNCellar = ANY ((SELECT Clr.Fun_PricedCellars())::integer[]) END));
DROP POLICY IF EXISTS Buy_Pricer ON Tbl_Clr_CardexObject;
CREATE POLICY Buy_Pricer ON Tbl_Clr_CardexObject AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (IndexDocument IS DISTINCT FROM 1169 OR (SELECT dbo.Fun_Buy_ShowsPrices()));

