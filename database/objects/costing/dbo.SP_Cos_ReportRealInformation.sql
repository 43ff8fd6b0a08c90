-- The standard figures of a period beside the actual ones, by subject (p_form, p_tag), of one station or
-- all (p_station 0): 11 the wage (tag 1) or overhead (2) rates of the products, their standard cost of the
-- quantity produced against the rate sheet's actual cost; 2 the products (1) or services (2) with their
-- forecast and produced quantities and material rates and costs; 14 the stations' salary (5) or overhead
-- (6) forecast against the actual; 16 the raw materials' standard rate against what was issued to the
-- period's production; 3 one product's (p_product, p_method) components, the tree's consumption for the
-- quantity produced against what was issued. Difference is actual less standard. Reads with the caller's
-- rights, so documents a user may not read stay out.
CREATE OR REPLACE FUNCTION dbo.SP_Cos_ReportRealInformation(p_company integer, p_period integer, p_station integer,
                                                            p_product integer, p_method integer, p_form integer,
                                                            p_tag integer)
RETURNS TABLE (LineNo bigint, RNProduct integer, MethodsCode integer, KindOfService smallint, CodeObject varchar,
               NameObject varchar, NameStation varchar, StandardQuantity numeric, ActualQuantity numeric,
               StandardRate numeric, ActualRate numeric, StandardCost numeric, ActualCost numeric,
               Difference numeric)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_start varchar(10);
    v_end varchar(10);
    v_months integer;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    SELECT p.StartDate, p.EndDate INTO v_start, v_end FROM dbo.Tbl_Clr_StandardPeriod p
     WHERE p.Company = p_company AND p.RecNo = p_period;
    SELECT count(DISTINCT c.Month) INTO v_months FROM dbo.Tbl_Cos_Calendar c
     WHERE c.Company = p_company AND c.RNPeriod = p_period AND coalesce(c.Holiday, 0) = 0;
    IF p_form IN (11, 2) THEN
        RETURN QUERY
        SELECT row_number() OVER (ORDER BY s.CodeObject, s.RNStation, s.MethodCode), s.RNProduct, s.MethodCode, s.Stat,
               s.CodeObject, s.NameObject, s.NameStation, s.Forecast, s.Produced, f.SRate, f.ARate,
               s.Produced * f.SRate, f.ACost, f.ACost - s.Produced * f.SRate
          FROM dbo.Fun_Cos_ProductCostSources(p_company, p_period, 0) s
          CROSS JOIN LATERAL (
              SELECT CASE WHEN p_form = 2 THEN s.StandardRate WHEN p_tag = 2 THEN s.OverStandard
                          ELSE s.WageStandard END AS SRate,
                     CASE WHEN p_form = 2 THEN s.OwnRate WHEN p_tag = 2 THEN s.OverRate ELSE s.WageRate END AS ARate,
                     CASE WHEN p_form = 2 THEN s.ActualMaterial WHEN p_tag = 2 THEN s.OverCost
                          ELSE s.WageCost END AS ACost) f
         WHERE (coalesce(p_station, 0) = 0 OR s.RNStation = p_station)
           AND (p_form <> 2 OR s.Stat = coalesce(nullif(p_tag, 0), 1));
    ELSIF p_form = 14 THEN
        RETURN QUERY
        WITH stations AS (
            SELECT DISTINCT x.RNStation FROM (
                SELECT s.RNStation FROM dbo.Tbl_Cos_DefineObjectStation s
                 WHERE s.Company = p_company AND s.RNPeriod = p_period
                UNION SELECT o.RNStation FROM dbo.Tbl_Cos_EstimateSalaryOrganization o
                 WHERE o.Company = p_company AND o.RNPeriod = p_period
                UNION SELECT e.RNStation FROM dbo.Tbl_Cos_EstimateCostOverhead e
                 WHERE e.Company = p_company AND e.RNPeriod = p_period AND e.RNStation IS NOT NULL) x
             WHERE coalesce(p_station, 0) = 0 OR x.RNStation = p_station),
        figures AS (
            SELECT st.RNStation, c.CodeCostCenter, c.NameCostCenter,
                   CASE WHEN p_tag = 6
                        THEN (SELECT coalesce(sum(coalesce(e.TotalAmount, coalesce(e.CostAmount, 0) * v_months)), 0)
                                FROM dbo.Tbl_Cos_EstimateCostOverhead e
                               WHERE e.Company = p_company AND e.RNPeriod = p_period AND e.RNStation = st.RNStation)
                        ELSE (SELECT coalesce(sum(coalesce(k.TotalAmount, k.PeopleAverageCost * k.CountOfMonths)), 0)
                                FROM dbo.Tbl_Cos_EstimateSalaryCosts k
                                JOIN dbo.Tbl_Cos_EstimateSalaryOrganization o ON o.Company = k.Company AND o.Id = k.RefId
                               WHERE o.Company = p_company AND o.RNPeriod = p_period AND o.RNStation = st.RNStation
                                 AND NOT o.Actual) END AS Forecast,
                   coalesce(dbo.Fun_Cos_GetActualInformation(CASE WHEN p_tag = 6 THEN 'StationOverLoad'
                                                                  ELSE 'StationWage' END, 0, p_company, p_period,
                                                             st.RNStation, 0, 0, 0), 0) AS Actual
              FROM stations st
              JOIN dbo.Tbl_Acc_DefineCostCenter c ON c.Company = p_company AND c.RecNo = st.RNStation)
        SELECT row_number() OVER (ORDER BY f.CodeCostCenter), f.RNStation, 0, 0::smallint, f.CodeCostCenter::varchar,
               f.NameCostCenter::varchar, f.NameCostCenter::varchar, NULL::numeric, NULL::numeric, NULL::numeric,
               NULL::numeric, f.Forecast, f.Actual, f.Actual - f.Forecast
          FROM figures f;
    ELSIF p_form IN (16, 3) THEN
        -- What was issued, net of returns, against the period's receipts from production (of the station,
        -- and for form 3 of the product and method).
        RETURN QUERY
        WITH issued AS (
            SELECT i.RNObject,
                   sum(CASE WHEN i.DIndexDocument = 1041 THEN -1 ELSE 1 END * coalesce(i.PriValue, 0)) AS Quantity,
                   sum(CASE WHEN i.DIndexDocument = 1041 THEN -1 ELSE 1 END * coalesce(c.Tot, 0)) AS Value
              FROM dbo.Tbl_Clr_DetailDocument d
              JOIN dbo.Tbl_Clr_DetailDocument i ON i.Company = d.Company AND i.RecNoAdvert = d.DRecNo
                                               AND i.IndexAdvert = d.DIndexDocument AND i.DIndexDocument IN (1121, 1041)
              LEFT JOIN dbo.Tbl_Clr_CardexObject c ON c.Company = i.Company AND c.RefDRecNo = i.DRecNo
                                                  AND c.IndexDocument = i.DIndexDocument
             WHERE d.Company = p_company AND d.DIndexDocument IN (1004, 1005)
               AND d.DDocumentDate BETWEEN v_start AND v_end
               AND (coalesce(p_station, 0) = 0 OR d.RNDCostCenter = p_station)
               AND (p_form <> 3 OR (d.RNObject = p_product AND coalesce(d.MethodsCode, 0) = coalesce(p_method, 0)))
             GROUP BY i.RNObject),
        planned AS (
            -- The trees' consumption of each component for what the stations produced.
            SELECT t.RNObject, sum(t.ConSumption * coalesce(s.ActualProduction, 0)) AS Quantity
              FROM dbo.Tbl_Cos_DefineObjectStation s
              JOIN dbo.Tbl_Por_NewProductTree r ON r.Company = s.Company AND r.Parent = 0 AND r.RNObject = s.RNProduct
                                               AND r.KindOfService = s.Stat AND r.MethodsCode = s.MethodCode
              JOIN dbo.Tbl_Por_NewProductTree t ON t.Company = r.Company AND t.Parent = r.id AND t.KindOfService = 1
             WHERE s.Company = p_company AND s.RNPeriod = p_period
               AND (coalesce(p_station, 0) = 0 OR s.RNStation = p_station)
               AND (p_form <> 3 OR (s.RNProduct = p_product AND s.MethodCode = coalesce(p_method, 0)))
             GROUP BY t.RNObject),
        items AS (
            SELECT coalesce(pl.RNObject, u.RNObject) AS RNObject, pl.Quantity AS Planned, u.Quantity AS Used,
                   u.Value
              FROM planned pl FULL JOIN issued u ON u.RNObject = pl.RNObject)
        SELECT row_number() OVER (ORDER BY o.CodeObject), it.RNObject, 0, 1::smallint, o.CodeObject::varchar,
               o.NameObject::varchar, NULL::varchar, coalesce(it.Planned, 0), coalesce(it.Used, 0),
               coalesce(f.StandardFee, 0), coalesce(it.Value / nullif(it.Used, 0), 0),
               coalesce(it.Planned, 0) * coalesce(f.StandardFee, 0), coalesce(it.Value, 0),
               coalesce(it.Value, 0) - coalesce(it.Planned, 0) * coalesce(f.StandardFee, 0)
          FROM items it
          JOIN dbo.Tbl_Clr_DefineObject o ON o.Company = p_company AND o.RecNo = it.RNObject
          LEFT JOIN dbo.Tbl_Cos_DeterminStandardFee f ON f.Company = p_company AND f.RNPeriod = p_period
                                                     AND f.RNObject = it.RNObject
         WHERE p_form = 3 OR o.CodeObject LIKE '2%';
    END IF;
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Cos_ReportRealInformation(integer, integer, integer, integer, integer, integer,
    integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Cos_ReportRealInformation IS
    'Standard against actual figures of a period by subject. Called by TForm_Cos_ReportRealInformation.';
