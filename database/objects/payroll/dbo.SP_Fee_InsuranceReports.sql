-- Builds a month's insurance list (right 14054) of a kind and branch, with the kinds and branches of the
-- same workshop or contract row the user ticked: a row for each record of a person's insurance form
-- (FeeInsuranceForm) whose kind (item 171) and branch are one of those pairs, whose contract row is the
-- list's (empty for a workshop list), whose state (item 69) is not 1247 and whose work period touches the
-- month, with the month's main payslip (or supplementary one) and its decree; a record whose work ended
-- on the month's first day is listed without a payslip too. A person listed under several states keeps the
-- earliest start and no end on each row.
-- Kinds, branches and the contract row are typed values: nothing reaches a statement as text. A list of
-- the month for any of the kinds and the contract row already there is returned as it is; otherwise the
-- list is numbered (the company's next number, under a lock of the company's builds) and stored in this
-- one transaction. With no daily ceiling in a kind's table the capped total is the total itself.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_InsuranceReports(p_company integer, p_year integer, p_month integer,
                                                      p_is_different boolean, p_kind integer, p_arm integer,
                                                      p_promise text, p_more_kinds integer[] DEFAULT '{}',
                                                      p_more_arms integer[] DEFAULT '{}')
RETURNS TABLE (ReportNumber integer, Added boolean)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_kinds integer[] := ARRAY[p_kind] || coalesce(p_more_kinds, '{}');
    v_arms integer[] := ARRAY[coalesce(p_arm, 0)] || coalesce(p_more_arms, '{}');
    v_promise text := coalesce(btrim(p_promise), '');
    v_order integer := CASE WHEN p_is_different THEN p_month + 100 ELSE 0 END;
    v_ym text := lpad(p_year::text, 4, '0') || '/' || lpad(p_month::text, 2, '0');
    v_days integer := dbo.Fun_Fee_ReturnMonthDays(p_company, -1, p_year, p_month);
    v_number integer;
    v_user integer := Main.Fun_SessionUserID(p_company);
    v_joins text[];
