-- Carries cost accounting's material cost of one unit of each product into the warehouse's standard (p_kind
-- 1) or actual (2) rates of a period for the items of an inventory kind: the costing rate of an item is its
-- station products' total cost over their quantity (standard: forecast; actual: produced), the second
-- unit's rate the main one times Each over Equal. All or nothing: the rows that stop it (no costing figure,
-- no unit conversion, a rate the stock card uses) come back and nothing is written; with none, every rate is
-- set through the warehouse's own save (right 1287, its locks). Actual rates keep, for the period, the
-- account that receives each cost-factor type's share (p_types with p_accounts, 0 for none), each an active
-- subsidiary account of the company. Runs with the caller's rights, under the transfer's own right 7463
-- besides the rates' right of the warehouse's save. Success is an empty result, failure its rows: no status
-- text to be read as "below 10".
DROP FUNCTION IF EXISTS dbo.SP_Cos_SetCellarPrice(integer, integer, integer, integer);
DROP FUNCTION IF EXISTS dbo.SP_Cos_SetCellarPrice(integer, integer, integer, integer, integer[], integer[]);
CREATE OR REPLACE FUNCTION dbo.SP_Cos_SetCellarPrice(p_company integer, p_kind integer, p_period integer,
                                                   p_item_kind integer, p_types integer[] DEFAULT '{}',
                                                   p_accounts integer[] DEFAULT '{}')
RETURNS TABLE (TypeError varchar, Code varchar, Name varchar) LANGUAGE plpgsql AS $$
DECLARE
    v_code text;
    v_rate record;
