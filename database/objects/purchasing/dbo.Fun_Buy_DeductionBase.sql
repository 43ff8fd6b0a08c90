-- What a service purchase document's contract deductions are a share of: the net amounts (SumTot) of its
-- rows' actual price rows.
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_DeductionBase(p_company integer, p_recno integer)
RETURNS numeric LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN coalesce((SELECT sum(p.SumTot) FROM Tbl_Buy_DetailDocument d
                       JOIN Tbl_Buy_DetailPrice p ON p.Company = d.Company AND p.RefRecNo = d.DRecNo AND p.IndexKind = 2
                      WHERE d.Company = p_company AND d.RefRecNo = p_recno), 0);
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_DeductionBase(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Buy_DeductionBase IS
    'The actual net amount of a service purchase document, which its contract deductions are a share of. Called by dbo.Fun_Buy_DocumentDeductions.';
