-- Everything the payslip calculation of one person, month and decree reads, as one object, for the
-- calculation in the program (payroll/payslip): the payslip's identity, the work record's and the decree's
-- item values, the pair's items in force on the pay date with their flags and token lists, the percentage
-- items, the insurance cap and the year's rates of the person's insured state, the tax-list lines, the tax
-- table in force with the year so far and the tax status, the totals of the supplement issued with the
-- month, the negative-pay clearing item, the savings funds with their balances and this month's rows,
-- the payments outside the work record and what the first month's stipend reads. Right 699 or the
-- supplement's calculation's 706, the session's company; the person locked. A decree that does not exist
-- is refused; a missing calendar or insurance row gives null.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_PayslipInputs(p_company integer, p_person varchar, p_year integer,
                                                     p_month integer, p_fiat integer)
RETURNS jsonb LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_fiat record;
    v_insurance integer;
    v_days integer;
    v_day12 integer;
    v_paydate varchar;
    v_result jsonb;
    v_codetax integer;
    v_earlier jsonb;
    v_group integer;
    v_decree_group integer;
    v_taxtype varchar;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    -- The supplement's calculation (right 706) reckons its months' payslips from these inputs too.
    IF NOT Main.Fun_HasAnyRight(ARRAY[699, 706]) THEN
        PERFORM Main.Fun_RequireRight(p_company, 699);
    END IF;
    IF p_month IS NULL OR p_month NOT BETWEEN 1 AND 12 OR p_year IS NULL THEN
        RAISE EXCEPTION 'ماه موثر را انتخاب کنید !' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    -- The person stays locked to the end of the caller's transaction, so no work record save comes between
    -- this read and the payslip's store (the save then finds the payslip and refuses).
    PERFORM 1 FROM Tbl_Fee_DefinePersonel WHERE Company = p_company AND PersonelCode = p_person FOR UPDATE;
    SELECT * INTO v_fiat FROM Tbl_Fee_FiatMaster
     WHERE Company = p_company AND PersonelCode = p_person AND FiatCode = p_fiat;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'حکم کارگزینی پرسنل % وجود ندارد.', p_person USING ERRCODE = 'no_data_found';
    END IF;
    -- The insurance of the latest record of the company's insurance form (FeeInsuranceForm); the decree's
    -- where the form has none.
    SELECT CASE WHEN btrim(d.Data) ~ '^[0-9]{1,9}$' THEN btrim(d.Data)::integer END INTO v_insurance
      FROM Main.Tbl_FormsObjectData d
      JOIN Main.Tbl_SystemManager s ON s.Company = d.Company AND s.FeeInsuranceForm = d.RefForm
     WHERE d.Company = p_company AND d.RefBehoof = 171 AND d.RefRecNo = p_person
     ORDER BY d.RecGroup DESC LIMIT 1;
    v_insurance := coalesce(v_insurance, v_fiat.CodeInsurance);
    -- The insured state (a code of the FeeInsuranceCode coding) the yearly rates are read by: the
    -- decree's, for P101; the insurance form's latest record, for every other item, or the decree's where
    -- the form has none. A decree keeps the state's code, a form record its coding row; either is read
    -- within the coding, since another coding's row may carry the same number.
    SELECT c.cCode INTO v_decree_group
      FROM Tbl_Fee_FiatDetail d
      JOIN Tbl_Fee_BehoofMaster m ON m.Company = d.Company AND m.BehoofCode = d.BehoofCode AND m.INTypeIndex = 7
      JOIN Main.Tbl_SystemManager s ON s.Company = m.Company AND m.LinkedCodingTable = s.FeeInsuranceCode
      JOIN Main.Tbl_Codings c ON c.Company = d.Company AND c.cType = s.FeeInsuranceCode
                             AND c.cCode = CASE WHEN btrim(d.FiatValue) ~ '^[0-9]{1,9}$' THEN btrim(d.FiatValue)::integer END
     WHERE d.Company = p_company AND d.PersonelCode = p_person AND d.FiatCode = p_fiat
     ORDER BY d.BehoofCode, c.ID LIMIT 1;
    SELECT c.cCode INTO v_group
      FROM Main.Tbl_FormsObjectData d
      JOIN Main.Tbl_SystemManager s ON s.Company = d.Company AND s.FeeInsuranceForm = d.RefForm
      JOIN Main.Tbl_Codings c ON c.Company = d.Company AND c.cType = s.FeeInsuranceCode
                             AND c.ID = CASE WHEN btrim(d.Data) ~ '^[0-9]{1,9}$' THEN btrim(d.Data)::integer END
     WHERE d.Company = p_company AND d.RefBehoof = 69 AND d.RefRecNo = p_person
     ORDER BY d.RecGroup DESC LIMIT 1;
    v_group := coalesce(v_group, v_decree_group);
    SELECT (to_jsonb(c) ->> ('day' || p_month))::integer, c.Day12 INTO v_days, v_day12
      FROM Tbl_Fee_DefineWorkCalendar c
     WHERE c.Company = p_company AND c.Year = p_year AND c.EmployeeCode = v_fiat.EmployeeCode;
    v_paydate := p_year || '/' || lpad(p_month::text, 2, '0') || '/'
                 || CASE WHEN p_month <= 6 THEN '31' WHEN p_month <= 9 THEN '30' ELSE lpad(v_day12::text, 2, '0') END;
    -- The person's tax type: the decree's value of the item linked to the company's tax coding table.
    SELECT btrim(d.FiatValue::text) INTO v_taxtype FROM Tbl_Fee_FiatDetail d
      JOIN Tbl_Fee_BehoofMaster m ON m.Company = d.Company AND m.BehoofCode = d.BehoofCode
      JOIN Main.Tbl_SystemManager s ON s.Company = m.Company AND m.LinkedCodingTable = s.FeeTaxCode
     WHERE d.Company = p_company AND d.PersonelCode = p_person AND d.FiatCode = p_fiat
     LIMIT 1;
    SELECT max(h.CodeTax) INTO v_codetax FROM Tbl_Fee_HeaderTax h
     WHERE h.Company = p_company AND h.Year = p_year AND h.EmployeeCode = v_fiat.EmployeeCode;
    -- The year's earlier regular payslips of types taxed by the table, for the tax so far.
    WITH earlier AS (
        SELECT f.Month FROM Tbl_Fee_MonthFee f
          JOIN Tbl_Fee_FiatMaster d ON d.Company = f.Company AND d.PersonelCode = f.PersonelCode
                                   AND d.FiatCode = f.FiatCode AND d.CodeInsurance = f.CodeInsurance
          JOIN Tbl_Fee_DefineEmployeeType t ON t.Company = d.Company AND t.EmployeeCode = d.EmployeeCode
         WHERE f.Company = p_company AND f.PersonelCode = p_person AND f.Year = p_year AND f.Month < p_month
           AND f.OrderCode = 0 AND t.Tax = 1)
    SELECT jsonb_build_object(
        'last', (SELECT coalesce(jsonb_object_agg(i.ItemName, i.Amount::text), '{}'::jsonb)
                   FROM Tbl_Fee_MonthFeeItems i
                  WHERE i.Company = p_company AND i.PersonelCode = p_person AND i.Year = p_year AND i.OrderCode = 0
                    AND i.Month = (SELECT max(Month) FROM earlier) AND i.Amount IS NOT NULL
                    AND i.ItemName IN ('P139', 'P141', 'P30', 'P31', 'P32', 'P35', 'P36', 'P37', 'P119', 'P140')),
        'earlierTax', (SELECT coalesce(sum(i.Amount), 0)::text FROM Tbl_Fee_MonthFeeItems i
                        WHERE i.Company = p_company AND i.PersonelCode = p_person AND i.Year = p_year
                          AND i.OrderCode = 0 AND i.ItemName = 'P119' AND i.Month IN (SELECT Month FROM earlier)),
        'earliestP140', (SELECT i.Amount::text FROM Tbl_Fee_MonthFeeItems i
                          WHERE i.Company = p_company AND i.PersonelCode = p_person AND i.Year = p_year
                            AND i.OrderCode = 0 AND i.ItemName = 'P140' AND i.Month = (SELECT min(Month) FROM earlier)))
      INTO v_earlier;
    SELECT jsonb_build_object(
        'insurance', v_insurance,
        'employee', v_fiat.EmployeeCode,
        'armInsurance', v_fiat.CodeArmInsurance,
        'noInsurance', v_fiat.NoInsurance,
        'monthDays', v_days,
        'day12', v_day12,
        'payDate', v_paydate,
        'fiscalYear', (SELECT f.StartFiscalYear FROM Tbl_Main_DefineFiscalYear f
                        WHERE f.Company = p_company AND f.FiscalYear LIKE '%' || p_year || '%'
                          AND v_paydate BETWEEN f.StartFiscalYear AND f.EndFiscalYear
                        ORDER BY f.StartFiscalYear LIMIT 1),
        'insuranceCap', (SELECT i.PriceInsurance::text FROM Tbl_Fee_InsuranceTable i
                          WHERE i.Company = p_company AND i.CodeInsurance = v_insurance AND i.Year = p_year),
        'minFee', (SELECT i.MinFee::text FROM Tbl_Fee_InsuranceTable i
                    WHERE i.Company = p_company AND i.CodeInsurance = v_insurance AND i.Year = p_year),
        -- The year's rates, in percent, of the person's insured states by code; a state the table lacks
        -- is not there.
        'rateGroup', v_group,
        'decreeRateGroup', v_decree_group,
        'rates', (SELECT coalesce(jsonb_object_agg(r.Code::text, jsonb_build_object(
                          'OID', r.OfficerCent::text, 'OIB', r.OfficerIdle::text, 'OIF', r.OfficerFine::text,
                          'OIT', r.OfficerTreatment::text, 'BID', r.BossCent::text, 'BIB', r.BossIdle::text,
                          'BIF', r.BossFine::text, 'BIT', r.BossTreatment::text)), '{}'::jsonb)
                    FROM Tbl_Fee_InsuranceTableDetail r
                   WHERE r.Company = p_company AND r.CodeInsurance = v_insurance AND r.Year = p_year
                     AND r.Code IN (v_group, v_decree_group)),
        'record', (SELECT coalesce(jsonb_object_agg(v.ItemName, v.Amount::text), '{}'::jsonb)
                     FROM Tbl_Fee_MonthInfoItems v
                    WHERE v.Company = p_company AND v.PersonelCode = p_person AND v.Year = p_year
                      AND v.Month = p_month AND v.Amount IS NOT NULL),
        'recordText', (SELECT coalesce(jsonb_object_agg(v.ItemName, v.TextValue), '{}'::jsonb)
                         FROM Tbl_Fee_MonthInfoItems v
                        WHERE v.Company = p_company AND v.PersonelCode = p_person AND v.Year = p_year
                          AND v.Month = p_month AND v.Amount IS NULL AND v.TextValue IS NOT NULL),
        'hasRecord', EXISTS (SELECT 1 FROM Tbl_Fee_MonthInfo m WHERE m.Company = p_company AND m.PersonelCode = p_person
                                AND m.Year = p_year AND m.Month = p_month),
        'decree', (SELECT coalesce(jsonb_object_agg(v.ItemName, v.Amount::text), '{}'::jsonb)
                     FROM Tbl_Fee_FiatItems v
                    WHERE v.Company = p_company AND v.PersonelCode = p_person AND v.FiatCode = p_fiat
                      AND v.Amount IS NOT NULL),
        -- The person's decrees in force in the month, each with its days in it and (but this one) its
        -- item values, for the split of decree items between them; a person marked active
        -- (ActivePersonel 1) or a month without its calendar is paid by this decree alone.
        'activePerson', EXISTS (SELECT 1 FROM Tbl_Fee_DefinePersonel p WHERE p.Company = p_company
                                   AND p.PersonelCode = p_person AND p.ActivePersonel = 1),
        'decrees', (SELECT coalesce(jsonb_agg(jsonb_build_object(
                            'fiat', o.FiatCode, 'days', o.Days,
                            'items', CASE WHEN o.FiatCode <> p_fiat THEN
                                (SELECT coalesce(jsonb_object_agg(v.ItemName, v.Amount::text), '{}'::jsonb)
                                   FROM Tbl_Fee_FiatItems v
                                  WHERE v.Company = p_company AND v.PersonelCode = p_person
                                    AND v.FiatCode = o.FiatCode AND v.Amount IS NOT NULL) END)
                            ORDER BY o.FiatCode DESC), '[]'::jsonb)
                      -- A later decree ends the one before it: its days stop the day before the next
                      -- decree takes effect, so two decrees never pay the same day.
                      FROM (SELECT d.FiatCode, greatest(d.Days, 0) AS Days FROM (
                            SELECT f.FiatCode,
                                   least(substr(least(CASE WHEN f.EXPDate ~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$'
                                                           THEN f.EXPDate END, m.Last), 9, 2)::integer,
                                         coalesce((SELECT CASE WHEN min(n.ExecuteDate) <= m.First THEN 0
                                                               ELSE substr(min(n.ExecuteDate), 9, 2)::integer - 1 END
                                                     FROM Tbl_Fee_FiatMaster n
                                                    WHERE n.Company = f.Company AND n.PersonelCode = f.PersonelCode
                                                      AND n.ExecuteDate ~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$'
                                                      AND n.ExecuteDate <= m.Last
                                                      AND (n.ExecuteDate > f.ExecuteDate
                                                           OR (n.ExecuteDate = f.ExecuteDate AND n.FiatCode > f.FiatCode))),
                                                  99))
                                   - substr(greatest(f.ExecuteDate, m.First), 9, 2)::integer + 1 AS Days
                              FROM (SELECT p_year || '/' || lpad(p_month::text, 2, '0') || '/01' AS First,
                                           p_year || '/' || lpad(p_month::text, 2, '0') || '/'
                                           || lpad(v_days::text, 2, '0') AS Last) m
                              JOIN Tbl_Fee_FiatMaster f ON f.Company = p_company AND f.PersonelCode = p_person
                                                       AND f.ExecuteDate ~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$'
                                                       AND f.ExecuteDate <= m.Last AND f.EXPDate >= m.First
                             WHERE v_days IS NOT NULL) d
                             WHERE d.Days > 0 OR d.FiatCode = p_fiat) o),
        'percentItems', (SELECT coalesce(jsonb_agg('P' || m.BehoofCode ORDER BY m.BehoofCode), '[]'::jsonb)
                           FROM Tbl_Fee_BehoofMaster m WHERE m.Company = p_company AND m.INTypeIndex = 1),
        'timeItems', (SELECT coalesce(jsonb_agg('P' || m.BehoofCode ORDER BY m.BehoofCode), '[]'::jsonb)
                        FROM Tbl_Fee_BehoofMaster m WHERE m.Company = p_company AND m.INTypeIndex = 4),
        -- One settings row an item: the one in force on the pay date.
        'items', (SELECT coalesce(jsonb_agg(jsonb_build_object(
                        'code', d.BehoofCode, 'kind', m.BehoofTypeIndex, 'inType', m.INTypeIndex,
                        'order', d.CalculateNO, 'sumable', d.Sumable, 'subable', d.Subable,
                        'incomeNo', d.IncomeNo, 'dayCounter', d.DayCounter, 'insurable', d.Insurancable,
                        'fishView', d.FishView,
                        'formula', coalesce(d.FormulList, ''), 'ceiling', coalesce(d.FormulCeil, ''))
                        ORDER BY d.CalculateNO, d.BehoofCode), '[]'::jsonb)
                    FROM (SELECT DISTINCT ON (x.BehoofCode) x.*
                            FROM Tbl_Fee_BehoofDetail x
                           WHERE x.Company = p_company AND x.EmployeeCode = v_fiat.EmployeeCode
                             AND x.CodeInsurance = v_insurance AND x.FromDate <= v_paydate
                           ORDER BY x.BehoofCode, x.FromDate DESC) d
                    JOIN Tbl_Fee_BehoofMaster m ON m.Company = d.Company AND m.BehoofCode = d.BehoofCode
                   WHERE d.ON_OFF = 1),
        'codeTax', v_codetax,
        -- The bonus, buy-backs and payments outside the work record the payslip takes over.
        'payments', dbo.Fun_Fee_PayslipPayments(p_company, p_person, p_year, p_month, v_fiat.EmployeeCode,
                                                v_insurance),
        -- For the first month's stipend P149: whether a regular payslip (another month's) was paid by this
        -- decree, and the daily insurable wage (P118 / P100) of the latest regular payslip paid by the
        -- decree before it (the latest executed of the lower numbers); null without one or without days.
        'stipend', jsonb_build_object(
            'paid', EXISTS (SELECT 1 FROM Tbl_Fee_MonthFee f
                             WHERE f.Company = p_company AND f.PersonelCode = p_person AND f.OrderCode = 0
                               AND f.FiatCode = p_fiat AND NOT (f.Year = p_year AND f.Month = p_month)),
            'daily', (SELECT (w.Amount / nullif(d.Amount, 0))::text
                        FROM (SELECT f.Year, f.Month FROM Tbl_Fee_MonthFee f
                               WHERE f.Company = p_company AND f.PersonelCode = p_person AND f.OrderCode = 0
                                 AND f.FiatCode = (SELECT o.FiatCode FROM Tbl_Fee_FiatMaster o
                                                    WHERE o.Company = p_company AND o.PersonelCode = p_person
                                                      AND o.FiatCode < p_fiat
                                                    ORDER BY o.ExecuteDate DESC, o.FiatCode DESC LIMIT 1)
                               ORDER BY f.Year DESC, f.Month DESC LIMIT 1) l
                        JOIN Tbl_Fee_MonthFeeItems w ON w.Company = p_company AND w.PersonelCode = p_person
                                                    AND w.Year = l.Year AND w.Month = l.Month AND w.OrderCode = 0
                                                    AND w.ItemName = 'P118'
                        JOIN Tbl_Fee_MonthFeeItems d ON d.Company = p_company AND d.PersonelCode = p_person
                                                    AND d.Year = l.Year AND d.Month = l.Month AND d.OrderCode = 0
                                                    AND d.ItemName = 'P100')),
        -- The company's savings funds; for each the person is a member of in the month, the share
        -- formulas of the employment type in force on the pay date and the balance of the contributions.
        'fundNumbers', (SELECT coalesce(jsonb_agg(f.RecNo ORDER BY f.RecNo), '[]'::jsonb)
                          FROM Tbl_Fee_DefineDepository f WHERE f.Company = p_company),
        'funds', (SELECT coalesce(jsonb_agg(jsonb_build_object(
                         'fund', f.RecNo,
                         'employee', (SELECT coalesce(x.FormulList, '') FROM Tbl_Fee_DetailDepository x
                                       WHERE x.Company = p_company AND x.RefDepository = f.RecNo
                                         AND x.EmployeeCode = v_fiat.EmployeeCode AND x.IndexStatus = 1
                                         AND x.FromDate <= v_paydate
                                       ORDER BY x.FromDate DESC LIMIT 1),
                         'employer', (SELECT coalesce(x.FormulList, '') FROM Tbl_Fee_DetailDepository x
                                       WHERE x.Company = p_company AND x.RefDepository = f.RecNo
                                         AND x.EmployeeCode = v_fiat.EmployeeCode AND x.IndexStatus = 2
                                         AND x.FromDate <= v_paydate
                                       ORDER BY x.FromDate DESC LIMIT 1),
                         -- The balance of the other months; this month's row (of the latest covering
                         -- enrolment, the one the payslip writes) as it stands.
                         'balance', (SELECT coalesce(sum(pd.AmountEmployee + pd.AmountMaster), 0)::text
                                       FROM Tbl_Fee_PaymentDepository pd
                                       JOIN Tbl_Fee_EnrolDepository e ON e.Company = pd.Company AND e.RecNo = pd.RefEnrol
                                      WHERE pd.Company = p_company AND pd.IsPrice = 1 AND e.RefDepository = f.RecNo
                                        AND e.PersonelCode = p_person
                                        AND (e.StartYear, e.StartMonth) <= (p_year, p_month)
                                        AND (e.EndYear IS NULL OR (e.EndYear, e.EndMonth) >= (p_year, p_month))
                                        AND NOT (pd.Year = p_year AND pd.Month = p_month)),
                         'month', (SELECT jsonb_build_object('employee', pd.AmountEmployee::text,
                                                             'master', pd.AmountMaster::text, 'priced', pd.IsPrice = 1,
                                                             'system', pd.System = 1)
                                     FROM Tbl_Fee_PaymentDepository pd
                                    WHERE pd.Company = p_company AND pd.Year = p_year AND pd.Month = p_month
                                      AND pd.RefEnrol = (SELECT max(e.RecNo) FROM Tbl_Fee_EnrolDepository e
                                                          WHERE e.Company = p_company AND e.RefDepository = f.RecNo
                                                            AND e.PersonelCode = p_person
                                                            AND (e.StartYear, e.StartMonth) <= (p_year, p_month)
                                                            AND (e.EndYear IS NULL
                                                                 OR (e.EndYear, e.EndMonth) >= (p_year, p_month)))))
                         ORDER BY f.RecNo), '[]'::jsonb)
                    FROM Tbl_Fee_DefineDepository f
                   WHERE f.Company = p_company
                     AND EXISTS (SELECT 1 FROM Tbl_Fee_EnrolDepository e
                                  WHERE e.Company = p_company AND e.RefDepository = f.RecNo
                                    AND e.PersonelCode = p_person
                                    AND (e.StartYear, e.StartMonth) <= (p_year, p_month)
                                    AND (e.EndYear IS NULL OR (e.EndYear, e.EndMonth) >= (p_year, p_month)))),
        -- The company's tax-list lines by number, each a token list: the version in force on the pay date.
        'taxLines', (SELECT coalesce(jsonb_object_agg(l.IndexTax::text, l.FormulList), '{}'::jsonb)
                       FROM (SELECT DISTINCT ON (v.IndexTax) v.IndexTax, v.FormulList
                               FROM Tbl_Fee_FormulaTax v
                              WHERE v.Company = p_company AND v.FromDate <= v_paydate
                              ORDER BY v.IndexTax, v.FromDate DESC) l
                      WHERE btrim(coalesce(l.FormulList, '')) <> ''),
        -- The item that clears a negative net pay, when the company's setting is on and the pair has it.
        'clearing', (SELECT jsonb_build_object('item', 'P' || s.FishNegativebalanceClearingBehoofCode,
                                               'incomeNo', d.IncomeNo)
                       FROM Main.Tbl_SystemManager s
                       CROSS JOIN LATERAL (SELECT x.IncomeNo FROM Tbl_Fee_BehoofDetail x
                                            WHERE x.Company = s.Company
                                              AND x.BehoofCode = s.FishNegativebalanceClearingBehoofCode
                                              AND x.EmployeeCode = v_fiat.EmployeeCode
                                              AND x.CodeInsurance = v_insurance AND x.FromDate <= v_paydate
                                            ORDER BY x.FromDate DESC LIMIT 1) d
                      WHERE s.Company = p_company AND s.FishNegativebalanceClearing = 1),
        'tax', v_earlier || jsonb_build_object(
            'status', dbo.Fun_Fee_FindPersonelTax(p_person, p_company, v_paydate, p_fiat),
            'byTable', coalesce((SELECT t.Tax FROM Tbl_Fee_DefineEmployeeType t
                                  WHERE t.Company = p_company AND t.EmployeeCode = v_fiat.EmployeeCode), 1) <> 0,
            -- The percentage of the person's tax group, else the type's first one of the year.
            'cent', (SELECT c.Cent::text FROM Tbl_Fee_CentTax c
                      WHERE c.Company = p_company AND c.Year = p_year AND c.EmployeeCode = v_fiat.EmployeeCode
                      ORDER BY c.TaxTypeCoding::text IS NOT DISTINCT FROM v_taxtype DESC, c.OrderCode
                      LIMIT 1),
            -- The exemption of the person's tax type.
            'exemption', (SELECT jsonb_build_object('percent', a.Exemption::text, 'ofIncome', a.isTableTax = 1)
                            FROM tbl_fee_taxAbility a
                           WHERE a.Company = p_company AND a.CodeTax = v_codetax AND a.FromDate <= v_paydate
                             AND a.TaxTypeCoding = v_taxtype
                           ORDER BY a.FromDate DESC LIMIT 1),
            'privateCompany', coalesce((SELECT c.CompanyKind FROM Tbl_Main_DefineCompany c
                                         WHERE c.CompanyID = p_company), 1) = 1,
            'brackets', (SELECT coalesce(jsonb_agg(jsonb_build_array(b.PriceTax::text, b.PrivateCentTax::text,
                                                                     b.StateCentTax::text) ORDER BY b.PriceTax),
                                         '[]'::jsonb)
                           FROM Tbl_Fee_DetailTax b WHERE b.Company = p_company AND b.CodeTax = v_codetax),
            'first', NOT EXISTS (SELECT 1 FROM Tbl_Fee_MonthFee f
                                  WHERE f.Company = p_company AND f.PersonelCode = p_person AND f.OrderCode = 0
                                    AND NOT (f.Year = p_year AND f.Month = p_month)),
            'none', NOT EXISTS (SELECT 1 FROM Tbl_Fee_MonthFee f
                                 WHERE f.Company = p_company AND f.PersonelCode = p_person
                                   AND NOT (f.Year = p_year AND f.Month = p_month AND f.OrderCode = 0)),
            'openingIncome', (SELECT p.TotSumContainTax::text FROM Tbl_Fee_DefinePersonel p
                               WHERE p.Company = p_company AND p.PersonelCode = p_person),
            'openingTax', (SELECT p.TotContainTax::text FROM Tbl_Fee_DefinePersonel p
                            WHERE p.Company = p_company AND p.PersonelCode = p_person)),
        -- The supplement issued with this month: its calculated total (OrderCode and Month both the
        -- month). The differences (OrderCode M', month m) and new payslips (M' + 100, month m) that later
        -- supplements keep under this month were paid with their own issue month, not with this one.
        'otherSumAdd', (SELECT coalesce(sum(f.SumAdd), 0)::text FROM Tbl_Fee_MonthFee f
                         WHERE f.Company = p_company AND f.PersonelCode = p_person AND f.Year = p_year
                           AND f.Month = p_month AND f.OrderCode = p_month AND f.ISFee = 1),
        'otherItems', (SELECT coalesce(jsonb_object_agg(s.ItemName, s.Total::text), '{}'::jsonb)
                         FROM (SELECT i.ItemName, sum(i.Amount) AS Total FROM Tbl_Fee_MonthFeeItems i
                                 JOIN Tbl_Fee_MonthFee f ON f.Company = i.Company AND f.PersonelCode = i.PersonelCode
                                                        AND f.Year = i.Year AND f.Month = i.Month
                                                        AND f.OrderCode = i.OrderCode AND f.ISFee = 1
                                WHERE i.Company = p_company AND i.PersonelCode = p_person AND i.Year = p_year
                                  AND i.Month = p_month AND i.OrderCode = p_month AND i.ItemName IN ('P128', 'P152')
                                GROUP BY i.ItemName) s)
    ) INTO v_result;
    RETURN v_result;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_PayslipInputs(integer, varchar, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_PayslipInputs(integer, varchar, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_PayslipInputs IS
    'What the payslip calculation of a person, month and decree reads, as one object. For payroll/payslip.';
