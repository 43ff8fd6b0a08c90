-- Issues the unissued forecast rows of the days p_days of one selection as one temporary budget voucher
-- dated p_date, in the caller's transaction: the lines of dbo.SP_Bud_ForecastDocumentLines saved through
-- the voucher save (its rights, rules and numbers; the forecast kind's system voucher kind, the selection's
-- budget kind and branch, origin 3), then every forecast row the lines came from marked with the voucher's
-- reference number. Issues of one period queue on one lock, and a row is marked only while no voucher
-- holds it: a row another session issued meanwhile is not booked twice, and the issue is refused when the
-- marks do not match its lines. Refuses a date outside the fiscal year or before the last chosen day, no
-- line, or a line in fault (naming it). Returns the voucher's key and reference number.
CREATE OR REPLACE FUNCTION dbo.SP_Bud_IssueForecastDocument(p_company integer, p_fiscalyear varchar, p_period integer,
                                                            p_centre integer, p_kind integer, p_budgetkind integer,
                                                            p_arm integer, p_days integer[], p_date varchar,
                                                            p_des text, p_byitem boolean, p_aggincrease boolean,
                                                            p_aggdecrease boolean)
RETURNS TABLE (RecNo integer, AdvertNo integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_user integer;
    v_last varchar;
    v_fault text;
    v_saved record;
    v_keys integer[];
    v_marked integer;
    v_count integer := 0;
    v_table text;
BEGIN
    PERFORM Acc.Fun_RequireLedgerRight(p_company, 7099);
    v_user := coalesce(Main.Fun_SessionUserID(p_company), 0);
    IF p_kind NOT BETWEEN 1 AND 7 THEN
        RAISE EXCEPTION 'صدور سند برای این نوع پیش بینی ممکن نیست' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(p_date), false) THEN
        RAISE EXCEPTION 'تاریخ سند نامعتبر می باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineFiscalYear y
                    WHERE y.Company = p_company AND y.StartFiscalYear = p_fiscalyear
                      AND p_date BETWEEN y.StartFiscalYear AND y.EndFiscalYear) THEN
        RAISE EXCEPTION 'تاريخ وارد شده در محدوده سال مالي نمي باشد.' USING ERRCODE = 'check_violation';
    END IF;
    SELECT max(c.PersianDate) INTO v_last FROM Tbl_Cos_Calendar c
     WHERE c.Company = p_company AND c.RNPeriod = p_period AND c.Id = ANY (p_days);
    IF p_date < v_last THEN
        RAISE EXCEPTION '%', 'تاریخ سند نمی تواند کوچکتر از ' || v_last || ' باشد.' USING ERRCODE = 'check_violation';
    END IF;
    -- One issue of a period at a time: what another issue marked is seen once its transaction ends.
    PERFORM pg_advisory_xact_lock(hashtext('Bud_ForecastIssue'), p_company * 100000 + p_period);

    CREATE TEMP TABLE Tmp_Bud_ForecastLines ON COMMIT DROP AS
        SELECT * FROM dbo.SP_Bud_ForecastDocumentLines(0, 0, 0, 0, 0, 0, '{}', false, false, false) WITH NO DATA;
    INSERT INTO Tmp_Bud_ForecastLines
    SELECT * FROM dbo.SP_Bud_ForecastDocumentLines(p_company, p_period, p_centre, p_kind, p_budgetkind, p_arm,
                                                   p_days, p_byitem, p_aggincrease, p_aggdecrease);
    IF NOT EXISTS (SELECT 1 FROM Tmp_Bud_ForecastLines) THEN
        RAISE EXCEPTION 'هیچ رکوردی برای صدور سند وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    SELECT t.DesError INTO v_fault FROM Tmp_Bud_ForecastLines t WHERE t.Error = '*' ORDER BY t.RowNo LIMIT 1;
    IF v_fault IS NOT NULL THEN
        RAISE EXCEPTION '%', 'امکان صدور سند به دلیل خطا وجود ندارد.' || chr(10) || v_fault
            USING ERRCODE = 'check_violation';
    END IF;

    DELETE FROM Tbl_Bud_TempExportation s WHERE s.Company = p_company AND s.UserID = v_user;
    INSERT INTO Tbl_Bud_TempExportation (Company, UserID, Row, DRecNo, SaveRecord, RNMoein, CodeMoein, RNOther,
                                         RNPersona, RNCompany, RNCredibility, RNAccountBank, RNCellar, RNAsset,
                                         RNCash, RNSaleGroupObject, RNSaleGroupCustomer, RNCostCenter, Des, Debtor,
                                         Creditor)
    SELECT p_company, v_user, t.RowNo, 0, 1, t.RNMoein, t.CodeMoein,
           CASE t.StateFormal WHEN 1 THEN t.RNFormal END, CASE t.StateFormal WHEN 2 THEN t.RNFormal END,
           CASE t.StateFormal WHEN 3 THEN t.RNFormal END, CASE t.StateFormal WHEN 6 THEN t.RNFormal END,
           CASE t.StateFormal WHEN 7 THEN t.RNFormal END, CASE t.StateFormal WHEN 9 THEN t.RNFormal END,
           CASE t.StateFormal WHEN 10 THEN t.RNFormal END, CASE t.StateFormal WHEN 11 THEN t.RNFormal END,
           CASE t.StateFormal WHEN 12 THEN t.RNFormal END, CASE t.StateFormal WHEN 13 THEN t.RNFormal END,
           t.RNCostCenter, t.Des, t.Debtor, t.Creditor
      FROM Tmp_Bud_ForecastLines t;
    SELECT * INTO v_saved
      FROM dbo.SP_Bud_SaveDocument(p_company, 0, 2, p_fiscalyear, p_date,
                                   CASE p_kind WHEN 1 THEN 105 WHEN 2 THEN 104 WHEN 3 THEN 106 WHEN 4 THEN 108
                                               WHEN 5 THEN 109 WHEN 6 THEN 111 ELSE 109 END,
                                   p_des, 0, coalesce(p_arm, 0), p_period, p_budgetkind);
    UPDATE Tbl_Bud_HeadDocumentAccounting h SET BuildID = 3, ForecastKind = p_kind
     WHERE h.Company = p_company AND h.RecNo = v_saved.RecNo;

    PERFORM dbo.SP_Bud_SwitchForecastMarks(true);
    FOR v_table, v_keys IN
        SELECT x.Src::text, array_agg(DISTINCT x.SrcKey)
          FROM dbo.Fun_Bud_ForecastRawLines(p_company, p_period, p_centre, p_kind, p_budgetkind, p_arm, p_days) x
         GROUP BY x.Src
    LOOP
        CASE v_table
            WHEN '1' THEN UPDATE Tbl_Bud_SalObjectDetail d SET AdvertNo = v_saved.AdvertNo
                           WHERE d.Company = p_company AND d.DRecNo = ANY (v_keys) AND d.AdvertNo IS NULL;
            WHEN '2' THEN UPDATE Tbl_Bud_BuyObjectDetail d SET AdvertNo = v_saved.AdvertNo
                           WHERE d.Company = p_company AND d.DRecNo = ANY (v_keys) AND d.AdvertNo IS NULL;
            WHEN '3' THEN UPDATE Tbl_Bud_RecoveryInstallMents d SET AdvertNo = v_saved.AdvertNo
                           WHERE d.Company = p_company AND d.RecNo = ANY (v_keys) AND d.AdvertNo IS NULL;
            WHEN '5' THEN UPDATE Tbl_Bud_EstimateRecieveResource d SET AdvertNo = v_saved.AdvertNo
                           WHERE d.Company = p_company AND d.RecNo = ANY (v_keys) AND d.AdvertNo IS NULL;
            WHEN '6' THEN UPDATE Tbl_Bud_EstimateRecieveCosts d SET AdvertNo = v_saved.AdvertNo
                           WHERE d.Company = p_company AND d.RecNo = ANY (v_keys) AND d.AdvertNo IS NULL;
            WHEN '7' THEN UPDATE Tbl_Bud_EstimateSaleStock d SET AdvertNo = v_saved.AdvertNo
                           WHERE d.Company = p_company AND d.RecNo = ANY (v_keys) AND d.AdvertNo IS NULL;
            WHEN '8' THEN UPDATE Tbl_Bud_EstimateSalaryFeeDetail d SET AdvertNo = v_saved.AdvertNo
                           WHERE d.Company = p_company AND d.Id = ANY (v_keys) AND d.AdvertNo IS NULL;
            ELSE UPDATE Tbl_Bud_EstimateCostOverheadDetail d SET AdvertNo = v_saved.AdvertNo
                  WHERE d.Company = p_company AND d.Id = ANY (v_keys) AND d.AdvertNo IS NULL;
        END CASE;
        GET DIAGNOSTICS v_marked = ROW_COUNT;
        IF v_marked <> cardinality(v_keys) THEN
            RAISE EXCEPTION 'ردیف های پیش بینی همزمان تغییر کرده اند؛ دوباره تلاش کنید'
                USING ERRCODE = 'serialization_failure';
        END IF;
        v_count := v_count + v_marked;
    END LOOP;
    -- The lines were built from rows no voucher held; none left to mark means another issue took them.
    IF v_count = 0 THEN
        RAISE EXCEPTION 'هیچ رکوردی برای صدور سند وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM dbo.SP_Bud_SwitchForecastMarks(false);
    DROP TABLE Tmp_Bud_ForecastLines;
    RETURN QUERY SELECT v_saved.RecNo, v_saved.AdvertNo;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Bud_IssueForecastDocument(integer, varchar, integer, integer, integer, integer, integer,
                                                        integer[], varchar, text, boolean, boolean, boolean)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Bud_IssueForecastDocument(integer, varchar, integer, integer, integer, integer,
                                                           integer, integer[], varchar, text, boolean, boolean,
                                                           boolean) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Bud_IssueForecastDocument IS
    'Issues chosen forecast days as one budget voucher through the voucher save and marks their rows. Called by the forecast voucher issue window.';
