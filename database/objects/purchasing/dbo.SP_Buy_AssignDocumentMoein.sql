-- The automatic creditor accounts of the rows of service purchase documents, in the caller's transaction
-- (right 2106). The account is the role of the company's accounts per service group (Tbl_Clr_CellarKindMoein,
-- KindOfService 2) that the kind and the supplier choose: for 1013, 1017 and 1091 the supplier's kind of
-- detail account plus 5 (kinds 1 to 8: roles 6 to 13), for 1014 and 1092 role 9, for 1016 none. A row takes,
-- of the rows of its service's group that hold the role, the one of its activity, else the one of its cost
-- centre, else the group's own; among several the one of the row's service first, then the one of the row's
-- cost-centre type, then the one of no type, then the oldest. A row none of them fits, and a posted row, keep
-- their accounts. A document is left as it is, and named with the reason, when the user may not see or edit
-- it (another issuer's without the group right), when it is past priced (4, 5), or when its kind or supplier
-- chooses no role; nothing is passed over in silence. Returns one row per document asked for: RecNo, how many
-- rows got another account, and the reason it was left (empty when it was not).
DROP FUNCTION IF EXISTS dbo.SP_Buy_AssignDocumentMoein(integer[]);
CREATE FUNCTION dbo.SP_Buy_AssignDocumentMoein(p_recnos integer[])
RETURNS TABLE (RecNo integer, Assigned integer, Refusal text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    v_company integer := v_actor.Company;
    v_recno integer;
    h record;
    v_role integer;
    v_count integer;
BEGIN
    PERFORM Clr.SP_RequireRight(2106);
    FOREACH v_recno IN ARRAY coalesce(p_recnos, '{}') LOOP
        SELECT d.RecNo, d.IndexDocument, d.IndexState, d.IssuantID, f.StateFormal INTO h
          FROM Tbl_Buy_HeadDocument d
          LEFT JOIN View_Acc_ListFormal f ON f.Company = d.Company AND f.RecNo = d.RNFormal
         WHERE d.Company = v_company AND d.RecNo = v_recno
           FOR NO KEY UPDATE OF d;
        RecNo := v_recno;
        Assigned := 0;
        Refusal := '';
        v_role := CASE WHEN h.IndexDocument IN (1014, 1092) THEN 9
                       WHEN h.IndexDocument IN (1013, 1017, 1091) AND h.StateFormal BETWEEN 1 AND 8
                           THEN h.StateFormal + 5 END;
        IF h.RecNo IS NULL OR NOT Clr.Fun_IssuerAllowed(v_company, v_actor.UserID, h.IssuantID, 'Edit') THEN
            Refusal := 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.';
        ELSIF h.IndexState >= 4 THEN
            Refusal := 'سند در وضعیت "' || dbo.Fun_Buy_StateName(h.IndexState) || '" می باشد و معین آن تغییر نمی کند.';
        ELSIF v_role IS NULL THEN
            Refusal := 'برای این نوع سند و طرف حساب آن معین بستانکار تعریف نمی شود.';
        ELSE
            WITH k AS (
                SELECT m.RecNo, m.RNGroupService, coalesce(m.RNService, 0) AS RNService, m.RNCostCenter,
                       m.RNProject, coalesce(m.IndexTypeCostCenter, 3) AS IndexType,
                       (to_jsonb(m) ->> ('rnmoein' || v_role))::integer AS Moein
                  FROM Tbl_Clr_CellarKindMoein m
                 WHERE m.Company = v_company AND m.KindOfService = 2),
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
                 WHERE r.Company = v_company AND r.RefRecNo = v_recno AND r.DIndexState < 5)
            UPDATE Tbl_Buy_DetailDocument d SET AccRNMoein = a.Moein
              FROM a
             WHERE d.Company = v_company AND d.DRecNo = a.DRecNo AND a.Moein IS NOT NULL
               AND a.Moein IS DISTINCT FROM d.AccRNMoein;
            GET DIAGNOSTICS v_count = ROW_COUNT;
            Assigned := v_count;
        END IF;
        RETURN NEXT;
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_AssignDocumentMoein(integer[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_AssignDocumentMoein(integer[]) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Buy_AssignDocumentMoein IS
    'Assigns the creditor accounts of service purchase rows from the accounts per service group; reports each document left as it was. Called by BuyDocumentsData::fAssignMoein.';
