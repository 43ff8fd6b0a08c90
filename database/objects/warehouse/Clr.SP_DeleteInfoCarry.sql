-- Deletes a carriage row of a warehouse document with the delete right of the document's kind (1002: 1248,
-- other kinds 1253).
CREATE OR REPLACE FUNCTION Clr.SP_DeleteInfoCarry(p_drecno integer, p_company integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_kind integer;
BEGIN
    SELECT h.IndexDocument INTO v_kind FROM Tbl_Clr_InfoCarry c
      JOIN Tbl_Clr_HeadDocument h ON h.Company = c.Company AND h.RecNo = c.RefRecNo
     WHERE c.Company = v_actor.Company AND c.DRecNo = p_drecno AND c.IndexType = 1;
    IF v_kind IS NULL THEN
        RAISE EXCEPTION 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM Clr.SP_RequireRight(CASE WHEN v_kind = 1002 THEN 1248 ELSE 1253 END);
    DELETE FROM Tbl_Clr_InfoCarry c WHERE c.Company = v_actor.Company AND c.DRecNo = p_drecno;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_DeleteInfoCarry(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_DeleteInfoCarry(integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.SP_DeleteInfoCarry IS
    'Deletes a carriage row of a warehouse document under its kind''s delete right. Called by the carriage window (TForm_Clr_InfoCarry).';
