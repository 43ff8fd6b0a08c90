-- Completes and cleans the company's consumption rules: removes the rules whose kind, cost centre or
-- activity no longer exists, and gives every inventory kind a kind rule (without account) in each of the
-- five consumption types where it has none. Rules are only added without an account or removed when their
-- element is gone, so no one's accounts change.
CREATE OR REPLACE FUNCTION Clr.SP_WasterMoein(p_company integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record;
    v_missing integer;
    v_key integer;
BEGIN
    SELECT * INTO v_actor FROM Clr.Fun_PostingActor(p_company);
    DELETE FROM Tbl_Clr_WasterMoein w
     WHERE w.Company = v_actor.Company
       AND (NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineCellarKind k WHERE k.Company = w.Company AND k.RecNo = w.RNKind)
            OR (w.RNCostCenter IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineCostCenter c
                                                            WHERE c.Company = w.Company AND c.RecNo = w.RNCostCenter))
            OR (w.RNProject IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineProject p
                                                         WHERE p.Company = w.Company AND p.RecNo = w.RNProject)));
    SELECT count(*) INTO v_missing
      FROM Tbl_Clr_DefineCellarKind k CROSS JOIN generate_series(0, 4) t
     WHERE k.Company = v_actor.Company
       AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_WasterMoein w WHERE w.Company = k.Company AND w.RNKind = k.RecNo
                          AND w.IndexLevel = 1 AND w.TypeWaster = t);
    IF v_missing > 0 THEN
        v_key := Main.Fun_TakeKeys(v_actor.Company, 'dbo', 'Tbl_Clr_WasterMoein', v_missing);
        INSERT INTO Tbl_Clr_WasterMoein (RecNo, Company, RNKind, IndexLevel, TypeWaster)
        SELECT v_key - 1 + row_number() OVER (ORDER BY t, k.CodeKind), v_actor.Company, k.RecNo, 1, t
          FROM Tbl_Clr_DefineCellarKind k CROSS JOIN generate_series(0, 4) t
         WHERE k.Company = v_actor.Company
           AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_WasterMoein w WHERE w.Company = k.Company AND w.RNKind = k.RecNo
                              AND w.IndexLevel = 1 AND w.TypeWaster = t)
        ON CONFLICT DO NOTHING;
    END IF;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_WasterMoein(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_WasterMoein(integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_WasterMoein IS
    'Completes the company''s consumption rules with a kind rule per kind and type and removes those whose element is gone. Called by the consumption accounts window.';
