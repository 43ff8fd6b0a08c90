-- The automatic counter accounts of a warehouse document's rows (AccRNMoein), by the document kind's
-- source: the fixed accounts (every row takes the role's account when it has one), the accounts by
-- inventory kind and item group (the group's row, then its cost-centre row, then its project row, each
-- later match winning; rows matched by none keep their account), or the consumption rules
-- (dbo.SP_Clr_DocumentAutoSaveMoeinFromWasterMoein). Needs the kind's account-assignment right; a document
-- above state 3 is passed over. One transaction. Result: true when the document was assigned.
CREATE OR REPLACE FUNCTION Clr.SP_AssignDocumentMoein(p_company integer, p_document integer, p_lenkind integer)
RETURNS boolean LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record;
    v_head record;
    v_fix integer;
    v_column integer;
BEGIN
    SELECT * INTO v_actor FROM Clr.Fun_PostingActor(p_company);
    SELECT h.IndexDocument, h.IndexState, Clr.Fun_FormalKind(h.Company, h.RNFormal) AS FormalKind, r.AccountRight
      INTO v_head
      FROM Tbl_Clr_HeadDocument h LEFT JOIN Clr.Tbl_DocumentKindRights r ON r.IndexDocument = h.IndexDocument
     WHERE h.Company = v_actor.Company AND h.RecNo = p_document FOR UPDATE OF h;
    IF NOT FOUND THEN
        RETURN false;
    END IF;
    PERFORM Clr.SP_RequireRight(coalesce(v_head.AccountRight, 0));
    IF v_head.IndexState > 3 THEN
        RETURN false;
    END IF;
    v_fix := CASE WHEN v_head.IndexDocument IN (1006, 1085) THEN 8 WHEN v_head.IndexDocument IN (1007, 1126) THEN 2
                  WHEN v_head.IndexDocument IN (1008, 1015, 1127, 1134) THEN 1
                  WHEN v_head.IndexDocument IN (1011, 1129) THEN 9 WHEN v_head.IndexDocument IN (1045, 1125) THEN 7
                  WHEN v_head.IndexDocument = 1130 THEN 15 WHEN v_head.IndexDocument = 1132 THEN 16 END;
    v_column := CASE WHEN v_head.IndexDocument IN (1002, 1081, 1167, 1169) THEN
                         CASE v_head.FormalKind WHEN 2 THEN 7 WHEN 3 THEN 8 ELSE 5 END
                     WHEN v_head.IndexDocument IN (1003, 1082, 1168) THEN 9
                     WHEN v_head.IndexDocument IN (1004, 1005, 1010, 1043, 1083, 1084) THEN 5
                     WHEN v_head.IndexDocument IN (1044, 1124) THEN 6
                     WHEN v_head.IndexDocument = 1012 THEN 10 WHEN v_head.IndexDocument = 1133 THEN 11 END;
    IF v_head.IndexDocument IN (1041, 1042, 1121, 1122, 1123, 1131, 1135, 1136) THEN
        PERFORM dbo.SP_Clr_DocumentAutoSaveMoeinFromWasterMoein(v_actor.Company, p_document, NULL, p_lenkind);
        RETURN true;
    END IF;
    PERFORM Main.SP_SwitchRule('Clr.DetailStock', true);
    IF v_fix IS NOT NULL THEN
        UPDATE Tbl_Clr_DetailDocument d SET AccRNMoein = f.RNMoein
          FROM Tbl_Clr_DefineFixMoein f
         WHERE f.Company = v_actor.Company AND f.RecNo = v_fix AND f.RNMoein > 0
           AND d.Company = v_actor.Company AND d.RefRecNo = p_document AND d.DIndexState < 4;
    ELSIF v_column IS NOT NULL THEN
        -- The project row before the cost-centre row before the group's own row, as the lookup reads them.
        UPDATE Tbl_Clr_DetailDocument d
           SET AccRNMoein = coalesce((
               SELECT CASE WHEN m.RNProject IS NOT NULL OR m.RNCostCenter IS NOT NULL THEN m.RNMoein1
                           ELSE Clr.Fun_KindMoeinColumn(m, v_column) END
                 FROM Tbl_Clr_GroupObject g
                 JOIN Tbl_Clr_CellarKindMoein m ON m.Company = g.Company AND m.RNGroup = g.RNGroup
                                                AND m.KindOfService = 1
                WHERE g.Company = d.Company AND g.RNObject = d.RNObject
                  AND CASE WHEN m.RNProject IS NOT NULL OR m.RNCostCenter IS NOT NULL THEN m.RNMoein1
                           ELSE Clr.Fun_KindMoeinColumn(m, v_column) END > 0
                  AND (m.RNProject IS NULL OR m.RNProject = d.RNDProject)
                  AND (m.RNCostCenter IS NULL OR m.RNCostCenter = d.RNDCostCenter)
                ORDER BY m.RNProject IS NOT NULL DESC, m.RNCostCenter IS NOT NULL DESC,
                         coalesce(m.IndexTypeCostCenter, 3) = 3 DESC, m.RecNo
                LIMIT 1), d.AccRNMoein)
         -- A row a voucher carries keeps its account.
         WHERE d.Company = v_actor.Company AND d.RefRecNo = p_document AND d.DIndexState < 4;
    END IF;
    PERFORM Main.SP_SwitchRule('Clr.DetailStock', false);
    RETURN v_fix IS NOT NULL OR v_column IS NOT NULL;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_AssignDocumentMoein(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_AssignDocumentMoein(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_AssignDocumentMoein IS
    'Assigns the counter accounts of a warehouse document''s rows from the maps by its kind; the contract is in the file''s head. Called by the document window and the account-assignment window.';
