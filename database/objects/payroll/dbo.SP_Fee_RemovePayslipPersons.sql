-- Takes persons off a month's payslip list: their regular payslip row and its items go. Right 700, the
-- session's company. Refused whole (nobody removed) when the month's files hold them
-- (dbo.Fun_Fee_PayslipRemovalRefusal) or any of them has a regular payslip of a later month (one person's
-- refusal worded for that person); an issued or posted payslip is kept by dbo.Trg_Fee_MonthFee_State. The savings-fund contributions
-- of the month of those whose payslip went are released: the rows the calculation made go, the others no
-- longer count (IsPrice 0). Returns how many went.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_RemovePayslipPersons(p_company integer, p_year integer, p_month integer,
                                                           p_employee integer, p_persons varchar[])
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_later varchar;
    v_count integer;
    v_gone varchar[];
    v_refusal text;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, 700);
    PERFORM 1 FROM Tbl_Fee_DefinePersonel
     WHERE Company = p_company AND PersonelCode = ANY (p_persons) ORDER BY PersonelCode FOR UPDATE;
    PERFORM 1 FROM Tbl_Fee_DefineArmTax WHERE Company = p_company FOR SHARE;
    v_refusal := dbo.Fun_Fee_PayslipRemovalRefusal(p_company, p_year, p_month, p_employee, p_persons);
    IF v_refusal IS NOT NULL THEN
        RAISE EXCEPTION '%', v_refusal USING ERRCODE = 'check_violation';
    END IF;
    SELECT min(f.PersonelCode) INTO v_later FROM Tbl_Fee_MonthFee f
     WHERE f.Company = p_company AND f.PersonelCode = ANY (p_persons) AND f.OrderCode = 0
       AND (f.Year > p_year OR (f.Year = p_year AND f.Month > p_month));
    IF v_later IS NOT NULL THEN
        RAISE EXCEPTION '%', E'امکان حذف پرسنل از لیست وجود ندارد .\r    '
                             || CASE WHEN cardinality(p_persons) = 1
                                     THEN 'پرسنل مورد نظر در ماههای بعدی دارای محاسبه حقوق میباشد .'
                                     ELSE 'برخی از پرسنل در ماههای بعدی دارای محاسبه حقوق میباشند [ ' || v_later
                                          || ' ] ' END
            USING ERRCODE = 'check_violation';
    END IF;
    DELETE FROM Tbl_Fee_MonthFeeItems i
     USING Tbl_Fee_MonthFee f
     WHERE f.Company = p_company AND f.Year = p_year AND f.Month = p_month AND f.OrderCode = 0
       AND f.EmployeeCode = p_employee AND f.PersonelCode = ANY (p_persons)
       AND coalesce(f.Issued, 0) = 0 AND coalesce(f.AdvertNo, 0) = 0
       AND i.Company = f.Company AND i.PersonelCode = f.PersonelCode AND i.Year = f.Year AND i.Month = f.Month
       AND i.OrderCode = 0;
    WITH gone AS (
        DELETE FROM Tbl_Fee_MonthFee
         WHERE Company = p_company AND Year = p_year AND Month = p_month AND OrderCode = 0
           AND EmployeeCode = p_employee AND PersonelCode = ANY (p_persons)
        RETURNING PersonelCode)
    SELECT coalesce(array_agg(PersonelCode), '{}'), count(*) INTO v_gone, v_count FROM gone;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_paymentdepository', true);
    DELETE FROM Tbl_Fee_PaymentDepository p
     USING Tbl_Fee_EnrolDepository e
     WHERE p.Company = p_company AND p.Year = p_year AND p.Month = p_month AND p.System = 1
       AND e.Company = p.Company AND e.RecNo = p.RefEnrol AND e.PersonelCode = ANY (v_gone);
    UPDATE Tbl_Fee_PaymentDepository p SET IsPrice = 0
      FROM Tbl_Fee_EnrolDepository e
     WHERE p.Company = p_company AND p.Year = p_year AND p.Month = p_month AND p.IsPrice <> 0
       AND e.Company = p.Company AND e.RecNo = p.RefEnrol AND e.PersonelCode = ANY (v_gone);
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_paymentdepository', false);
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_RemovePayslipPersons(integer, integer, integer, integer, varchar[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_RemovePayslipPersons(integer, integer, integer, integer, varchar[])
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_RemovePayslipPersons IS
    'Takes persons off a month''s payslip list. For the payslip issue window.';
