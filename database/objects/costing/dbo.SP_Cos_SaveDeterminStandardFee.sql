-- Makes a period's standard raw-material rates match the user's working lines (window 16): a line's rate,
-- raised or lowered by p_percent (a signed percentage, 0 for none), is kept in the unit typed and carried to
-- the item's other unit by its own conversion (a second unit holds Each/Equal of the main one), each rounded
-- to 3 decimals. Lines gone delete their rates (the table's delete trigger keeps those a station's product
-- uses). Runs with the caller's rights (the table's: 402 new, 403 change, 404 delete). p_version: the version
-- of the period's rates ('cos.standardfees') the window read with its lines; rates changed since are refused
-- (SQLSTATE TV001). Returns 1.
DROP FUNCTION IF EXISTS dbo.SP_Cos_SaveDeterminStandardFee(integer, integer, integer, numeric);
CREATE OR REPLACE FUNCTION dbo.SP_Cos_SaveDeterminStandardFee(p_company integer, p_user integer, p_period integer,
                                                             p_percent numeric, p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    v_user integer := dbo.Fun_Cos_WorkingUser(p_company, p_user);
    v_bad text;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Clr_StandardPeriod p WHERE p.Company = p_company AND p.RecNo = p_period)
    THEN
        RAISE EXCEPTION 'دوره را انتخاب کنید.' USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM Main.SP_CheckRecordVersion('cos.standardfees', p_company, ARRAY[p_period::text], p_version);
    CREATE TEMP TABLE Tmp_Cos_Fees ON COMMIT DROP AS
    SELECT t.RecNo, t.RNObject, t.RNPortion, o.NameObject, o.RNScruple, o.RNSecScruple, o.Each, o.Equal,
           round(coalesce(t.FeeObject, 0) * (1 + coalesce(p_percent, 0) / 100.0), 3) AS Fee
      FROM dbo.Tbl_Cos_TempOperation t
      LEFT JOIN dbo.Tbl_Clr_DefineObject o ON o.Company = t.Company AND o.RecNo = t.RNObject
     WHERE t.Company = p_company AND t.UserID = v_user AND t.WindowTag = 16 AND t.RNObject IS NOT NULL;
    IF EXISTS (SELECT 1 FROM Tmp_Cos_Fees f WHERE f.NameObject IS NULL) THEN
        RAISE EXCEPTION 'کالا نامعتبر است.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Tmp_Cos_Fees f GROUP BY f.RNObject HAVING count(*) > 1) THEN
        RAISE EXCEPTION 'کالا تکراری است.' USING ERRCODE = 'unique_violation';
    END IF;
    SELECT string_agg(f.NameObject, '، ' ORDER BY f.NameObject) INTO v_bad FROM Tmp_Cos_Fees f
     WHERE f.RNPortion IS DISTINCT FROM f.RNScruple
       AND (f.RNSecScruple IS NULL OR f.RNPortion IS DISTINCT FROM f.RNSecScruple);
    IF v_bad IS NOT NULL THEN
        RAISE EXCEPTION 'واحد سنجش نرخ از واحدهای کالا نیست: %', v_bad USING ERRCODE = 'check_violation';
    END IF;
    SELECT string_agg(f.NameObject, '، ' ORDER BY f.NameObject) INTO v_bad FROM Tmp_Cos_Fees f
     WHERE f.RNSecScruple IS NOT NULL AND (coalesce(f.Each, 0) = 0 OR coalesce(f.Equal, 0) = 0);
    IF v_bad IS NOT NULL THEN
        RAISE EXCEPTION 'ضریب تبدیل واحد فرعی کالا تعریف نشده است: %', v_bad USING ERRCODE = 'check_violation';
    END IF;

    DELETE FROM dbo.Tbl_Cos_DeterminStandardFee s
     WHERE s.Company = p_company AND s.RNPeriod = p_period
       AND NOT EXISTS (SELECT 1 FROM Tmp_Cos_Fees f WHERE f.RNObject = s.RNObject);
    CREATE TEMP TABLE Tmp_Cos_FeeRates ON COMMIT DROP AS
    SELECT f.RNObject, f.RNPortion, f.Fee,
           CASE WHEN f.RNPortion = f.RNScruple THEN f.Fee ELSE round(f.Fee * f.Equal / f.Each, 3) END AS Pri,
           CASE WHEN f.RNSecScruple IS NULL THEN 0 WHEN f.RNPortion = f.RNScruple
                THEN round(f.Fee * f.Each / f.Equal, 3) ELSE f.Fee END AS Sec
      FROM Tmp_Cos_Fees f;
    UPDATE dbo.Tbl_Cos_DeterminStandardFee s
       SET RNScruple = r.RNPortion, StandardFee = r.Fee, PriStandardFee = r.Pri, ForStandardFee = r.Sec
      FROM Tmp_Cos_FeeRates r
     WHERE s.Company = p_company AND s.RNPeriod = p_period AND s.RNObject = r.RNObject
       AND (s.RNScruple, s.StandardFee, s.PriStandardFee, s.ForStandardFee)
           IS DISTINCT FROM (r.RNPortion, r.Fee, r.Pri, r.Sec);
    INSERT INTO dbo.Tbl_Cos_DeterminStandardFee (Company, RNPeriod, RNObject, RNScruple, StandardFee,
                                                 PriStandardFee, ForStandardFee)
    SELECT p_company, p_period, r.RNObject, r.RNPortion, r.Fee, r.Pri, r.Sec FROM Tmp_Cos_FeeRates r
     WHERE NOT EXISTS (SELECT 1 FROM dbo.Tbl_Cos_DeterminStandardFee s
                        WHERE s.Company = p_company AND s.RNPeriod = p_period AND s.RNObject = r.RNObject);
    DROP TABLE Tmp_Cos_Fees;
    DROP TABLE Tmp_Cos_FeeRates;
    RETURN 1;
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Cos_SaveDeterminStandardFee(integer, integer, integer, numeric, bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Cos_SaveDeterminStandardFee IS
    'Saves the working lines of a period''s standard raw-material rates. Called by TForm_Cos_DeterminStandardFee.';
