-- Refuses a document that would change an asset from p_date on when depreciation was already calculated
-- for it on or after that day (the opening row of an establishment, Ranking 1, does not count).
CREATE OR REPLACE FUNCTION dbo.SP_Ass_RefuseDepreciated(p_company integer, p_asset integer, p_name text, p_date text)
RETURNS void LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM Tbl_Ass_CalcThread t JOIN Tbl_Ass_CalcAsset c ON c.Company = t.Company AND c.RNThread = t.RecNo
                WHERE t.Company = p_company AND t.RefAsset = p_asset AND c.Ranking > 1 AND c.Date >= p_date) THEN
        RAISE EXCEPTION '%', format('برای دارایی "%s" در تاریخ "%s" محاسبه استهلاک صورت گرفته است.', p_name, p_date)
            USING ERRCODE = 'check_violation';
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Ass_RefuseDepreciated(integer, integer, text, text) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Ass_RefuseDepreciated IS
    'Refuses a change of an asset from a date on which depreciation was calculated. Called by the exit and price-change saves.';
