-- Puts a group-ledger voucher's lines into the session user's scratch lines of the window company
-- p_company (its earlier ones go), in line order, with codes and names. A voucher of the window's own
-- company shows its own chart. A member's voucher shows, line by line, the head company's standard chart
-- through the members' links (RefMasterCompany, RefMasterKey), never by a bare key: a line whose Moein has
-- no link to the window's company keeps the member's own accounts and says so in ChartCompany, so no line
-- is left out. An empty voucher (p_recno 0) just clears the scratch lines.
CREATE OR REPLACE FUNCTION dbo.SP_Arm_FetchDocument(p_company integer, p_doc_company integer, p_recno integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer;
    v_count integer;
BEGIN
    PERFORM Acc.Fun_RequireLedgerRight(p_company, NULL);
    v_user := coalesce(Main.Fun_SessionUserID(p_company), 0);
    DELETE FROM Tbl_Arm_AccountingDocumentIssueTemp t WHERE t.Company = p_company AND t.UserID = v_user;
    IF coalesce(p_recno, 0) = 0 THEN
        RETURN 0;
    END IF;
    IF NOT p_doc_company = ANY (dbo.Fun_Arm_GroupCompanies(p_company)) OR NOT EXISTS (
           SELECT 1 FROM Tbl_Arm_HeadDocumentAccounting h
            WHERE h.Company = p_doc_company AND h.RecNo = p_recno
              AND dbo.Fun_Arm_DocumentVisible(h.Company, h.RNArm, h.IssuantID)) THEN
        RAISE EXCEPTION 'سند مورد نظر یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    INSERT INTO Tbl_Arm_AccountingDocumentIssueTemp (
        Company, UserID, ChartCompany, Row, DRecNo, SaveRecord, RNMoein, CodeMoein, NameMoein, NameTotal, NameGroup,
        ListFormal, EssenceAccount, IsDetection, RNGroupMoein, RNOther, RNPersona, RNCompany, RNCredibility,
        RNAccountBank, RNCellar, RNAsset, RNCash, RNSaleGroupObject, RNSaleGroupCustomer, StateFormal, CodeFormal,
        NameFormal, RNCostCenter, CodeCostCenter, NameCostCenter, RNProject, CodeProject, NameProject, RNValuta,
        CodeValuta, NameValuta, Des, Debtor, Creditor, VDebtor, VCreditor, CurEqualRate, DateDetection, NoDetection,
        RNGroupFormal, RNGroupCostFormal, RNGroupProjectFormal, DRNArm, NameArm)
    SELECT p_company, v_user, k.Chart, s.Row, s.DRecNo, 0, m.RecNo, m.CodeMoein, m.NameMoein, t.NameTotal, g.NameGroup,
           m.Formal, m.EssenceAccount, m.IsDetection, m.RNGroupMoein,
           CASE f.StateFormal WHEN 1 THEN f.RecNo END, CASE f.StateFormal WHEN 2 THEN f.RecNo END,
           CASE f.StateFormal WHEN 3 THEN f.RecNo END, CASE f.StateFormal WHEN 6 THEN f.RecNo END,
           CASE f.StateFormal WHEN 7 THEN f.RecNo END, CASE f.StateFormal WHEN 9 THEN f.RecNo END,
           CASE f.StateFormal WHEN 10 THEN f.RecNo END, CASE f.StateFormal WHEN 11 THEN f.RecNo END,
           CASE f.StateFormal WHEN 12 THEN f.RecNo END, CASE f.StateFormal WHEN 13 THEN f.RecNo END,
           f.StateFormal, f.CodeFormal, f.NameFormal, cc.RecNo, cc.CodeCostCenter, cc.NameCostCenter,
           pr.RecNo, pr.CodeProject, pr.NameProject, va.RecNo, va.CodeFormal, va.NameValuta,
           s.Des, s.Debtor, s.Creditor, s.VDebtor, s.VCreditor, s.CurEqualRate, s.DateDetection, s.NoDetection,
           CASE WHEN k.Chart = s.Company THEN s.RNGroupFormal END,
           CASE WHEN k.Chart = s.Company THEN s.RNGroupCostFormal END,
           CASE WHEN k.Chart = s.Company THEN s.RNGroupProjectFormal END, s.DRNArm, a.NameArm
      FROM (SELECT d.*, coalesce(d.RNOther, d.RNPersona, d.RNCompany, d.RNCredibility, d.RNAccountBank, d.RNAsset,
                                 d.RNCash, d.RNCellar, d.RNSaleGroupObject, d.RNSaleGroupCustomer) AS RNFormal
              FROM Tbl_Arm_DetailDocumentAccounting d
             WHERE d.Company = p_doc_company AND d.RefRecNo = p_recno) s
      JOIN Tbl_Acc_DefineMoein om ON om.Company = s.Company AND om.RecNo = s.RNMoein
      CROSS JOIN LATERAL (
          SELECT CASE WHEN s.Company <> p_company AND om.RefMasterCompany = p_company AND om.RefMasterKey IS NOT NULL
                      THEN p_company ELSE s.Company END AS Chart) k
      LEFT JOIN Tbl_Acc_DefineMoein m
             ON m.Company = k.Chart AND m.RecNo = CASE WHEN k.Chart = s.Company THEN s.RNMoein ELSE om.RefMasterKey END
      LEFT JOIN Tbl_Acc_DefineTotal t ON t.Company = m.Company AND t.RecNo = m.RefTotal
      LEFT JOIN Tbl_Acc_DefineGroup g ON g.Company = t.Company AND g.RecNo = t.RefGroup
      LEFT JOIN LATERAL (
          SELECT CASE WHEN k.Chart = s.Company THEN s.RNFormal
                      ELSE (SELECT l.RefMasterKey FROM dbo.View_Arm_FormalLinks l
                             WHERE l.Company = s.Company AND l.RecNo = s.RNFormal AND l.RefMasterCompany = k.Chart
                               AND l.StateFormal NOT IN (4, 5, 8) LIMIT 1) END AS Formal,
                 CASE WHEN k.Chart = s.Company THEN s.RNCostCenter
                      ELSE (SELECT c.RefMasterKey FROM Tbl_Acc_DefineCostCenter c
                             WHERE c.Company = s.Company AND c.RecNo = s.RNCostCenter
                               AND c.RefMasterCompany = k.Chart) END AS CostCenter,
                 CASE WHEN k.Chart = s.Company THEN s.RNProject
                      ELSE (SELECT c.RefMasterKey FROM Tbl_Acc_DefineProject c
                             WHERE c.Company = s.Company AND c.RecNo = s.RNProject
                               AND c.RefMasterCompany = k.Chart) END AS Project,
                 CASE WHEN k.Chart = s.Company THEN s.RNValuta
                      ELSE (SELECT c.RefMasterKey FROM Tbl_Acc_DefineValuta c
                             WHERE c.Company = s.Company AND c.RecNo = s.RNValuta
                               AND c.RefMasterCompany = k.Chart) END AS Valuta) kk ON true
      LEFT JOIN View_Acc_ListFormal f ON f.Company = k.Chart AND f.RecNo = kk.Formal AND f.StateFormal NOT IN (4, 5, 8)
      LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = k.Chart AND cc.RecNo = kk.CostCenter
      LEFT JOIN Tbl_Acc_DefineProject pr ON pr.Company = k.Chart AND pr.RecNo = kk.Project
      LEFT JOIN Tbl_Acc_DefineValuta va ON va.Company = k.Chart AND va.RecNo = kk.Valuta
      LEFT JOIN Tbl_Main_DefineArm a ON a.Company = s.Company AND a.RecNo = s.DRNArm
     ORDER BY s.Row, s.DRecNo;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Arm_FetchDocument(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Arm_FetchDocument(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Arm_FetchDocument IS
    'Puts a group-ledger voucher''s lines into the user''s scratch lines, a member''s through the standard links. Called by the group voucher window and dbo.SP_Arm_CopyDocument.';
