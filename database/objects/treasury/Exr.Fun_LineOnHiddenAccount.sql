-- Whether a treasury document line, or its header, names a bank account hidden from the session user
-- (dbo.Fun_Acc_HiddenAccountsBank): the lists of instruments that owner-rights functions offer leave out an
-- instrument whose latest line is on such an account. SQL, so that it is inlined into its callers' queries.
CREATE OR REPLACE FUNCTION Exr.Fun_LineOnHiddenAccount(p_company integer, p_drecno integer)
RETURNS boolean LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM dbo.Tbl_Exr_DetailDocument l
                     JOIN dbo.Tbl_Exr_HeadDocument h ON h.Company = l.Company AND h.RecNo = l.RefRecNo
                    CROSS JOIN (SELECT dbo.Fun_Acc_HiddenAccountsBank() AS Accounts) x
                    WHERE l.Company = p_company AND l.DRecNo = p_drecno
                      AND (h.RNAccountBank = ANY (x.Accounts) OR h.RNAccountBank_Formal = ANY (x.Accounts)
                           OR l.DRNAccountBank = ANY (x.Accounts) OR l.DRNBankAccount = ANY (x.Accounts)))
$$;
REVOKE ALL ON FUNCTION Exr.Fun_LineOnHiddenAccount(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Exr.Fun_LineOnHiddenAccount IS
    'Whether a treasury line names a bank account hidden from the session user. Called by Exr.Fun_ChequeCandidates and Exr.Fun_NoActionCheques.';
