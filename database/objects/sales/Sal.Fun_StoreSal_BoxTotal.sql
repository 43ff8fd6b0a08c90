-- The cash box total of the older shop's sales list: the customers' shares (CustomerFee) of the rows of the
-- company's sales of the fiscal year p_fiscal_year in state p_stat (3 paid, 1 open: a temporarily paid sale
-- counts in neither) dated p_from to p_to (both included), returned sales left out. Reads as the caller.
CREATE OR REPLACE FUNCTION Sal.Fun_StoreSal_BoxTotal(p_company integer, p_stat integer, p_from varchar, p_to varchar,
                                                    p_fiscal_year varchar)
RETURNS numeric LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT coalesce(sum(l.CustomerFee), 0)
      FROM Sal.Tbl_StoreSal s
      JOIN Sal.Tbl_StoreSal_List l ON l.Company = s.Company AND l.RefRecNo = s.RecNo
     WHERE s.Company = p_company AND s.Stat = p_stat AND s.isReject = 0 AND s.FiscalYear = p_fiscal_year
       AND s.MyDate COLLATE "C" BETWEEN (p_from COLLATE "C") AND (p_to COLLATE "C")
$$;
GRANT EXECUTE ON FUNCTION Sal.Fun_StoreSal_BoxTotal(integer, integer, varchar, varchar, varchar) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_StoreSal_BoxTotal IS
    'The box total of the older shop sales list, without returned sales and other fiscal years. Called by StoreSalData::fBoxTotal.';