BEGIN
    PERFORM Main.Fun_RequireRight(p_company, 14054);
    IF p_month NOT BETWEEN 1 AND 12 OR p_year NOT BETWEEN 1370 AND 9999 THEN
        RAISE EXCEPTION 'ماه موثر را انتخاب کنید !' USING ERRCODE = 'check_violation';
    END IF;
    IF cardinality(v_kinds) <> cardinality(v_arms) THEN
        RAISE EXCEPTION 'مشخصات بیمه کارفرما را تکمیل کنید .' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM unnest(v_kinds, v_arms) AS p(k, a)
                WHERE NOT EXISTS (SELECT 1 FROM Tbl_Fee_DefineInsurance i WHERE i.Company = p_company AND i.CodeInsurance = p.k)
                   OR (p.a <> 0 AND NOT EXISTS (SELECT 1 FROM Tbl_Fee_DefineArmInsurance b
                                                 WHERE b.Company = p_company AND b.CodeInsurance = p.k AND b.CodeArm = p.a))) THEN
        RAISE EXCEPTION 'مشخصات بیمه کارفرما را تکمیل کنید .' USING ERRCODE = 'foreign_key_violation';
    END IF;
    -- The company's builds take turns: the existence check and the number hold until this one commits.
    PERFORM pg_advisory_xact_lock(hashtext('dbo.tbl_fee_insurancereports'), p_company);
    SELECT h.ReportNumber INTO v_number FROM Tbl_Fee_InsuranceReportHeads h
     WHERE h.Company = p_company AND h.Year = p_year AND h.Month = p_month AND h.IsDifferent = p_is_different::integer
       AND h.PromiseNo = v_promise AND h.Kinds && v_kinds
     ORDER BY h.ReportNumber LIMIT 1;
    IF FOUND THEN
        RETURN QUERY SELECT v_number, false;
        RETURN;
    END IF;
    -- The list is made of the insurance form's records: without the form there is nothing to read.
    IF NOT EXISTS (SELECT 1 FROM Main.Tbl_SystemManager m WHERE m.Company = p_company AND m.FeeInsuranceForm IS NOT NULL) THEN
        RAISE EXCEPTION 'فرآيند بيمه پرسنل در تنظيمات سيستم انتخاب نشده است؛ ليست بيمه از سوابق اين فرآيند ساخته مي شود.'
            USING ERRCODE = 'check_violation';
    END IF;
    -- A payslip taken off the list meanwhile (dbo.SP_Fee_RemovePayslipPersons locks its person) is not
    -- listed, and one listed here stays on: the month's persons are held until this list commits, and the
    -- payslips are read after any removal under way has ended.
    PERFORM 1 FROM Tbl_Fee_DefinePersonel p
     WHERE p.Company = p_company
       AND p.PersonelCode IN (SELECT f.PersonelCode FROM Tbl_Fee_MonthFee f
                               WHERE f.Company = p_company AND f.Year = p_year AND f.Month = p_month
                                 AND f.OrderCode = v_order)
     ORDER BY p.PersonelCode FOR SHARE;
    SELECT coalesce(max(h.ReportNumber), 0) + 1 INTO v_number FROM Tbl_Fee_InsuranceReportHeads h
     WHERE h.Company = p_company;
    INSERT INTO Tbl_Fee_InsuranceReportHeads (Company, ReportNumber, Year, Month, IsDifferent, CodeInsurance,
                                              CodeArmInsurance, PromiseNo, Kinds, WorkPlaceNo, UserID)
    SELECT p_company, v_number, p_year, p_month, p_is_different::integer, p_kind, coalesce(p_arm, 0), v_promise,
           v_kinds, i.WorkPlaceNO, v_user
      FROM Tbl_Fee_DefineInsurance i WHERE i.Company = p_company AND i.CodeInsurance = p_kind;

    -- The list's rows joined by hashing, up to their payslips' employment types: its records and payslips
    -- are reckoned a row or two whatever the statistics (they are grouped form items), and a list just
    -- written is in no statistics; nested loops on that read the month's items and settings once a person
    -- (40 s for 5,000 persons), the month's payslips once a listed row on a company the statistics have
    -- not seen (1.6 s). The switches hold for these statements only; they reach no trigger's lookup but
    -- the rights' statement trigger, which finds its rows by key.
    v_joins := Main.Fun_HashJoinsOnly();
    INSERT INTO Tbl_Fee_InsuranceReports (
        ReportNumber, Company, UserID, Year, Month, RowNo, IndexInsuranceType, CodeInsurance, CodeArmInsurance,
        PromiseNo, WorkPlaceNo, PersonelCode, FirstName, LastName, Father, Certificate, NationalCode, InsuranceNumber,
        Sex, indexSex, BirthDate, NameIranian, Post, JobCode, PWorkStart, WorkEnd, P100, P121, P104, mainWork, P103,
        P101, A1, A2, A3, A4, P116, P114, P113, P117, P118, DSK_INC, DSK_SPOUSE, DSW_MASH, DSW_MASH_with)
    -- The insurance form's items: kind 171, state 69, the work period's start and end, the branch (the item
    -- with a parent that is not the contract row) and the contract row.
    WITH s AS (
        SELECT m.FeeInsuranceForm AS Form, m.FeePromise AS Promise, w.StartItem, w.EndItem,
               (SELECT min(i.RefBehoof) FROM Main.Tbl_FormItems i
                 WHERE i.Company = p_company AND i.RefForm = m.FeeInsuranceForm AND coalesce(i.RefParent, 0) <> 0
                   AND i.RefBehoof <> coalesce(m.FeePromise, 0)) AS BranchItem
          FROM Main.Tbl_SystemManager m
          CROSS JOIN LATERAL dbo.Fun_Fee_WorkPeriodItems(p_company, m.FeeInsuranceForm) w
         WHERE m.Company = p_company),
    raw AS (
        SELECT d.RefRecNo AS PersonelCode, d.RecGroup,
               btrim(max(d.Data) FILTER (WHERE d.RefBehoof = 171)) AS Kind,
               btrim(max(d.Data) FILTER (WHERE d.RefBehoof = 69)) AS State,
               btrim(max(d.Data) FILTER (WHERE d.RefBehoof = s.StartItem)) AS WorkFrom,
               btrim(max(d.Data) FILTER (WHERE d.RefBehoof = s.EndItem)) AS WorkTo,
               btrim(max(d.Data) FILTER (WHERE d.RefBehoof = s.BranchItem)) AS Branch,
               btrim(max(d.Data) FILTER (WHERE d.RefBehoof = s.Promise)) AS Promise
          FROM Main.Tbl_FormsObjectData d JOIN s ON d.RefForm = s.Form
         WHERE d.Company = p_company
         GROUP BY d.RefRecNo, d.RecGroup),
    -- Each record of a kind of the list with a table of the year, a state other than 1247 and a work period
    -- that touches the month.
    recs AS (
        SELECT x.*, row_number() OVER (PARTITION BY x.PersonelCode ORDER BY x.WorkStart, x.RecGroup)::smallint AS RowNo
          FROM (SELECT r.PersonelCode, r.RecGroup, CASE WHEN r.Kind ~ '^[0-9]{1,9}$' THEN r.Kind::integer END AS CodeInsurance,
                       CASE WHEN r.Branch ~ '^[0-9]{1,9}$' THEN r.Branch::integer ELSE 0 END AS CodeArm,
                       CASE WHEN r.State ~ '^[0-9]{1,9}$' THEN r.State::integer END AS StateID,
                       coalesce(CASE WHEN r.WorkFrom ~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$' THEN r.WorkFrom END,
                                nullif(btrim(pe.WorkStart), ''), '') AS WorkStart,
                       CASE WHEN r.WorkTo ~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$' THEN r.WorkTo END AS WorkEnd
                  FROM raw r
                  JOIN Tbl_Fee_DefinePersonel pe ON pe.Company = p_company AND pe.PersonelCode = r.PersonelCode
                 WHERE r.Kind ~ '^[0-9]{1,9}$' AND coalesce(r.State, '') <> '1247'
                   AND coalesce(nullif(r.Promise, '0'), '') = v_promise) x
         WHERE EXISTS (SELECT 1 FROM unnest(v_kinds, v_arms) AS p(k, a) WHERE p.k = x.CodeInsurance AND p.a = x.CodeArm)
           AND EXISTS (SELECT 1 FROM Tbl_Fee_InsuranceTable t
                        WHERE t.Company = p_company AND t.CodeInsurance = x.CodeInsurance AND t.Year = p_year)
           AND (x.WorkEnd BETWEEN v_ym || '/01' AND v_ym || '/31'
                OR (x.WorkEnd IS NULL AND x.WorkStart <= v_ym || '/31')
                OR (x.WorkEnd >= v_ym || '/01' AND x.WorkStart <= v_ym || '/31'))),
    -- The month's payslip of each person listed, with the decree it was worked out on.
    pay AS (
        SELECT f.PersonelCode, f.EmployeeCode, f.CodeInsurance, coalesce(f.SumIncome, 0) AS SumIncome,
               coalesce(f.SumUnder, 0) AS SumUnder, d.InsuranceNumber, d.JobCode, d.FiatCode
          FROM Tbl_Fee_MonthFee f
          JOIN Tbl_Fee_FiatMaster d ON d.Company = f.Company AND d.PersonelCode = f.PersonelCode AND d.FiatCode = f.FiatCode
         WHERE f.Company = p_company AND f.Year = p_year AND f.Month = p_month AND f.OrderCode = v_order
           AND d.NoInsurance = 0 AND f.PersonelCode IN (SELECT PersonelCode FROM recs)),
    -- The settings in force at the month's end of the items of each person's employment type and kind.
    settings AS (
        SELECT DISTINCT ON (pay.PersonelCode, s.BehoofCode) pay.PersonelCode, 'P' || s.BehoofCode AS ItemName,
               s.Insurancable, s.ON_OFF, s.YearsBase, s.Marriage
          FROM pay JOIN Tbl_Fee_BehoofDetail s
            ON s.Company = p_company AND s.EmployeeCode = pay.EmployeeCode AND s.CodeInsurance = pay.CodeInsurance
           AND s.FromDate <= v_ym || '/31'
         ORDER BY pay.PersonelCode, s.BehoofCode, s.FromDate DESC),
    items AS (
        SELECT i.PersonelCode, i.ItemName, i.OrderCode, coalesce(i.Amount, 0) AS Amount
          FROM Tbl_Fee_MonthFeeItems i JOIN pay ON pay.PersonelCode = i.PersonelCode
         WHERE i.Company = p_company AND i.Year = p_year AND i.Month = p_month AND i.OrderCode IN (v_order, p_month + 100)),
    sums AS (
        SELECT pay.PersonelCode,
               sum(i.Amount) FILTER (WHERE i.OrderCode = v_order AND i.ItemName = 'P100') AS P100,
               sum(i.Amount) FILTER (WHERE i.OrderCode = v_order AND i.ItemName = 'P121') AS P121,
               sum(i.Amount) FILTER (WHERE i.OrderCode = v_order AND i.ItemName = 'P104') AS P104,
               sum(i.Amount) FILTER (WHERE i.OrderCode = v_order AND i.ItemName = 'P101') AS P101,
               sum(i.Amount) FILTER (WHERE i.OrderCode = v_order AND i.ItemName = 'P103') AS P103,
               sum(i.Amount) FILTER (WHERE i.OrderCode = v_order AND i.ItemName = 'P113') AS P113,
               sum(i.Amount) FILTER (WHERE i.OrderCode = v_order AND i.ItemName IN ('P114', 'P146', 'P147')) AS P114,
               sum(i.Amount) FILTER (WHERE i.OrderCode = v_order AND i.ItemName = 'P116') AS P116,
               sum(i.Amount) FILTER (WHERE i.OrderCode = v_order AND i.ItemName = 'P117') AS P117,
               sum(i.Amount) FILTER (WHERE i.OrderCode = v_order AND i.ItemName = 'P118') AS P118,
               coalesce(sum(i.Amount) FILTER (WHERE i.OrderCode = v_order AND s.Insurancable = 1 AND s.ON_OFF = 1
                                                AND i.ItemName <> 'P101'), 0)
                 + coalesce(sum(i.Amount) FILTER (WHERE NOT p_is_different AND i.OrderCode = p_month + 100
                                                    AND i.ItemName = 'P118'), 0) AS Insurable,
               coalesce(sum(i.Amount / 30) FILTER (WHERE i.OrderCode = v_order AND s.YearsBase = 1 AND s.ON_OFF = 1
                                                     AND i.ItemName <> 'P101'), 0) AS DSK_INC,
               coalesce(sum(i.Amount) FILTER (WHERE i.OrderCode = v_order AND s.Marriage = 1 AND s.ON_OFF = 1
                                                AND i.ItemName <> 'P101'), 0) AS DSK_SPOUSE
          FROM pay LEFT JOIN items i ON i.PersonelCode = pay.PersonelCode
          LEFT JOIN settings s ON s.PersonelCode = i.PersonelCode AND s.ItemName = i.ItemName
         GROUP BY pay.PersonelCode),
    -- A record is listed with the month's payslip whose days are above 0, or with an end of work in the
    -- month (one on day 01 also without a payslip).
    persons AS (
        SELECT rc.RowNo, rc.CodeInsurance, rc.CodeArm, rc.StateID, st.cCode AS StateCode, rc.WorkStart, rc.PersonelCode,
               coalesce(pay.SumIncome, 0) AS SumIncome, coalesce(pay.SumUnder, 0) AS SumUnder,
               coalesce(pay.InsuranceNumber, last.InsuranceNumber) AS InsuranceNumber,
               coalesce(pay.JobCode, last.JobCode) AS JobCode,
               s.P100, s.P121, s.P104, s.P101, s.P103, s.P113, s.P114, s.P116, s.P117, s.P118,
               coalesce(s.Insurable, 0) AS Insurable, coalesce(s.DSK_INC, 0) AS DSK_INC,
               coalesce(s.DSK_SPOUSE, 0) AS DSK_SPOUSE, n.NamePersona AS FirstName, n.FamilyPersona AS LastName,
               fa.FirstName AS Father, pe.Certificate, pe.NationalCode, pe.IndexSex, pe.BirthDate, pe.Iranian,
               CASE WHEN rc.WorkEnd LIKE v_ym || '/%' THEN rc.WorkEnd END AS EndIn,
               coalesce(s.P100, 0) - CASE WHEN coalesce(s.P100, 0) >= coalesce(s.P121, 0) THEN coalesce(s.P121, 0) ELSE 0 END AS Base,
               job.cTitle AS Post
          FROM recs rc
          LEFT JOIN pay ON pay.PersonelCode = rc.PersonelCode
          LEFT JOIN sums s ON s.PersonelCode = rc.PersonelCode
          JOIN Tbl_Fee_DefinePersonel pe ON pe.Company = p_company AND pe.PersonelCode = rc.PersonelCode
          JOIN Tbl_Acc_DefinePersona n ON n.Company = pe.Company AND n.RecNo = pe.RNFormal
          LEFT JOIN LATERAL (SELECT d.FiatCode, d.InsuranceNumber, d.JobCode FROM Tbl_Fee_FiatMaster d
                              WHERE d.Company = p_company AND d.PersonelCode = rc.PersonelCode
                              ORDER BY d.FiatCode DESC LIMIT 1) last ON true
          LEFT JOIN Tbl_Fee_PersonelFamily fa ON fa.Company = pe.Company AND fa.PersonelCode = pe.PersonelCode
                                              AND fa.IndexFamilyType = 0
          LEFT JOIN Main.Tbl_Codings st ON st.Company = p_company AND st.ID = rc.StateID
          LEFT JOIN Tbl_Fee_FiatDetail jd ON jd.Company = p_company AND jd.PersonelCode = rc.PersonelCode
                                          AND jd.FiatCode = coalesce(pay.FiatCode, last.FiatCode) AND jd.BehoofCode = 300
          LEFT JOIN Main.Tbl_Codings job ON job.Company = p_company AND jd.FiatValue ~ '^[0-9]{1,9}$'
                                        AND job.ID = jd.FiatValue::integer
         WHERE (pay.PersonelCode IS NOT NULL
                OR (rc.WorkEnd = v_ym || '/01'
                    -- A payslip of the month on a decree without insurance keeps the person out.
                    AND NOT EXISTS (SELECT 1 FROM Tbl_Fee_MonthFee f
                                      JOIN Tbl_Fee_FiatMaster d ON d.Company = f.Company AND d.PersonelCode = f.PersonelCode
                                                              AND d.FiatCode = f.FiatCode
                                     WHERE f.Company = p_company AND f.PersonelCode = rc.PersonelCode AND f.Year = p_year
                                       AND f.Month = p_month AND f.OrderCode = v_order AND d.NoInsurance <> 0)))
           AND (coalesce(s.P100, 0) > 0 OR coalesce(s.P104, 0) > 0 OR rc.WorkEnd LIKE v_ym || '/%')
           -- A state whose rates keep it out of the file is not listed.
           AND NOT EXISTS (SELECT 1 FROM Tbl_Fee_InsuranceTableDetail r
                            WHERE r.Company = p_company AND r.CodeInsurance = rc.CodeInsurance AND r.Year = p_year
                              AND r.Code = st.cCode AND r.NoDisket = 1))
    SELECT v_number, p_company, v_user, p_year, p_month, x.RowNo, x.StateID, x.CodeInsurance, x.CodeArm, v_promise,
           i.WorkPlaceNO, x.PersonelCode, x.FirstName, x.LastName, x.Father, x.Certificate, x.NationalCode,
           x.InsuranceNumber, CASE x.IndexSex WHEN 0 THEN 'زن' WHEN 1 THEN 'مرد' END, x.IndexSex, x.BirthDate,
           CASE WHEN x.Iranian = 0 THEN '*' END, x.Post, x.JobCode, x.WorkStart, coalesce(x.EndIn, ''),
           CASE WHEN x.EndIn IS NULL AND x.WorkStart NOT LIKE v_ym || '/%' THEN least(v_days, x.Base)
                WHEN x.EndIn IS NULL THEN least(v_days - substr(x.WorkStart, 9, 2)::integer + 1, x.Base)
                WHEN x.WorkStart LIKE v_ym || '/%' THEN least(substr(x.EndIn, 9, 2)::integer - substr(x.WorkStart, 9, 2)::integer, x.Base)
                ELSE least(substr(x.EndIn, 9, 2)::integer - 1, x.Base) END,
           coalesce(x.P121, 0), coalesce(x.P104, 0), coalesce(nullif(x.P100, 0), 1),
           CASE WHEN coalesce(x.P100, 0) = 0 OR x.EndIn = v_ym || '/01' THEN 0 ELSE coalesce(x.P103, 0) END,
           coalesce(x.P101, 0), x.Insurable - coalesce(x.P101, 0), x.SumIncome, x.SumUnder - coalesce(x.P116, 0),
           CASE WHEN coalesce(x.P100, 0) = 0 OR x.EndIn = v_ym || '/01' THEN 0 ELSE x.SumIncome - x.SumUnder END,
           coalesce(x.P116, 0), round(coalesce(x.P114, 0)), coalesce(x.P113, 0), round(coalesce(x.P117, 0)),
           coalesce(x.P118, 0), x.DSK_INC, x.DSK_SPOUSE, 0, 0
      FROM persons x JOIN Tbl_Fee_DefineInsurance i ON i.Company = p_company AND i.CodeInsurance = x.CodeInsurance
     ORDER BY x.PersonelCode, x.RowNo;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'هیچ اطلاعاتی برای گزارش گیری وجود ندارد' USING ERRCODE = 'no_data_found';
    END IF;

    -- Pro-rating by the listed days against the payslip's (each statement reads the values before it):
    -- the row's own ratios, worked out beside it, not by joining the list to itself, which a list just
    -- written (never in the statistics) joined by reading it whole once a row.
    UPDATE Tbl_Fee_InsuranceReports r SET (P100, P101, P116, A1, A2, A3, P113, P114, P117) = (
        SELECT round(r.P100), round(r.P101 * q.r1), round(r.P116 * q.r2), round(r.A1 * q.r1),
               CASE WHEN r.WorkEnd <> '' AND r.WorkEnd <= v_ym || '/01' THEN 0
                    WHEN r.P100 + r.P104 = 0 THEN 0
                    ELSE round(r.A2 * (r.P100 + r.P104)
                               / nullif(CASE WHEN r.P100 = 0 THEN r.mainWork - 1 ELSE r.mainWork END + r.P104, 0)) END,
               round(r.A3 * q.r2), round(r.P113 * q.r2), round(r.P114 * q.r2), round(r.P117)
          FROM (SELECT CASE WHEN r.P100 = 0 THEN 0 ELSE r.P100 / r.mainWork END AS r1,
                       CASE WHEN r.P100 = 0 THEN 0 WHEN r.P121 = 0 THEN r.P100 / r.mainWork
                            ELSE r.P100 / nullif(r.mainWork - r.P121, 0) END AS r2) q)
     WHERE r.Company = p_company AND r.ReportNumber = v_number;
    UPDATE Tbl_Fee_InsuranceReports r SET P116 = coalesce(r.P116, 0)
     WHERE r.Company = p_company AND r.ReportNumber = v_number AND r.P116 IS NULL;

    -- The monthly wage, the years-base pay and the spouse allowance by the days worked.
    UPDATE Tbl_Fee_InsuranceReports r SET
        DSW_MASH = round(round(r.A1) + round(r.P101)),
        P101 = r.P100 * (r.P103 + r.DSK_INC),
        DSK_SPOUSE = round(r.DSK_SPOUSE / nullif(dbo.Fun_Fee_ReturnMonthDays(p_company, f.EmployeeCode, p_year, p_month), 0) * r.P100),
        DSK_INC = CASE WHEN r.P100 > 0 THEN round(r.DSK_INC) ELSE 0 END
      FROM Tbl_Fee_MonthFee f
     WHERE r.Company = p_company AND r.ReportNumber = v_number AND f.Company = r.Company
       AND f.PersonelCode = r.PersonelCode AND f.Year = p_year AND f.Month = p_month AND f.OrderCode = v_order;
    PERFORM Main.SP_RestoreJoins(v_joins);
    UPDATE Tbl_Fee_InsuranceReports r SET A1 = r.DSW_MASH - r.P100 * (r.P103 + r.DSK_INC), DSK_SPOUSE = coalesce(r.DSK_SPOUSE, 0)
     WHERE r.Company = p_company AND r.ReportNumber = v_number;

    -- The daily ceiling of the kind's table of the year caps the total; no ceiling caps nothing.
    UPDATE Tbl_Fee_InsuranceReports r SET
        DSW_MASH_with = CASE WHEN coalesce(t.PriceInsurance, 0) > 0 THEN least(r.DSW_MASH, r.P100 * t.PriceInsurance)
                             ELSE r.DSW_MASH END
      FROM Tbl_Fee_InsuranceTable t
     WHERE r.Company = p_company AND r.ReportNumber = v_number AND t.Company = r.Company
       AND t.CodeInsurance = r.CodeInsurance AND t.Year = p_year;
    UPDATE Tbl_Fee_InsuranceReports r SET P116 = 0
     WHERE r.Company = p_company AND r.ReportNumber = v_number AND coalesce(r.DSW_MASH_with, 0) = 0;

    -- A person listed under more than one state keeps one period: the earliest start and no end; then a
    -- repeated person's rows without days and without an end of work in the month go.
    UPDATE Tbl_Fee_InsuranceReports r
       SET PWorkStart = (SELECT min(nullif(t.PWorkStart, '')) FROM Tbl_Fee_InsuranceReports t
                          WHERE t.Company = r.Company AND t.ReportNumber = r.ReportNumber
                            AND t.PersonelCode = r.PersonelCode),
           WorkEnd = ''
     WHERE r.Company = p_company AND r.ReportNumber = v_number
       -- The person's rows by the list's key, whatever the plan.
       AND (SELECT count(DISTINCT t.IndexInsuranceType) FROM Tbl_Fee_InsuranceReports t
             WHERE t.Company = r.Company AND t.ReportNumber = r.ReportNumber AND t.PersonelCode = r.PersonelCode) > 1;
    DELETE FROM Tbl_Fee_InsuranceReports r
     WHERE r.Company = p_company AND r.ReportNumber = v_number AND r.P100 = 0 AND r.P104 = 0
       AND (r.WorkEnd = '' OR r.WorkEnd NOT LIKE v_ym || '/%')
       AND EXISTS (SELECT 1 FROM Tbl_Fee_InsuranceReports o
                    WHERE o.Company = r.Company AND o.ReportNumber = r.ReportNumber AND o.PersonelCode = r.PersonelCode
                      AND o.RowNo <> r.RowNo);

    RETURN QUERY SELECT v_number, true;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_InsuranceReports(integer, integer, integer, boolean, integer, integer, text, integer[], integer[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_InsuranceReports(integer, integer, integer, boolean, integer, integer, text, integer[], integer[]) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_InsuranceReports IS
    'Builds, numbers and stores a month''s insurance list of kinds, branches and a contract row from the payslips in one transaction (right 14054); a list already there is returned unchanged. Called by the monthly insurance list window.';
