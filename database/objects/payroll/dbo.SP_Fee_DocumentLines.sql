-- The voucher lines of one payroll document of kinds 2 to 10 (dbo.Fun_Fee_PayrollRows) for the build of
-- dbo.SP_Fee_BuildPosting, appended to its line table, for the unposted rows of persons with a detail account
-- whose decree has a cost centre of the company. Elements are items by their Latin code; "the decree's
-- link" is the element's link of the decree's cost-centre kind for the decree's employment type and
-- insurance kind:
--   2 a payment outside the work record (element its item when the setting Fee_PayExitMonthMoein is on,
--     else P109), 9 and 10 buy-backs paid with the month (P132 and P136, P109 with that setting): debit Pay
--     on the element's kind-4 link, else the decree's link; credit Pay on its kind-5 link, else the decree's
--     link of "Pay".
--   3 bonus: debit the expense (Price for calculation type 2, else Price - PriceTax) spread over the bonus
--     time sheet of item 255, else on the kind-4 link of P255 (type 0) or the decree's link of P255; for
--     type 2 credit PriceTax on the decree's link of P119 (written without a link too, as an error); credit
--     Pay on the kind-5 link of P255, else the decree's link of "Pay".
--   4 and 6 reserves: debit Price on P131 / P135, spread over the years / leave time sheet (items 131, 135);
--     credit Price on P133 / P137.
--   5 years beyond the reserve: Price - SaveYears, debit P131, credit P133.
--   7 and 8 buy-backs at the end of employment: Price, debit P136 / P132, credit "Pay".
-- A debit or credit without a link adds no line (but the bonus tax). Executed only by the build.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_DocumentLines(p_company integer, p_kind integer, p_year integer,
                                                    p_month integer, p_paydate varchar, p_behoof integer,
                                                    p_fiatvalue varchar, p_start varchar, p_end varchar)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_prj integer := (SELECT s.RNProject FROM Tbl_Fee_SettingFee s WHERE s.Company = p_company AND s.Year = p_year);
    v_name text := (ARRAY['فروردین','اردیبهشت','خرداد','تیر','مرداد','شهریور','مهر','آبان','آذر','دی','بهمن',
                          'اسفند'])[p_month];
    v_exit boolean := coalesce((SELECT s.Fee_PayExitMonthMoein FROM Main.Tbl_SystemManager s
                                 WHERE s.Company = p_company), 0) = 1;
    v_element varchar;
    v_elementname text;
