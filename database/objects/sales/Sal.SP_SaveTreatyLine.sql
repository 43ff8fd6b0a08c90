-- Saves a line of a sale contract of the session's company with its items, in one call, for a user who may
-- reach the contract's lines (right 3190): a new line (RecNo null or 0) under right 3191, a stored one under
-- 3192; its items from the session's working rows
-- (Sal.SP_SaveTreaty), then the contract's quantities against its counted sales under the contract's lock.
-- p_line: the columns of Sal.Tbl_DetailTreaty by name in any letter case, RefTreaty the contract; the
-- installation role names the company as Company, RecordVersion the version of the line
-- ('sal.treatyline', its items included) the window read (a stored line changed since is refused, SQLSTATE
-- TV001). Priority and TotAmount are the server's. Returns the line's key.
CREATE OR REPLACE FUNCTION Sal.SP_SaveTreatyLine(p_line jsonb)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v jsonb := (SELECT coalesce(jsonb_object_agg(lower(e.key), e.value), '{}') FROM jsonb_each(p_line) e);
    v_actor record := Clr.Fun_Actor(nullif(v ->> 'company', '')::integer);
    v_recno integer := coalesce(nullif(v ->> 'recno', '')::integer, 0);
    l Sal.Tbl_DetailTreaty%ROWTYPE;
BEGIN
    l := jsonb_populate_record(NULL::Sal.Tbl_DetailTreaty, v);
    IF NOT EXISTS (SELECT 1 FROM Sal.Tbl_DefineTreaty t WHERE t.Company = v_actor.Company AND t.RecNo = l.RefTreaty) THEN
        RAISE EXCEPTION 'قرارداد انتخابی یافت نشد.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    PERFORM Main.Fun_RequireRight(v_actor.Company, 3190);
    IF v_recno <= 0 THEN
        PERFORM Main.Fun_RequireRight(v_actor.Company, 3191);
        v_recno := Main.Fun_TakeKeys(v_actor.Company, 'Sal', 'Tbl_DetailTreaty', 1);
        INSERT INTO Sal.Tbl_DetailTreaty (RecNo, Company, RefTreaty, DTreatyNo, DocumentDate, StartDate, EndDate,
                                          IsActive, IndexKind, Priority, RecoupmentNo, RecoupmentDate, RecoupmentFile,
                                          RecoupmentPeyman, RecoupmentSerial)
        VALUES (v_recno, v_actor.Company, l.RefTreaty, l.DTreatyNo, l.DocumentDate, l.StartDate, l.EndDate,
                coalesce(l.IsActive, 1), coalesce(l.IndexKind, 1), 1, l.RecoupmentNo, l.RecoupmentDate,
                l.RecoupmentFile, l.RecoupmentPeyman, l.RecoupmentSerial);
    ELSE
        PERFORM Main.Fun_RequireRight(v_actor.Company, 3192);
        IF NOT EXISTS (SELECT 1 FROM Sal.Tbl_DetailTreaty d
                        WHERE d.Company = v_actor.Company AND d.RecNo = v_recno AND d.RefTreaty = l.RefTreaty) THEN
            RAISE EXCEPTION 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'no_data_found';
        END IF;
        -- Its items are replaced by the working rows: the line as its window read it, or nothing.
        PERFORM Main.SP_CheckRecordVersion('sal.treatyline', v_actor.Company, ARRAY[v_recno::text],
                                           (v ->> 'recordversion')::bigint);
        UPDATE Sal.Tbl_DetailTreaty d
           SET DTreatyNo = l.DTreatyNo, DocumentDate = l.DocumentDate, StartDate = l.StartDate, EndDate = l.EndDate,
               IsActive = coalesce(l.IsActive, d.IsActive), IndexKind = coalesce(l.IndexKind, d.IndexKind),
               RecoupmentNo = l.RecoupmentNo, RecoupmentDate = l.RecoupmentDate, RecoupmentFile = l.RecoupmentFile,
               RecoupmentPeyman = l.RecoupmentPeyman, RecoupmentSerial = l.RecoupmentSerial
         WHERE d.Company = v_actor.Company AND d.RecNo = v_recno AND d.RefTreaty = l.RefTreaty;
    END IF;
    PERFORM Sal.SP_SaveTreaty(v_actor.Company, v_actor.UserID, v_recno);
    PERFORM Sal.SP_RequireTreatyQuantities(v_actor.Company, l.RefTreaty, NULL, NULL, false);
    RETURN v_recno;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SaveTreatyLine(jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SaveTreatyLine(jsonb) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_SaveTreatyLine IS
    'Saves a sale contract line with its items (rights 3191 new, 3192 edit). Called by the contract lines window.';
