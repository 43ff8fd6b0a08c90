-- Sets the icon (ImageIndex, 21..45 of the sales image list) of a sale process (p_table
-- 'Sal.Tbl_DefineProcess', right 3078) or of a sale form ('Sal.Tbl_DefineForm', right 3085) of the session's
-- company, and nothing else of the row.
CREATE OR REPLACE FUNCTION Sal.SP_SetImageIndex(p_company integer, p_table text, p_recno integer, p_image integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(p_company)).Company;
BEGIN
    IF p_image IS NULL OR p_image NOT BETWEEN 21 AND 45 THEN
        RAISE EXCEPTION 'آیکن انتخابی وجود ندارد.' USING ERRCODE = 'check_violation';
    END IF;
    IF lower(p_table) = 'sal.tbl_defineprocess' THEN
        PERFORM Main.Fun_RequireRight(v_company, 3078);
        UPDATE Sal.Tbl_DefineProcess SET ImageIndex = p_image WHERE Company = v_company AND RecNo = p_recno;
    ELSIF lower(p_table) = 'sal.tbl_defineform' THEN
        PERFORM Main.Fun_RequireRight(v_company, 3085);
        UPDATE Sal.Tbl_DefineForm SET ImageIndex = p_image WHERE Company = v_company AND RecNo = p_recno;
    ELSE
        RAISE EXCEPTION 'unknown table %', p_table USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'اطلاعات انتخابی وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SetImageIndex(integer, text, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SetImageIndex(integer, text, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_SetImageIndex IS
    'Sets the icon of a sale process or sale form. Called by the icon chooser (TForm_Sal_SelectIcons, fSalSelectIcon).';
