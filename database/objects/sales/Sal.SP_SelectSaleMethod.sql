-- Completes a group's rows of one type: one per sale method of the company (p_type 1) or per sale process
-- (2); rows already there keep their accounts. Run after a group's save and before its accounts window
-- opens, so it asks any of the rights that lead there (3124, 3125, 3129); two runs at once make one row
-- each (the group is held FOR KEY SHARE and the rows' unique index decides).
CREATE OR REPLACE FUNCTION Sal.SP_SelectSaleMethod(p_company integer, p_group integer, p_type integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_missing integer[];
    v_first integer;
    v_count integer;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    IF NOT Main.Fun_IsInstallationRole() AND NOT (Main.Fun_HasRight(3124) OR Main.Fun_HasRight(3125)
                                                  OR Main.Fun_HasRight(3129)) THEN
        RAISE EXCEPTION 'permission denied: the accounts of a sale account group need right 3129'
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF p_type IS NULL OR p_type NOT IN (1, 2) THEN
        RAISE EXCEPTION 'type % of a group''s accounts', p_type USING ERRCODE = 'invalid_parameter_value';
    END IF;
    PERFORM 1 FROM Tbl_GroupAccount WHERE Company = p_company AND RecNo = p_group FOR KEY SHARE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'گروه حساب انتخابی وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    IF p_type = 1 THEN
        SELECT array_agg(d.RecNo ORDER BY d.RecNo) INTO v_missing
          FROM Tbl_DefineSaleMethod d
         WHERE d.Company = p_company
           AND NOT EXISTS (SELECT 1 FROM Tbl_SelectSaleMethod s WHERE s.Company = p_company AND s.RefGroup = p_group
                              AND s.TypeIndex = 1 AND s.RefSaleMethod = d.RecNo);
    ELSE
        SELECT array_agg(d.RecNo ORDER BY d.RecNo) INTO v_missing
          FROM Tbl_DefineProcess d
         WHERE d.Company = p_company
           AND NOT EXISTS (SELECT 1 FROM Tbl_SelectSaleMethod s WHERE s.Company = p_company AND s.RefGroup = p_group
                              AND s.TypeIndex = 2 AND s.RefProcess = d.RecNo);
    END IF;
    v_count := coalesce(cardinality(v_missing), 0);
    IF v_count = 0 THEN
        RETURN 0;
    END IF;
    v_first := Main.Fun_TakeKeys(p_company, 'Sal', 'Tbl_SelectSaleMethod', v_count);
    INSERT INTO Tbl_SelectSaleMethod (Company, RecNo, RefGroup, TypeIndex, RefSaleMethod, RefProcess)
    SELECT p_company, v_first + (n.i - 1)::integer, p_group, p_type,
           CASE WHEN p_type = 1 THEN n.RecNo END, CASE WHEN p_type = 2 THEN n.RecNo END
      FROM unnest(v_missing) WITH ORDINALITY n (RecNo, i)
    ON CONFLICT DO NOTHING;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SelectSaleMethod(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SelectSaleMethod(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_SelectSaleMethod IS
    'Makes a sale account group''s missing rows per sale method (type 1) or sale process (2); returns how many. Called by Sal.SP_SaveGroupAccount and the sale account groups window.';
