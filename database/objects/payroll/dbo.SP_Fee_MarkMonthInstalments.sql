-- Marks a person's loan instalments and complementary-insurance premiums of a month settled through the
-- work record (p_status 1, after a save) or due again (0, before a delete); those settled by hand (2) are
-- left alone. Called inside the work record's save and delete only, whose own right covers the marks (the
-- clerk of the work record need not hold the loan or insurance rights).
CREATE OR REPLACE FUNCTION dbo.SP_Fee_MarkMonthInstalments(p_company integer, p_person varchar, p_year integer,
                                                          p_month integer, p_status integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_debit', true);
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_paymentcomins', true);
    UPDATE Tbl_Fee_Debit d SET Status = p_status
      FROM Tbl_Fee_RequestLoan r
     WHERE r.Company = p_company AND r.PersonelCode = p_person AND d.Company = r.Company
       AND d.RequestNO = r.RequestNO AND d.PersonelCode = r.PersonelCode AND d.Status = 1 - p_status
       AND d.DebitYear = p_year AND d.DebitMonth = p_month;
    UPDATE Tbl_Fee_PaymentComIns d SET Status = p_status
      FROM Tbl_Fee_RequestComIns r
     WHERE r.Company = p_company AND r.PersonelCode = p_person AND d.Company = r.Company
       AND d.RequestNO = r.RequestNO AND d.PersonelCode = r.PersonelCode AND d.Status = 1 - p_status
       AND d.Year = p_year AND d.Month = p_month;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_paymentcomins', false);
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_debit', false);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_MarkMonthInstalments(integer, varchar, integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Fee_MarkMonthInstalments IS
    'Marks a month''s instalments and premiums taken or due. Called by dbo.SP_Fee_SaveMonthInfo and dbo.SP_Fee_DeleteMonthInfo.';
