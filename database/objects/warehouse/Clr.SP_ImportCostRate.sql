-- Imports actual or real rates (p_family as Clr.Fun_CostRateFamily, under its right) from workbook rows into
-- one standard period of the session's company, or into every period of the fiscal year p_fiscal_year when
-- p_period is 0: an item's rows there all take the row's rates. The rows, [{"Row", "CodeObject",
-- "PriActualRate", "ForActualRate"}] with the rates as read, go through the importing user's own staging
-- rows. Each row is checked alone; the rows that pass are written together, and each refused row comes back
-- with its reason. A rate the stock card already uses is never changed: its row is refused.
CREATE OR REPLACE FUNCTION Clr.SP_ImportCostRate(p_family integer, p_period integer, p_fiscal_year text,
                                                 p_rows jsonb, p_company integer DEFAULT NULL)
RETURNS TABLE (RNDocument integer, DesError text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    f record := Clr.Fun_CostRateFamily(p_family);
BEGIN
    PERFORM Clr.SP_RequireRight(f.RightNo);
    PERFORM pg_advisory_xact_lock(v_actor.Company, hashtext(f.TableName));
    DELETE FROM Tbl_Clr_RateImport s WHERE s.Company = v_actor.Company AND s.UserID = v_actor.UserID;
    INSERT INTO Tbl_Clr_RateImport (Company, UserID, RowNo, CodeObject, PriActualRate, ForActualRate)
    SELECT v_actor.Company, v_actor.UserID, (e ->> 'Row')::integer, left(btrim(e ->> 'CodeObject'), 50),
           e ->> 'PriActualRate', e ->> 'ForActualRate'
      FROM jsonb_array_elements(coalesce(p_rows, '[]')) e;

    CREATE TEMP TABLE IF NOT EXISTS Tmp_Clr_CostRateImport (
        RowNo integer, RNObject integer, PriRate numeric, ForRate numeric, Error text) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_CostRateImport');
    DELETE FROM Tmp_Clr_CostRateImport;
    INSERT INTO Tmp_Clr_CostRateImport
    SELECT s.RowNo, o.RecNo, Clr.Fun_RateNumber(s.PriActualRate), Clr.Fun_RateNumber(s.ForActualRate),
           CASE WHEN coalesce(s.CodeObject, '') = '' THEN 'در سطر ' || s.RowNo || ' کد کالا وارد نشده است'
                WHEN o.RecNo IS NULL THEN 'کد کالا "' || s.CodeObject || '" تعریف نشده است.' END
      FROM Tbl_Clr_RateImport s
      LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = s.Company AND o.CodeObject = s.CodeObject
     WHERE s.Company = v_actor.Company AND s.UserID = v_actor.UserID;
    UPDATE Tmp_Clr_CostRateImport t SET Error = CASE
        WHEN t.PriRate IS NULL OR t.ForRate IS NULL THEN 'نرخ عدد نیست.'
        WHEN least(t.PriRate, t.ForRate) < 0 THEN 'نرخ نمی تواند منفی باشد.' END
     WHERE t.Error IS NULL;
    -- A code twice: the first good row counts.
    UPDATE Tmp_Clr_CostRateImport t SET Error = 'کد کالا در سطرهای قبل آمده است.'
     WHERE t.Error IS NULL
       AND EXISTS (SELECT 1 FROM Tmp_Clr_CostRateImport d
                    WHERE d.Error IS NULL AND d.RNObject = t.RNObject AND d.RowNo < t.RowNo);

    -- The rate rows a row would write: the item's, of the period or of each period of the year.
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Clr_CostRateTarget (RowNo integer, RateKey integer, RNPeriod integer,
                                                            PriOld numeric, ForOld numeric) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_CostRateTarget');
    DELETE FROM Tmp_Clr_CostRateTarget;
    EXECUTE format(
        'INSERT INTO Tmp_Clr_CostRateTarget
         SELECT t.RowNo, r.%1$I, r.RNPeriod, r.%2$I, r.%3$I
           FROM Tmp_Clr_CostRateImport t
           JOIN %4$I r ON r.Company = $1 AND r.RNObject = t.RNObject
           JOIN Tbl_Clr_StandardPeriod p ON p.Company = r.Company AND p.RecNo = r.RNPeriod
          WHERE t.Error IS NULL
            AND (CASE WHEN coalesce($2, 0) = 0 THEN p.FiscalYear = $3 ELSE p.RecNo = $2 END)
            FOR UPDATE OF r', f.KeyName, f.PriName, f.ForName, f.TableName)
      USING v_actor.Company, p_period, p_fiscal_year;

    UPDATE Tmp_Clr_CostRateImport t SET Error = 'کالا در دوره نرخ ندارد.'
     WHERE t.Error IS NULL AND NOT EXISTS (SELECT 1 FROM Tmp_Clr_CostRateTarget g WHERE g.RowNo = t.RowNo);
    UPDATE Tmp_Clr_CostRateImport t SET Error = 'نرخ در کاردکس کالا استفاده شده است و قابل تغییر نیست.'
      FROM Tmp_Clr_CostRateTarget g
     WHERE t.Error IS NULL AND g.RowNo = t.RowNo
       AND (round(t.PriRate, 3) <> g.PriOld OR round(t.ForRate, 3) <> g.ForOld)
       AND Clr.Fun_StandardRateLocked(v_actor.Company, g.RNPeriod, t.RNObject, 2);

    EXECUTE format(
        'UPDATE %1$I r SET %2$I = round(t.PriRate, 3), %3$I = round(t.ForRate, 3)
           FROM Tmp_Clr_CostRateTarget g JOIN Tmp_Clr_CostRateImport t ON t.RowNo = g.RowNo AND t.Error IS NULL
          WHERE r.Company = $1 AND r.%4$I = g.RateKey', f.TableName, f.PriName, f.ForName, f.KeyName)
      USING v_actor.Company;

    DELETE FROM Tbl_Clr_RateImport s WHERE s.Company = v_actor.Company AND s.UserID = v_actor.UserID;
    RETURN QUERY SELECT t.RowNo, t.Error FROM Tmp_Clr_CostRateImport t WHERE t.Error IS NOT NULL ORDER BY t.RowNo;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_ImportCostRate(integer, integer, text, jsonb, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_ImportCostRate(integer, integer, text, jsonb, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_ImportCostRate IS
    'Imports actual or real rates from workbook rows, each checked alone, refused rows returned. Called by TForm_Clr_ActualRate and TForm_Clr_RealRate.';
