-- The statement's look-ups. A row counts as changed when no row before the statement had its detail account
-- (one person's a company) with the same national code and nationality; its account is looked up when no
-- row before had that account. Each query is planned for the statement it serves (EXECUTE): a plan kept from
-- a one-row save would walk an import row by row. The tables are probed for each row (LATERAL ... LIMIT 1),
-- never joined whole; and a statement of many rows has its table analysed before: rows no statistics have
-- seen are taken for none, and the probe then reads the whole company by its index for every row.
CREATE OR REPLACE FUNCTION dbo.Trg_Fee_DefinePersonel_Lookups()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_changed text := 'SELECT n.* FROM fee_new_rows n';
    v_moved text := 'SELECT n.* FROM fee_new_rows n';
    v_checked text;
    v_codes integer;
    v_found boolean;
BEGIN
    IF TG_OP = 'UPDATE' THEN
        v_changed := v_changed || ' WHERE NOT EXISTS (SELECT 1 FROM fee_old_rows o WHERE o.Company = n.Company
                       AND o.RNFormal IS NOT DISTINCT FROM n.RNFormal AND o.NationalCode IS NOT DISTINCT FROM n.NationalCode
                       AND o.Iranian IS NOT DISTINCT FROM n.Iranian)';
        v_moved := v_moved || ' WHERE NOT EXISTS (SELECT 1 FROM fee_old_rows o WHERE o.Company = n.Company
                       AND o.RNFormal IS NOT DISTINCT FROM n.RNFormal)';
    END IF;
    -- A statement of many rows is counted first: the plans below would take its rows, which no statistics
    -- have seen yet, for none.
    EXECUTE 'SELECT count(*) FROM fee_new_rows' INTO v_codes;
    IF v_codes = 0 THEN
        RETURN NULL;
    ELSIF v_codes >= 1000 THEN
        ANALYZE Tbl_Fee_DefinePersonel;
    END IF;
    -- The changed rows' codes where their company checks national codes.
    v_checked := format('SELECT DISTINCT c.Company, c.NationalCode, c.Iranian, c.PersonelCode FROM (%s) c
                          JOIN Main.Tbl_SystemManager s ON s.Company = c.Company AND coalesce(s.AccCheckNationalCode, 0) = 1
                         WHERE c.NationalCode IS NOT NULL', v_changed);
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM (%s) k WHERE NOT Main.Fun_CheckNationalCode(1, k.NationalCode, k.Iranian))',
                   v_checked) INTO v_found;
    IF v_found THEN
        RAISE EXCEPTION 'کد ملی وارد شده صحیح نمی باشد' USING ERRCODE = 'check_violation';
    END IF;
    -- Two sessions saving the same code take turns, so the second sees the first's row: a lock per code, or
    -- for a statement of many codes one on the company, which every single code's saver also takes shared.
    EXECUTE format('SELECT count(DISTINCT (Company, NationalCode)) FROM (%s) k', v_checked) INTO v_codes;
    IF v_codes > 0 THEN
        IF v_codes > 100 THEN
            EXECUTE format('SELECT count(pg_advisory_xact_lock(hashtext(''Tbl_Fee_DefinePersonel.NationalCode''), k.Company))
                              FROM (SELECT DISTINCT Company FROM (%s) c ORDER BY Company) k', v_checked);
        ELSE
            EXECUTE format('SELECT count(pg_advisory_xact_lock_shared(hashtext(''Tbl_Fee_DefinePersonel.NationalCode''), k.Company))
                              FROM (SELECT DISTINCT Company FROM (%s) c ORDER BY Company) k', v_checked);
            EXECUTE format('SELECT count(pg_advisory_xact_lock(hashtext(''Tbl_Fee_DefinePersonel.NationalCode''),
                                                              hashtext(k.Company || '':'' || k.NationalCode)))
                              FROM (SELECT DISTINCT Company, NationalCode FROM (%s) c ORDER BY Company, NationalCode) k',
                           v_checked);
        END IF;
        -- A statement of its own, after the locks, so that it sees what the other session committed.
        EXECUTE format('SELECT EXISTS (SELECT 1 FROM (%s) k CROSS JOIN LATERAL (SELECT 1 FROM Tbl_Fee_DefinePersonel p
                         WHERE p.Company = k.Company AND p.NationalCode = k.NationalCode
                           AND p.PersonelCode <> k.PersonelCode LIMIT 1) p)', v_checked)
            INTO v_found;
        IF v_found THEN
            RAISE EXCEPTION 'کد ملی تکراري مي باشد' USING ERRCODE = 'unique_violation';
        END IF;
    END IF;
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM (%s) m LEFT JOIN LATERAL (SELECT a.Company, a.Active
                     FROM Tbl_Acc_DefinePersona a WHERE a.RecNo = m.RNFormal OFFSET 0) a ON a.Company = m.Company
                     WHERE a.Active IS NULL)',
                   v_moved) INTO v_found;
    IF v_found THEN
        RAISE EXCEPTION 'نام و نام خانوادگی نامعتبر میباشد .' USING ERRCODE = 'foreign_key_violation';
    END IF;
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM (%s) m JOIN LATERAL (SELECT a.Company, a.Active
                     FROM Tbl_Acc_DefinePersona a WHERE a.RecNo = m.RNFormal OFFSET 0) a ON a.Company = m.Company
                     WHERE a.Active = 0)', v_moved)
        INTO v_found;
    IF v_found THEN
        RAISE EXCEPTION 'تفصیلی کارمند مورد نظر غیر فعال است' USING ERRCODE = 'check_violation';
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Fee_DefinePersonel_Lookups() FROM PUBLIC;

DROP TRIGGER IF EXISTS Trg_Fee_DefinePersonel_LookupsInsert ON Tbl_Fee_DefinePersonel;
CREATE TRIGGER Trg_Fee_DefinePersonel_LookupsInsert AFTER INSERT ON Tbl_Fee_DefinePersonel
    REFERENCING NEW TABLE AS fee_new_rows FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Fee_DefinePersonel_Lookups();
DROP TRIGGER IF EXISTS Trg_Fee_DefinePersonel_LookupsUpdate ON Tbl_Fee_DefinePersonel;
CREATE TRIGGER Trg_Fee_DefinePersonel_LookupsUpdate AFTER UPDATE ON Tbl_Fee_DefinePersonel
    REFERENCING OLD TABLE AS fee_old_rows NEW TABLE AS fee_new_rows FOR EACH STATEMENT
    EXECUTE FUNCTION dbo.Trg_Fee_DefinePersonel_Lookups();


COMMENT ON FUNCTION dbo.Trg_Fee_DefinePersonel_Lookups IS
    'Checks a statement''s person rows against the company: national code checksum and uniqueness while the company checks them, an active detail account. Statement trigger function of Trg_Fee_DefinePersonel_LookupsInsert and Trg_Fee_DefinePersonel_LookupsUpdate.';
COMMENT ON TRIGGER Trg_Fee_DefinePersonel_LookupsInsert ON Tbl_Fee_DefinePersonel IS
    'A person national code and detail account are valid (dbo.Trg_Fee_DefinePersonel_Lookups).';
COMMENT ON TRIGGER Trg_Fee_DefinePersonel_LookupsUpdate ON Tbl_Fee_DefinePersonel IS
    'A changed person national code and detail account are valid (dbo.Trg_Fee_DefinePersonel_Lookups).';
