-- Makes a counting method's warehouses the given list (right 1293): warehouses no longer listed go, new ones
-- come; refused once a tag names the method, and for a warehouse of another company or one with a count
-- still open in another method. p_version: the version of the method's warehouses ('clr.methodcellars')
-- its dialog read; ones changed since are refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS Clr.SP_SaveSelectCellar(integer, integer[], integer);
DROP FUNCTION IF EXISTS Clr.SP_SaveSelectCellar(integer, integer[], integer, bigint);
CREATE FUNCTION Clr.SP_SaveSelectCellar(p_method integer, p_cellars integer[], p_company integer DEFAULT NULL,
                                        p_version bigint DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_key integer;
    v_count integer;
BEGIN
    PERFORM Clr.SP_RequireRight(1293);
    PERFORM 1 FROM Tbl_Clr_CellarMethod m WHERE m.Company = v_actor.Company AND m.RecNo = p_method FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'روش انبارگردانی یافت نشد.' USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM Main.SP_CheckRecordVersion('clr.methodcellars', v_actor.Company, ARRAY[p_method::text], p_version);
    IF EXISTS (SELECT 1 FROM Tbl_Clr_HeadSupplyTag t WHERE t.Company = v_actor.Company AND t.RNMethod = p_method) THEN
        RAISE EXCEPTION 'از این روش در انبار گردانی استفاده شده است.' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM unnest(coalesce(p_cellars, '{}')) c(RecNo)
                WHERE NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineCellar d
                                   WHERE d.Company = v_actor.Company AND d.RecNo = c.RecNo)) THEN
        RAISE EXCEPTION 'انبار انتخابی یافت نشد.' USING ERRCODE = 'check_violation';
    END IF;
    DELETE FROM Tbl_Clr_SelectCellar s
     WHERE s.Company = v_actor.Company AND s.RefRecNo = p_method AND s.RNCellar <> ALL (coalesce(p_cellars, '{}'));
    SELECT count(DISTINCT c) INTO v_count FROM unnest(coalesce(p_cellars, '{}')) c
     WHERE NOT EXISTS (SELECT 1 FROM Tbl_Clr_SelectCellar s
                        WHERE s.Company = v_actor.Company AND s.RefRecNo = p_method AND s.RNCellar = c);
    IF v_count > 0 THEN
        v_key := Main.Fun_TakeKeysByBlock(v_actor.Company, 'dbo', 'Tbl_Clr_SelectCellar', v_count);
        INSERT INTO Tbl_Clr_SelectCellar (Company, DRecNo, RefRecNo, RNCellar)
        SELECT v_actor.Company, v_key + row_number() OVER (ORDER BY c) - 1, p_method, c
          FROM (SELECT DISTINCT c FROM unnest(p_cellars) c) x
         WHERE NOT EXISTS (SELECT 1 FROM Tbl_Clr_SelectCellar s
                            WHERE s.Company = v_actor.Company AND s.RefRecNo = p_method AND s.RNCellar = x.c);
    END IF;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_SaveSelectCellar(integer, integer[], integer, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_SaveSelectCellar(integer, integer[], integer, bigint) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_SaveSelectCellar IS
    'Saves the warehouses of a counting method, refused when they changed since read. Called by the counting methods window.';
