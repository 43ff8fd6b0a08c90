-- Imports the four rates of standard items from workbook rows into one standard period of the session's
-- company (p_period), or into every period of the fiscal year p_fiscal_year when p_period is 0; right 1287.
-- The rows, [{"Row", "CodeObject", "PriStandardRate", "ForStandardRate", "PriActualRate", "ForActualRate"}]
-- with the rates as read, go through the importing user's own staging rows. Each row is checked alone; the
-- rows that pass are written together, and each refused row comes back with its reason (RNDocument the sheet
-- row, DesError the reason). A rate the stock card already uses is never changed: its row is refused.
CREATE OR REPLACE FUNCTION Clr.SP_ImportStandardRate(p_period integer, p_fiscal_year text, p_rows jsonb,
                                                     p_company integer DEFAULT NULL)
RETURNS TABLE (RNDocument integer, DesError text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
BEGIN
    PERFORM Clr.SP_RequireRight(1287);
    PERFORM pg_advisory_xact_lock(v_actor.Company, hashtext('tbl_clr_standardrate'));
    DELETE FROM Tbl_Clr_RateImport s WHERE s.Company = v_actor.Company AND s.UserID = v_actor.UserID;
    INSERT INTO Tbl_Clr_RateImport (Company, UserID, RowNo, CodeObject, PriStandardRate, ForStandardRate,
                                    PriActualRate, ForActualRate)
    SELECT v_actor.Company, v_actor.UserID, (e ->> 'Row')::integer, left(btrim(e ->> 'CodeObject'), 50),
           e ->> 'PriStandardRate', e ->> 'ForStandardRate', e ->> 'PriActualRate', e ->> 'ForActualRate'
      FROM jsonb_array_elements(coalesce(p_rows, '[]')) e;

    CREATE TEMP TABLE IF NOT EXISTS Tmp_Clr_RateImport (
        RowNo integer, RNObject integer, PriStandardRate numeric, ForStandardRate numeric,
        PriActualRate numeric, ForActualRate numeric, Error text) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_RateImport');
    DELETE FROM Tmp_Clr_RateImport;
    INSERT INTO Tmp_Clr_RateImport
    SELECT s.RowNo, o.RecNo, Clr.Fun_RateNumber(s.PriStandardRate), Clr.Fun_RateNumber(s.ForStandardRate),
           Clr.Fun_RateNumber(s.PriActualRate), Clr.Fun_RateNumber(s.ForActualRate), NULL
      FROM Tbl_Clr_RateImport s
      LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = s.Company AND o.CodeObject = s.CodeObject
     WHERE s.Company = v_actor.Company AND s.UserID = v_actor.UserID;

    UPDATE Tmp_Clr_RateImport t SET Error = CASE
        WHEN coalesce(s.CodeObject, '') = '' THEN 'در سطر ' || t.RowNo || ' عنوان گروه وارد نشده است'
        WHEN t.RNObject IS NULL THEN 'کد کالا "' || s.CodeObject || '" تعریف نشده است.'
        WHEN t.PriStandardRate IS NULL OR t.ForStandardRate IS NULL OR t.PriActualRate IS NULL
             OR t.ForActualRate IS NULL THEN 'نرخ عدد نیست.'
        WHEN least(t.PriStandardRate, t.ForStandardRate, t.PriActualRate, t.ForActualRate) < 0
             THEN 'نرخ نمی تواند منفی باشد.'
        END
      FROM Tbl_Clr_RateImport s
     WHERE s.Company = v_actor.Company AND s.UserID = v_actor.UserID AND s.RowNo = t.RowNo;
    -- A code twice: the first good row counts.
    UPDATE Tmp_Clr_RateImport t SET Error = 'کد کالا در سطرهای قبل آمده است.'
     WHERE t.Error IS NULL
       AND EXISTS (SELECT 1 FROM Tmp_Clr_RateImport d WHERE d.Error IS NULL AND d.RNObject = t.RNObject AND d.RowNo < t.RowNo);

    -- The rate rows a row would write: those of the period, or of each period of the year.
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Clr_RateImportTarget (RowNo integer, RecNo integer, RNPeriod integer)
        ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_RateImportTarget');
    DELETE FROM Tmp_Clr_RateImportTarget;
    INSERT INTO Tmp_Clr_RateImportTarget
    SELECT t.RowNo, r.RecNo, r.RNPeriod
      FROM Tmp_Clr_RateImport t
      JOIN Tbl_Clr_StandardRate r ON r.Company = v_actor.Company AND r.RNObject = t.RNObject
      JOIN Tbl_Clr_StandardPeriod p ON p.Company = r.Company AND p.RecNo = r.RNPeriod
     WHERE t.Error IS NULL
       AND (CASE WHEN coalesce(p_period, 0) = 0 THEN p.FiscalYear = p_fiscal_year ELSE p.RecNo = p_period END);

    UPDATE Tmp_Clr_RateImport t SET Error = 'کالا در دوره نرخ ندارد.'
     WHERE t.Error IS NULL AND NOT EXISTS (SELECT 1 FROM Tmp_Clr_RateImportTarget g WHERE g.RowNo = t.RowNo);
    UPDATE Tmp_Clr_RateImport t SET Error = 'نرخ در کاردکس کالا استفاده شده است و قابل تغییر نیست.'
      FROM Tmp_Clr_RateImportTarget g
      JOIN Tbl_Clr_StandardRate r ON r.Company = v_actor.Company AND r.RecNo = g.RecNo
     WHERE t.Error IS NULL AND g.RowNo = t.RowNo
       AND ((round(t.PriStandardRate, 3) <> r.PriStandardRate OR round(t.ForStandardRate, 3) <> r.ForStandardRate)
             AND Clr.Fun_StandardRateLocked(v_actor.Company, g.RNPeriod, t.RNObject, 1)
            OR (round(t.PriActualRate, 3) <> r.PriActualRate OR round(t.ForActualRate, 3) <> r.ForActualRate)
             AND Clr.Fun_StandardRateLocked(v_actor.Company, g.RNPeriod, t.RNObject, 2));

    UPDATE Tbl_Clr_StandardRate r
       SET PriStandardRate = round(t.PriStandardRate, 3), ForStandardRate = round(t.ForStandardRate, 3),
           PriActualRate = round(t.PriActualRate, 3), ForActualRate = round(t.ForActualRate, 3)
      FROM Tmp_Clr_RateImportTarget g
      JOIN Tmp_Clr_RateImport t ON t.RowNo = g.RowNo AND t.Error IS NULL
     WHERE r.Company = v_actor.Company AND r.RecNo = g.RecNo;

    DELETE FROM Tbl_Clr_RateImport s WHERE s.Company = v_actor.Company AND s.UserID = v_actor.UserID;
    RETURN QUERY SELECT t.RowNo, t.Error FROM Tmp_Clr_RateImport t WHERE t.Error IS NOT NULL ORDER BY t.RowNo;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_ImportStandardRate(integer, text, jsonb, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_ImportStandardRate(integer, text, jsonb, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_ImportStandardRate IS
    'Imports standard items'' rates from workbook rows, each checked alone, refused rows returned. Called by TForm_Clr_StandardRate.';
