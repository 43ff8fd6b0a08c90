-- The payments of a company's fiscal year a bank file can carry: one row a payroll document that pays net
-- amounts (dbo.Fun_Fee_PayrollRows: payslips, payments outside the work record, bonus and buy-backs; the
-- reserves pay nothing), with p_split one row per employment type and insurance kind of its rows. KindIndex
-- is the document's kind; OrderCode its item (a payment's). Read as the caller, with the bank files' right
-- (710).
CREATE OR REPLACE FUNCTION dbo.SP_FeeBankFilesListPay(p_company integer, p_start varchar, p_end varchar,
                                                      p_split integer DEFAULT 0)
RETURNS TABLE (PayDate varchar, Kind varchar, KindIndex integer, Year integer, Month integer, OrderCode integer,
               EmployeeCode integer, CodeInsurance integer, Persons bigint, Pay numeric)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT CASE WHEN r.PayDate = '' THEN r.Year || '/' || lpad(r.Month::text, 2, '0') ELSE r.PayDate END::varchar,
           (ARRAY['فیش حقوقی', 'پرداخت خارج از کارکرد', 'عیدی', '', 'بازخرید سنوات مازاد بر ذخیره', '',
                  'بازخرید مرخصی با اتمام فعالیت', 'بازخرید سنوات با اتمام فعالیت', 'بازخرید سنوات با کارکرد ماهانه',
                  'بازخرید مرخصی با کارکرد ماهانه'])[r.Kind]::varchar,
           r.Kind::integer, r.Year::integer, r.Month::integer, r.BehoofCode,
           CASE WHEN p_split = 1 THEN r.EmployeeCode ELSE 0 END, CASE WHEN p_split = 1 THEN r.CodeInsurance ELSE 0 END,
           count(DISTINCT r.PersonelCode), sum(r.Pay)
      FROM dbo.Fun_Fee_PayrollRows(p_company, p_start, p_end) r
     WHERE r.Kind NOT IN (4, 6) AND Main.Fun_RequireAnyRight('{710}')
     GROUP BY r.Kind, r.Year, r.Month, r.PayDate, r.BehoofCode, CASE WHEN p_split = 1 THEN r.EmployeeCode ELSE 0 END,
              CASE WHEN p_split = 1 THEN r.CodeInsurance ELSE 0 END
     ORDER BY r.Year, r.Month, r.Kind, r.PayDate
$$;

COMMENT ON FUNCTION dbo.SP_FeeBankFilesListPay IS
    'The payments of a fiscal year a bank file can carry. For the bank-file window.';
