-- Withholds contract deductions on a service purchase document and spreads their total over its rows'
-- actual prices (RialDiscountGeneric), in proportion to each row's net amount, in the caller's transaction
-- as one step (right 2106; the document visible to the user, locked, at the state the window loaded):
-- - p_deductions: [{"advertrecno": deduction, "sumdeductions": amount}, ...], each a deduction of the
--   document's contract, chosen once, its amount in whole units between 0 and its percentage of the
--   document's net amount; null keeps the deductions the document withholds and spreads them again;
-- - refused when a row of the document is posted (every row, not one), a row has no actual price, or the
--   total is not above 0 or passes the document's net amount;
-- - the shares keep every rial: each row its whole share, the rials left over one each to the rows with
--   the largest fractions (the earlier row first), so they add up to the total.
-- The withheld deductions replace the document's (IndexCost 2, by amount). Returns the total.
DROP FUNCTION IF EXISTS dbo.SP_Buy_AllocateDeductions(integer, integer, jsonb);
CREATE FUNCTION dbo.SP_Buy_AllocateDeductions(p_recno integer, p_loaded_state integer, p_deductions jsonb)
RETURNS numeric LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    v_company integer := v_actor.Company;
    h Tbl_Buy_HeadDocument%ROWTYPE;
    v_base numeric;
    v_total numeric;
    v_bad record;
BEGIN
    PERFORM Clr.SP_RequireRight(2106);
    h := dbo.Fun_Buy_LockPricedDocument(v_company, v_actor.UserID, p_recno, p_loaded_state);
    PERFORM dbo.SP_Buy_RequireDeductible(v_company, h);

    CREATE TEMP TABLE Tmp_Buy_Deductions (AdvertRecNo integer, Title varchar, Rate numeric, Amount numeric)
        ON COMMIT DROP;
    IF p_deductions IS NULL THEN
        INSERT INTO Tmp_Buy_Deductions
        SELECT s.AdvertRecNo, NULL, NULL, s.SumDeductions FROM Tbl_Buy_SelectDeductionsTreaty s
         WHERE s.Company = v_company AND s.RefRecNo = p_recno AND s.IndexDocument = h.IndexDocument;
    ELSE
        INSERT INTO Tmp_Buy_Deductions
        SELECT (e->>'advertrecno')::integer, NULL, NULL, round(coalesce(nullif(e->>'sumdeductions', '')::numeric, 0), 0)
          FROM jsonb_array_elements(p_deductions) e;
    END IF;
    UPDATE Tmp_Buy_Deductions t SET Title = o.DeductionsTitle, Rate = o.Rate
      FROM Tbl_Buy_DeductionsTreaty o JOIN Tbl_Buy_DetailTreaty d ON d.Company = o.Company AND d.RecNo = o.RefRecNo
     WHERE o.Company = v_company AND o.DRecNo = t.AdvertRecNo AND h.TypeBase = 1 AND d.RefTreaty = h.RefDocument;
    IF EXISTS (SELECT 1 FROM Tmp_Buy_Deductions WHERE Title IS NULL) THEN
        RAISE EXCEPTION '%', 'کسورات انتخابی از کسورات قرارداد این سند نیست.' USING ERRCODE = 'check_violation';
    END IF;
    SELECT t.Title INTO v_bad FROM Tmp_Buy_Deductions t GROUP BY t.AdvertRecNo, t.Title HAVING count(*) > 1 LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION '%', 'کسورات "' || v_bad.Title || '" بیش از یک بار انتخاب شده است.' USING ERRCODE = 'check_violation';
    END IF;
    v_base := dbo.Fun_Buy_DeductionBase(v_company, p_recno);
    SELECT t.Title INTO v_bad FROM Tmp_Buy_Deductions t
     WHERE t.Amount < 0 OR t.Amount > round(v_base * t.Rate / 100, 0) LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION '%', 'مبلغ کسورات "' || v_bad.Title || '" بیشتر از ضریب آن در قرارداد است.' USING ERRCODE = 'check_violation';
    END IF;
    v_total := coalesce((SELECT sum(t.Amount) FROM Tmp_Buy_Deductions t), 0);
    IF v_total <= 0 THEN
        RAISE EXCEPTION '%', 'لطفا مبلغ تسهیم را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_total > v_base THEN
        RAISE EXCEPTION '%', 'مبلغ تسهیم نمی تواند بیشتر از جمع کل سند باشد.' USING ERRCODE = 'check_violation';
    END IF;

    WITH l AS (
        SELECT p.RecNo, v_total * p.SumTot / v_base AS Exact, d.Row
          FROM Tbl_Buy_DetailDocument d
          JOIN Tbl_Buy_DetailPrice p ON p.Company = d.Company AND p.RefRecNo = d.DRecNo AND p.IndexKind = 2
         WHERE d.Company = v_company AND d.RefRecNo = p_recno),
    f AS (
        SELECT l.RecNo, floor(l.Exact) AS Whole,
               row_number() OVER (ORDER BY l.Exact - floor(l.Exact) DESC, l.Row, l.RecNo) AS Rank,
               v_total - sum(floor(l.Exact)) OVER () AS LeftOver
          FROM l)
    UPDATE Tbl_Buy_DetailPrice x SET RialDiscountGeneric = f.Whole + CASE WHEN f.Rank <= f.LeftOver THEN 1 ELSE 0 END
      FROM f WHERE x.Company = v_company AND x.RecNo = f.RecNo;

    DELETE FROM Tbl_Buy_SelectDeductionsTreaty s
     WHERE s.Company = v_company AND s.RefRecNo = p_recno AND s.IndexDocument = h.IndexDocument;
    INSERT INTO Tbl_Buy_SelectDeductionsTreaty (Company, RefRecNo, IndexDocument, AdvertRecNo, AdvertIndex, Rate,
                                                IndexCost, SumDeductions)
    SELECT v_company, p_recno, h.IndexDocument, t.AdvertRecNo, NULL, t.Rate, 2, t.Amount FROM Tmp_Buy_Deductions t;
    DROP TABLE Tmp_Buy_Deductions;
    RETURN v_total;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_AllocateDeductions(integer, integer, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_AllocateDeductions(integer, integer, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Buy_AllocateDeductions IS
    'Withholds contract deductions on a service purchase document and spreads them over its actual prices to the rial, one step under the document lock. Called by BuyServicePricing::fAllocateDeductions.';
