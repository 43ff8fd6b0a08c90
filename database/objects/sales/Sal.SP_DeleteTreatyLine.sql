-- Deletes a line of a sale contract of the session's company under rights 3190 (the contract's lines) and
-- 3193, in one call: the line with
-- its items and its attached files. The line's rules refuse (Sal.Trg_DetailTreaty_Rules): a line that is not
-- the last, a contract a counted sale document names.
CREATE OR REPLACE FUNCTION Sal.SP_DeleteTreatyLine(p_line integer, p_company integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
BEGIN
    PERFORM Main.Fun_RequireRight(v_actor.Company, 3190);
    PERFORM Main.Fun_RequireRight(v_actor.Company, 3193);
    DELETE FROM Sal.Tbl_DetailTreaty d WHERE d.Company = v_actor.Company AND d.RecNo = p_line;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'no_data_found';
    END IF;
    DELETE FROM Sal.Tbl_AttachFileTreaty a WHERE a.Company = v_actor.Company AND a.RefTreaty = p_line;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_DeleteTreatyLine(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_DeleteTreatyLine(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_DeleteTreatyLine IS
    'Deletes a sale contract line with its items and files (right 3193). Called by the contract lines window.';
