-- The contract deductions a document (kind p_kind, header p_recno) is to withhold, checked, into the
-- transaction's scratch table Tmp_Buy_Deductions (AdvertRecNo, Title, Rate, Amount), which the caller drops:
-- p_deductions [{"advertrecno": deduction, "sumdeductions": amount}, ...], each a deduction of the contract
-- p_treaty (null: none), chosen once, its amount in whole rials between 0 and its percentage of p_base;
-- null keeps the deductions the document withholds. Refused when the total is not above 0 or passes
-- p_base. Returns the total.
CREATE OR REPLACE FUNCTION dbo.SP_Buy_ChosenDeductions(p_company integer, p_kind integer, p_recno integer,
                                                       p_treaty integer, p_deductions jsonb, p_base numeric)
RETURNS numeric LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_bad record;
    v_total numeric;
BEGIN
    CREATE TEMP TABLE Tmp_Buy_Deductions (AdvertRecNo integer, Title varchar, Rate numeric, Amount numeric)
        ON COMMIT DROP;
    IF p_deductions IS NULL THEN
        INSERT INTO Tmp_Buy_Deductions
        SELECT s.AdvertRecNo, NULL, NULL, s.SumDeductions FROM Tbl_Buy_SelectDeductionsTreaty s
         WHERE s.Company = p_company AND s.RefRecNo = p_recno AND s.IndexDocument = p_kind;
    ELSE
        INSERT INTO Tmp_Buy_Deductions
        SELECT (e->>'advertrecno')::integer, NULL, NULL, round(coalesce(nullif(e->>'sumdeductions', '')::numeric, 0), 0)
          FROM jsonb_array_elements(p_deductions) e;
    END IF;
    UPDATE Tmp_Buy_Deductions t SET Title = o.DeductionsTitle, Rate = o.Rate
      FROM Tbl_Buy_DeductionsTreaty o JOIN Tbl_Buy_DetailTreaty d ON d.Company = o.Company AND d.RecNo = o.RefRecNo
     WHERE o.Company = p_company AND o.DRecNo = t.AdvertRecNo AND d.RefTreaty = p_treaty;
    IF EXISTS (SELECT 1 FROM Tmp_Buy_Deductions WHERE Title IS NULL) THEN
        RAISE EXCEPTION '%', 'کسورات انتخابی از کسورات قرارداد این سند نیست.' USING ERRCODE = 'check_violation';
    END IF;
    SELECT t.Title INTO v_bad FROM Tmp_Buy_Deductions t GROUP BY t.AdvertRecNo, t.Title HAVING count(*) > 1 LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION '%', 'کسورات "' || v_bad.Title || '" بیش از یک بار انتخاب شده است.' USING ERRCODE = 'check_violation';
    END IF;
    SELECT t.Title INTO v_bad FROM Tmp_Buy_Deductions t
     WHERE t.Amount < 0 OR t.Amount > round(p_base * t.Rate / 100, 0) LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION '%', 'مبلغ کسورات "' || v_bad.Title || '" بیشتر از ضریب آن در قرارداد است.' USING ERRCODE = 'check_violation';
    END IF;
    v_total := coalesce((SELECT sum(t.Amount) FROM Tmp_Buy_Deductions t), 0);
    IF v_total <= 0 THEN
        RAISE EXCEPTION '%', 'لطفا مبلغ تسهیم را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_total > p_base THEN
        RAISE EXCEPTION '%', 'مبلغ تسهیم نمی تواند بیشتر از جمع کل سند باشد.' USING ERRCODE = 'check_violation';
    END IF;
    RETURN v_total;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_ChosenDeductions(integer, integer, integer, integer, jsonb, numeric) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Buy_ChosenDeductions IS
    'Checks the contract deductions a document is to withhold into the scratch table and returns their total. Called by dbo.SP_Buy_SpreadDeductions.';
