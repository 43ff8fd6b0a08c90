-- The counter accounts of a consumption document's item rows from the consumption rules
-- (Tbl_Clr_WasterMoein): every row's account is emptied, then each item row takes the account of the most
-- specific rule of the document's consumption type (1 for 1121 and 1041, 2 for 1122 and 1042, 3 for 1136, 4
-- for 1135; the rules of type 0 when the company has no rule of that type with an account) whose account
-- exists: item with cost centre and activity, item with cost centre, item, group with cost centre and
-- activity, group with cost centre, group, kind with cost centre and activity, kind with cost centre (a kind
-- marked for all warehouses after the others), kind. A rule's kind must be the item's (the kind whose code is
-- the item code's first p_lenkind characters), unless the item has none or its kind serves all warehouses.
-- Where several rules of one level match, the lowest key wins. p_codecellar is not used. Called by
-- Clr.SP_AssignDocumentMoein, which holds the rights.
DROP FUNCTION IF EXISTS dbo.SP_Clr_DocumentAutoSaveMoeinFromWasterMoein(integer, integer, varchar, integer);
CREATE FUNCTION dbo.SP_Clr_DocumentAutoSaveMoeinFromWasterMoein(p_company integer, p_refrecno integer,
                                                                 p_codecellar varchar, p_lenkind integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_kind integer;
    v_type integer;
BEGIN
    SELECT max(d.DIndexDocument) INTO v_kind FROM Tbl_Clr_DetailDocument d
     WHERE d.Company = p_company AND d.RefRecNo = p_refrecno AND d.RNObject IS NOT NULL;
    v_type := CASE WHEN v_kind IN (1121, 1041) THEN 1 WHEN v_kind IN (1122, 1042) THEN 2 WHEN v_kind = 1136 THEN 3
                   WHEN v_kind = 1135 THEN 4 ELSE 0 END;
    IF NOT EXISTS (SELECT 1 FROM Tbl_Clr_WasterMoein w WHERE w.Company = p_company AND w.TypeWaster = v_type
                      AND w.RNMoein > 0) THEN
        v_type := 0;
    END IF;
    PERFORM Main.SP_SwitchRule('Clr.DetailStock', true);
    UPDATE Tbl_Clr_DetailDocument d
       SET AccRNMoein = (
           SELECT w.RNMoein
             FROM Tbl_Clr_WasterMoein w
             JOIN Tbl_Acc_DefineMoein m ON m.Company = w.Company AND m.RecNo = w.RNMoein
             LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject
             LEFT JOIN Tbl_Clr_GroupObject g ON g.Company = d.Company AND g.RNObject = d.RNObject
             LEFT JOIN LATERAL (SELECT k.RecNo, k.IsAllCellar FROM Tbl_Clr_DefineCellarKind k
                                 WHERE k.Company = d.Company AND k.CodeKind = left(o.CodeObject, p_lenkind)
                                 LIMIT 1) ik ON true
             CROSS JOIN LATERAL (SELECT CASE
                 WHEN w.RNObject IS NOT NULL AND w.IndexLevel = 3 THEN 10
                 WHEN w.RNObject IS NOT NULL AND w.IndexLevel = 2 THEN 9
                 WHEN w.RNObject IS NOT NULL AND w.IndexLevel = 5 THEN 8
                 WHEN w.RNGroup IS NOT NULL AND w.IndexLevel = 3 THEN 7
                 WHEN w.RNGroup IS NOT NULL AND w.IndexLevel = 2 THEN 6
                 WHEN w.RNGroup IS NOT NULL AND w.IndexLevel = 4 THEN 5
                 WHEN w.IndexLevel = 3 THEN 4
                 WHEN w.IndexLevel = 2 THEN 2 + (SELECT coalesce(max(a.IsAllCellar), 0) FROM Tbl_Clr_DefineCellarKind a
                                                  WHERE a.Company = w.Company AND a.RecNo = w.RNKind)
                 WHEN w.IndexLevel = 1 THEN 1 END AS Pass) p
            WHERE w.Company = d.Company AND w.TypeWaster = v_type AND w.RNMoein > 0
              AND (ik.RecNo IS NULL OR ik.IsAllCellar = 1 OR w.RNKind = ik.RecNo)
              AND (w.RNObject IS NULL OR w.RNObject = d.RNObject)
              AND (w.RNGroup IS NULL OR w.RNObject IS NOT NULL OR w.RNGroup = g.RNGroup)
              AND (w.RNCostCenter IS NULL OR w.RNCostCenter = d.RNDCostCenter)
              AND (w.RNProject IS NULL OR w.RNProject = d.RNDProject)
              AND p.Pass IS NOT NULL
            ORDER BY p.Pass DESC, w.RecNo
            LIMIT 1)
     WHERE d.Company = p_company AND d.RefRecNo = p_refrecno
       -- A row a voucher carries keeps its account.
       AND d.DIndexState < 4;
    PERFORM Main.SP_SwitchRule('Clr.DetailStock', false);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Clr_DocumentAutoSaveMoeinFromWasterMoein(integer, integer, varchar, integer)
    FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Clr_DocumentAutoSaveMoeinFromWasterMoein IS
    'Assigns the counter accounts of a consumption document''s rows from the consumption rules, the most specific rule winning; the contract is in the file''s head. Called by Clr.SP_AssignDocumentMoein.';
