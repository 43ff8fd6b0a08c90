-- Whether the session's user sees an accounting voucher line that a budget report sets beside the budget: as
-- for a budget voucher (dbo.Fun_Bud_DocumentVisible: branch and issuer rights), except that a voucher no user
-- issued (issuer 0 or none: posted by the group's member voucher transfer or by another system) has no
-- issuer to hide it by, and is seen by whoever may see its branch.
CREATE OR REPLACE FUNCTION dbo.Fun_Bud_LedgerLineVisible(p_company integer, p_rnarm integer, p_issuer integer)
RETURNS boolean LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT v.AllVisible OR ((coalesce(p_rnarm, 0) = 0 OR p_rnarm = ANY (v.Arms))
                            AND (coalesce(p_issuer, 0) = 0 OR p_issuer = ANY (v.Issuers)))
      FROM dbo.Fun_Bud_DocumentViewer(p_company) v
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Bud_LedgerLineVisible(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Bud_LedgerLineVisible IS
    'Whether the session user sees an accounting line in the budget reports (branch and issuer rights; a voucher no user issued counts). Called by dbo.SP_Bud_AccountPerusalAcc and dbo.SP_Bud_CompareReport.';
