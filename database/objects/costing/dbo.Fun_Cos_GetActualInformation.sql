-- What really happened at a station in a standard period, asked by kind and index: hours (the drivers'
-- actual values 1, 2 and 3: labour time, machine time, people), the overhead booked on its accounts
-- (voucher lines not in the note state, accounts whose behaviour at the station names an overhead type),
-- the wage cost (the actual salary costs kept for the station, else driver 6), the hours its people worked
-- by payroll's monthly records (else driver 1), the quantities received from
-- production (index 2: receipts 1004 and 1005, from contract work 1006 of 4002, each net of the returns
-- that refer to it, in the station line's unit), the material they consumed (index 3: the priced stock card
-- of the issues 1121 and 1041 that refer to those receipts; driver 5 for a station without any) and an
-- item's share of the station's labour time (index 0, by the standard times of its lines). Dates compare
-- as whole solar dates, so a period across a year end counts every one of its days. A kind and index no
-- rule covers gives NULL. Reads with the caller's rights.
CREATE OR REPLACE FUNCTION dbo.Fun_Cos_GetActualInformation(p_kind text, p_index integer, p_company integer,
                                                           p_period integer, p_station integer, p_object integer,
                                                           p_method integer, p_kind_of_service integer)
RETURNS numeric LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_start varchar(10);
    v_end varchar(10);
    v_result numeric;
    v_all numeric;
    v_own numeric;
