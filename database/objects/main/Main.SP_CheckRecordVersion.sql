-- Holds a record for the caller's save or delete and refuses it, before anything is written, when the
-- record is gone or its version is not the one its window read (p_version; null: none read, which no stored
-- record passes). The version row is locked until the caller's transaction ends, so every other writer of
-- the family's tables waits for it and then moves the version past this save. Its refusals have SQLSTATE
-- TV001, by which a window knows to offer reading the record again (fChangedElsewhere).
CREATE OR REPLACE FUNCTION Main.SP_CheckRecordVersion(p_family text, p_company integer, p_key text[],
                                                      p_version bigint, p_delete boolean DEFAULT false)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_family Main.Tbl_RecordFamily%ROWTYPE;
    v_where text;
    v_exists boolean;
    v_row Main.Tbl_RecordVersion%ROWTYPE;
    v_who text;
    v_when text;
BEGIN
    SELECT * INTO v_family FROM Main.Tbl_RecordFamily WHERE Family = p_family;
    IF NOT FOUND OR cardinality(p_key) IS DISTINCT FROM cardinality(v_family.KeyColumns) THEN
        RAISE EXCEPTION 'record family % has no key of % values', p_family, cardinality(p_key);
    END IF;
    INSERT INTO Main.Tbl_RecordVersion (Family, Company, RecordKey, Version)
    VALUES (p_family, p_company, p_key, 0) ON CONFLICT DO NOTHING;
    SELECT * INTO v_row FROM Main.Tbl_RecordVersion
     WHERE Family = p_family AND Company = p_company AND RecordKey = p_key FOR UPDATE;
    -- The key compared in each column's own type, so that the table's key index serves.
    SELECT string_agg(format('%I = CAST($2[%s] AS %s)', k.c, k.n,
                             (SELECT format_type(a.atttypid, a.atttypmod) FROM pg_attribute a
                               WHERE a.attrelid = v_family.ParentTable::regclass AND a.attname = k.c)), ' AND ')
      INTO v_where FROM unnest(v_family.KeyColumns) WITH ORDINALITY k(c, n);
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM %s WHERE %I = $1 AND %s)', v_family.ParentTable::regclass,
                   v_family.CompanyColumn, v_where)
       INTO v_exists USING p_company, p_key;
    IF NOT v_exists THEN
        RAISE EXCEPTION 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'TV001';
    END IF;
    IF p_version IS NOT DISTINCT FROM v_row.Version THEN
        RETURN;
    END IF;
    -- The writer is a user of the session's company (a group administrator's save of a member company's
    -- record among them), or of the record's for the installation's role.
    v_who := coalesce((SELECT u.UserName FROM Tbl_Main_DefineUser u
                        WHERE u.Company = coalesce(Main.Fun_SessionCompany(), p_company) AND u.UserID = v_row.UserID),
                      'سیستم');
    v_when := coalesce(dbo.Fun_Main_MiladiToShamsi(v_row.ChangedAt::date) || ' ' || to_char(v_row.ChangedAt, 'HH24:MI'), '');
    IF v_family.IsDocument THEN
        RAISE EXCEPTION '%', CASE WHEN p_delete THEN 'این سند در جای دیگر تغییر یافته است و قابل حذف نمی باشد'
                                  ELSE 'این سند در جای دیگر تغییر یافته است و قابل ثبت نمی باشد' END
                             || ' (' || v_who || ' ' || v_when || ')'
            USING ERRCODE = 'TV001';
    END IF;
    RAISE EXCEPTION '%', 'اطلاعات پس از خواندن توسط کاربر ' || v_who || ' در ' || v_when || ' تغییر کرده است'
        USING ERRCODE = 'TV001';
END $$;
REVOKE ALL ON FUNCTION Main.SP_CheckRecordVersion(text, integer, text[], bigint, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.SP_CheckRecordVersion(text, integer, text[], bigint, boolean) TO tarvanel_user;

COMMENT ON FUNCTION Main.SP_CheckRecordVersion IS
    'Refuses a save or delete of a record changed or deleted since its window read it, and holds it for the caller''s transaction. Called by the saves of the versioned records (the saves census, tests/main/session/saves-census.txt).';
