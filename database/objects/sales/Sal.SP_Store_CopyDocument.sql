-- Copies shop document p_id (right 3232, and the save's own 3093) into a new pending document with new
-- numbers: the session's row buffer takes its rows as new ones, with its factor rows (p_factors) or
-- without, and the save (Sal.SP_Store_SaveDocument) stores them under p_header (the header the window
-- shows; its Id and status are the copy's: a new document at status 0). Result: the save's.
CREATE OR REPLACE FUNCTION Sal.SP_Store_CopyDocument(p_id integer, p_factors boolean, p_header jsonb)
RETURNS jsonb LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(nullif(p_header ->> 'Company', '')::integer);
    v_company integer := v_actor.Company;
    v_user integer := v_actor.UserID;
    v_header jsonb;
BEGIN
    IF v_user <> 0 AND NOT Main.Fun_HasRight(3232) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Sal.Tbl_Store_HeadDocument d WHERE d.Company = v_company AND d.Id = p_id) THEN
        PERFORM Sal.SP_RaiseDocumentError('سندی برای کپی وجود ندارد');
    END IF;
    PERFORM Sal.SP_Store_ManageTempExportation('{DelTemp}{Fetch}', p_id, CASE WHEN v_user = 0 THEN v_company END);
    UPDATE Sal.Tbl_TempExportation t SET DRecNo = 0, SaveRecord = 1
     WHERE t.Company = v_company AND t.UserID = v_user AND t.SessionPid = pg_backend_pid();
    IF coalesce(p_factors, false) THEN
        UPDATE Sal.Tbl_Store_TempDetailBelong f SET Id_Detail = 0
         WHERE f.Company = v_company AND f.UserId = v_user AND f.SessionPid = pg_backend_pid();
    ELSE
        DELETE FROM Sal.Tbl_Store_TempDetailBelong f
         WHERE f.Company = v_company AND f.UserId = v_user AND f.SessionPid = pg_backend_pid();
    END IF;
    PERFORM Sal.SP_Store_ValueBelong(v_company, v_user);
    v_header := (SELECT coalesce(jsonb_object_agg(e.key, e.value), '{}') FROM jsonb_each(p_header) e
                  WHERE lower(e.key) NOT IN ('id', 'indexstatus', 'accept'))
                || jsonb_build_object('Id', 0, 'IndexStatus', 0);
    RETURN Sal.SP_Store_SaveDocument(v_header);
END $$;
REVOKE ALL ON FUNCTION Sal.SP_Store_CopyDocument(integer, boolean, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_Store_CopyDocument(integer, boolean, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_Store_CopyDocument IS
    'Copies a shop document into a new pending one with new numbers (right 3232). Called by StoreDocumentData::fCopy.';
