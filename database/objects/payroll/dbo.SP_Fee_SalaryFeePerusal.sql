-- One level of the payroll ledger review: the review of the ledger (dbo.SP_Acc_AccountPerusal) over the
-- vouchers payroll posted only, with the ledger's own rules of what the session's user may see (the Moeins
-- and branches the user reports on, the company's own vouchers). p_level is Group, Total, Moein, Formal,
-- CostCenter or Project; the restrictions are record numbers of the drill path (null for none); the period
-- is the dates p_start .. p_end; p_balance keeps only the accounts with a balance. Needs right 717 and the
-- session's own company. Read as the caller.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_SalaryFeePerusal(p_company integer, p_level text, p_start varchar,
                                                       p_end varchar, p_groups integer[] DEFAULT NULL,
                                                       p_totals integer[] DEFAULT NULL,
                                                       p_moeins integer[] DEFAULT NULL,
                                                       p_formals integer[] DEFAULT NULL,
                                                       p_cost_centres integer[] DEFAULT NULL,
                                                       p_projects integer[] DEFAULT NULL,
                                                       p_balance boolean DEFAULT false)
RETURNS TABLE (RecNo integer, Code varchar, Name varchar, PerusalDebtor numeric, PerusalCreditor numeric,
               DebrisDebtor numeric, DebrisCreditor numeric)
LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    IF NOT (Main.Fun_IsInstallationRole() OR Main.Fun_HasRight(717)) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF p_level NOT IN ('Group', 'Total', 'Moein', 'Formal', 'CostCenter', 'Project') THEN
        RAISE EXCEPTION 'سطح مرور نامعتبر است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    RETURN QUERY
    SELECT r.RecNo, r.Code, r.Name, r.PerusalDebtor, r.PerusalCreditor, r.DebrisDebtor, r.DebrisCreditor
      FROM dbo.SP_Acc_AccountPerusal(p_company, p_level, true, p_start, p_end, NULL, NULL, NULL, p_groups, p_totals,
                                     p_moeins, p_formals, p_cost_centres, p_projects, NULL, NULL, p_balance,
                                     p_payroll => true) r
     ORDER BY r.Code;
END $$;

COMMENT ON FUNCTION dbo.SP_Fee_SalaryFeePerusal IS
    'One level of the payroll ledger review over payroll''s vouchers. For the payroll review window.';
