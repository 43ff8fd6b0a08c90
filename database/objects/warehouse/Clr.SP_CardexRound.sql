-- The rounding correction of an item's stock card: where the running quantity of the money view has come
-- back to zero while a value is left, that residue (less what the earlier candidate already took) is added
-- to the amount of the row's stock-card line, so that no value stays on an empty stock. All or nothing, in
-- the caller's transaction, under the item's pricing lock: a candidate already posted, one whose document
-- row was corrected before, or one with nothing left to correct refuses the whole correction with its
-- message. Needs right 1277 and the user's pricing flag on the warehouses of the lines corrected. Returns
-- each corrected line with its amount before and after.
DROP FUNCTION IF EXISTS Clr.SP_CardexRound(integer, integer, varchar, varchar, integer);
CREATE FUNCTION Clr.SP_CardexRound(p_object integer, p_cellar integer, p_start varchar, p_end varchar,
                                   p_company integer DEFAULT NULL)
RETURNS TABLE (RefCardex integer, DocumentNo integer, DocumentDate varchar, TotBefore numeric, TotAfter numeric)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := CASE WHEN Main.Fun_IsInstallationRole() THEN p_company ELSE Main.Fun_SessionCompany() END;
    v_bad record;
    v_refusal text;
BEGIN
    PERFORM Clr.SP_RequireRight(1277);
    PERFORM Clr.SP_LockPricing(v_company, p_object);
    IF coalesce((SELECT o.StylePrice FROM Tbl_Clr_DefineObject o
                  WHERE o.Company = v_company AND o.RecNo = p_object), 0) NOT IN (1, 2) THEN
        RAISE EXCEPTION 'اصلاح روندينگ فقط برای کالاهای میانگین موزون و FIFO است' USING ERRCODE = 'check_violation';
    END IF;
    CREATE TEMP TABLE Tmp_CardexRound ON COMMIT DROP AS
    SELECT k.RefCardex, k.DRecNo, k.DocumentNo, k.DocumentDate, k.AdvertNo,
           k.StockPriTot - coalesce(lag(k.StockPriTot) OVER (ORDER BY k.AutoNumber), 0) AS Diff
      FROM Clr.Fun_CardexPrice(p_object, p_cellar, p_start, p_end, true, true, v_company) k
     WHERE coalesce(k.StockPri, 0) = 0 AND coalesce(k.StockPriTot, 0) <> 0;
    IF NOT EXISTS (SELECT 1 FROM Tmp_CardexRound) THEN
        RAISE EXCEPTION 'هیچ رکوردی برای اصلاح وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    -- A correction changes the values of the lines' warehouses: the user's pricing flag on each of them.
    v_refusal := Clr.Fun_PricingCellarRefusal(ARRAY(SELECT DISTINCT c.RNCellar FROM Tmp_CardexRound t
                                                      JOIN Tbl_Clr_CardexObject c
                                                        ON c.Company = v_company AND c.RecNo = t.RefCardex
                                                     ORDER BY c.RNCellar), 'Pricing');
    IF v_refusal IS NOT NULL THEN
        RAISE EXCEPTION '%', v_refusal USING ERRCODE = 'insufficient_privilege';
    END IF;
    SELECT t.DocumentNo, 1 AS Why INTO v_bad FROM Tmp_CardexRound t WHERE coalesce(t.AdvertNo, 0) > 0 LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'برای حواله شماره "%" سند حسابداری صادر شده است.', v_bad.DocumentNo USING ERRCODE = 'check_violation';
    END IF;
    SELECT t.DocumentNo INTO v_bad FROM Tmp_CardexRound t
     WHERE EXISTS (SELECT 1 FROM Tbl_Clr_CardexObject c
                    WHERE c.Company = v_company AND c.RefDRecNo = t.DRecNo AND c.IndexKind > 2) LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'برای حواله شماره "%" مبلغ اصلاحی محاسبه شده است.', v_bad.DocumentNo USING ERRCODE = 'check_violation';
    END IF;
    SELECT t.DocumentNo INTO v_bad FROM Tmp_CardexRound t WHERE t.Diff = 0 LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'به دلیل صفر شدن مانده (TOT)برای حواله شماره "%" امکان ثبت وجود ندارد.', v_bad.DocumentNo
            USING ERRCODE = 'check_violation';
    END IF;
    RETURN QUERY
    WITH u AS (
        UPDATE Tbl_Clr_CardexObject c SET Tot = c.Tot + t.Diff
          FROM Tmp_CardexRound t WHERE c.Company = v_company AND c.RecNo = t.RefCardex
        RETURNING c.RecNo, t.DocumentNo, t.DocumentDate, c.Tot - t.Diff AS Before, c.Tot AS After)
    SELECT u.RecNo, u.DocumentNo, u.DocumentDate::varchar, u.Before, u.After FROM u ORDER BY u.DocumentDate, u.RecNo;
    DROP TABLE Tmp_CardexRound;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_CardexRound(integer, integer, varchar, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_CardexRound(integer, integer, varchar, varchar, integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.SP_CardexRound IS
    'Rounding correction of an item''s priced stock card, all or nothing under the pricing lock. Called by TForm_Clr_CardexPrice (warehouse/reports).';