BEGIN
    SELECT p.StartDate, p.EndDate INTO v_start, v_end FROM dbo.Tbl_Clr_StandardPeriod p
     WHERE p.Company = p_company AND p.RecNo = p_period;
    IF v_start IS NULL THEN
        RETURN NULL;
    END IF;

    IF p_kind LIKE 'StationWage%' THEN
        -- The station's actual salary costs kept for the period, on its wage accounts (all, fixed or variable).
        SELECT coalesce(sum(coalesce(c.TotalAmount, c.PeopleAverageCost * c.CountOfMonths)), 0) INTO v_result
          FROM dbo.Tbl_Cos_EstimateSalaryCosts c
          JOIN dbo.Tbl_Cos_EstimateSalaryOrganization o ON o.Company = c.Company AND o.Id = c.RefId
         WHERE o.Company = p_company AND o.RNPeriod = p_period AND o.RNStation = p_station AND o.Actual
           AND EXISTS (SELECT 1 FROM dbo.Tbl_Cos_CostFactorsBehavior b
                         JOIN dbo.Tbl_Acc_DefineTypeMoein t ON t.Company = b.Company AND t.RecNo = b.RNMoeinType
                        WHERE b.Company = p_company AND b.RNPeriod = p_period AND b.RNStation = p_station
                          AND b.RNMoein = c.RNMoein AND t.Kind = 1
                          AND (p_kind = 'StationWage'
                               OR (p_kind = 'StationWageFix' AND b.BehaviorIndex = 0)
                               OR (p_kind = 'StationWageValiable' AND b.BehaviorIndex = 1)));
        -- Without kept costs the total is the wage driver's actual value; its fixed and variable parts are
        -- not known from it, so they stay 0 rather than each repeating the total.
        IF v_result = 0 AND p_kind = 'StationWage' THEN
            SELECT coalesce(sum(v.ActualValue), 0) INTO v_result FROM dbo.Tbl_Cos_ValuePortion v
             WHERE v.Company = p_company AND v.RNPeriod = p_period AND v.RNStation = p_station AND v.RNPortion = 6;
        END IF;
        RETURN v_result;
    END IF;
    IF p_kind = 'StationActualTime' THEN
        -- Hours worked (items HP125 and SP125 of the monthly work records) by the people whose decree of the
        -- month is on the station, in the period's months compared as whole "yyyy/mm".
        SELECT coalesce(sum(i.Amount) FILTER (WHERE i.ItemName = 'HP125'), 0)
               + round(coalesce(sum(i.Amount) FILTER (WHERE i.ItemName = 'SP125'), 0), 0)
          INTO v_result
          FROM dbo.Tbl_Fee_MonthInfo w
          JOIN dbo.Tbl_Fee_FiatMaster x ON x.Company = w.Company AND x.PersonelCode = w.PersonelCode
                                       AND x.FiatCode = w.FiatCode AND x.RNCostCenter = p_station
          JOIN dbo.Tbl_Fee_MonthInfoItems i ON i.Company = w.Company AND i.PersonelCode = w.PersonelCode
                                           AND i.Year = w.Year AND i.Month = w.Month
                                           AND i.ItemName IN ('HP125', 'SP125')
         WHERE w.Company = p_company
           AND w.Year || '/' || lpad(w.Month::text, 2, '0') BETWEEN left(v_start, 7) AND left(v_end, 7);
        IF v_result <> 0 THEN
            RETURN v_result;
        END IF;
    END IF;
    IF p_kind IN ('StationActualTime', 'StationMachineActualTime', 'StationPeopleCount') THEN
        SELECT coalesce(sum(v.ActualValue), 0) INTO v_result FROM dbo.Tbl_Cos_ValuePortion v
         WHERE v.Company = p_company AND v.RNPeriod = p_period AND v.RNStation = p_station
           AND v.RNPortion = CASE WHEN p_kind = 'StationActualTime' THEN 1
                                  WHEN p_kind = 'StationMachineActualTime' THEN 2 ELSE 3 END;
        RETURN v_result;
    END IF;
    IF p_kind LIKE 'StationOverLoad%' THEN
        SELECT coalesce(sum(coalesce(d.Debtor, 0)), 0) - coalesce(sum(coalesce(d.Creditor, 0)), 0) INTO v_result
          FROM Acc.View_AllDocument d
         WHERE d.Company = p_company AND coalesce(d.DocumentStateNo, 0) <> 1
           AND d.DocumentDate BETWEEN v_start AND v_end AND d.RNCostcenter = p_station
           AND EXISTS (SELECT 1 FROM dbo.Tbl_Cos_CostFactorsBehavior b
                         JOIN dbo.Tbl_Acc_DefineTypeMoein t ON t.Company = b.Company AND t.RecNo = b.RNMoeinType
                        WHERE b.Company = p_company AND b.RNPeriod = p_period
                          AND (b.RNStation IS NULL OR b.RNStation = p_station) AND b.RNMoein = d.RNMoein
                          AND t.Kind = 2
                          AND (p_kind = 'StationOverLoad'
                               OR (p_kind = 'StationOverLoadFix' AND b.BehaviorIndex = 0)
                               OR (p_kind = 'StationOverLoadValiable' AND b.BehaviorIndex = 1)));
        RETURN v_result;
    END IF;

    IF p_index = 0 THEN
        v_all := dbo.Fun_Cos_GetActualInformation('StationActualTime', -1, p_company, p_period, p_station, 0, 0, 0);
        IF p_kind <> 'Object' THEN
            RETURN v_all;
        END IF;
        -- The item's share of the station's time, by the standard labour time of its lines.
        SELECT coalesce(sum(r.Timewage), 0),
               coalesce(nullif(sum(r.Timewage) FILTER (WHERE s.RNProduct = p_object AND s.MethodCode = p_method), 0),
                        1)
          INTO v_result, v_own
          FROM dbo.Tbl_Cos_DefineObjectStation s
          JOIN dbo.Tbl_Por_NewProductTree r ON r.Company = s.Company AND r.Parent = 0 AND r.RNObject = s.RNProduct
                                           AND r.KindOfService = s.Stat AND r.MethodsCode = s.MethodCode
         WHERE s.Company = p_company AND s.RNPeriod = p_period AND s.RNStation = p_station
           AND s.Stat = p_kind_of_service;
        IF v_result = 0 OR v_all = 0 THEN
            RETURN 0;
        END IF;
        RETURN round(v_all / v_result * v_own, 0);
    ELSIF p_index = 1 THEN
        RETURN dbo.Fun_Cos_GetActualInformation('StationMachineActualTime', -1, p_company, p_period, p_station, 0,
                                                0, 0);
    ELSIF p_index = 2 AND p_kind_of_service = 1 THEN
        IF p_kind = 'Object' THEN
            SELECT coalesce(sum(CASE WHEN d.DIndexDocument IN (1004, 1005) THEN d.ForValue ELSE -d.ForValue END), 0)
                   * (SELECT count(*) FROM dbo.Tbl_Cos_DefineObjectStation s
                       WHERE s.Company = p_company AND s.RNPeriod = p_period AND s.RNStation = p_station
                         AND s.Stat = 1 AND s.RNProduct = p_object)
              INTO v_result
              FROM dbo.Tbl_Clr_DetailDocument d
             WHERE d.Company = p_company AND d.RNObject = p_object AND d.RNDCostCenter = p_station
               AND d.DDocumentDate BETWEEN v_start AND v_end AND d.DIndexDocument IN (1004, 1005, 1083, 1084);
            RETURN v_result;
        END IF;
        IF p_kind NOT IN ('Station', 'ProductOwner', 'Product', 'ProductFor') THEN
            RETURN NULL;
        END IF;
        -- Each receipt in its station line's unit (the other one for ProductFor), less its returns.
        SELECT sum(CASE WHEN (coalesce(s.ScrupleIndex, 1) = 1) = (p_kind <> 'ProductFor') THEN d.PriValue
                        ELSE d.ForValue END
                   - coalesce((SELECT sum(CASE WHEN (coalesce(s.ScrupleIndex, 1) = 1) = (p_kind <> 'ProductFor')
                                               THEN x.PriValue ELSE x.ForValue END)
                                 FROM dbo.Tbl_Clr_DetailDocument x
                                WHERE x.Company = d.Company AND x.RNObject = d.RNObject
                                  AND x.RecNoAdvert = d.DRecNo AND x.IndexAdvert = d.DIndexDocument
                                  AND x.DIndexDocument IN (1083, 1084, 1085)), 0))
          INTO v_result
          FROM dbo.Tbl_Clr_DetailDocument d
          JOIN dbo.Tbl_Cos_DefineObjectStation s ON s.Company = d.Company AND s.RNPeriod = p_period
                                                AND s.RNStation = p_station AND s.Stat = 1
                                                AND s.RNProduct = d.RNObject
                                                AND s.MethodCode = coalesce(d.MethodsCode, 0)
         WHERE d.Company = p_company AND d.RNDCostCenter = p_station AND d.DDocumentDate BETWEEN v_start AND v_end
           AND (p_kind = 'Station' OR (d.RNObject = p_object AND coalesce(d.MethodsCode, 0) = p_method))
           AND (d.DIndexDocument IN (1004, 1005)
                OR (p_kind IN ('Station', 'Product') AND d.DIndexDocument = 1006 AND d.IndexAdvert = 4002));
        RETURN v_result;
    ELSIF p_index = 3 THEN
        IF p_kind NOT IN ('Station', 'Product', 'Service') THEN
            RETURN NULL;
        END IF;
        SELECT coalesce(sum(CASE WHEN i.DIndexDocument = 1041 THEN -c.Tot ELSE c.Tot END), 0) INTO v_result
          FROM dbo.Tbl_Clr_DetailDocument d
          JOIN dbo.Tbl_Cos_DefineObjectStation s ON s.Company = d.Company AND s.RNPeriod = p_period
                                                AND s.RNStation = p_station AND s.Stat = 1
                                                AND s.RNProduct = d.RNObject
                                                AND s.MethodCode = coalesce(d.MethodsCode, 0)
          JOIN dbo.Tbl_Clr_DetailDocument i ON i.Company = d.Company AND i.RecNoAdvert = d.DRecNo
                                           AND i.IndexAdvert = d.DIndexDocument
                                           AND i.RNDCostCenter = d.RNDCostCenter
                                           AND i.DIndexDocument IN (1121, 1041, 1136)
          JOIN dbo.Tbl_Clr_CardexObject c ON c.Company = i.Company AND c.RefDRecNo = i.DRecNo
                                         AND c.IndexDocument = i.DIndexDocument
         WHERE d.Company = p_company AND d.RNDCostCenter = p_station AND d.DDocumentDate BETWEEN v_start AND v_end
           AND (p_kind = 'Station' OR (d.RNObject = p_object AND coalesce(d.MethodsCode, 0) = p_method))
           AND CASE WHEN p_kind = 'Service' THEN d.DIndexDocument = 1006 AND i.DIndexDocument = 1136
                    ELSE d.DIndexDocument IN (1004, 1005) AND i.DIndexDocument IN (1121, 1041) END;
        IF v_result = 0 AND p_kind = 'Station' THEN
            SELECT coalesce(sum(v.ActualValue), 0) INTO v_result FROM dbo.Tbl_Cos_ValuePortion v
             WHERE v.Company = p_company AND v.RNPeriod = p_period AND v.RNStation = p_station AND v.RNPortion = 5;
        END IF;
        RETURN v_result;
    END IF;
    RETURN NULL;
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Cos_GetActualInformation(text, integer, integer, integer, integer, integer, integer,
    integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Cos_GetActualInformation IS
    'Actual hours, overheads, quantities and material costs of a station and item in a period. Called by the station products'' fetch and window.';
