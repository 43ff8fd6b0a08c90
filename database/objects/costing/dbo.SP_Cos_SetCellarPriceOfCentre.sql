-- Prices a giving centre's product receipts of a standard period with its activities' finished cost
-- (dbo.Fun_Cos_ValueCellarAndPrice), under the window's right 7138 and its new right 576, all or nothing:
-- an activity with cost but no receipt, or a receipt whose activity has no cost, comes back as a row and
-- nothing is written; with none, each receipt row still without an actual price gets one at its
-- activity's unit price through the warehouse's own price save (its kind's pricing right, its row lock, its
-- checks), so that the warehouse's costing then values the receipts at their own prices. Success is an
-- empty result, failure its rows: no status text to be read as "below 10". Runs with the caller's rights.
CREATE OR REPLACE FUNCTION dbo.SP_Cos_SetCellarPriceOfCentre(p_company integer, p_period integer, p_centre integer,
                                                             p_type integer)
RETURNS TABLE (TypeError varchar, Code varchar, Name varchar) LANGUAGE plpgsql AS $$
DECLARE
    v_row record;
BEGIN
    PERFORM dbo.Fun_Cos_RequireRight(p_company, 7138);
    PERFORM dbo.Fun_Cos_RequireRight(p_company, 576);
    IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Acc_DefineCostCenter c WHERE c.Company = p_company AND c.RecNo = p_centre)
    THEN
        RAISE EXCEPTION 'مرکز مسئولیت را وارد کنید.' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Clr_StandardPeriod p WHERE p.Company = p_company AND p.RecNo = p_period)
    THEN
        RAISE EXCEPTION 'دوره را انتخاب کنید.' USING ERRCODE = 'no_data_found';
    END IF;
    CREATE TEMP TABLE Tmp_Cos_CentrePrices ON COMMIT DROP AS
    SELECT * FROM dbo.Fun_Cos_ValueCellarAndPrice(p_company, p_period, p_centre, p_type);
    RETURN QUERY
    SELECT x.TypeError::varchar, x.Code::varchar, x.Name::varchar
      FROM (SELECT 'فعالیت بدون رسید محصول' AS TypeError, t.CodeProject AS Code, t.NameProject AS Name, 1 AS n
              FROM Tmp_Cos_CentrePrices t WHERE t.RNObject IS NULL
            UNION ALL
            SELECT 'رسید محصول بدون بهای تمام شده', t.CodeObject, t.NameObject, 2
              FROM Tmp_Cos_CentrePrices t WHERE t.RNObject IS NOT NULL AND t.reat IS NULL
            UNION ALL
            SELECT 'رسید محصولی برای قیمت گذاری وجود ندارد', '', '', 3
             WHERE NOT EXISTS (SELECT 1 FROM Tmp_Cos_CentrePrices)) AS x
     ORDER BY x.n, x.Code;
    IF FOUND THEN
        DROP TABLE Tmp_Cos_CentrePrices;
        RETURN;
    END IF;
    FOR v_row IN
        SELECT d.DRecNo, coalesce(d.Value, d.PriValue) AS Qty, t.reat
          FROM Tmp_Cos_CentrePrices t
          JOIN dbo.Tbl_Clr_StandardPeriod p ON p.Company = p_company AND p.RecNo = p_period
          JOIN dbo.Tbl_Clr_DetailDocument d ON d.Company = p_company AND d.RNObject = t.RNObject
               AND d.RNDProject = t.RNProject AND d.RNDCostCenter = p_centre AND d.DIndexDocument IN (1004, 1005)
               AND d.DDocumentDate COLLATE "C" >= p.StartDate AND d.DDocumentDate COLLATE "C" <= p.EndDate
         WHERE t.reat > 0 AND coalesce(d.Value, d.PriValue) > 0
           AND NOT EXISTS (SELECT 1 FROM dbo.Tbl_Clr_DetailPrice x
                            WHERE x.Company = d.Company AND x.RefRecNo = d.DRecNo AND x.IndexKind = 2)
         ORDER BY d.DRecNo
    LOOP
        PERFORM Clr.SP_SavePrice(v_row.DRecNo, 2, 0, jsonb_build_object(
            'ratefactor', v_row.reat, 'totfactor', round(v_row.Qty * v_row.reat, 0)));
    END LOOP;
    DROP TABLE Tmp_Cos_CentrePrices;
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Cos_SetCellarPriceOfCentre(integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Cos_SetCellarPriceOfCentre IS
    'Prices a centre''s product receipts of a period with its activities'' finished cost (rights 7138, 576). Called by TForm_Cos_SetCellarPrice.';