BEGIN
    v_element := CASE WHEN p_kind = 2 AND v_exit AND p_behoof > 0 THEN 'P' || p_behoof
                      WHEN v_exit AND p_kind IN (2, 9, 10) THEN 'P109'
                      WHEN p_kind = 2 THEN 'P109' WHEN p_kind = 9 THEN 'P132' WHEN p_kind = 10 THEN 'P136' END;
    v_elementname := coalesce((SELECT b.FarsiBehoof FROM Tbl_Fee_BehoofMaster b WHERE b.Company = p_company
                                  AND 'P' || b.BehoofCode = v_element), v_element);
    -- One pass over the document's rows.
    PERFORM dbo.SP_Fee_StageDocumentRows(p_company, p_kind, p_year, p_month, p_paydate, p_behoof, p_fiatvalue,
                                         p_start, p_end);
    WITH r AS (
        SELECT r.PersonelCode, r.PersonRank, r.Year, r.Month, r.RowIndex, r.Price, r.PriceTax, r.Pay, r.Saved,
               r.XEmployee AS EmployeeCode, r.XInsurance AS CodeInsurance, r.RNCostCenter, r.IndexTypeCostCenter
          FROM pg_temp.Tmp_Fee_Document r),
    -- The links other than the decree's, once for each employment type and insurance.
    k AS MATERIALIZED (
        SELECT t.EmployeeCode, t.CodeInsurance,
               dbo.Fun_Fee_LinkMoein(p_company, t.EmployeeCode, t.CodeInsurance, v_element, 4) AS E4,
               dbo.Fun_Fee_LinkMoein(p_company, t.EmployeeCode, t.CodeInsurance, v_element, 5) AS E5,
               dbo.Fun_Fee_LinkMoein(p_company, t.EmployeeCode, t.CodeInsurance, 'P255', 4) AS T4,
               dbo.Fun_Fee_LinkMoein(p_company, t.EmployeeCode, t.CodeInsurance, 'P255', 5) AS T5
          FROM (SELECT DISTINCT r.EmployeeCode, r.CodeInsurance FROM r) t),
    q AS MATERIALIZED (
        SELECT r.PersonelCode, r.Year, r.Month, r.EmployeeCode, r.CodeInsurance, r.RNCostCenter,
               r.IndexTypeCostCenter, l.*, row_number() OVER (ORDER BY r.PersonRank, l.n)::integer AS Req
          FROM r
          JOIN k ON k.EmployeeCode IS NOT DISTINCT FROM r.EmployeeCode
                AND k.CodeInsurance IS NOT DISTINCT FROM r.CodeInsurance
         CROSS JOIN LATERAL (
              -- n, debit, amount, Latin of the decree's link, its Moein when another link decides, time sheet
              -- (kind, item), description, whether the Moein's name describes it, tax line, kept without a
              -- Moein
              SELECT * FROM (VALUES
                  (1, true, r.Pay, CASE WHEN p_kind = 2 AND NOT v_exit THEN 'P109' ELSE v_element END, k.E4, 0, 0,
                   v_elementname, k.E4 IS NOT NULL, false, false, p_kind IN (2, 9, 10)),
                  (2, false, r.Pay, 'Pay', k.E5, 0, 0, 'خالص پرداختی', k.E5 IS NOT NULL, false, false,
                   p_kind IN (2, 9, 10)),
                  (3, true, CASE WHEN r.RowIndex = 2 THEN r.Price ELSE r.Price - r.PriceTax END, 'P255',
                   CASE WHEN r.RowIndex = 0 THEN k.T4 END, 2, 255, 'هزینه عیدی', false, false, false, p_kind = 3),
                  (4, false, r.PriceTax, 'P119', NULL::integer, 0, 0, 'مالیات', false, true, true,
                   p_kind = 3 AND r.RowIndex = 2),
                  (5, false, r.Pay, 'Pay', k.T5, 0, 0, 'خالص پرداختی', k.T5 IS NOT NULL, false, false, p_kind = 3),
                  (6, true, CASE WHEN p_kind = 5 THEN r.Price - r.Saved ELSE r.Price END, 'P131', NULL, 3, 131,
                   'ذخیره سنوات', false, false, false, p_kind IN (4, 5)),
                  (7, false, CASE WHEN p_kind = 5 THEN r.Price - r.Saved ELSE r.Price END, 'P133', NULL, 0, 0,
                   'ذخیره بازخرید سنوات ', false, false, false, p_kind IN (4, 5)),
                  (8, true, r.Price, 'P135', NULL, 4, 135, 'ذخیره مرخصی', false, false, false, p_kind = 6),
                  (9, false, r.Price, 'P137', NULL, 0, 0, 'ذخیره مرخصی ', false, false, false, p_kind = 6),
                  (10, true, r.Price, CASE p_kind WHEN 7 THEN 'P136' ELSE 'P132' END, NULL, 0, 0,
                   CASE p_kind WHEN 7 THEN 'بازخرید مرخصی با اتمام فعالیت ' ELSE 'بازخرید سنوات با اتمام فعالیت ' END,
                   false, false, false, p_kind IN (7, 8)),
                  (11, false, r.Price, 'Pay', NULL, 0, 0, 'خالص پرداختی ', false, false, false, p_kind IN (7, 8))
              ) v(n, Debit, Amount, Latin, Moein, TsKind, TsItem, Des, Named, Tax, KeepBare, Wanted)
               WHERE v.Wanted AND v.Amount <> 0) l)
    INSERT INTO pg_temp.Tmp_Fee_Lines (PersonelCode, Debit, Amount, RNMoein, CC, CCGroup, Prj, PrjGroup, Des, TaxLine)
    SELECT q.PersonelCode, q.Debit, e.Amount, e.RNMoein, e.CC, e.CCGroup, e.Prj, e.PrjGroup,
           coalesce(m.NameMoein, q.Des) || CASE WHEN q.Des LIKE '% ' THEN '' ELSE ' ' END || v_name || ' ماه', q.Tax
      FROM dbo.Fun_Fee_ExpenseSpread(p_company, (
               SELECT array_agg(ROW(q.Req, q.PersonelCode, q.Year, q.Month, q.TsKind, q.TsItem, q.Amount,
                                    q.EmployeeCode, q.CodeInsurance, q.Latin, q.RNCostCenter, q.IndexTypeCostCenter,
                                    v_prj, q.Moein)::dbo.Typ_Fee_ExpenseRequest)
                 FROM q)) e
      JOIN q ON q.Req = e.Req
      LEFT JOIN Tbl_Acc_DefineMoein m ON q.Named AND m.Company = p_company AND m.RecNo = e.RNMoein
     WHERE e.RNMoein IS NOT NULL OR q.KeepBare
     ORDER BY q.Req, e.Ord;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_DocumentLines(integer, integer, integer, integer, varchar, integer, varchar, varchar,
                                               varchar) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Fee_DocumentLines IS
    'The voucher lines of a payroll document of kinds 2 to 10 into the payroll build''s line table. Called by dbo.SP_Fee_BuildPosting.';
