-- Refills the calling user's working rows of the automatic allocation: the activities booked on the cost
-- centre (by code) between the dates on accounts whose group is of the account kind, each with its driver
-- value, the activity's forecast time at the station in the period (0 without one), none ticked; and one
-- mapping row per wage and overhead cost-factor type (materials are not allocated here), its accounts empty.
-- Only the user's own rows are touched.
CREATE OR REPLACE FUNCTION dbo.SP_Acc_AutoSharingRefresh(p_company integer, p_userid integer, p_fiscalyear varchar,
                                                        p_costcenter varchar, p_startdate varchar,
                                                        p_enddate varchar, p_typeaccount integer, p_period integer)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    v_rows integer;
BEGIN
    PERFORM dbo.Fun_Cos_WorkingUser(p_company, p_userid);
    DELETE FROM dbo.Tbl_Acc_AutoSharingProjectsTemp t WHERE t.Company = p_company AND t.UserID = p_userid;
    DELETE FROM dbo.Tbl_Acc_AutoSharingMoeinsTemp t WHERE t.Company = p_company AND t.UserID = p_userid;
    INSERT INTO dbo.Tbl_Acc_AutoSharingProjectsTemp (Company, UserID, RNProject, CodeProject, NameProject,
                                                     RNGroupProjectFormal, Value)
    SELECT p_company, p_userid, p.RecNo, p.CodeProject, p.NameProject, p.RNGroupFormal,
           coalesce((SELECT sum(s.TotalStandardTimeOfProduction) FROM dbo.Tbl_Cos_ProjectStation s
                      WHERE s.Company = p_company AND s.RNPeriod = p_period AND s.RNStation = c.RecNo
                        AND s.RNProject = p.RecNo), 0)
      FROM dbo.Tbl_Acc_DefineCostCenter c
      JOIN dbo.Tbl_Acc_DefineProject p ON p.Company = c.Company
     WHERE c.Company = p_company AND c.CodeCostCenter = p_costcenter
       AND EXISTS (SELECT 1 FROM dbo.Tbl_Acc_DetailDocumentAccounting d
                     JOIN dbo.Tbl_Acc_HeadDocumentAccounting h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
                     JOIN dbo.Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein
                     JOIN dbo.Tbl_Acc_DefineTotal k ON k.Company = m.Company AND k.RecNo = m.RefTotal
                     JOIN dbo.Tbl_Acc_DefineGroup g ON g.Company = k.Company AND g.RecNo = k.RefGroup
                    WHERE d.Company = p_company AND d.RNCostcenter = c.RecNo AND d.RNProject = p.RecNo
                      AND h.FiscalYear = p_fiscalyear AND h.DocumentDate BETWEEN p_startdate AND p_enddate
                      AND g.TypeAccount = p_typeaccount)
     ORDER BY p.CodeProject;
    GET DIAGNOSTICS v_rows = ROW_COUNT;
    INSERT INTO dbo.Tbl_Acc_AutoSharingMoeinsTemp (Company, UserID, RNMoeinType, TypeName)
    SELECT p_company, p_userid, t.RecNo, t.TypeName
      FROM dbo.Tbl_Acc_DefineTypeMoein t
     WHERE t.Company = p_company AND t.Kind <> 0
     ORDER BY t.RecNo;
    RETURN v_rows;
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Acc_AutoSharingRefresh(integer, integer, varchar, varchar, varchar, varchar,
                                                        integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Acc_AutoSharingRefresh IS
    'Refills the user''s activities and account mapping of an automatic allocation. Called by TForm_Acc_CostSharing.';
