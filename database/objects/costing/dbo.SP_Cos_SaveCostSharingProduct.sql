-- Keeps a production station's cost of one kind over its products of a period (right 7407) as
-- dbo.Fun_Cos_ProductShares computes it: one allocation per station, period and kind, its lines replaced
-- by each save. Refusals: another company, no right, an unknown station or period, no kind, no product of
-- the station in the period, no cost to share, weights totalling 0 (never divided by).
CREATE OR REPLACE FUNCTION dbo.SP_Cos_SaveCostSharingProduct(p_company integer, p_period integer, p_station integer,
                                                             p_typecost smallint)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_key integer;
    v_kept integer[];
    v_sums record;
BEGIN
    PERFORM dbo.Fun_Cos_RequireRight(p_company, 7407);
    PERFORM dbo.Fun_Cos_RequireStationPeriod(p_company, p_station, p_period);
    IF p_typecost IS NULL OR p_typecost NOT BETWEEN 0 AND 3 THEN
        RAISE EXCEPTION 'نوع هزینه را مشخص کنید' USING ERRCODE = 'check_violation';
    END IF;
    -- Two saves of one station, period and kind run one after the other and keep one allocation; a delete
    -- of the allocation waits for the save that rewrites its lines (or the save, coming second, makes it anew).
    PERFORM pg_advisory_xact_lock(p_company, hashtext('dbo.tbl_cos_headcostsharingproduct'));
    SELECT h.RecNo INTO v_key FROM dbo.Tbl_Cos_HeadCostSharingProduct h
     WHERE h.Company = p_company AND h.RNStation = p_station AND h.RNPeriod = p_period AND h.TypeCost = p_typecost
       FOR UPDATE;
    IF v_key IS NULL THEN
        v_key := Main.Fun_TakeKeysByBlock(p_company, 'dbo', 'Tbl_Cos_HeadCostSharingProduct');
        INSERT INTO dbo.Tbl_Cos_HeadCostSharingProduct (RecNo, Company, FiscalYear, RNStation, RNGroupFormal,
                                                        RNPeriod, TypeCost)
        SELECT v_key, p_company, p.FiscalYear, p_station, c.RNGroupFormal, p_period, p_typecost
          FROM dbo.Tbl_Clr_StandardPeriod p
          JOIN dbo.Tbl_Acc_DefineCostCenter c ON c.Company = p.Company AND c.RecNo = p_station
         WHERE p.Company = p_company AND p.RecNo = p_period;
    END IF;
    -- The lines are written at once, each over the kept line of its place (the kept lines in their order,
    -- their keys held in an array so that each is found by its key whatever the table's statistics say),
    -- so that a save of the same products changes each row where it lies; the kept lines beyond the new
    -- ones go and the new ones beyond the kept are added. A refusal below takes them back with the call.
    SELECT array_agg(d.DRecNo ORDER BY d.DRecNo) INTO v_kept
      FROM dbo.Tbl_Cos_DetailCostSharingProduct d WHERE d.Company = p_company AND d.RefRecno = v_key;
    WITH lines AS (
        SELECT s.RNProduct, s.MethodsCode, s.KindOfService, s.PreductionPro, s.Ratio, s.CostFixed, s.CostVariable,
               s.Line::integer AS Line
          FROM dbo.Fun_Cos_ProductShares(p_company, p_period, p_station, p_typecost)
               WITH ORDINALITY AS s(RNProduct, MethodsCode, KindOfService, CodeObject, NameObject, PreductionPro,
                                    Ratio, CostFixed, CostVariable, Line)),
    rewritten AS (
        UPDATE dbo.Tbl_Cos_DetailCostSharingProduct d
           SET RNProduct = l.RNProduct, MethodsCode = l.MethodsCode, KindOfService = l.KindOfService,
               PreductionPro = l.PreductionPro, Ratio = l.Ratio, CostFixed = l.CostFixed,
               CostVariable = l.CostVariable
          FROM lines l
         WHERE d.Company = p_company AND d.DRecNo = v_kept[l.Line]
        RETURNING d.Ratio, d.CostFixed, d.CostVariable),
    gone AS (
        DELETE FROM dbo.Tbl_Cos_DetailCostSharingProduct d
         WHERE d.Company = p_company AND d.DRecNo = ANY (v_kept[(SELECT count(*) FROM lines)::integer + 1:])),
    added AS (
        INSERT INTO dbo.Tbl_Cos_DetailCostSharingProduct (Company, RefRecno, RNProduct, MethodsCode, KindOfService,
                                                          PreductionPro, Ratio, CostFixed, CostVariable)
        SELECT p_company, v_key, l.RNProduct, l.MethodsCode, l.KindOfService, l.PreductionPro, l.Ratio, l.CostFixed,
               l.CostVariable
          FROM lines l WHERE l.Line > coalesce(cardinality(v_kept), 0) ORDER BY l.Line
        RETURNING Ratio, CostFixed, CostVariable)
    SELECT count(*) AS Lines, sum(a.CostFixed) AS Fixed, sum(a.CostVariable) AS Variable,
           bool_or(a.Ratio IS NULL) AS Unweighed INTO v_sums
      FROM (SELECT * FROM rewritten UNION ALL SELECT * FROM added) a;
    IF v_sums.Lines = 0 THEN
        RAISE EXCEPTION 'برای این ایستگاه در دوره محصولی تعریف نشده است' USING ERRCODE = 'no_data_found';
    END IF;
    IF coalesce(v_sums.Fixed, 0) = 0 AND coalesce(v_sums.Variable, 0) = 0 THEN
        IF v_sums.Unweighed THEN
            RAISE EXCEPTION 'مجموع پیش بینی تعداد تولید محصولات صفر است' USING ERRCODE = 'check_violation';
        END IF;
        RAISE EXCEPTION 'هزینه ای برای تسهیم وجود ندارد' USING ERRCODE = 'no_data_found';
    END IF;
    UPDATE dbo.Tbl_Cos_HeadCostSharingProduct h SET CostFixed = v_sums.Fixed, CostVariable = v_sums.Variable
     WHERE h.Company = p_company AND h.RecNo = v_key;
    RETURN v_key;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Cos_SaveCostSharingProduct(integer, integer, integer, smallint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Cos_SaveCostSharingProduct(integer, integer, integer, smallint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Cos_SaveCostSharingProduct IS
    'Keeps a production station''s cost of one kind over its products (right 7407). Called by TForm_Cos_CostSharingProduct.';
