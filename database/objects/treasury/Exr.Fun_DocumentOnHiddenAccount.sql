-- Whether a treasury document of the session's company names, in its header or one of its lines, a bank
-- account hidden from the session user. The lines themselves are out of the user's sight (their row policy),
-- so a report that sums a document's lines leaves out the whole document instead of a part of it.
CREATE OR REPLACE FUNCTION Exr.Fun_DocumentOnHiddenAccount(p_company integer, p_recno integer)
RETURNS boolean LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT p_company = Main.Fun_SessionCompany()
       AND EXISTS (SELECT 1 FROM dbo.Tbl_Exr_HeadDocument h
                    CROSS JOIN (SELECT dbo.Fun_Acc_HiddenAccountsBank() AS Accounts) x
                    WHERE h.Company = p_company AND h.RecNo = p_recno
                      AND (h.RNAccountBank = ANY (x.Accounts) OR h.RNAccountBank_Formal = ANY (x.Accounts)
                           OR EXISTS (SELECT 1 FROM dbo.Tbl_Exr_DetailDocument l
                                       WHERE l.Company = h.Company AND l.RefRecNo = h.RecNo
                                         AND (l.DRNAccountBank = ANY (x.Accounts)
                                              OR l.DRNBankAccount = ANY (x.Accounts)))))
$$;
REVOKE ALL ON FUNCTION Exr.Fun_DocumentOnHiddenAccount(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.Fun_DocumentOnHiddenAccount(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Exr.Fun_DocumentOnHiddenAccount IS
    'Whether a treasury document names a bank account hidden from the session user. Called by TForm_Exr_ReportReceiptOther.';
