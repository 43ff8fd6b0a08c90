-- The lines of the group-ledger vouchers of p_company's group (the company and its direct members) of a
-- fiscal year and reference numbers, as the voucher print reads them: each in the chart it prints in. A
-- member's line whose Moein links to the head company's standard Moein (RefMasterCompany, RefMasterKey)
-- takes that chart (Company) and the standard keys of its Moein, detail account, cost centre and project
-- where each has its link (an account without one prints empty); a line without a standard Moein stays in
-- its own company's chart, and prints and counts all the same. Only vouchers the session's user sees
-- (dbo.Fun_Arm_DocumentVisible), of the session's own group, without the lines on bank accounts hidden
-- from the user.
DROP FUNCTION IF EXISTS dbo.Fun_Arm_PrintLines(integer, varchar, integer[]);
CREATE FUNCTION dbo.Fun_Arm_PrintLines(p_company integer, p_fiscalyear varchar, p_adverts integer[])
RETURNS TABLE (VoucherCompany integer, RefRecNo integer, DRecNo integer, "row" integer, Company integer,
               RNMoein integer, RNOther integer, RNPersona integer, RNCompany integer, RNCredibility integer,
               RNAccountBank integer, RNAsset integer, RNCash integer, RNCellar integer, RNSaleGroupObject integer,
               RNSaleGroupCustomer integer, RNCostcenter integer, RNProject integer, RNValuta integer,
               RNGroupFormal integer, RNGroupCostFormal integer, RNGroupProjectFormal integer, Des varchar,
               Debtor numeric, Creditor numeric, VDebtor numeric, VCreditor numeric, DateDetection varchar,
               NoDetection varchar, CodeMoein varchar, CodeFormal varchar, CodeCostCenter varchar,
               CodeProject varchar)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    RETURN QUERY
    WITH l AS (
        SELECT d.*, CASE WHEN d.Company <> p_company AND m.RefMasterCompany = p_company
                              AND m.RefMasterKey IS NOT NULL THEN p_company ELSE d.Company END AS Chart,
               m.RefMasterKey AS MasterMoein
          FROM Tbl_Arm_HeadDocumentAccounting h
          JOIN Tbl_Arm_DetailDocumentAccounting d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
          LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein
         WHERE h.Company = ANY (dbo.Fun_Arm_GroupCompanies(p_company)) AND h.FiscalYear = p_fiscalyear
           AND h.AdvertNo = ANY (p_adverts) AND dbo.Fun_Arm_DocumentVisible(h.Company, h.RNArm, h.IssuantID)
           -- A line on a bank account hidden from the user is not printed, as its policy hides it.
           AND NOT (d.Company = p_company AND coalesce(d.RNAccountBank, 0) = ANY (dbo.Fun_Acc_HiddenAccountsBank())))
    SELECT l.Company, l.RefRecNo, l.DRecNo, l.Row, l.Chart,
           CASE WHEN l.Chart = l.Company THEN l.RNMoein ELSE l.MasterMoein END,
           -- A member's detail account in the standard chart: its link's key, as an "other" account (the
           -- print names a detail account by its key alone, one series over the kinds).
           CASE WHEN l.Chart = l.Company THEN l.RNOther
                ELSE (SELECT f.RefMasterKey FROM dbo.View_Arm_FormalLinks f
                       WHERE f.Company = l.Company AND f.RefMasterCompany = l.Chart
                         AND f.RecNo = coalesce(l.RNOther, l.RNPersona, l.RNCompany, l.RNCredibility, l.RNAccountBank,
                                                l.RNAsset, l.RNCash, l.RNCellar, l.RNSaleGroupObject,
                                                l.RNSaleGroupCustomer)) END,
           CASE WHEN l.Chart = l.Company THEN l.RNPersona END, CASE WHEN l.Chart = l.Company THEN l.RNCompany END,
           CASE WHEN l.Chart = l.Company THEN l.RNCredibility END,
           CASE WHEN l.Chart = l.Company THEN l.RNAccountBank END, CASE WHEN l.Chart = l.Company THEN l.RNAsset END,
           CASE WHEN l.Chart = l.Company THEN l.RNCash END, CASE WHEN l.Chart = l.Company THEN l.RNCellar END,
           CASE WHEN l.Chart = l.Company THEN l.RNSaleGroupObject END,
           CASE WHEN l.Chart = l.Company THEN l.RNSaleGroupCustomer END,
           CASE WHEN l.Chart = l.Company THEN l.RNCostCenter
                ELSE (SELECT c.RefMasterKey FROM Tbl_Acc_DefineCostCenter c
                       WHERE c.Company = l.Company AND c.RecNo = l.RNCostCenter AND c.RefMasterCompany = l.Chart) END,
           CASE WHEN l.Chart = l.Company THEN l.RNProject
                ELSE (SELECT c.RefMasterKey FROM Tbl_Acc_DefineProject c
                       WHERE c.Company = l.Company AND c.RecNo = l.RNProject AND c.RefMasterCompany = l.Chart) END,
           CASE WHEN l.Chart = l.Company THEN l.RNValuta
                ELSE (SELECT c.RefMasterKey FROM Tbl_Acc_DefineValuta c
                       WHERE c.Company = l.Company AND c.RecNo = l.RNValuta AND c.RefMasterCompany = l.Chart) END,
           CASE WHEN l.Chart = l.Company THEN l.RNGroupFormal END,
           CASE WHEN l.Chart = l.Company THEN l.RNGroupCostFormal END,
           CASE WHEN l.Chart = l.Company THEN l.RNGroupProjectFormal END,
           l.Des, l.Debtor, l.Creditor, l.VDebtor, l.VCreditor, l.DateDetection, l.NoDetection,
           -- The codes a line keeps of its own chart name it only there.
           CASE WHEN l.Chart = l.Company THEN l.CodeMoein END, CASE WHEN l.Chart = l.Company THEN l.CodeFormal END,
           CASE WHEN l.Chart = l.Company THEN l.CodeCostCenter END,
           CASE WHEN l.Chart = l.Company THEN l.CodeProject END
      FROM l;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Arm_PrintLines(integer, varchar, integer[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Arm_PrintLines(integer, varchar, integer[]) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Arm_PrintLines IS
    'The group vouchers'' lines in the chart they print in. Called by the group-ledger voucher print.';
