-- What holds a sale factor of the session's company: whether sale documents carry it (an amount or a
-- quantity factor row), whether it has conditions, whether commissions name it. Read as the owner, so a
-- right that hides documents from the user never makes a factor look unused.
CREATE OR REPLACE FUNCTION Sal.Fun_BelongUse(p_company integer, p_recno integer)
RETURNS TABLE (OnDocuments boolean, HasClauses boolean, InCommissions boolean)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    OnDocuments := EXISTS (SELECT 1 FROM Sal.Tbl_DetailBelong b WHERE b.Company = p_company AND b.RefBelong = p_recno)
                   OR EXISTS (SELECT 1 FROM Sal.Tbl_DetailQtyBelong q
                               WHERE q.Company = p_company AND q.RefBelong = p_recno);
    HasClauses := EXISTS (SELECT 1 FROM Sal.Tbl_HeadClause h WHERE h.Company = p_company AND h.RefBelong = p_recno);
    InCommissions := false;
    -- The commissions come with their own module.
    IF to_regclass('sal.tbl_belongcommission') IS NOT NULL THEN
        EXECUTE 'SELECT EXISTS (SELECT 1 FROM Sal.Tbl_BelongCommission WHERE Company = $1 AND RefBelong = $2)'
           INTO InCommissions USING p_company, p_recno;
    END IF;
    RETURN NEXT;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_BelongUse(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_BelongUse(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_BelongUse IS
    'Whether a sale factor is used on sale documents, has conditions, or is named by commissions. Called by the factor window before an edit and a delete, and by Trg_Sal_DefineBelong_Rules.';
