-- Refills the calling user's candidates of a ledger allocation (p_state 0 cost centres, 1 activities):
-- kind 'Formals' the giving units, the company's active cost centres (the header's ticked) or activities;
-- kind 'Moeins' the profit-and-loss accounts that have lines of the fiscal year on the ticked giving units
-- (activities within the header's cost centre), none ticked. Only the user's own rows are touched.
CREATE OR REPLACE FUNCTION dbo.SP_Acc_CostSharingSelectItems(p_company integer, p_userid integer,
                                                            p_fiscalyear varchar, p_costcenter integer,
                                                            p_group integer, p_state integer, p_kind text)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    v_rows integer;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    IF NOT Main.Fun_IsInstallationRole() AND p_userid IS DISTINCT FROM Main.Fun_SessionUserID(p_company) THEN
        RAISE EXCEPTION 'کاربر نامعتبر است' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF p_kind = 'Formals' THEN
        DELETE FROM dbo.Tbl_Acc_CostSharingFormalsTemp f WHERE f.Company = p_company AND f.UserID = p_userid;
        IF p_state = 0 THEN
            INSERT INTO dbo.Tbl_Acc_CostSharingFormalsTemp (Company, UserID, RNFormal, CodeFormal, NameFormal,
                                                            RNGroupFormal, IsSelected)
            SELECT p_company, p_userid, c.RecNo, c.CodeCostCenter, c.NameCostCenter, c.RNGroupFormal,
                   CASE WHEN c.RecNo = p_costcenter THEN 1 ELSE 0 END
              FROM dbo.Tbl_Acc_DefineCostCenter c
             WHERE c.Company = p_company AND c.Active = 1
             ORDER BY c.CodeCostCenter;
        ELSE
            INSERT INTO dbo.Tbl_Acc_CostSharingFormalsTemp (Company, UserID, RNFormal, CodeFormal, NameFormal,
                                                            RNGroupFormal, IsSelected)
            SELECT p_company, p_userid, p.RecNo, p.CodeProject, p.NameProject, p.RNGroupFormal, 0
              FROM dbo.Tbl_Acc_DefineProject p
             WHERE p.Company = p_company AND p.Active = 1
             ORDER BY p.CodeProject;
        END IF;
    ELSIF p_kind = 'Moeins' THEN
        DELETE FROM dbo.Tbl_Acc_CostSharingMoeinsTemp s WHERE s.Company = p_company AND s.UserID = p_userid;
        INSERT INTO dbo.Tbl_Acc_CostSharingMoeinsTemp (Company, UserID, RNMoein, CodeMoein, NameMoein, IsSelected)
        SELECT p_company, p_userid, m.RecNo, m.CodeMoein, m.NameMoein, 0
          FROM dbo.Tbl_Acc_DefineMoein m
          JOIN dbo.Tbl_Acc_DefineTotal k ON k.Company = m.Company AND k.RecNo = m.RefTotal
          JOIN dbo.Tbl_Acc_DefineGroup g ON g.Company = k.Company AND g.RecNo = k.RefGroup
         WHERE m.Company = p_company AND g.TypeAccount = 1
           AND EXISTS (SELECT 1 FROM dbo.Tbl_Acc_CostSharingFormalsTemp f
                         JOIN dbo.Tbl_Acc_DetailDocumentAccounting d ON d.Company = f.Company
                              AND d.RNMoein = m.RecNo
                              AND ((p_state = 0 AND d.RNCostcenter = f.RNFormal)
                                   OR (p_state = 1 AND d.RNProject = f.RNFormal AND d.RNCostcenter = p_costcenter))
                         JOIN dbo.Tbl_Acc_HeadDocumentAccounting h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
                        WHERE f.Company = p_company AND f.UserID = p_userid AND f.IsSelected = 1
                          AND h.FiscalYear = p_fiscalyear)
         ORDER BY m.CodeMoein;
    ELSE
        RAISE EXCEPTION 'candidate kind % is not known', p_kind USING ERRCODE = 'invalid_parameter_value';
    END IF;
    GET DIAGNOSTICS v_rows = ROW_COUNT;
    RETURN v_rows;
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Acc_CostSharingSelectItems(integer, integer, varchar, integer, integer, integer,
                                                            text) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Acc_CostSharingSelectItems IS
    'Refills the user''s giving units or accounts of a ledger allocation. Called by TForm_Acc_CostPortion.';
