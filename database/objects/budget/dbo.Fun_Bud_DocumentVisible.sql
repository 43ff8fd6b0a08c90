-- Whether the session's user sees a budget voucher: one of the session's company, of a branch the user may
-- view (vouchers without a branch always), issued by the user or by a user whose vouchers the group rights
-- let the user view (dbo.Fun_Bud_DocumentViewer). The installation's role sees every voucher. The budget's reports
-- ask the same of the accounting voucher lines they set beside the budget (the line's branch, else its
-- voucher's).
CREATE OR REPLACE FUNCTION dbo.Fun_Bud_DocumentVisible(p_company integer, p_rnarm integer, p_issuer integer)
RETURNS boolean LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT v.AllVisible OR ((coalesce(p_rnarm, 0) = 0 OR p_rnarm = ANY (v.Arms)) AND p_issuer = ANY (v.Issuers))
      FROM dbo.Fun_Bud_DocumentViewer(p_company) v
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Bud_DocumentVisible(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Bud_DocumentVisible IS
    'Whether the session user sees a budget voucher, or an accounting line in the budget reports (company, branch and issuer rights). Called by the budget ledger''s read policies, writers and reports.';
