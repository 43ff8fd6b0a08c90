-- Keeps a station's rate sheet of a period and kind (1 wage, 2 overhead), standard or actual, as
-- dbo.Fun_Cos_RateSheetLines computes it now: the header once per station, period and kind (its method is
-- the one asked while none is kept, then fixed), a row per product or service of the station with the
-- mode's columns; the other mode's columns of a row stay. Rights: 7420 (standard wage), 7422 (standard
-- overhead), 7424 (actual wage), 7426 (actual overhead). Refusals: another company, no right, an unknown
-- station or period, a wage sheet by wage cost, no line to keep.
CREATE OR REPLACE FUNCTION dbo.SP_Cos_SaveStandardRateOfOneProduct(p_company integer, p_period integer,
                                                                   p_station integer, p_kind integer,
                                                                   p_method integer, p_actual boolean)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_key integer;
    v_method integer;
    v_lines integer;
BEGIN
    IF p_kind IS NULL OR p_kind NOT IN (1, 2) THEN
        RAISE EXCEPTION 'نوع نرخ را مشخص کنید' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM dbo.Fun_Cos_RequireRight(p_company, CASE WHEN p_actual THEN 7424 ELSE 7420 END + (p_kind - 1) * 2);
    PERFORM dbo.Fun_Cos_RequireStationPeriod(p_company, p_station, p_period);
    PERFORM pg_advisory_xact_lock(p_company, hashtext('dbo.tbl_cos_standardrateofoneproduct'));
    SELECT h.Id, h.CalculateMethodIndex INTO v_key, v_method FROM dbo.Tbl_Cos_StandardRateOfOneProduct h
     WHERE h.Company = p_company AND h.RNPeriod = p_period AND h.RNStation = p_station AND h.KindIndex = p_kind;
    v_method := coalesce(v_method, p_method);
    IF v_method IS NULL OR v_method NOT BETWEEN 0 AND 4 OR (v_method = 4 AND p_kind = 1) THEN
        RAISE EXCEPTION 'روش محاسبه نرخ را مشخص کنید' USING ERRCODE = 'check_violation';
    END IF;

    IF v_key IS NULL THEN
        INSERT INTO dbo.Tbl_Cos_StandardRateOfOneProduct (Company, RNPeriod, RNStation, RNGroupFormal, KindIndex,
                                                          CalculateMethodIndex)
        SELECT p_company, p_period, p_station, c.RNGroupFormal, p_kind, v_method
          FROM dbo.Tbl_Acc_DefineCostCenter c WHERE c.Company = p_company AND c.RecNo = p_station
        RETURNING Id INTO v_key;
    END IF;
    IF coalesce(p_actual, false) THEN
        INSERT INTO dbo.Tbl_Cos_StandardRateOfOneProductDetails AS d
               (Company, RefId, RNProduct, MethodsCode, KindOfService, DKindIndex, ActualFixRateOfOneProduct,
                ActualVariableRateOfOneProduct, ActualRateOfOneProduct, ActualFixRateOfProduct,
                ActualVariableRateOfProduct, ActualRateOfProduct)
        SELECT p_company, v_key, l.RNProduct, l.MethodsCode, l.KindOfService, p_kind, l.FixRate, l.VariableRate,
               l.Rate, l.FixCost, l.VariableCost, l.Cost
          FROM dbo.Fun_Cos_RateSheetLines(p_company, p_period, p_station, p_kind, v_method, p_actual) l
         WHERE NOT coalesce(p_actual, false) OR l.Cost IS NOT NULL
        ON CONFLICT (Company, RefId, RNProduct, MethodsCode, KindOfService) DO UPDATE
           SET ActualFixRateOfOneProduct = EXCLUDED.ActualFixRateOfOneProduct,
               ActualVariableRateOfOneProduct = EXCLUDED.ActualVariableRateOfOneProduct,
               ActualRateOfOneProduct = EXCLUDED.ActualRateOfOneProduct,
               ActualFixRateOfProduct = EXCLUDED.ActualFixRateOfProduct,
               ActualVariableRateOfProduct = EXCLUDED.ActualVariableRateOfProduct,
               ActualRateOfProduct = EXCLUDED.ActualRateOfProduct;
    ELSE
        INSERT INTO dbo.Tbl_Cos_StandardRateOfOneProductDetails AS d
               (Company, RefId, RNProduct, MethodsCode, KindOfService, DKindIndex, StandardRateOfOneProduct,
                StandardRateOfProduct)
        SELECT p_company, v_key, l.RNProduct, l.MethodsCode, l.KindOfService, p_kind, l.Rate, l.Cost
          FROM dbo.Fun_Cos_RateSheetLines(p_company, p_period, p_station, p_kind, v_method, p_actual) l
         WHERE NOT coalesce(p_actual, false) OR l.Cost IS NOT NULL
        ON CONFLICT (Company, RefId, RNProduct, MethodsCode, KindOfService) DO UPDATE
           SET StandardRateOfOneProduct = EXCLUDED.StandardRateOfOneProduct,
               StandardRateOfProduct = EXCLUDED.StandardRateOfProduct;
    END IF;
    -- A refusal takes the header and rows written back with the whole call.
    GET DIAGNOSTICS v_lines = ROW_COUNT;
    IF v_lines = 0 THEN
        IF p_actual AND v_method IN (0, 1, 4) THEN
            RAISE EXCEPTION 'نرخ واقعی با این روش محاسبه نمی شود' USING ERRCODE = 'no_data_found';
        END IF;
        RAISE EXCEPTION 'برای این ایستگاه در دوره محصولی تعریف نشده است' USING ERRCODE = 'no_data_found';
    END IF;
    RETURN v_key;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Cos_SaveStandardRateOfOneProduct(integer, integer, integer, integer, integer, boolean)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Cos_SaveStandardRateOfOneProduct(integer, integer, integer, integer, integer, boolean)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Cos_SaveStandardRateOfOneProduct IS
    'Keeps a station''s wage or overhead rate sheet of a period, standard or actual (rights 7420-7427). Called by TForm_Cos_StandardRateOfOneProduct.';
