-- Deletes an exit or return: its assets' threads are active again as they were and the store periods its
-- return closed open again; its rows, the periods it opened and its further information go with it.
CREATE OR REPLACE FUNCTION dbo.SP_Ass_DeleteExport(p_export integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(NULL)).Company;
    v_kind integer;
    v_held text;
BEGIN
    SELECT h.IndexDocument INTO v_kind FROM Tbl_Ass_HeadExport h
     WHERE h.Company = v_company AND h.RecNo = p_export FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', 'رسید وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM Clr.SP_RequireRight((dbo.Fun_Ass_ExportRights(v_kind)).RightDelete);
    v_held := dbo.Fun_Ass_ExportHeld(v_company, p_export);
    IF v_held IS NOT NULL THEN
        RAISE EXCEPTION '%', v_held USING ERRCODE = 'check_violation';
    END IF;
    PERFORM dbo.SP_Ass_UndoExport(v_company, p_export);
    DELETE FROM Tbl_Ass_HeadExport h WHERE h.Company = v_company AND h.RecNo = p_export;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Ass_DeleteExport(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Ass_DeleteExport(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Ass_DeleteExport IS
    'Deletes an asset exit or return, restoring its assets'' threads and store periods exactly. Called by pAssDeleteExport.';
