-- The turnover of one account of the payroll ledger review: the ledger's turnover (dbo.SP_Acc_AccountCircuit)
-- over the vouchers payroll posted only, with the ledger's rules of what the session's user may see, written
-- as the user's rows of Tbl_Acc_TempAccountCircuit. The arguments are those of dbo.SP_Fee_SalaryFeePerusal,
-- the account's own record number in the restriction of its level. Needs right 717 and the session's own
-- company. Result: the number of rows written.
DROP FUNCTION IF EXISTS dbo.SP_Fee_SalaryFeeCircuit(integer, text, varchar, varchar, integer[], integer[], integer[],
                                                    integer[], integer[], integer[]);
CREATE OR REPLACE FUNCTION dbo.SP_Fee_SalaryFeeCircuit(p_company integer, p_level text, p_start varchar,
                                                       p_end varchar, p_groups integer[] DEFAULT NULL,
                                                       p_totals integer[] DEFAULT NULL,
                                                       p_moeins integer[] DEFAULT NULL,
                                                       p_formals integer[] DEFAULT NULL,
                                                       p_cost_centres integer[] DEFAULT NULL,
                                                       p_projects integer[] DEFAULT NULL,
                                                       p_year varchar DEFAULT NULL,
                                                       p_start_no integer DEFAULT NULL,
                                                       p_end_no integer DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    IF NOT (Main.Fun_IsInstallationRole() OR Main.Fun_HasRight(717)) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN dbo.SP_Acc_AccountCircuit(p_company, p_level, p_start_no IS NULL, p_start, p_end, p_year, p_start_no,
                                     p_end_no, p_groups, p_totals,
                                     p_moeins, p_formals, p_cost_centres, p_projects, p_payroll => true);
END $$;

COMMENT ON FUNCTION dbo.SP_Fee_SalaryFeeCircuit IS
    'The turnover of one account of the payroll review over payroll''s vouchers. For the payroll review window.';
