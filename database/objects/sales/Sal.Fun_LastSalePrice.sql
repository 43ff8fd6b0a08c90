-- The last declared price of an item or service in one unit and currency: the general row (no customer
-- group, no customer) of the latest confirmed declaration starting on or before p_date (strictly before with
-- p_before), for all processes or p_process when one is given; then the highest number, the lowest quantity
-- range, the first row. No row when none. Of sale declarations, or with p_store of the shop's. Read as the
-- caller, the company the session's.
DROP FUNCTION IF EXISTS Sal.Fun_LastSalePrice(integer, integer, integer, integer, varchar, boolean, integer, integer);
CREATE OR REPLACE FUNCTION Sal.Fun_LastSalePrice(p_kind integer, p_object integer, p_scruple integer,
                                                 p_valuta integer, p_date varchar, p_before boolean DEFAULT false,
                                                 p_process integer DEFAULT NULL, p_company integer DEFAULT NULL,
                                                 p_store boolean DEFAULT false)
RETURNS TABLE (DRecNo integer, IndexTypePrice smallint, Rate numeric, StartDate varchar, DocumentNo integer)
LANGUAGE plpgsql STABLE SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := coalesce(p_company, Main.Fun_SessionCompany());
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(v_company);
    RETURN QUERY
    SELECT d.DRecNo, d.IndexTypePrice, d.Rate, h.StartDate, h.DocumentNo
      FROM Sal.Tbl_DetailSalePrice d
      JOIN Sal.Tbl_HeadSalePrice h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
     WHERE d.Company = v_company AND d.RefObject = p_object AND d.RefScruple = p_scruple
       AND d.KindOfService = coalesce(p_kind, 1) AND d.DIndexStatus = 2 AND h.IndexStatus = 2
       AND d.IsStore = coalesce(p_store, false)
       AND h.RefValuta = coalesce(p_valuta, (SELECT v.RecNo FROM dbo.Tbl_Acc_DefineValuta v
                                              WHERE v.Company = v_company AND v.CodeValuta = 1))
       AND d.RefGroup IS NULL AND d.RefCustomer IS NULL
       AND (p_process IS NULL OR p_process = 0 OR h.RefProcess IS NULL OR h.RefProcess = p_process)
       AND (h.StartDate COLLATE "C" < p_date COLLATE "C"
            OR (NOT coalesce(p_before, false) AND h.StartDate COLLATE "C" = p_date COLLATE "C"))
     ORDER BY h.StartDate COLLATE "C" DESC, h.DocumentNo DESC, d.LowQty, d.Row, d.DRecNo
     LIMIT 1;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_LastSalePrice(integer, integer, integer, integer, varchar, boolean, integer, integer,
                                              boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_LastSalePrice(integer, integer, integer, integer, varchar, boolean, integer, integer,
                                                boolean) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_LastSalePrice IS
    'The last declared general price of an item in one unit and currency. Called by the declaration window''s last-price line and the bulk price change.';
