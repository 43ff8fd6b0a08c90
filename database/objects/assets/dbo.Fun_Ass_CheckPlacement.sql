-- The asset group, place and cost centre an asset document gives its asset (p: RNGroup, RNPlace,
-- RNCostCenter): a last-level group with a depreciation rule, a last-level place and one of the place's
-- cost centres. Returns the group; each refusal's message starts with p_prefix (the establishment asks
-- with "لطفا ").
CREATE OR REPLACE FUNCTION dbo.Fun_Ass_CheckPlacement(p_company integer, p jsonb, p_prefix text)
RETURNS Tbl_Ass_SpeciesAsset LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_group Tbl_Ass_SpeciesAsset;
BEGIN
    SELECT * INTO v_group FROM Tbl_Ass_SpeciesAsset s WHERE s.Company = p_company AND s.RecNo = (p ->> 'RNGroup')::integer;
    IF NOT FOUND OR v_group.RNDep IS NULL
       OR EXISTS (SELECT 1 FROM Tbl_Ass_SpeciesAsset s WHERE s.Company = p_company AND s.Child = v_group.RecNo) THEN
        RAISE EXCEPTION '%', p_prefix || 'گروه دارایی را وارد کنید.' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Tbl_Ass_PlaceAsset a WHERE a.Company = p_company AND a.RecNo = (p ->> 'RNPlace')::integer
                      AND NOT EXISTS (SELECT 1 FROM Tbl_Ass_PlaceAsset c WHERE c.Company = a.Company AND c.Child = a.RecNo)) THEN
        RAISE EXCEPTION '%', p_prefix || 'محل استقرار را وارد کنید.' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Tbl_Ass_PlaceCostCenter l WHERE l.Company = p_company
                      AND l.RNPlcAss = (p ->> 'RNPlace')::integer AND l.RNCostCenter = (p ->> 'RNCostCenter')::integer) THEN
        RAISE EXCEPTION '%', p_prefix || 'مرکز مسئولیت را وارد کنید.' USING ERRCODE = 'check_violation';
    END IF;
    RETURN v_group;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Ass_CheckPlacement(integer, jsonb, text) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Ass_CheckPlacement IS
    'Checks the group, place and cost centre of an asset and returns the group. Called by the acquisition and establishment saves.';
