-- Keeps the material cost of a station's ticked products of a period (right 7461): one determination per
-- station and period, its products replaced by each save, each with the material cost of one unit as
-- dbo.Fun_Cos_MaterialCostLines computes it at the save. Refusals: another company, no right, an unknown
-- station or period, nothing ticked, a ticked product that is not the station's in the period. p_version:
-- the version of the stored determination ('cos.profee', its products included) its window read; one
-- changed since, or one stored while the window made a new one (no version), is refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS dbo.SP_Cos_SaveDeterminProFee(integer, integer, integer, integer[], integer[]);
CREATE OR REPLACE FUNCTION dbo.SP_Cos_SaveDeterminProFee(p_company integer, p_period integer, p_station integer,
                                                         p_products integer[], p_methods integer[],
                                                         p_version bigint DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_key integer;
    v_pass integer;
BEGIN
    PERFORM dbo.Fun_Cos_RequireRight(p_company, 7461);
    PERFORM dbo.Fun_Cos_RequireStationPeriod(p_company, p_station, p_period);
    IF coalesce(cardinality(p_products), 0) = 0 OR cardinality(p_products) <> coalesce(cardinality(p_methods), 0) THEN
        RAISE EXCEPTION '.لطفا محصول یا نیمه ساخته را انتخاب نمایید' USING ERRCODE = 'check_violation';
    END IF;
    CREATE TEMP TABLE Tmp_Cos_ProFee ON COMMIT DROP AS
    SELECT DISTINCT p.Product, coalesce(m.Method, 0) AS Method
      FROM unnest(p_products) WITH ORDINALITY AS p(Product, n)
      JOIN unnest(p_methods) WITH ORDINALITY AS m(Method, n) ON m.n = p.n;
    IF EXISTS (SELECT 1 FROM Tmp_Cos_ProFee t
                WHERE NOT EXISTS (SELECT 1 FROM dbo.Tbl_Cos_DefineObjectStation s
                                   WHERE s.Company = p_company AND s.RNPeriod = p_period AND s.RNStation = p_station
                                     AND s.RNProduct = t.Product AND s.MethodCode = t.Method)) THEN
        RAISE EXCEPTION 'محصول انتخاب شده در این دوره در ایستگاه تولید نمی شود' USING ERRCODE = 'check_violation';
    END IF;
    -- Two saves of one station and period run one after the other and keep one determination, the second
    -- refused when the first changed what it read.
    PERFORM pg_advisory_xact_lock(p_company, hashtext('dbo.tbl_cos_headdeterminprofee'));
    SELECT h.RecNo INTO v_key FROM dbo.Tbl_Cos_HeadDeterminProFee h
     WHERE h.Company = p_company AND h.RNStation = p_station AND h.RNPeriod = p_period;
    IF v_key IS NOT NULL THEN
        PERFORM Main.SP_CheckRecordVersion('cos.profee', p_company, ARRAY[v_key::text], p_version);
    ELSE
        v_key := Main.Fun_TakeKeysByBlock(p_company, 'dbo', 'Tbl_Cos_HeadDeterminProFee');
        INSERT INTO dbo.Tbl_Cos_HeadDeterminProFee (RecNo, Company, FiscalYear, RNStation, RNGroupFormal, RNPeriod)
        SELECT v_key, p_company, p.FiscalYear, p_station, c.RNGroupFormal, p_period
          FROM dbo.Tbl_Clr_StandardPeriod p
          JOIN dbo.Tbl_Acc_DefineCostCenter c ON c.Company = p.Company AND c.RecNo = p_station
         WHERE p.Company = p_company AND p.RecNo = p_period;
    END IF;
    -- The costs are read before the products kept so far go, and read again after the new ones are kept,
    -- so that a semi-finished product saved with the product it goes into prices it as saved.
    CREATE TEMP TABLE Tmp_Cos_ProFeeLines ON COMMIT DROP AS
    SELECT l.* FROM dbo.Fun_Cos_MaterialCostLines(p_company, p_period, p_station) l
      JOIN Tmp_Cos_ProFee t ON t.Product = l.RNProduct AND t.Method = l.MethodsCode;
    DELETE FROM dbo.Tbl_Cos_DetailDeterminProFee d WHERE d.Company = p_company AND d.RefRecno = v_key;
    INSERT INTO dbo.Tbl_Cos_DetailDeterminProFee (Company, RefRecno, RNProduct, MethodsCode, KindOfService,
                                                  PreductionPro, ProductFee)
    SELECT p_company, v_key, l.RNProduct, l.MethodsCode, l.KindOfService, l.PreductionPro, l.AmountNeeded
      FROM Tmp_Cos_ProFeeLines l
    ON CONFLICT DO NOTHING;
    DROP TABLE Tmp_Cos_ProFeeLines;
    -- A level of semi-finished products a pass; the trees are not deeper than this in practice.
    FOR v_pass IN 1 .. 8 LOOP
        UPDATE dbo.Tbl_Cos_DetailDeterminProFee d SET ProductFee = l.AmountNeeded
          FROM dbo.Fun_Cos_MaterialCostLines(p_company, p_period, p_station) l
         WHERE d.Company = p_company AND d.RefRecno = v_key AND d.RNProduct = l.RNProduct
           AND d.MethodsCode = l.MethodsCode AND d.KindOfService = l.KindOfService
           AND d.ProductFee IS DISTINCT FROM l.AmountNeeded;
        EXIT WHEN NOT FOUND;
    END LOOP;
    DROP TABLE Tmp_Cos_ProFee;
    RETURN v_key;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Cos_SaveDeterminProFee(integer, integer, integer, integer[], integer[], bigint)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Cos_SaveDeterminProFee(integer, integer, integer, integer[], integer[], bigint)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Cos_SaveDeterminProFee IS
    'Keeps the material cost of a station''s ticked products of a period (right 7461). Called by TForm_Cos_DeterminProFee.';
