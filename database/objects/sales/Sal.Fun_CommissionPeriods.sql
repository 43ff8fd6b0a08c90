-- The commission periods of the session's company that can be calculated in a range (the fiscal year):
-- those whose dates overlap it (a period spanning the whole range is one of them) and that have at least one
-- agent and one condition. The company comes from the session.
CREATE OR REPLACE FUNCTION Sal.Fun_CommissionPeriods(p_start text, p_end text)
RETURNS SETOF Sal.Tbl_DefineCommission LANGUAGE sql STABLE SET search_path = Sal, dbo, Main, pg_temp AS $$
    SELECT p.*
      FROM Sal.Tbl_DefineCommission p
     WHERE p.Company = Main.Fun_SessionCompany()
       AND p.StartDate COLLATE "C" <= p_end COLLATE "C" AND p.EndDate COLLATE "C" >= p_start COLLATE "C"
       AND EXISTS (SELECT 1 FROM Sal.Tbl_SellerCommission s WHERE s.Company = p.Company AND s.RefRecNo = p.RecNo)
       AND EXISTS (SELECT 1 FROM Sal.Tbl_ConditionCommission c WHERE c.Company = p.Company AND c.RefRecNo = p.RecNo)
     ORDER BY p.StartDate COLLATE "C", p.RecNo
$$;
REVOKE ALL ON FUNCTION Sal.Fun_CommissionPeriods(text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_CommissionPeriods(text, text) TO tarvanel_user;
COMMENT ON FUNCTION Sal.Fun_CommissionPeriods IS
    'Commission periods of the session''s company overlapping a date range, with agents and conditions.';
