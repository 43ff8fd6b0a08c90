-- The sources the ledger recorded against a module's voucher of the fiscal year (its mark p_mark): each
-- source's kind and key, as the module's send recorded them. None when no such voucher is there. Executed
-- only by the owner's functions (the modules' take-backs), which ask their rights first.
CREATE OR REPLACE FUNCTION Acc.Fun_PostedSources(p_company integer, p_fiscalyear varchar, p_advertno integer,
                                                 p_mark integer)
RETURNS TABLE (Kind integer, RecNo integer)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT d.DocumentKind, d.RNDocument
      FROM Tbl_Acc_HeadDocumentAccounting h
      JOIN Acc.Tbl_PostedDocuments d ON d.Company = h.Company AND d.RefRecNo = h.RecNo AND d.BuildID = p_mark
     WHERE h.Company = p_company AND h.FiscalYear = p_fiscalyear AND h.AdvertNo = p_advertno
$$;
REVOKE ALL ON FUNCTION Acc.Fun_PostedSources(integer, varchar, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Acc.Fun_PostedSources IS
    'The sources the ledger recorded against a module''s voucher. Called by dbo.SP_Ass_TakeBackPosting and dbo.SP_Loan_TakeBackPosting.';
