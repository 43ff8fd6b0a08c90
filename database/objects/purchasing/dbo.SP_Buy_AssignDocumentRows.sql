-- The automatic creditor accounts of one service purchase document's rows (AccRNMoein), in the caller's
-- transaction and without a right of its own: the save runs it for every writer of a document, the request
-- (dbo.SP_Buy_AssignDocumentMoein) after its right and checks. The account is the role of the company's
-- accounts per service group (Tbl_Clr_CellarKindMoein, KindOfService 2) that the kind and the supplier choose:
-- for 1013, 1017 and 1091 the supplier's kind of detail account plus 5 (kinds 1 to 8: roles 6 to 13), for
-- 1014 and 1092 role 9, for 1016 none. A row takes, of the rows of its service's group that hold the role,
-- the one of its activity, else the one of its cost centre, else the group's own; among several the one of
-- the row's service first, then the one of the row's cost-centre type, then the one of no type, then the
-- oldest. A row none of them fits, and a posted row, keep their accounts. Returns how many rows got another account, null when the kind or supplier chooses no role.
CREATE OR REPLACE FUNCTION dbo.SP_Buy_AssignDocumentRows(p_company integer, p_recno integer)
RETURNS integer LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    h record;
    v_role integer;
    v_count integer;
BEGIN
    SELECT d.IndexDocument, f.StateFormal INTO h
      FROM Tbl_Buy_HeadDocument d
      LEFT JOIN View_Acc_ListFormal f ON f.Company = d.Company AND f.RecNo = d.RNFormal
     WHERE d.Company = p_company AND d.RecNo = p_recno;
    v_role := CASE WHEN h.IndexDocument IN (1014, 1092) THEN 9
                   WHEN h.IndexDocument IN (1013, 1017, 1091) AND h.StateFormal BETWEEN 1 AND 8
                       THEN h.StateFormal + 5 END;
    IF v_role IS NULL THEN
        RETURN NULL;
    END IF;
    WITH k AS (
        SELECT m.RecNo, m.RNGroupService, coalesce(m.RNService, 0) AS RNService, m.RNCostCenter,
               m.RNProject, coalesce(m.IndexTypeCostCenter, 3) AS IndexType,
               (to_jsonb(m) ->> ('rnmoein' || v_role))::integer AS Moein
          FROM Tbl_Clr_CellarKindMoein m
         WHERE m.Company = p_company AND m.KindOfService = 2),
    a AS (
        SELECT r.DRecNo, r.AccRNMoein,
               (SELECT k.Moein FROM k
                 WHERE k.RNGroupService = g.RefGroup AND k.Moein > 0
                   AND k.RNService IN (0, r.RNService)
                   AND (k.RNProject = r.RNDProject
                        OR (k.RNProject IS NULL AND k.RNCostCenter = r.RNDCostCenter)
                        OR (k.RNProject IS NULL AND k.RNCostCenter IS NULL))
                 ORDER BY (k.RNProject IS NOT NULL) DESC, (k.RNCostCenter IS NOT NULL) DESC,
                          (k.RNService <> 0) DESC, (k.IndexType = coalesce(c.IndexTypeCostCenter, 3)) DESC,
                          (k.IndexType = 3) DESC, k.RecNo
                 LIMIT 1) AS Moein
          FROM Tbl_Buy_DetailDocument r
          LEFT JOIN Sal.Tbl_GroupServiceDetail g ON g.Company = r.Company AND g.RefService = r.RNService
          LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = r.Company AND c.RecNo = r.RNDCostCenter
         WHERE r.Company = p_company AND r.RefRecNo = p_recno AND r.DIndexState < 5)
    UPDATE Tbl_Buy_DetailDocument d SET AccRNMoein = a.Moein
      FROM a
     WHERE d.Company = p_company AND d.DRecNo = a.DRecNo AND a.Moein IS NOT NULL
       AND a.Moein IS DISTINCT FROM d.AccRNMoein;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_AssignDocumentRows(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Buy_AssignDocumentRows IS
    'Assigns the creditor accounts of one service purchase document''s rows from the accounts per service group. Called by dbo.SP_Buy_SaveDocument and dbo.SP_Buy_AssignDocumentMoein.';
