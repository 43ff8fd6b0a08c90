-- Removes a payment outside the work record with its rows: right 704, the session's company, and the
-- refusals of dbo.Fun_Fee_ExtendedPayRefusal (a posted payment is never removed).
CREATE OR REPLACE FUNCTION dbo.SP_Fee_DeleteExtendedPay(p_company integer, p_order integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, 704);
    PERFORM 1 FROM Tbl_Fee_HeaderExtendedPay h WHERE h.Company = p_company AND h.OrderCode = p_order FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'پرداخت انتخابی وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM dbo.Fun_Fee_ExtendedPayRefusal(p_company, p_order, true);
    DELETE FROM Tbl_Fee_DetailExtendedPay WHERE Company = p_company AND OrderCode = p_order;
    DELETE FROM Tbl_Fee_HeaderExtendedPay WHERE Company = p_company AND OrderCode = p_order;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_DeleteExtendedPay(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_DeleteExtendedPay(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_DeleteExtendedPay IS 'Removes a payment outside the work record. For the payments window.';
