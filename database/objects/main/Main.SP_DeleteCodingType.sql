-- Deletes a coding type of the company (right 764), refused while it has codings, form items or records.
CREATE OR REPLACE FUNCTION Main.SP_DeleteCodingType(p_company integer, p_id integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireRight(p_company, 764);
    PERFORM pg_advisory_xact_lock(hashtext('Main.Tbl_CodingTypes'), p_company);
    -- No coding or item may be added while the check and the delete run.
    LOCK TABLE Main.Tbl_Codings, Main.Tbl_FormItems IN SHARE MODE;
    PERFORM 1 FROM Main.Tbl_CodingTypes WHERE ID = p_id AND ctSystem = p_company FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'نوع کدینگ مورد نظر وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    IF Main.Fun_CodingTypeInUse(p_company, p_id) THEN
        RAISE EXCEPTION 'رکورد انتخابی دارای آیتم می باشد و قابل حذف نمی باشد' USING ERRCODE = 'restrict_violation';
    END IF;
    DELETE FROM Main.Tbl_CodingTypes WHERE ID = p_id;
END $$;
REVOKE ALL ON FUNCTION Main.SP_DeleteCodingType(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.SP_DeleteCodingType(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Main.SP_DeleteCodingType IS
    'Deletes a coding type of the company (right 764) unless it has codings, form items or records. Called by the coding window.';
