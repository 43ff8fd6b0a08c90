-- Renumbers the group ledger's vouchers of a fiscal year over the numbering scope of p_company (right 459),
-- holding the renumbering lock alone for the whole run (saves meanwhile are refused, and so is a second
-- run). Refuses when a note or temporary voucher lies on or before the last checked or definitive date of
-- the year, the head company's own vouchers included. Checked and definitive vouchers and those a summary
-- voucher of their company covers keep every number; the others take, in date order, the free document and
-- reference numbers of each company's range from its start, and per date the free daily numbers. p_date
-- is not used (the window passes an empty text).
CREATE OR REPLACE FUNCTION dbo.SP_Arm_SortDocument(p_fiscalyear varchar, p_date varchar, p_company integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_scope integer[];
    v_last varchar;
    v_offender record;
BEGIN
    PERFORM Acc.Fun_RequireLedgerRight(p_company, 459);
    v_scope := dbo.Fun_Arm_NumberScope(p_company);
    SELECT max(h.DocumentDate) INTO v_last FROM Tbl_Arm_HeadDocumentAccounting h
     WHERE h.Company = ANY (v_scope) AND h.FiscalYear = p_fiscalyear AND h.DocumentStateNo IN (3, 4)
       AND h.CodeDocumentSpecies <> 200;
    IF v_last IS NOT NULL THEN
        SELECT h.DocumentNo, h.AdvertNo, h.DocumentDate INTO v_offender FROM Tbl_Arm_HeadDocumentAccounting h
         WHERE h.Company = ANY (v_scope) AND h.FiscalYear = p_fiscalyear AND h.DocumentStateNo IN (1, 2)
           AND h.CodeDocumentSpecies <> 200 AND h.DocumentDate = v_last
         ORDER BY h.DocumentNo LIMIT 1;
        IF FOUND THEN
            RAISE EXCEPTION '%', 'سندی با وضعیت موقت و هم تاریخ با اسناد بررسی شده وجود دارد' || E'\n\n'
                || 'شماره سند : ' || v_offender.DocumentNo || E'\n' || 'شماره عطف : ' || v_offender.AdvertNo
                || E'\n' || 'تاریخ سند : ' || v_offender.DocumentDate USING ERRCODE = 'check_violation';
        END IF;
        IF EXISTS (SELECT 1 FROM Tbl_Arm_HeadDocumentAccounting h
                    WHERE h.Company = ANY (v_scope) AND h.FiscalYear = p_fiscalyear AND h.DocumentStateNo IN (1, 2)
                      AND h.CodeDocumentSpecies <> 200 AND h.DocumentDate < v_last) THEN
            RAISE EXCEPTION 'بین اسناد موقت یا یاداشت اسناد بررسی یا قطعی وجود دارد.' USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    IF NOT dbo.Fun_Arm_RenumberingLock(p_company, true) THEN
        RAISE EXCEPTION 'کاربر دیگری در حال شماره گذاری می باشد' USING ERRCODE = 'lock_not_available';
    END IF;
    PERFORM Main.SP_LockNumberSeries(dbo.Fun_Arm_TreeRoot(p_company), 'Tbl_Arm_HeadDocumentAccounting.DocumentNo',
                                     p_fiscalyear);

    CREATE TEMP TABLE Tmp_Arm_Sort ON COMMIT DROP AS
    SELECT h.Company, h.RecNo, h.DocumentDate, h.DocumentNo, h.AdvertNo, h.DaysNo,
           (h.DocumentStateNo >= 3 OR EXISTS (
               SELECT 1 FROM Tbl_Arm_DocumentTotal s
                WHERE s.Company = h.Company AND s.FiscalYear = h.FiscalYear AND h.DocumentNo BETWEEN s.StartNo AND s.EndNo
                  AND (coalesce(s.StartDate, '') = '' OR h.DocumentDate BETWEEN s.StartDate AND s.EndDate))) AS Fixed,
           r.StartNumber, r.EndNumber
      FROM Tbl_Arm_HeadDocumentAccounting h
      CROSS JOIN LATERAL dbo.Fun_Acc_VoucherRange(h.Company, h.FiscalYear) r
     WHERE h.Company = ANY (v_scope) AND h.FiscalYear = p_fiscalyear;

    -- Each movable voucher takes, in order of date, day and number, the next number of its range that no
    -- fixed voucher of the scope holds: one ordinal per movable voucher, one free number per ordinal.
    WITH Movable AS (
        SELECT m.*, row_number() OVER (PARTITION BY m.StartNumber ORDER BY m.DocumentDate, m.DaysNo, m.DocumentNo,
                                                                       m.Company, m.RecNo) AS Ordinal
          FROM Tmp_Arm_Sort m WHERE NOT m.Fixed),
    Free AS (
        SELECT r.StartNumber, n.No, row_number() OVER (PARTITION BY r.StartNumber ORDER BY n.No) AS Ordinal
          FROM (SELECT DISTINCT StartNumber, EndNumber FROM Tmp_Arm_Sort WHERE NOT Fixed) r
          CROSS JOIN LATERAL generate_series(r.StartNumber, least(r.EndNumber, r.StartNumber + (SELECT count(*) FROM Tmp_Arm_Sort)::integer)) n(No)
         WHERE NOT EXISTS (SELECT 1 FROM Tmp_Arm_Sort f WHERE f.Fixed AND f.DocumentNo = n.No)),
    FreeAdvert AS (
        SELECT r.StartNumber, n.No, row_number() OVER (PARTITION BY r.StartNumber ORDER BY n.No) AS Ordinal
          FROM (SELECT DISTINCT StartNumber, EndNumber FROM Tmp_Arm_Sort WHERE NOT Fixed) r
          CROSS JOIN LATERAL generate_series(r.StartNumber, least(r.EndNumber, r.StartNumber + (SELECT count(*) FROM Tmp_Arm_Sort)::integer)) n(No)
         WHERE NOT EXISTS (SELECT 1 FROM Tmp_Arm_Sort f WHERE f.Fixed AND f.AdvertNo = n.No))
    UPDATE Tmp_Arm_Sort t SET DocumentNo = fd.No, AdvertNo = fa.No
      FROM Movable m
      JOIN Free fd ON fd.StartNumber = m.StartNumber AND fd.Ordinal = m.Ordinal
      JOIN FreeAdvert fa ON fa.StartNumber = m.StartNumber AND fa.Ordinal = m.Ordinal
     WHERE t.Company = m.Company AND t.RecNo = m.RecNo;
    IF EXISTS (SELECT 1 FROM Tmp_Arm_Sort WHERE StartNumber IS NULL AND NOT Fixed) THEN
        RAISE EXCEPTION '%', dbo.Fun_Acc_NumberingUnset() USING ERRCODE = 'check_violation';
    END IF;

    -- Daily numbers per date: the movable vouchers of a date take its numbers the fixed ones leave free.
    WITH Movable AS (
        SELECT m.Company, m.RecNo, m.DocumentDate,
               row_number() OVER (PARTITION BY m.DocumentDate ORDER BY m.DocumentNo, m.Company, m.RecNo) AS Ordinal
          FROM Tmp_Arm_Sort m WHERE NOT m.Fixed),
    Free AS (
        SELECT d.DocumentDate, n.No, row_number() OVER (PARTITION BY d.DocumentDate ORDER BY n.No) AS Ordinal
          FROM (SELECT DocumentDate, count(*) AS Cnt FROM Tmp_Arm_Sort GROUP BY DocumentDate) d
          CROSS JOIN LATERAL generate_series(1, d.Cnt::integer
                                                + coalesce((SELECT max(f.DaysNo) FROM Tmp_Arm_Sort f
                                                             WHERE f.Fixed AND f.DocumentDate = d.DocumentDate), 0)) n(No)
         WHERE NOT EXISTS (SELECT 1 FROM Tmp_Arm_Sort f
                            WHERE f.Fixed AND f.DocumentDate = d.DocumentDate AND f.DaysNo = n.No))
    UPDATE Tmp_Arm_Sort t SET DaysNo = fr.No
      FROM Movable m JOIN Free fr ON fr.DocumentDate = m.DocumentDate AND fr.Ordinal = m.Ordinal
     WHERE t.Company = m.Company AND t.RecNo = m.RecNo;

    UPDATE Tbl_Arm_HeadDocumentAccounting h
       SET DocumentNo = t.DocumentNo, AdvertNo = t.AdvertNo, DaysNo = t.DaysNo
      FROM Tmp_Arm_Sort t
     WHERE NOT t.Fixed AND h.Company = t.Company AND h.RecNo = t.RecNo
       AND (h.DocumentNo, h.AdvertNo, h.DaysNo) IS DISTINCT FROM (t.DocumentNo, t.AdvertNo, t.DaysNo);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Arm_SortDocument(varchar, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Arm_SortDocument(varchar, varchar, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Arm_SortDocument IS
    'Renumbers the group ledger''s movable vouchers of a year under the renumbering lock. Called by the group menu''s renumbering.';
