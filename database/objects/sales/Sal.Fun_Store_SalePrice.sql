-- The shop's declared price of an item or service (p_kind 1 goods, 2 services) on a date: the confirmed row
-- of a shop declaration (IsStore) for the item, in the unit given (any unit for 0 or null), of a declaration
-- starting on or before the date for the sale method given or for every method (a sale without a method,
-- 0 or null, takes only declarations for every method); the latest start date wins, then the highest
-- number, then the declaration's first row. Sale centre, process, currency and quantity play no part.
-- Where no shop declaration prices the item, the general tier of the sale declarations does: a confirmed
-- row for no customer or customer group whose quantity range holds 1, of a declaration in the base currency
-- for every sale centre, for the method as above and for every process or the one given (p_process); its
-- discount and tax are then 0, since a sale row's LowQty and HighQty are quantities. No row when nothing is
-- declared: the price is then typed. Read as the caller: the company is the session's (the installation
-- role names one), and the row security of the declaration tables holds.
DROP FUNCTION IF EXISTS Sal.Fun_Store_SalePrice(integer, integer, integer, varchar, integer, integer);
CREATE OR REPLACE FUNCTION Sal.Fun_Store_SalePrice(p_kind integer, p_object integer, p_scruple integer,
                                                   p_date varchar, p_method integer, p_company integer DEFAULT NULL,
                                                   p_process integer DEFAULT NULL)
RETURNS TABLE (DRecNo integer, Rate numeric, RefScruple integer, NameScruple varchar, LowQty numeric,
               HighQty numeric, IndexTypePrice smallint, RefRecNo integer, DocumentNo integer, StartDate varchar)
LANGUAGE plpgsql STABLE SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := coalesce(p_company, Main.Fun_SessionCompany());
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(v_company);
    RETURN QUERY
    SELECT d.DRecNo, d.Rate, d.RefScruple, u.NameScruple, d.LowQty, d.HighQty, d.IndexTypePrice, h.RecNo,
           h.DocumentNo, h.StartDate
      FROM Sal.Tbl_DetailSalePrice d
      JOIN Sal.Tbl_HeadSalePrice h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
      LEFT JOIN dbo.Tbl_Clr_DefineScruple u ON u.Company = d.Company AND u.RecNo = d.RefScruple
     WHERE d.Company = v_company AND d.IsStore AND d.DIndexStatus = 2 AND h.IndexStatus = 2
       AND d.KindOfService = coalesce(p_kind, 1) AND d.RefObject = p_object
       AND (coalesce(p_scruple, 0) = 0 OR d.RefScruple = p_scruple)
       AND h.StartDate COLLATE "C" <= p_date COLLATE "C"
       AND (h.RefSaleMethod IS NULL OR h.RefSaleMethod = nullif(p_method, 0))
     ORDER BY h.StartDate COLLATE "C" DESC, h.DocumentNo DESC, d.Row, d.DRecNo
     LIMIT 1;
    IF FOUND THEN
        RETURN;
    END IF;
    RETURN QUERY
    SELECT d.DRecNo, d.Rate, d.RefScruple, u.NameScruple, 0::numeric, 0::numeric, d.IndexTypePrice, h.RecNo,
           h.DocumentNo, h.StartDate
      FROM Sal.Tbl_DetailSalePrice d
      JOIN Sal.Tbl_HeadSalePrice h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
      JOIN dbo.Tbl_Acc_DefineValuta v ON v.Company = h.Company AND v.RecNo = h.RefValuta AND v.CodeValuta = 1
      LEFT JOIN dbo.Tbl_Clr_DefineScruple u ON u.Company = d.Company AND u.RecNo = d.RefScruple
     WHERE d.Company = v_company AND NOT d.IsStore AND d.DIndexStatus = 2 AND h.IndexStatus = 2
       AND d.KindOfService = coalesce(p_kind, 1) AND d.RefObject = p_object
       AND (coalesce(p_scruple, 0) = 0 OR d.RefScruple = p_scruple)
       AND coalesce(d.RefCustomer, 0) = 0 AND coalesce(d.RefGroup, 0) = 0
       AND 1 BETWEEN coalesce(d.LowQty, 0) AND coalesce(d.HighQty, 1)
       AND h.StartDate COLLATE "C" <= p_date COLLATE "C"
       AND h.RefSaleCenter IS NULL
       AND (h.RefSaleMethod IS NULL OR h.RefSaleMethod = nullif(p_method, 0))
       AND (h.RefProcess IS NULL OR h.RefProcess = nullif(p_process, 0))
     ORDER BY h.StartDate COLLATE "C" DESC, h.DocumentNo DESC, d.Row, d.DRecNo
     LIMIT 1;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_Store_SalePrice(integer, integer, integer, varchar, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_Store_SalePrice(integer, integer, integer, varchar, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_Store_SalePrice IS
    'The shop''s declared price, discount and tax percentages and price type of an item on a date, a general sale declaration where the shop declares none. Called by the shop price declaration window and the shop sale windows.';
