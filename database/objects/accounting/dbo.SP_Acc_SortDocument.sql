-- Renumbers a company's vouchers of a fiscal year in one transaction, under the renumbering lock taken
-- alone (no save runs meanwhile): document numbers follow the vouchers' order (the opening voucher first,
-- the closing voucher last, the others by date and daily number), reference numbers keep their order but
-- close their gaps, and daily numbers close their gaps within each date. Both run from the start of the
-- year's numbering range (daily numbers from this server's, dbo.Fun_Acc_DaysRange); on a replicated company
-- only the vouchers this server made (keys in its range) are renumbered: the others are another server's,
-- which numbers them. Every reference number that another module keeps (Acc.Tbl_AdvertNoReferences)
-- is rewritten in the same transaction. Refuses while a note or temporary voucher lies on or before the
-- last checked or final voucher (dbo.Fun_Acc_SortOffender, up to p_date when given).
-- Returns the number of the year's vouchers, or -1 when saves or another renumbering hold the lock.
CREATE OR REPLACE FUNCTION dbo.SP_Acc_SortDocument(p_fiscalyear varchar, p_date varchar, p_company integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_start integer;
    v_end integer;
    v_count integer;
    v_reference record;
    v_own record;
BEGIN
    IF NOT Main.Fun_IsInstallationRole()
       AND (Main.Fun_SessionCompany() IS DISTINCT FROM p_company OR NOT Main.Fun_HasRight(459)) THEN
        RAISE EXCEPTION 'کاربر به شماره گذاری اسناد دسترسی ندارد' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF NOT dbo.Fun_Acc_TakeRenumberingLock(p_company) THEN
        RETURN -1;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Fun_Acc_SortOffender(p_company, p_fiscalyear, p_date)) THEN
        RAISE EXCEPTION 'تا تاریخ آخرین سند بررسی شده یا دائمی، سند یادداشت یا موقت وجود دارد'
            USING ERRCODE = 'check_violation';
    END IF;
    SELECT r.StartNumber, nullif(r.EndNumber, 0) INTO v_start, v_end FROM dbo.Fun_Acc_VoucherRange(p_company, p_fiscalyear) r;
    IF coalesce(v_start, 0) = 0 THEN
        RAISE EXCEPTION '%', dbo.Fun_Acc_NumberingUnset() USING ERRCODE = 'check_violation';
    END IF;

    SELECT * INTO v_own FROM dbo.Fun_Acc_DaysRange(p_company);

    -- Made afresh: a table of that name the caller made would not be this function's own.
    DROP TABLE IF EXISTS pg_temp.Tmp_Acc_Renumbering;
    CREATE TEMP TABLE Tmp_Acc_Renumbering (
        RecNo integer PRIMARY KEY, OldAdvertNo integer, DocumentNo integer, AdvertNo integer, DaysNo integer
    ) ON COMMIT DROP;
    INSERT INTO pg_temp.Tmp_Acc_Renumbering (RecNo, OldAdvertNo, DocumentNo, AdvertNo)
    SELECT h.RecNo, h.AdvertNo,
           v_start - 1 + row_number() OVER (ORDER BY CASE h.SystemDocument WHEN 3 THEN 0 WHEN 2 THEN 2 ELSE 1 END,
                                                     h.DocumentDate, h.DaysNo, h.DocumentNo, h.RecNo),
           v_start - 1 + row_number() OVER (ORDER BY h.AdvertNo, h.RecNo)
      FROM Tbl_Acc_HeadDocumentAccounting h
     WHERE h.Company = p_company AND h.FiscalYear = p_fiscalyear
       AND (v_own.KeyLow IS NULL OR h.RecNo BETWEEN v_own.KeyLow AND v_own.KeyHigh);
    GET DIAGNOSTICS v_count = ROW_COUNT;
    IF v_count = 0 THEN
        RETURN 0;
    END IF;
    IF v_start - 1 + v_count > coalesce(v_end, v_start - 1 + v_count) THEN
        RAISE EXCEPTION 'خطا در شماره گذاری عطف سند، لطفا محدوده شماره گذاری اسناد خود را بررسی کنید'
            USING ERRCODE = 'check_violation';
    END IF;
    -- Daily numbers are counted over the company's vouchers of each date (this server's on a replicated one).
    UPDATE pg_temp.Tmp_Acc_Renumbering t SET DaysNo = d.DaysNo
      FROM (SELECT h.RecNo, v_own.Low - 1 + row_number() OVER (PARTITION BY h.DocumentDate
                                                              ORDER BY h.DaysNo, h.DocumentNo, h.RecNo) AS DaysNo
              FROM Tbl_Acc_HeadDocumentAccounting h
             WHERE h.Company = p_company
               AND (v_own.KeyLow IS NULL OR h.RecNo BETWEEN v_own.KeyLow AND v_own.KeyHigh)
               AND h.DocumentDate IN (SELECT x.DocumentDate FROM Tbl_Acc_HeadDocumentAccounting x
                                       WHERE x.Company = p_company AND x.FiscalYear = p_fiscalyear)) d
     WHERE d.RecNo = t.RecNo;

    -- Checked and final vouchers take their new numbers too (Trg_Acc_HeadDocumentIntegrity).
    PERFORM Main.SP_SwitchRule('renumbering', true);
    UPDATE Tbl_Acc_HeadDocumentAccounting h
       SET DocumentNo = t.DocumentNo, AdvertNo = t.AdvertNo, DaysNo = t.DaysNo
      FROM pg_temp.Tmp_Acc_Renumbering t
     WHERE h.Company = p_company AND h.RecNo = t.RecNo
       AND (h.DocumentNo, h.AdvertNo, h.DaysNo) IS DISTINCT FROM (t.DocumentNo, t.AdvertNo, t.DaysNo);
    FOR v_reference IN SELECT * FROM Acc.Tbl_AdvertNoReferences ORDER BY SchemaName, TableName, ReferenceColumn LOOP
        EXECUTE format('UPDATE %I.%I r SET %I = t.AdvertNo FROM pg_temp.Tmp_Acc_Renumbering t '
                       'WHERE r.%I = $1 AND r.%I = $2 AND r.%I = t.OldAdvertNo AND t.AdvertNo <> t.OldAdvertNo',
                       v_reference.SchemaName, v_reference.TableName, v_reference.ReferenceColumn,
                       v_reference.CompanyColumn, v_reference.YearColumn, v_reference.ReferenceColumn)
            USING p_company, p_fiscalyear;
    END LOOP;
    PERFORM Main.SP_SwitchRule('renumbering', false);
    RETURN v_count;
END $$;

REVOKE ALL ON FUNCTION dbo.SP_Acc_SortDocument(varchar, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Acc_SortDocument(varchar, varchar, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Acc_SortDocument IS
    'Renumbers a company''s vouchers of a fiscal year and the reference numbers other modules keep, in one transaction; -1 while the renumbering lock is held elsewhere.';
