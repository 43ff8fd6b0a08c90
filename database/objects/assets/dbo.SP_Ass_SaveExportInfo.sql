-- Saves the further information of an exit or return that is not an accounting exit (3505, 3506, 3520,
-- 3525): a row per document, written over. p: Name, Email, Mobile, Tel (50 each), Des, Address (500
-- each). Under the right of the kind's account button, the one that opens it.
-- p_version: the version of the document ('ass.export') its window read; one changed since is refused
-- (SQLSTATE TV001).
DROP FUNCTION IF EXISTS dbo.SP_Ass_SaveExportInfo(integer, jsonb);
CREATE OR REPLACE FUNCTION dbo.SP_Ass_SaveExportInfo(p_recno integer, p jsonb, p_version bigint DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(NULL)).Company;
    v_kind integer;
    v_right integer;
BEGIN
    SELECT h.IndexDocument INTO v_kind FROM Tbl_Ass_HeadExport h
     WHERE h.Company = v_company AND h.RecNo = p_recno FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', 'رسید وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    IF v_kind NOT IN (3505, 3506, 3520, 3525) THEN
        RAISE EXCEPTION 'exit kind % keeps no further information', v_kind USING ERRCODE = 'invalid_parameter_value';
    END IF;
    v_right := dbo.Fun_Ass_ExportAccountRight(v_kind);
    IF v_right > 0 THEN
        PERFORM Clr.SP_RequireRight(v_right);
    END IF;
    PERFORM Main.SP_CheckRecordVersion('ass.export', v_company, ARRAY[p_recno::text], p_version);
    INSERT INTO Tbl_Ass_InfoExport (Company, RecNo, Name, Email, Mobile, Tel, Des, Address)
    VALUES (v_company, p_recno, p ->> 'Name', p ->> 'Email', p ->> 'Mobile', p ->> 'Tel', p ->> 'Des', p ->> 'Address')
    ON CONFLICT (Company, RecNo) DO UPDATE
       SET Name = EXCLUDED.Name, Email = EXCLUDED.Email, Mobile = EXCLUDED.Mobile, Tel = EXCLUDED.Tel,
           Des = EXCLUDED.Des, Address = EXCLUDED.Address;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Ass_SaveExportInfo(integer, jsonb, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Ass_SaveExportInfo(integer, jsonb, bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Ass_SaveExportInfo IS
    'Saves the further information of an asset exit or return of a kind that keeps it. Called by fAssSaveExportInfo (the exit window''s further-information dialog).';
