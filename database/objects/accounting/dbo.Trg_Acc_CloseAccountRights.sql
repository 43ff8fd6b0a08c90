-- The close-account windows' rows under the rights of their kind, whoever writes them: 1 the closing of
-- profit-and-loss accounts (487 new, 488 edit, 489 delete), 2 the conversion of Moein accounts (503, 504,
-- 505). A new row needs the kind's new right; a change, the new or the edit right (the window fills in the
-- row it has just made); a delete, any of the three (the window drops its unissued rows on show, new and
-- undo). A change that moves a row to the other kind needs the rights of both. The installation's role
-- passes; the issuing function, which writes the log rows, asks the new right itself.
CREATE OR REPLACE FUNCTION dbo.Trg_Acc_CloseAccountRights()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_kinds integer[];
    v_kind integer;
    v_first integer;
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        RETURN NULL;
    END IF;
    IF TG_OP = 'INSERT' THEN
        v_kinds := ARRAY(SELECT DISTINCT n.IndexType FROM Tarvanel_New_Rows n);
    ELSIF TG_OP = 'UPDATE' THEN
        v_kinds := ARRAY(SELECT n.IndexType FROM Tarvanel_New_Rows n
                         UNION SELECT o.IndexType FROM Tarvanel_Old_Rows o);
    ELSE
        v_kinds := ARRAY(SELECT DISTINCT o.IndexType FROM Tarvanel_Old_Rows o);
    END IF;
    FOREACH v_kind IN ARRAY v_kinds LOOP
        v_first := CASE v_kind WHEN 1 THEN 487 ELSE 503 END;
        IF NOT EXISTS (SELECT 1 FROM generate_series(v_first, v_first + CASE TG_OP WHEN 'INSERT' THEN 0
                                                                                    WHEN 'UPDATE' THEN 1 ELSE 2 END) r
                        WHERE Main.Fun_HasRight(r)) THEN
            RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege',
                DETAIL = format('%s on dbo.tbl_acc_closeaccount needs right %s', TG_OP, v_first);
        END IF;
    END LOOP;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Acc_CloseAccountRights() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Acc_CloseAccountRights_Insert
    AFTER INSERT ON Tbl_Acc_CloseAccount REFERENCING NEW TABLE AS Tarvanel_New_Rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Acc_CloseAccountRights();
CREATE OR REPLACE TRIGGER Trg_Acc_CloseAccountRights_Update
    AFTER UPDATE ON Tbl_Acc_CloseAccount REFERENCING OLD TABLE AS Tarvanel_Old_Rows NEW TABLE AS Tarvanel_New_Rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Acc_CloseAccountRights();
CREATE OR REPLACE TRIGGER Trg_Acc_CloseAccountRights_Delete
    AFTER DELETE ON Tbl_Acc_CloseAccount REFERENCING OLD TABLE AS Tarvanel_Old_Rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Acc_CloseAccountRights();

COMMENT ON FUNCTION dbo.Trg_Acc_CloseAccountRights IS
    'Refuses a change of close-account rows without the rights of their kind. Trigger function of Trg_Acc_CloseAccountRights_Insert, _Update and _Delete.';
COMMENT ON TRIGGER Trg_Acc_CloseAccountRights_Insert ON Tbl_Acc_CloseAccount IS
    'A new close-account row needs its kind''s new right (dbo.Trg_Acc_CloseAccountRights).';
COMMENT ON TRIGGER Trg_Acc_CloseAccountRights_Update ON Tbl_Acc_CloseAccount IS
    'A change of a close-account row needs its kind''s new or edit right (dbo.Trg_Acc_CloseAccountRights).';
COMMENT ON TRIGGER Trg_Acc_CloseAccountRights_Delete ON Tbl_Acc_CloseAccount IS
    'A delete of close-account rows needs one of its kind''s rights (dbo.Trg_Acc_CloseAccountRights).';
