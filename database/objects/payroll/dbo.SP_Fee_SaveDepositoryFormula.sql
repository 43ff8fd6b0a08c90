-- Saves a fund's share formula of an employment type (p_side 1 the employee's, 2 the employer's) under
-- right 14120, as the formula window writes it: the token list, one token a line, kept as text that is
-- never run, with its descriptions and merged lines. One row a fund, type and side. p_version: the version
-- of the share ('fee.fundshare') the window read, null when none was stored; one changed, made or deleted
-- since is refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS dbo.SP_Fee_SaveDepositoryFormula(integer, integer, integer, integer, text, text, text);
CREATE OR REPLACE FUNCTION dbo.SP_Fee_SaveDepositoryFormula(p_company integer, p_fund integer, p_employee integer,
                                                           p_side integer, p_list text, p_des text, p_merge text,
                                                           p_version bigint DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, 14120);
    IF p_side NOT IN (1, 2) OR NOT EXISTS (SELECT 1 FROM Tbl_Fee_DefineDepository WHERE Company = p_company AND RecNo = p_fund)
       OR NOT EXISTS (SELECT 1 FROM Tbl_Fee_DefineEmployeeType WHERE Company = p_company AND EmployeeCode = p_employee) THEN
        RAISE EXCEPTION 'صندوق یا نوع استخدام نامعتبر می باشد .' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    -- A fund's share reading another fund's share would go round in the payslip.
    IF p_list ~ '@D[DEM]?[0-9]' THEN
        RAISE EXCEPTION 'فرمول سهم صندوق نمی تواند از صندوق ها استفاده کند .' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM pg_advisory_xact_lock(hashtext('Tbl_Fee_DetailDepository'), p_company);
    IF p_version IS NOT NULL OR EXISTS (SELECT 1 FROM Tbl_Fee_DetailDepository WHERE Company = p_company
                                            AND RefDepository = p_fund AND EmployeeCode = p_employee
                                            AND IndexStatus = p_side) THEN
        PERFORM Main.SP_CheckRecordVersion('fee.fundshare', p_company,
                                           ARRAY[p_fund::text, p_employee::text, p_side::text], p_version);
    END IF;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_detaildepository', true);
    UPDATE Tbl_Fee_DetailDepository SET FormulList = p_list, FormulDesList = p_des, FormulMerge = p_merge
     WHERE Company = p_company AND RefDepository = p_fund AND EmployeeCode = p_employee AND IndexStatus = p_side
       AND FromDate = '';
    IF NOT FOUND THEN
        INSERT INTO Tbl_Fee_DetailDepository (Company, RecNo, RefDepository, EmployeeCode, IndexStatus, FromDate,
                                              FormulList, FormulDesList, FormulMerge)
        VALUES (p_company, Main.SP_GeneratePK(p_company, 'dbo', 'Tbl_Fee_DetailDepository'), p_fund, p_employee,
                p_side, '', p_list, p_des, p_merge);
    END IF;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_detaildepository', false);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_SaveDepositoryFormula(integer, integer, integer, integer, text, text, text, bigint)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_SaveDepositoryFormula(integer, integer, integer, integer, text, text, text, bigint)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_SaveDepositoryFormula IS 'Saves a savings fund''s share formula. Called by the formula window.';
