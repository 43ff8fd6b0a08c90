-- The day's ordinals this server gives a company's vouchers: on a replicated company whose active current
-- server has a voucher reference range, that range, so that two servers never give one date the same
-- ordinal (the header's unique daily number would stop the other server's vouchers on the way in);
-- otherwise from 1 with no end. Also the voucher keys this server makes (its key range; nulls when it has
-- none), whose vouchers alone it renumbers.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_DaysRange(p_company integer, OUT Low integer, OUT High integer,
                                                 OUT KeyLow bigint, OUT KeyHigh bigint)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    SELECT s.LowAdvertNo, s.HighAdvertNo INTO Low, High
      FROM Rep.Tbl_DefineServer s
     WHERE s.Company = p_company AND s.Self = 1 AND s.Active = 1 AND s.LowAdvertNo > 0 AND s.HighAdvertNo > 0;
    IF NOT FOUND THEN
        Low := 1;
        High := 2147483647;
    END IF;
    SELECT r.low, r.high INTO KeyLow, KeyHigh FROM Main.Fun_ServerKeyRange(p_company, 'dbo') r;
END $$;

COMMENT ON FUNCTION dbo.Fun_Acc_DaysRange IS
    'The daily-number range and the voucher key range of this server for a company. Called by dbo.Fun_Acc_NextDaysNo and dbo.SP_Acc_SortDocument.';
