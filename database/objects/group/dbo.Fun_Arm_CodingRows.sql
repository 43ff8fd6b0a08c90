-- The rows of the standard-coding window for the session's company at a level (see
-- Acc.Sp_LinkingStandardCode; rights 11011, fiscal years 11009): side 1 its own rows without a link, side 2
-- the head company's rows (the group's standard chart, which members may read), side 3 its linked rows with
-- their standard rows. Detail accounts of kinds 4 and 5 take no part, nor bank accounts and warehouses,
-- which their own access rights hide from users.
CREATE OR REPLACE FUNCTION dbo.Fun_Arm_CodingRows(p_company integer, p_level integer)
RETURNS TABLE (Side integer, RecNo integer, Code varchar, Name varchar, TypeFormal varchar, StandardRecNo integer,
               StandardCode varchar, StandardName varchar)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_master integer := dbo.Fun_Arm_GetMasterCompany(p_company);
BEGIN
    PERFORM Acc.Fun_RequireLedgerRight(p_company, CASE WHEN p_level = 6 THEN 11009 ELSE 11011 END);
    RETURN QUERY
    WITH r AS (
        SELECT g.Company, g.RecNo, g.CodeGroup::varchar AS Code, g.NameGroup::varchar AS Name, NULL::varchar AS Kind,
               g.RefMasterKey FROM Tbl_Acc_DefineGroup g WHERE p_level = 0
        UNION ALL
        SELECT t.Company, t.RecNo, t.CodeTotal, t.NameTotal, NULL, t.RefMasterKey FROM Tbl_Acc_DefineTotal t
         WHERE p_level = 1
        UNION ALL
        SELECT m.Company, m.RecNo, m.CodeMoein, m.NameMoein::varchar, m.Formal::varchar, m.RefMasterKey
          FROM Tbl_Acc_DefineMoein m WHERE p_level = 2
        UNION ALL
        SELECT f.Company, f.RecNo, f.CodeFormal, f.NameFormal, f.TypeFormal, l.RefMasterKey
          FROM View_Acc_ListFormal f
          JOIN dbo.View_Arm_FormalLinks l ON l.Company = f.Company AND l.RecNo = f.RecNo AND l.StateFormal = f.StateFormal
         WHERE p_level = 3 AND f.StateFormal NOT IN (4, 5, 7, 9)
        UNION ALL
        SELECT c.Company, c.RecNo, c.CodeCostCenter, c.NameCostCenter, NULL, c.RefMasterKey
          FROM Tbl_Acc_DefineCostCenter c WHERE p_level = 4
        UNION ALL
        SELECT p.Company, p.RecNo, p.CodeProject, p.NameProject, NULL, p.RefMasterKey
          FROM Tbl_Acc_DefineProject p WHERE p_level = 5
        UNION ALL
        SELECT y.Company, y.RecNo, y.StartFiscalYear, y.EndFiscalYear, NULL, y.RefMasterKey
          FROM Tbl_Main_DefineFiscalYear y WHERE p_level = 6)
    SELECT 1, o.RecNo, o.Code, o.Name, o.Kind, NULL::integer, NULL::varchar, NULL::varchar
      FROM r o WHERE o.Company = p_company AND o.RefMasterKey IS NULL AND v_master <> p_company
    UNION ALL
    SELECT 2, s.RecNo, s.Code, s.Name, s.Kind, NULL, NULL, NULL FROM r s WHERE s.Company = v_master
    UNION ALL
    SELECT 3, o.RecNo, o.Code, o.Name, o.Kind, s.RecNo, s.Code, s.Name
      FROM r o JOIN r s ON s.Company = v_master AND s.RecNo = o.RefMasterKey
     WHERE o.Company = p_company AND v_master <> p_company
     ORDER BY 1, 3;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Arm_CodingRows(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Arm_CodingRows(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Arm_CodingRows IS
    'A member''s own, standard and linked rows at a coding level. Called by the standard-coding window.';
