-- The Moeins whose group-ledger lines of a year and branch (0: the lines without one) cannot stand in the
-- head company's closing and opening vouchers: a member's Moein, detail account, cost centre or project
-- without its standard link into p_company's chart. One row per member Moein and fault, in the member's
-- own codes; no rows: every line has its place.
DROP FUNCTION IF EXISTS dbo.SP_Arm_CheckMoeinAndRelations(integer, integer, varchar, integer);
CREATE FUNCTION dbo.SP_Arm_CheckMoeinAndRelations(p_company integer, p_userid integer, p_fiscalyear varchar,
                                                  p_rnarm integer)
RETURNS TABLE (CodeMoein varchar, NameMoein varchar, Des text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    RETURN QUERY
    SELECT DISTINCT m.CodeMoein, m.NameMoein,
           CASE WHEN l.RNMoein IS NULL THEN 'معین شرکت ' || l.VoucherCompany || ' به کدینگ استاندارد متصل نیست'
                ELSE 'تفصیلی، مرکز مسئولیت یا فعالیت شرکت ' || l.VoucherCompany || ' به کدینگ استاندارد متصل نیست'
           END::text
      FROM dbo.Fun_Arm_StandardLines(p_company, p_fiscalyear, false) l
      JOIN Tbl_Acc_DefineMoein m ON m.Company = l.VoucherCompany AND m.RecNo = l.LineMoein
     WHERE NOT l.Linked AND l.Branch = coalesce(p_rnarm, 0)
     ORDER BY 1, 3;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Arm_CheckMoeinAndRelations(integer, integer, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Arm_CheckMoeinAndRelations(integer, integer, varchar, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Arm_CheckMoeinAndRelations IS
    'The members'' Moeins whose lines of a year have no standard link into the head company''s chart; checked before the group''s closing voucher.';
