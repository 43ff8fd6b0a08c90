-- Puts persons on a month's payslip list: an uncalculated regular payslip row (ISFee 0) with the decree the
-- run would take, for each person the month's list can take (dbo.Fun_Fee_PayslipPersons) that has no
-- regular payslip of this or a later month. Right 698, the session's company. Refused whole once the month's
-- tax file is made (dbo.Fun_Fee_TaxFileRefusal) or its payroll voucher is built or being built
-- (dbo.Fun_Fee_MonthPostingRefusal). p_persons null takes every
-- such person. Returns the persons refused, each "code: reason" (those already on the list are skipped).
CREATE OR REPLACE FUNCTION dbo.SP_Fee_AddPayslipPersons(p_company integer, p_year integer, p_month integer,
                                                        p_employee integer, p_insurance integer,
                                                        p_persons varchar[])
RETURNS text[] LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_refused text[] := '{}';
    v_lock text;
    v_first constant varchar := p_year || '/' || lpad(p_month::text, 2, '0') || '/01';
    r record;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, 698);
    IF p_month IS NULL OR p_month NOT BETWEEN 1 AND 12 OR p_year IS NULL THEN
        RAISE EXCEPTION 'ماه موثر را انتخاب کنید !' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF p_persons IS NOT NULL AND EXISTS (
           SELECT 1 FROM unnest(p_persons) g(code)
            WHERE g.code NOT IN (SELECT c.PersonelCode FROM dbo.Fun_Fee_PayslipList(p_company, p_year, p_month,
                                                                                  p_employee, p_insurance) c)) THEN
        RAISE EXCEPTION 'پرسنل انتخابی در این ماه کارکرد یا حکم معتبر ندارد.' USING ERRCODE = 'check_violation';
    END IF;
    -- A month whose tax file is made, or whose payroll voucher is built or being built, takes nobody more.
    PERFORM 1 FROM Tbl_Fee_DefineArmTax WHERE Company = p_company FOR SHARE;
    v_lock := coalesce(dbo.Fun_Fee_TaxFileRefusal(p_company, p_year, p_month, p_employee),
                       dbo.Fun_Fee_MonthPostingRefusal(p_company, p_year, p_month));
    IF v_lock IS NOT NULL THEN
        RAISE EXCEPTION '%', v_lock USING ERRCODE = 'check_violation';
    END IF;
    FOR r IN
        SELECT c.PersonelCode, c.FiatCode, f.CodeInsurance, f.CodeArmInsurance
          FROM dbo.Fun_Fee_PayslipPersons(p_company, p_year, p_month, p_employee, p_insurance) c
          JOIN Tbl_Fee_FiatMaster f ON f.Company = p_company AND f.PersonelCode = c.PersonelCode
                                   AND f.FiatCode = c.FiatCode
         WHERE p_persons IS NULL OR c.PersonelCode = ANY (p_persons)
         ORDER BY c.PersonelCode
    LOOP
        PERFORM 1 FROM Tbl_Fee_DefinePersonel WHERE Company = p_company AND PersonelCode = r.PersonelCode FOR UPDATE;
        IF EXISTS (SELECT 1 FROM Tbl_Fee_MonthFee
                    WHERE Company = p_company AND PersonelCode = r.PersonelCode AND OrderCode = 0
                      AND Year = p_year AND Month = p_month) THEN
            CONTINUE;
        END IF;
        IF EXISTS (SELECT 1 FROM Tbl_Fee_MonthFee
                    WHERE Company = p_company AND PersonelCode = r.PersonelCode AND OrderCode = 0
                      AND (Year > p_year OR (Year = p_year AND Month > p_month))) THEN
            v_refused := v_refused || (r.PersonelCode || ': ' || 'برای این پرسنل در ماههای بعد فیش حقوقی صادر شده است');
            CONTINUE;
        END IF;
        INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, OrderCode, FiscalYear, PayDate, FiatCode,
                                      EmployeeCode, ISFee, Issued, CodeInsurance, CodeArmInsurance, PayType, AdvertNo)
        VALUES (p_company, r.PersonelCode, p_year, p_month, 0,
                (SELECT f.StartFiscalYear FROM Tbl_Main_DefineFiscalYear f
                  WHERE f.Company = p_company AND v_first BETWEEN f.StartFiscalYear AND f.EndFiscalYear
                  ORDER BY f.StartFiscalYear LIMIT 1),
                v_first, r.FiatCode, p_employee, 0, 0,
                r.CodeInsurance, r.CodeArmInsurance, 0, 0);
    END LOOP;
    RETURN v_refused;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_AddPayslipPersons(integer, integer, integer, integer, integer, varchar[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_AddPayslipPersons(integer, integer, integer, integer, integer, varchar[])
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_AddPayslipPersons IS
    'Puts persons on a month''s payslip list uncalculated. For the payslip issue window.';
