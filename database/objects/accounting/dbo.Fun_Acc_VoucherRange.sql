-- The numbering range of the company's vouchers (document kind 400) in a fiscal year; nulls when none is set.
-- PL/pgSQL keeps its plan for the session: a SQL function with its own search path is planned at every
-- call, and each save asks twice, once under the numbering lock.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_VoucherRange(p_company integer, p_fiscalyear varchar,
                                                    OUT StartNumber integer, OUT EndNumber integer)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    SELECT n.StartNumber, n.EndNumber INTO StartNumber, EndNumber
      FROM Tbl_Main_FiscalYearNumber n
      JOIN Tbl_Main_DocumentNumber k ON k.Company = n.Company AND k.RecNo = n.RecNo
     WHERE n.Company = p_company AND n.StartFiscalYear = p_fiscalyear AND k.IndexDocument = 400
     LIMIT 1;
END $$;

COMMENT ON FUNCTION dbo.Fun_Acc_VoucherRange IS
    'Start and end of the voucher numbering range of a company''s fiscal year; read by the voucher writers.';