BEGIN
    PERFORM dbo.Fun_Cos_RequireRight(p_company, 7463);
    IF p_kind NOT IN (1, 2) THEN
        RAISE EXCEPTION 'نوع نرخ نامعتبر است.' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Clr_StandardPeriod p WHERE p.Company = p_company AND p.RecNo = p_period)
    THEN
        RAISE EXCEPTION 'دوره را انتخاب کنید.' USING ERRCODE = 'no_data_found';
    END IF;
    SELECT k.CodeKind INTO v_code FROM dbo.Tbl_Clr_DefineCellarKind k
     WHERE k.Company = p_company AND k.RecNo = p_item_kind;
    IF v_code IS NULL THEN
        RAISE EXCEPTION 'لطفا نوع موجودی را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF coalesce(cardinality(p_types), 0) <> coalesce(cardinality(p_accounts), 0) THEN
        RAISE EXCEPTION 'a receiving account for each cost factor type' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    CREATE TEMP TABLE Tmp_Cos_RateAccounts ON COMMIT DROP AS
    SELECT t.Type, nullif(a.Account, 0) AS Account
      FROM unnest(coalesce(p_types, '{}')) WITH ORDINALITY AS t(Type, n)
      JOIN unnest(coalesce(p_accounts, '{}')) WITH ORDINALITY AS a(Account, n) ON a.n = t.n
     WHERE p_kind = 2;
    IF EXISTS (SELECT 1 FROM Tmp_Cos_RateAccounts r
                WHERE NOT EXISTS (SELECT 1 FROM dbo.Tbl_Acc_DefineTypeMoein t
                                   WHERE t.Company = p_company AND t.RecNo = r.Type)
                   OR (r.Account IS NOT NULL
                       AND NOT EXISTS (SELECT 1 FROM dbo.Tbl_Acc_DefineMoein m
                                        WHERE m.Company = p_company AND m.RecNo = r.Account AND m.Active = 1)))
    THEN
        RAISE EXCEPTION 'حساب معین سهم گیرنده نامعتبر است.' USING ERRCODE = 'foreign_key_violation';
    END IF;

    CREATE TEMP TABLE Tmp_Cos_CellarPrice ON COMMIT DROP AS
    SELECT r.RecNo, o.CodeObject, o.NameObject, o.Each, o.Equal, o.RNSecScruple,
           (SELECT CASE WHEN p_kind = 1 THEN sum(s.TotalStandardCostofProduction) / nullif(sum(s.PreductionPor), 0)
                        ELSE sum(s.TotalActualCostofProduction) / nullif(sum(s.ActualProduction), 0) END
              FROM dbo.Tbl_Cos_DefineObjectStation s
             WHERE s.Company = r.Company AND s.RNPeriod = r.RNPeriod AND s.RNProduct = r.RNObject) AS Rate,
           Clr.Fun_StandardRateRowLocked(r.RecNo, p_kind, r.Company) AS Locked
      FROM dbo.Tbl_Clr_StandardRate r
      JOIN dbo.Tbl_Clr_DefineObject o ON o.Company = r.Company AND o.RecNo = r.RNObject
     WHERE r.Company = p_company AND r.RNPeriod = p_period
       AND Clr.Fun_ItemKindCode(o.Company, o.CodeObject) = v_code;

    RETURN QUERY
    SELECT x.TypeError::varchar, x.CodeObject::varchar, x.NameObject::varchar
      FROM (SELECT 'بدون بهای تمام شده' AS TypeError, t.CodeObject, t.NameObject FROM Tmp_Cos_CellarPrice t
             WHERE t.Rate IS NULL
            UNION ALL
            SELECT 'واحد فرعی بدون ضریب', t.CodeObject, t.NameObject FROM Tmp_Cos_CellarPrice t
             WHERE t.Rate IS NOT NULL AND t.RNSecScruple IS NOT NULL AND coalesce(t.Equal, 0) = 0
            UNION ALL
            SELECT 'نرخ در کاردکس کالا استفاده شده است', t.CodeObject, t.NameObject FROM Tmp_Cos_CellarPrice t
             WHERE t.Locked) AS x
     ORDER BY x.CodeObject, x.TypeError;
    IF FOUND THEN
        DROP TABLE Tmp_Cos_CellarPrice;
        DROP TABLE Tmp_Cos_RateAccounts;
        RETURN;
    END IF;
    DELETE FROM dbo.Tbl_Cos_CellarRateAccounts c
     USING Tmp_Cos_RateAccounts r
     WHERE c.Company = p_company AND c.RNPeriod = p_period AND c.RNTypeMoein = r.Type AND r.Account IS NULL;
    INSERT INTO dbo.Tbl_Cos_CellarRateAccounts AS c (Company, RNPeriod, RNTypeMoein, RNMoein)
    SELECT p_company, p_period, r.Type, r.Account FROM Tmp_Cos_RateAccounts r WHERE r.Account IS NOT NULL
    ON CONFLICT (Company, RNPeriod, RNTypeMoein) DO UPDATE SET RNMoein = EXCLUDED.RNMoein
     WHERE c.RNMoein IS DISTINCT FROM EXCLUDED.RNMoein;
    DROP TABLE Tmp_Cos_RateAccounts;
    FOR v_rate IN SELECT * FROM Tmp_Cos_CellarPrice LOOP
        PERFORM Clr.SP_SaveStandardRate(v_rate.RecNo, p_kind, round(v_rate.Rate, 3)::text,
                                        CASE WHEN v_rate.RNSecScruple IS NULL THEN '0'
                                             ELSE round(v_rate.Rate * v_rate.Each / v_rate.Equal, 3)::text END,
                                        p_company,
                                        -- The costing's own figures, over the row as it stands now.
                                        Main.Fun_RecordVersion('clr.standardrate', p_company,
                                                               ARRAY[v_rate.RecNo::text]));
    END LOOP;
    DROP TABLE Tmp_Cos_CellarPrice;
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Cos_SetCellarPrice(integer, integer, integer, integer, integer[], integer[])
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Cos_SetCellarPrice IS
    'Carries costing unit costs into a period''s standard or actual rates. Called by TForm_Cos_SetRateCostInCellar.';
