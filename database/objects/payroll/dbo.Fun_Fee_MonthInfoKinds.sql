-- The loan and complementary-insurance kinds of a company that are switched on, as the work record's
-- item names (L<code>, C<code>) with their titles and section ('L' or 'C'), where their kinds tables
-- exist (they come with the loan and insurance definitions).
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_MonthInfoKinds(p_company integer)
RETURNS TABLE (Section text, Code integer, ItemName varchar, Title varchar)
LANGUAGE plpgsql STABLE SET search_path = dbo, pg_temp AS $$
BEGIN
    IF to_regclass('dbo.tbl_fee_defineloan') IS NOT NULL THEN
        RETURN QUERY EXECUTE
            'SELECT ''L''::text, k.CodeLoan::integer, (''L'' || k.CodeLoan)::varchar, k.FarsiLoan::varchar
               FROM dbo.Tbl_Fee_DefineLoan k WHERE k.Company = $1 AND k.ON_OFF = 1 ORDER BY k.CodeLoan'
            USING p_company;
    END IF;
    IF to_regclass('dbo.tbl_fee_definecomins') IS NOT NULL THEN
        RETURN QUERY EXECUTE
            'SELECT ''C''::text, k.CodeComIns::integer, (''C'' || k.CodeComIns)::varchar, k.FarsiComIns::varchar
               FROM dbo.Tbl_Fee_DefineComIns k WHERE k.Company = $1 AND k.ON_OFF = 1 ORDER BY k.CodeComIns'
            USING p_company;
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_MonthInfoKinds(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_MonthInfoKinds(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_MonthInfoKinds IS
    'Loan and complementary-insurance kinds switched on, where defined. Read by the work record window.';
