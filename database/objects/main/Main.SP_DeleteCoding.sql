-- Deletes a coding of the company (right 764), refused while a score table or a form record stores it.
CREATE OR REPLACE FUNCTION Main.SP_DeleteCoding(p_company integer, p_id integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireRight(p_company, 764);
    -- No record or score cell may store it while the checks and the delete run.
    LOCK TABLE Main.Tbl_FormsObjectData, Main.Tbl_FormsData IN SHARE MODE;
    PERFORM 1 FROM Main.Tbl_Codings WHERE ID = p_id AND Company = p_company FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'کدینگ مورد نظر وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    IF Main.Fun_CodingInScoreTable(p_company, p_id) THEN
        RAISE EXCEPTION 'آیتم انتخابی در جدول امتیازات استفاده شده است و قابل حذف نمی باشد' USING ERRCODE = 'restrict_violation';
    END IF;
    IF Main.Fun_CodingInUse(p_company, p_id) THEN
        RAISE EXCEPTION 'آیتم انتخابی در پرونده استفاده شده است و قابل حذف نمی باشد' USING ERRCODE = 'restrict_violation';
    END IF;
    DELETE FROM Main.Tbl_Codings WHERE ID = p_id;
END $$;
REVOKE ALL ON FUNCTION Main.SP_DeleteCoding(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.SP_DeleteCoding(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Main.SP_DeleteCoding IS
    'Deletes a coding of the company (right 764) unless a score table or a form record stores it. Called by the coding window.';
