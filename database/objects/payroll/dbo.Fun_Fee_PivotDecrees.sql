-- The payroll analytic report's decree area (pivot report 7571): a row per valued item of the session
-- company's decrees executed in the period, with the person, the decree's number, dates and issuer,
-- and the item's title (its code for one that is not a salary item); priceFiatMasterTemp the item's
-- amount, InformationFiatMasterTemp its text value (an item kept as text has no amount) and
-- AgentTypeIndexTemp the item's group. Needs the report's right (757) and the decrees' (667). Read as the caller.
DROP FUNCTION IF EXISTS dbo.Fun_Fee_PivotDecrees(varchar, varchar);
CREATE FUNCTION dbo.Fun_Fee_PivotDecrees(p_start varchar, p_end varchar)
RETURNS TABLE (PersonelCode varchar, NamePersona varchar, FamilyPersona varchar, FiatCodeTemp text,
               ExecuteDateTemp varchar, EXPDateTemp varchar, ExportDateTemp varchar, UserNameTemp varchar,
               TypeFiatMasterTemp text, priceFiatMasterTemp numeric,
               InformationFiatMasterTemp text, AgentTypeIndexTemp text)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_joins text[];
BEGIN
    PERFORM dbo.Fun_Fee_PivotPeriod(p_start, p_end, 667);
    -- Joined by hashing: decree items just written are reckoned a row or two, and a nested loop matched
    -- each to its title by reading the company's items' catalogue (5,000 decrees' 26,500 items 1.3 s). The
    -- switches hold for this statement only, which writes nothing.
    v_joins := Main.Fun_HashJoinsOnly();
    RETURN QUERY
    SELECT f.PersonelCode, a.NamePersona::varchar, a.FamilyPersona::varchar, f.FiatCode::text, f.ExecuteDate,
           f.EXPDate, f.ExportDate, f.UserName, coalesce(m.FarsiBehoof::text, i.ItemName::text), i.Amount,
           nullif(btrim(i.TextValue), '')::text, CASE m.AgentTypeIndex WHEN 0 THEN 'مزايا' WHEN 1 THEN 'کسورات' WHEN 2 THEN 'اطلاعاتي' END
      FROM Tbl_Fee_FiatMaster f
      JOIN Tbl_Fee_FiatItems i
        ON i.Company = f.Company AND i.PersonelCode = f.PersonelCode AND i.FiatCode = f.FiatCode
       AND (i.Amount <> 0 OR nullif(btrim(i.TextValue), '') IS NOT NULL)
      LEFT JOIN Tbl_Fee_BehoofMaster m ON m.Company = i.Company AND 'P' || m.BehoofCode = i.ItemName
      LEFT JOIN Tbl_Fee_DefinePersonel p ON p.Company = f.Company AND p.PersonelCode = f.PersonelCode
      LEFT JOIN Tbl_Acc_DefinePersona a ON a.Company = p.Company AND a.RecNo = p.RNFormal
     WHERE f.Company = Main.Fun_SessionCompany()
       AND f.ExecuteDate COLLATE "C" BETWEEN p_start AND p_end;
    PERFORM Main.SP_RestoreJoins(v_joins);
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_PivotDecrees(varchar, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_PivotDecrees(varchar, varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_PivotDecrees IS
    'The decrees'' valued items executed in a period, the source of the payroll analytic report''s decree area (pivot report 7571). Called by Main.Fun_PivotSums.';
