-- The systems that use a documentary credit, probed by its RecNo in every table that refers to one; p_notes counts note
-- vouchers too (a delete), without it they are passed over (an edit of code and title).
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_CredibilityUse(p_company integer, p_recno integer, p_notes boolean)
RETURNS TABLE (SystemNo integer, Caption text) LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    RETURN QUERY SELECT u.SystemNo, u.Caption
      FROM dbo.Fun_Acc_FormalUse(p_company, p_recno,
               (SELECT CodeCredibility FROM dbo.Tbl_Acc_DefineCredibility WHERE Company = p_company AND RecNo = p_recno),
               p_notes, ARRAY[
        ['2', 'حسابداري', 'dbo', 'tbl_acc_detaildocumentaccounting', 'rncredibility', 'key', 'notes'],
        ['2', 'حسابداري', 'acc', 'tbl_detaildocument', 'rncredibility', 'key', 'notes']]) u;
END $$;

REVOKE ALL ON FUNCTION dbo.Fun_Acc_CredibilityUse(integer, integer, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Acc_CredibilityUse(integer, integer, boolean) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Acc_CredibilityUse IS
    'The systems that use a documentary credit. Called by TForm_Acc_DefineCredibility before an edit and a delete.';
