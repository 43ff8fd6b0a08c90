-- The payroll analytic report's monthly work area (pivot report 7575): a row per valued item of the
-- session company's monthly work records in the period, with the person, the year, the month label and
-- the item's title (its code for one that is not a salary item); PriceMonthInfo the item's value (days,
-- hours, rials as the item keeps it), informationmonthinfo its text value (an item kept as text has no
-- amount) and AgentTypeNameMonthINfo the item's group. Needs the report's right (757) and the work records' (690). Read
-- as the caller.
DROP FUNCTION IF EXISTS dbo.Fun_Fee_PivotMonthInfo(varchar, varchar);
CREATE FUNCTION dbo.Fun_Fee_PivotMonthInfo(p_start varchar, p_end varchar)
RETURNS TABLE (PersonelCode varchar, NamePersona varchar, FamilyPersona varchar, YearMontInfo text,
               MonthInfoSp text, FarsiBehoofMontInfo text, PriceMonthInfo numeric,
               informationmonthinfo text, AgentTypeNameMonthINfo text)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_from integer;
    v_to integer;
    v_joins text[];
BEGIN
    SELECT p.FromMonth, p.ToMonth INTO v_from, v_to FROM dbo.Fun_Fee_PivotPeriod(p_start, p_end, 690) p;
    -- Joined by hashing: on a company the statistics have not seen, each read is reckoned one row, and a
    -- nested loop matched each item to its title by reading the company's items' catalogue (a year of
    -- 5,000 persons' work records 0.27 -> 11.9 s). The switches hold for this statement only, which writes
    -- nothing.
    v_joins := Main.Fun_HashJoinsOnly();
    RETURN QUERY
    SELECT i.PersonelCode, a.NamePersona::varchar, a.FamilyPersona::varchar, i.Year::text,
           dbo.Fun_Fee_PivotMonthLabel(i.Month::integer), coalesce(m.FarsiBehoof::text, i.ItemName::text),
           i.Amount, nullif(btrim(i.TextValue), '')::text, CASE m.AgentTypeIndex WHEN 0 THEN 'مزايا' WHEN 1 THEN 'کسورات' WHEN 2 THEN 'اطلاعاتي' END
      FROM Tbl_Fee_MonthInfoItems i
      LEFT JOIN Tbl_Fee_BehoofMaster m ON m.Company = i.Company AND 'P' || m.BehoofCode = i.ItemName
      LEFT JOIN Tbl_Fee_DefinePersonel p ON p.Company = i.Company AND p.PersonelCode = i.PersonelCode
      LEFT JOIN Tbl_Acc_DefinePersona a ON a.Company = p.Company AND a.RecNo = p.RNFormal
     WHERE i.Company = Main.Fun_SessionCompany() AND (i.Amount <> 0 OR nullif(btrim(i.TextValue), '') IS NOT NULL)
       AND i.Year * 100 + i.Month BETWEEN v_from AND v_to;
    PERFORM Main.SP_RestoreJoins(v_joins);
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_PivotMonthInfo(varchar, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_PivotMonthInfo(varchar, varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_PivotMonthInfo IS
    'The monthly work records'' valued items of a period, the source of the payroll analytic report''s monthly work area (pivot report 7575). Called by Main.Fun_PivotSums.';
