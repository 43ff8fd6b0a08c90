-- The group-ledger lines of the session's company's group of a fiscal year in the company's chart that the
-- session's user sees (dbo.Fun_Arm_StandardLines with its visibility), for the reports that run as their
-- caller: only the session's own company.
CREATE OR REPLACE FUNCTION dbo.Fun_Arm_VisibleLines(p_company integer, p_fiscalyear varchar)
RETURNS TABLE (VoucherCompany integer, RefRecNo integer, DocumentDate varchar, DocumentStateNo smallint,
               SystemDocument smallint, Branch integer, Linked boolean, LineMoein integer, RNMoein integer,
               StateFormal integer, RNFormal integer, RNCostcenter integer, RNProject integer, Debtor numeric,
               Creditor numeric, FiscalYear varchar, DocumentNo integer, CodeDocumentSpecies integer,
               IssuantID integer, RNValuta integer, HasValuta boolean, VDebtor numeric, VCreditor numeric,
               Des varchar, LineRow integer, DRecNo integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Acc.Fun_RequireLedgerRight(p_company, NULL);
    RETURN QUERY SELECT * FROM dbo.Fun_Arm_StandardLines(p_company, p_fiscalyear, true);
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Arm_VisibleLines(integer, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Arm_VisibleLines(integer, varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Arm_VisibleLines IS
    'The group lines of a year the session user sees, in the company''s chart. Called by the group analytical report.';
