-- Deletes an automatic document setting (right 1323); documents issued under it keep their links.
CREATE OR REPLACE FUNCTION Clr.SP_DeleteDefineAutoDoc(p_recno integer, p_company integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
BEGIN
    PERFORM Clr.SP_RequireRight(1323);
    DELETE FROM Tbl_Clr_DefineAutoDoc a WHERE a.Company = v_actor.Company AND a.RecNo = p_recno;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'no_data_found';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_DeleteDefineAutoDoc(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_DeleteDefineAutoDoc(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_DeleteDefineAutoDoc IS
    'Deletes an automatic document setting. Called by the automatic document settings window.';
