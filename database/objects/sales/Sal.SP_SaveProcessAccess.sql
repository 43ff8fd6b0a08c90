-- Writes the users' rights on one step (process, form) of a process at once, in one transaction (right 3078,
-- and 3173, which the access action needs): p_rows is a JSON array of {"RefUser", "IsView", "IsInsert",
-- "IsEdit", "IsDelete", "ShowDoc", "IsOK", "IsNotOK"} (flags 0/1), one per user; each user's one row of the
-- step is made or rewritten. Only active users of the session's company, only steps of the process.
-- p_version: the version of the step's rights ('sal.processaccess', named by process and form) the window
-- read; rights changed since are refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS Sal.SP_SaveProcessAccess(integer, integer, integer, jsonb);
CREATE OR REPLACE FUNCTION Sal.SP_SaveProcessAccess(p_company integer, p_process integer, p_form integer,
                                                    p_rows jsonb, p_version bigint DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(p_company)).Company;
    v_count integer;
    v_key integer;
BEGIN
    PERFORM Main.Fun_RequireRight(v_company, 3078);
    PERFORM Main.Fun_RequireRight(v_company, 3173);
    PERFORM 1 FROM Sal.Tbl_DefineProcess WHERE Company = v_company AND RecNo = p_process FOR SHARE;
    IF NOT EXISTS (SELECT 1 FROM Sal.Tbl_ProcessForm s
                    WHERE s.Company = v_company AND s.RefProcess = p_process AND s.RefForm = p_form) THEN
        RAISE EXCEPTION 'فرم انتخابی از مراحل فرآیند نیست.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    PERFORM Main.SP_CheckRecordVersion('sal.processaccess', v_company, ARRAY[p_process::text, p_form::text],
                                       p_version);
    CREATE TEMP TABLE Tmp_Sal_Access ON COMMIT DROP AS
    SELECT DISTINCT ON ((r ->> 'RefUser')::integer) (r ->> 'RefUser')::integer AS RefUser,
           CASE WHEN (r ->> 'IsView') = '1' THEN 1 ELSE 0 END::smallint AS IsView,
           CASE WHEN (r ->> 'IsInsert') = '1' THEN 1 ELSE 0 END::smallint AS IsInsert,
           CASE WHEN (r ->> 'IsEdit') = '1' THEN 1 ELSE 0 END::smallint AS IsEdit,
           CASE WHEN (r ->> 'IsDelete') = '1' THEN 1 ELSE 0 END::smallint AS IsDelete,
           CASE WHEN (r ->> 'ShowDoc') = '1' THEN 1 ELSE 0 END::smallint AS ShowDoc,
           CASE WHEN (r ->> 'IsOK') = '1' THEN 1 ELSE 0 END::smallint AS IsOK,
           CASE WHEN (r ->> 'IsNotOK') = '1' THEN 1 ELSE 0 END::smallint AS IsNotOK
      FROM jsonb_array_elements(coalesce(p_rows, '[]')) AS r;
    IF EXISTS (SELECT 1 FROM Tmp_Sal_Access t
                WHERE NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineUser u
                                   WHERE u.Company = v_company AND u.UserID = t.RefUser AND u.Active = 1)) THEN
        RAISE EXCEPTION 'کاربر انتخابی وجود ندارد.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    UPDATE Sal.Tbl_ProcessAccess a
       SET IsView = t.IsView, IsInsert = t.IsInsert, IsEdit = t.IsEdit, IsDelete = t.IsDelete,
           ShowDoc = t.ShowDoc, IsOK = t.IsOK, IsNotOK = t.IsNotOK
      FROM Tmp_Sal_Access t
     WHERE a.Company = v_company AND a.RefProcess = p_process AND a.RefForm = p_form AND a.RefUser = t.RefUser;
    DELETE FROM Tmp_Sal_Access t
     WHERE EXISTS (SELECT 1 FROM Sal.Tbl_ProcessAccess a
                    WHERE a.Company = v_company AND a.RefProcess = p_process AND a.RefForm = p_form
                      AND a.RefUser = t.RefUser);
    SELECT count(*) INTO v_count FROM Tmp_Sal_Access;
    IF v_count > 0 THEN
        v_key := Main.Fun_TakeKeys(v_company, 'Sal', 'Tbl_ProcessAccess', v_count);
        INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser, IsView, IsInsert, IsEdit,
                                           IsDelete, ShowDoc, IsOK, IsNotOK)
        SELECT v_company, v_key + (row_number() OVER (ORDER BY t.RefUser))::integer - 1, p_process, p_form,
               t.RefUser, t.IsView, t.IsInsert, t.IsEdit, t.IsDelete, t.ShowDoc, t.IsOK, t.IsNotOK
          FROM Tmp_Sal_Access t;
    END IF;
    DROP TABLE Tmp_Sal_Access;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SaveProcessAccess(integer, integer, integer, jsonb, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SaveProcessAccess(integer, integer, integer, jsonb, bigint) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_SaveProcessAccess IS
    'Writes the users'' rights on one step of a process at once. Called by the access window (TForm_Sal_ProcessAccess).';
