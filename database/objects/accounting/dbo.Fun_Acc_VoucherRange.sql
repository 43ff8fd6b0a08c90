-- The numbering range of the company's vouchers (document kind 400) in a fiscal year; nulls when none is set.
-- On a replicated company whose active current server has a voucher reference range, the year's base
-- numbers within that range, so that vouchers made on different servers never share a number.
-- PL/pgSQL keeps its plan for the session: a SQL function with its own search path is planned at every
-- call, and each save asks twice, once under the numbering lock.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_VoucherRange(p_company integer, p_fiscalyear varchar,
                                                    OUT StartNumber integer, OUT EndNumber integer)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_low integer;
    v_high integer;
BEGIN
    SELECT n.StartNumber, n.EndNumber INTO StartNumber, EndNumber
      FROM Tbl_Main_FiscalYearNumber n
      JOIN Tbl_Main_DocumentNumber k ON k.Company = n.Company AND k.RecNo = n.RecNo
     WHERE n.Company = p_company AND n.StartFiscalYear = p_fiscalyear AND k.IndexDocument = 400
     LIMIT 1;
    IF coalesce(StartNumber, 0) = 0 THEN
        RETURN;
    END IF;
    SELECT s.LowAdvertNo, s.HighAdvertNo INTO v_low, v_high
      FROM Rep.Tbl_DefineServer s
     WHERE s.Company = p_company AND s.Self = 1 AND s.Active = 1 AND s.LowAdvertNo > 0 AND s.HighAdvertNo > 0;
    IF FOUND THEN
        StartNumber := v_low;
        EndNumber := v_high;
    END IF;
END $$;

COMMENT ON FUNCTION dbo.Fun_Acc_VoucherRange IS
    'Start and end of the voucher numbering range of a company''s fiscal year, the current server''s reference range when replication gives one; read by the voucher writers.';
