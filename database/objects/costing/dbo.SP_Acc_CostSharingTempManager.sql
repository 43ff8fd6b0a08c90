-- The calling user's working rows of a ledger allocation: '{DelTemp}' empties them; '{DelTemp}{Fetch}'
-- empties them and loads an issued allocation's receiving lines, giving units and accounts (all ticked).
-- An allocation is deleted only with its voucher, by dbo.SP_Acc_DeleteCostPortion.
CREATE OR REPLACE FUNCTION dbo.SP_Acc_CostSharingTempManager(p_company integer, p_userid integer, p_recno integer,
                                                            p_operation text)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    IF NOT Main.Fun_IsInstallationRole() AND p_userid IS DISTINCT FROM Main.Fun_SessionUserID(p_company) THEN
        RAISE EXCEPTION 'کاربر نامعتبر است' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF p_operation NOT IN ('{DelTemp}', '{DelTemp}{Fetch}') THEN
        RAISE EXCEPTION 'operation % is not known', p_operation USING ERRCODE = 'invalid_parameter_value';
    END IF;
    DELETE FROM dbo.Tbl_Acc_CostSharingIssueTemp t WHERE t.Company = p_company AND t.UserID = p_userid;
    DELETE FROM dbo.Tbl_Acc_CostSharingFormalsTemp t WHERE t.Company = p_company AND t.UserID = p_userid;
    DELETE FROM dbo.Tbl_Acc_CostSharingMoeinsTemp t WHERE t.Company = p_company AND t.UserID = p_userid;
    IF p_operation = '{DelTemp}' THEN
        RETURN;
    END IF;
    INSERT INTO dbo.Tbl_Acc_CostSharingIssueTemp
        (Company, UserID, ProjectOrCostCenterRecNo, ProjectOrCostCenterCode, ProjectOrCostCenterName,
         ProjectOrCostCenterRNGroupFromal, RNMoein, CodeMoein, NameMoein, Formal, RNGroupFormal, RNOther,
         RNPersona, RNCompany, RNCredibility, RNCash, RNAsset, RNSaleGroupObject,
         RNSaleGroupCustomer, RNCostCenter, RNGroupCostFormal, CodeCostCenter, NameCostCenter, RNProject,
         RNGroupProjectFormal, CodeProject, NameProject, RecNoPortion, NamePortion, Cnt)
    SELECT p_company, p_userid, l.ProjectOrCostCenterRecNo,
           CASE WHEN c.StatePortion = 0 THEN uc.CodeCostCenter ELSE up.CodeProject END,
           CASE WHEN c.StatePortion = 0 THEN uc.NameCostCenter ELSE up.NameProject END,
           l.ProjectOrCostCenterRNGroupFromal, l.RNMoein, m.CodeMoein, m.NameMoein, m.Formal, l.RNGroupFormal,
           l.RNOther, l.RNPersona, l.RNCompany, l.RNCredibility, l.RNCash, l.RNAsset,
           l.RNSaleGroupObject, l.RNSaleGroupCustomer, l.RNCostCenter, l.RNGroupCostFormal, cc.CodeCostCenter,
           cc.NameCostCenter, l.RNProject, l.RNGroupProjectFormal, pp.CodeProject, pp.NameProject, l.RecPortion,
           dp.Name_Portion, l.Cnt
      FROM dbo.Tbl_Acc_CostPortion c
      JOIN dbo.Tbl_Acc_DetailCostPortion l ON l.Company = c.Company AND l.RefRecNo = c.RecNo
      LEFT JOIN dbo.Tbl_Acc_DefineMoein m ON m.Company = l.Company AND m.RecNo = l.RNMoein
      LEFT JOIN dbo.Tbl_Acc_DefineCostCenter uc ON uc.Company = l.Company AND uc.RecNo = l.ProjectOrCostCenterRecNo
      LEFT JOIN dbo.Tbl_Acc_DefineProject up ON up.Company = l.Company AND up.RecNo = l.ProjectOrCostCenterRecNo
      LEFT JOIN dbo.Tbl_Acc_DefineCostCenter cc ON cc.Company = l.Company AND cc.RecNo = l.RNCostCenter
      LEFT JOIN dbo.Tbl_Acc_DefineProject pp ON pp.Company = l.Company AND pp.RecNo = l.RNProject
      LEFT JOIN dbo.Tbl_Acc_DefinePortion dp ON dp.Company = l.Company AND dp.RecNo = l.RecPortion
     WHERE c.Company = p_company AND c.RecNo = p_recno
     ORDER BY l.Code;
    INSERT INTO dbo.Tbl_Acc_CostSharingFormalsTemp (Company, UserID, RNFormal, CodeFormal, NameFormal,
                                                    RNGroupFormal, IsSelected)
    SELECT p_company, p_userid, f.RNFormal,
           CASE WHEN c.StatePortion = 0 THEN uc.CodeCostCenter ELSE up.CodeProject END,
           CASE WHEN c.StatePortion = 0 THEN uc.NameCostCenter ELSE up.NameProject END, f.RNGroupFormal, 1
      FROM dbo.Tbl_Acc_CostPortion c
      JOIN dbo.Tbl_Acc_CostSharingFormals f ON f.Company = c.Company AND f.RefRecNo = c.RecNo
      LEFT JOIN dbo.Tbl_Acc_DefineCostCenter uc ON uc.Company = f.Company AND uc.RecNo = f.RNFormal
      LEFT JOIN dbo.Tbl_Acc_DefineProject up ON up.Company = f.Company AND up.RecNo = f.RNFormal
     WHERE c.Company = p_company AND c.RecNo = p_recno;
    INSERT INTO dbo.Tbl_Acc_CostSharingMoeinsTemp (Company, UserID, RNMoein, CodeMoein, NameMoein, IsSelected)
    SELECT p_company, p_userid, s.RNMoein, m.CodeMoein, m.NameMoein, 1
      FROM dbo.Tbl_Acc_CostSharingMoeins s
      LEFT JOIN dbo.Tbl_Acc_DefineMoein m ON m.Company = s.Company AND m.RecNo = s.RNMoein
     WHERE s.Company = p_company AND s.RefRecNo = p_recno;
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Acc_CostSharingTempManager(integer, integer, integer, text) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Acc_CostSharingTempManager IS
    'Empties or loads the user''s working rows of a ledger allocation. Called by TForm_Acc_CostPortion.';
