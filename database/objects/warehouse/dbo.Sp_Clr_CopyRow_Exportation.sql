-- Appends to the session user's staging rows a copy of one of them (a new, unsaved row after the last);
-- returns the copy's AutoNumber. Runs with the user's rights: the row security keeps the user to the
-- user's own rows.
CREATE OR REPLACE FUNCTION dbo.Sp_Clr_CopyRow_Exportation(p_autonumber integer)
RETURNS integer LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_columns text;
    v_new integer;
BEGIN
    SELECT string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum) INTO v_columns
      FROM pg_attribute a
     WHERE a.attrelid = 'dbo.tbl_clr_tempexportation'::regclass AND a.attnum > 0 AND NOT a.attisdropped
       AND a.attname NOT IN ('autonumber', 'row', 'drecno', 'saverecord', 'userecno', 'dindexstate');
    EXECUTE format('INSERT INTO dbo.Tbl_Clr_TempExportation (%1$s, Row, DRecNo, SaveRecord, UseRecNo, DIndexState)'
                   ' SELECT %1$s, (SELECT coalesce(max(m.Row), 0) + 1 FROM dbo.Tbl_Clr_TempExportation m'
                   '                WHERE m.Company = t.Company AND m.UserID = t.UserID), 0, 1, 0, 1'
                   '   FROM dbo.Tbl_Clr_TempExportation t WHERE t.AutoNumber = $1 RETURNING AutoNumber', v_columns)
      INTO v_new USING p_autonumber;
    IF v_new IS NULL THEN
        RAISE EXCEPTION 'رکورد انتخابی یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    RETURN v_new;
END $$;
GRANT EXECUTE ON FUNCTION dbo.Sp_Clr_CopyRow_Exportation(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Sp_Clr_CopyRow_Exportation IS
    'Copies a staging row of the session user to a new last row; returns its AutoNumber. Called by CellarDocumentsData::fCopyRow.';
