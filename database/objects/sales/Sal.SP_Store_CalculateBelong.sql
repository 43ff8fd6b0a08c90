-- The factors panel of the shop document window over the session's row buffer: applies or removes a
-- factor on the current row (p_autonumber) or on every row with an item (p_all), then values every factor
-- row again (Sal.SP_Store_ValueBelong). Operations:
-- "Save" (factor p_belong of kind p_kind, 1 additions or 2 deductions, with p_value: a percent, 0 to 100,
--   for a percent factor, else rials; a rial value over every row is shared by the rows' amounts, whole
--   rials, the rest on the last row); "Delete" (that factor off the rows);
-- "SaveTaxAndToll": the shop's value-added tax factor (the settings' RecNoBelongTax) on each row at the tax
--   percent of the declaration row that priced it (its HighQty), none on a row declared without tax;
-- "DeleteTaxAndToll": the settings' tax and duty factors off the rows;
-- "DeleteAllBelongs": every factor off the current row.
-- Only the session's own rows are reached.
CREATE OR REPLACE FUNCTION Sal.SP_Store_CalculateBelong(p_belong integer, p_value numeric, p_autonumber integer,
                                                        p_all boolean, p_operation text, p_kind integer,
                                                        p_company integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_company integer := v_actor.Company;
    v_user integer := v_actor.UserID;
    v_factor Sal.Tbl_DefineBelong%ROWTYPE;
    v_tax integer;
    v_toll integer;
    v_total numeric;
BEGIN
    IF p_operation NOT IN ('Save', 'Delete', 'SaveTaxAndToll', 'DeleteTaxAndToll', 'DeleteAllBelongs') THEN
        RAISE EXCEPTION 'عملیات نامعتبر است.';
    END IF;
    IF NOT coalesce(p_all, false) OR p_operation = 'DeleteAllBelongs' THEN
        PERFORM 1 FROM Sal.Tbl_TempExportation t
         WHERE t.AutoNumber = p_autonumber AND t.Company = v_company AND t.UserID = v_user
           AND t.SessionPid = pg_backend_pid() AND t.RNObject IS NOT NULL;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'ردیفی برای اعمال عامل انتخاب نشده است.';
        END IF;
    END IF;
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Store_BelongRows (AutoNumber integer, DRecNo integer, Amount numeric,
                                                          Tax numeric, Last boolean);
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Store_BelongRows');
    DELETE FROM pg_temp.Tmp_Store_BelongRows;
    INSERT INTO pg_temp.Tmp_Store_BelongRows
    SELECT t.AutoNumber, t.DRecNo, round(coalesce(t.Qty, 0) * coalesce(t.Rate, 0), 0), p.HighQty,
           t.AutoNumber = max(t.AutoNumber) OVER ()
      FROM Sal.Tbl_TempExportation t
      LEFT JOIN Sal.Tbl_DetailSalePrice p ON p.Company = t.Company AND p.DRecNo = t.RefSalePrice AND p.IsStore
     WHERE t.Company = v_company AND t.UserID = v_user AND t.SessionPid = pg_backend_pid() AND t.RNObject IS NOT NULL
       AND (coalesce(p_all, false) AND p_operation <> 'DeleteAllBelongs' OR t.AutoNumber = p_autonumber);

    IF p_operation IN ('Save', 'Delete') THEN
        SELECT * INTO v_factor FROM Sal.Tbl_DefineBelong g
         WHERE g.Company = v_company AND g.RecNo = p_belong AND g.IsActive = 1 AND g.IndexBelongType = p_kind;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'لطفا عامل را وارد کنيد.';
        END IF;
    END IF;
    IF p_operation = 'Save' THEN
        IF coalesce(p_value, 0) <= 0 OR (v_factor.IndexValue = 2 AND p_value > 100) THEN
            RAISE EXCEPTION 'مقدار عامل نامعتبر است.';
        END IF;
        SELECT sum(r.Amount) INTO v_total FROM pg_temp.Tmp_Store_BelongRows r;
        INSERT INTO Sal.Tbl_Store_TempDetailBelong AS f (Company, UserId, Id_Temp, Id_Detail, RecNoBelong, Amount,
               AmountBelong, IsChange, IsLock)
        SELECT v_company, v_user, r.AutoNumber, coalesce(r.DRecNo, 0), p_belong,
               CASE WHEN v_factor.IndexValue = 2 OR NOT coalesce(p_all, false) THEN p_value
                    WHEN coalesce(v_total, 0) = 0 THEN 0
                    ELSE round(p_value * r.Amount / v_total, 0) END, 0, 1, 0
          FROM pg_temp.Tmp_Store_BelongRows r
         WHERE NOT EXISTS (SELECT 1 FROM Sal.Tbl_Store_TempDetailBelong e
                            WHERE e.Company = v_company AND e.UserId = v_user AND e.SessionPid = pg_backend_pid()
                              AND e.Id_Temp = r.AutoNumber AND e.RecNoBelong = p_belong);
        UPDATE Sal.Tbl_Store_TempDetailBelong f
           SET Amount = CASE WHEN v_factor.IndexValue = 2 OR NOT coalesce(p_all, false) THEN p_value
                             WHEN coalesce(v_total, 0) = 0 THEN 0
                             ELSE round(p_value * r.Amount / v_total, 0) END, IsChange = 1
          FROM pg_temp.Tmp_Store_BelongRows r
         WHERE f.Company = v_company AND f.UserId = v_user AND f.SessionPid = pg_backend_pid()
           AND f.Id_Temp = r.AutoNumber AND f.RecNoBelong = p_belong;
        -- A rial value shared by the rows: what rounding left goes to the last row.
        IF v_factor.IndexValue <> 2 AND coalesce(p_all, false) AND coalesce(v_total, 0) <> 0 THEN
            UPDATE Sal.Tbl_Store_TempDetailBelong f
               SET Amount = f.Amount + p_value - (SELECT sum(e.Amount) FROM Sal.Tbl_Store_TempDetailBelong e
                                                   JOIN pg_temp.Tmp_Store_BelongRows r2 ON r2.AutoNumber = e.Id_Temp
                                                  WHERE e.Company = v_company AND e.UserId = v_user
                                                    AND e.SessionPid = pg_backend_pid() AND e.RecNoBelong = p_belong)
              FROM pg_temp.Tmp_Store_BelongRows r
             WHERE r.Last AND f.Company = v_company AND f.UserId = v_user AND f.SessionPid = pg_backend_pid()
               AND f.Id_Temp = r.AutoNumber AND f.RecNoBelong = p_belong;
        END IF;
    ELSIF p_operation = 'Delete' THEN
        DELETE FROM Sal.Tbl_Store_TempDetailBelong f USING pg_temp.Tmp_Store_BelongRows r
         WHERE f.Company = v_company AND f.UserId = v_user AND f.SessionPid = pg_backend_pid()
           AND f.Id_Temp = r.AutoNumber AND f.RecNoBelong = p_belong;
    ELSIF p_operation IN ('SaveTaxAndToll', 'DeleteTaxAndToll') THEN
        SELECT s.RecNoBelongTax, s.RecNoBelongToll INTO v_tax, v_toll FROM Sal.Tbl_Store_Setting s
         WHERE s.Company = v_company;
        DELETE FROM Sal.Tbl_Store_TempDetailBelong f USING pg_temp.Tmp_Store_BelongRows r
         WHERE f.Company = v_company AND f.UserId = v_user AND f.SessionPid = pg_backend_pid()
           AND f.Id_Temp = r.AutoNumber AND f.RecNoBelong IN (v_tax, v_toll);
        IF p_operation = 'SaveTaxAndToll' THEN
            SELECT * INTO v_factor FROM Sal.Tbl_DefineBelong g
             WHERE g.Company = v_company AND g.RecNo = v_tax AND g.IsActive = 1;
            IF NOT FOUND THEN
                RAISE EXCEPTION 'عامل ارزش افزوده در تنظیمات فروشگاه تعیین نشده است.';
            END IF;
            INSERT INTO Sal.Tbl_Store_TempDetailBelong (Company, UserId, Id_Temp, Id_Detail, RecNoBelong, Amount,
                   AmountBelong, IsChange, IsLock)
            SELECT v_company, v_user, r.AutoNumber, coalesce(r.DRecNo, 0), v_tax,
                   CASE WHEN v_factor.IndexValue = 2 THEN r.Tax ELSE round(r.Amount * r.Tax / 100, 0) END, 0, 1, 1
              FROM pg_temp.Tmp_Store_BelongRows r WHERE coalesce(r.Tax, 0) > 0;
        END IF;
    ELSE
        DELETE FROM Sal.Tbl_Store_TempDetailBelong f USING pg_temp.Tmp_Store_BelongRows r
         WHERE f.Company = v_company AND f.UserId = v_user AND f.SessionPid = pg_backend_pid()
           AND f.Id_Temp = r.AutoNumber;
    END IF;
    PERFORM Sal.SP_Store_ValueBelong(v_company, v_user);
END $$;
REVOKE ALL ON FUNCTION Sal.SP_Store_CalculateBelong(integer, numeric, integer, boolean, text, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_Store_CalculateBelong(integer, numeric, integer, boolean, text, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_Store_CalculateBelong IS
    'Applies or removes a factor, or the value-added tax, on the session''s shop rows and values them again. Called by the shop document window''s data layer (StoreDocumentData::pCalculateBelong).';
