-- The last purchase unit price of an item: its latest priced receipt row (kinds 1001..1003, quantity
-- confirmed and priced, latest date then day number) in a warehouse whose prices the session's user may see
-- (Clr.Fun_PricedCellars), the row's priced total over its quantity in the main unit (p_main) or the second
-- one, at three decimals. Null, not 0, to a user without right 3194 ("نمايش قيمت خريد"), so that the
-- window shows nothing rather than a price.
CREATE OR REPLACE FUNCTION Sal.Fun_LastPurchaseRate(p_object integer, p_main boolean)
RETURNS numeric
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Main.Fun_SessionCompany();
    v_row record;
    v_tot numeric;
BEGIN
    IF v_company IS NULL OR NOT Sal.Fun_HasSaleRight(3194) THEN
        RETURN NULL;
    END IF;
    SELECT d.DRecNo, d.PriValue, d.ForValue INTO v_row
      FROM Tbl_Clr_DetailDocument d
      JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
     WHERE d.Company = v_company AND d.RNObject = p_object AND d.DIndexDocument IN (1001, 1002, 1003)
       AND d.DIndexState >= 3 AND d.DRNCellar = ANY (Clr.Fun_PricedCellars())
     ORDER BY h.DocumentDate DESC, h.DayNo DESC NULLS LAST, d.DRecNo DESC
     LIMIT 1;
    IF NOT FOUND THEN
        RETURN 0;
    END IF;
    SELECT sum(p.Tot) INTO v_tot FROM Tbl_Clr_DetailPrice p WHERE p.Company = v_company AND p.RefRecNo = v_row.DRecNo;
    IF v_tot IS NULL OR coalesce(CASE WHEN p_main THEN v_row.PriValue ELSE v_row.ForValue END, 0) = 0 THEN
        RETURN 0;
    END IF;
    RETURN round(v_tot / CASE WHEN p_main THEN v_row.PriValue ELSE v_row.ForValue END, 3);
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_LastPurchaseRate(integer, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_LastPurchaseRate(integer, boolean) TO tarvanel_user;
COMMENT ON FUNCTION Sal.Fun_LastPurchaseRate IS
    'An item''s last purchase unit price for a user holding right 3194, from the warehouses whose prices the user may see. Called by TSal_TradeFigures (sales/trade).';
