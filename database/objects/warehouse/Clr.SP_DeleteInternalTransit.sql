-- Deletes a registered internal transit permit (state 3) with its rows, under right 1333.
CREATE OR REPLACE FUNCTION Clr.SP_DeleteInternalTransit(p_id bigint, p_company integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_state integer;
BEGIN
    PERFORM Clr.SP_RequireRight(1333);
    SELECT t.IndexState INTO v_state FROM Tbl_Clr_HeadInternalTransit t
     WHERE t.Company = v_actor.Company AND t.HeadInternalTransitId = p_id FOR UPDATE;
    IF v_state IS NULL THEN
        RAISE EXCEPTION 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'no_data_found';
    END IF;
    IF v_state >= 4 THEN
        RAISE EXCEPTION 'سند تایید شده قابل ویرایش و حذف نمی باشد.' USING ERRCODE = 'check_violation';
    END IF;
    DELETE FROM Tbl_Clr_DetailInternalTransit d WHERE d.HeadInternalTransitId = p_id;
    DELETE FROM Tbl_Clr_HeadInternalTransit t WHERE t.HeadInternalTransitId = p_id;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_DeleteInternalTransit(bigint, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_DeleteInternalTransit(bigint, integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.SP_DeleteInternalTransit IS
    'Deletes a registered internal transit permit with its rows under right 1333. Called by the permit window.';
