-- Makes (right 713) or changes (714) a month's tax summary of an office: the figures A-C and G-I are the
-- server's (dbo.Fun_Fee_TaxSummaryFigures, 0 stored empty), the rest as typed. A new summary is refused
-- while a later month's summary of the office exists; only a personal cheque keeps a serial and a date.
--   p_values  {DThisMonth, EThisMonth, FThisMonth, JOldMonth, KOldMonth, LOldMonth, DateNews, TotalPersonel,
--             ExternalPersonel, PayType, SerialMoney, DateMoney, IndexBank, ArmName, Account, PayPrice,
--             NORegister, DateRegister} as texts
--   p_version  of a change, the version of the summary ('fee.taxsummary') its window read; one changed since
--             is refused (SQLSTATE TV001)
DROP FUNCTION IF EXISTS dbo.SP_Fee_SaveShortReportTaxFee(integer, integer, integer, integer, boolean, jsonb);
CREATE OR REPLACE FUNCTION dbo.SP_Fee_SaveShortReportTaxFee(p_company integer, p_year integer, p_month integer,
                                                           p_codearm integer, p_new boolean, p_values jsonb,
                                                           p_version bigint DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    f record;
    v_paytype smallint := coalesce(nullif(p_values ->> 'PayType', '')::smallint, 1);
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, CASE WHEN p_new THEN 713 ELSE 714 END);
    PERFORM 1 FROM Tbl_Fee_DefineArmTax WHERE Company = p_company AND CodeArm = p_codearm FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'واحد مالیاتی را انتخاب کنید' USING ERRCODE = 'no_data_found';
    END IF;
    IF p_new THEN
        PERFORM dbo.Fun_Fee_TaxSummaryLaterGuard(p_company, p_year, p_month, p_codearm, 'ایجاد');
    ELSE
        PERFORM Main.SP_CheckRecordVersion('fee.taxsummary', p_company,
                                           ARRAY[p_year::text, p_month::text, p_codearm::text], p_version);
    END IF;
    SELECT * INTO f FROM dbo.Fun_Fee_TaxSummaryFigures(p_company, p_year, p_month) x WHERE x.CodeArm = p_codearm;
    IF p_new THEN
        INSERT INTO Tbl_Fee_ShortReportTaxFee (Company, Year, Month, CodeArm, TotalPersonel, ExternalPersonel)
        VALUES (p_company, p_year, p_month, p_codearm, f.TotalPersonel, f.ExternalPersonel);
    END IF;
    UPDATE Tbl_Fee_ShortReportTaxFee r SET
        AThisMonth = nullif(f.AThisMonth, 0), BThisMonth = nullif(f.BThisMonth, 0), CThisMonth = nullif(f.CThisMonth, 0),
        GOldMonth = nullif(f.GOldMonth, 0), HOldMonth = nullif(f.HOldMonth, 0), IOldMonth = nullif(f.IOldMonth, 0),
        DThisMonth = nullif(p_values ->> 'DThisMonth', '')::numeric,
        EThisMonth = nullif(p_values ->> 'EThisMonth', '')::numeric,
        FThisMonth = nullif(p_values ->> 'FThisMonth', '')::numeric,
        JOldMonth = nullif(p_values ->> 'JOldMonth', '')::numeric,
        KOldMonth = nullif(p_values ->> 'KOldMonth', '')::numeric,
        LOldMonth = nullif(p_values ->> 'LOldMonth', '')::numeric,
        DateNews = p_values ->> 'DateNews',
        TotalPersonel = CASE WHEN p_values ? 'TotalPersonel' THEN nullif(p_values ->> 'TotalPersonel', '')::integer
                             ELSE r.TotalPersonel END,
        ExternalPersonel = CASE WHEN p_values ? 'ExternalPersonel'
                                THEN nullif(p_values ->> 'ExternalPersonel', '')::integer ELSE r.ExternalPersonel END,
        PayType = v_paytype,
        SerialMoney = CASE WHEN v_paytype = 1 THEN btrim(p_values ->> 'SerialMoney') END,
        DateMoney = CASE WHEN v_paytype = 1 THEN p_values ->> 'DateMoney' END,
        IndexBank = CASE WHEN v_paytype IN (1, 2) THEN coalesce(nullif(p_values ->> 'IndexBank', '')::smallint, 0) ELSE 0 END,
        ArmName = CASE WHEN v_paytype IN (1, 2) THEN btrim(p_values ->> 'ArmName') END,
        Account = CASE WHEN v_paytype IN (1, 2) THEN btrim(p_values ->> 'Account') END,
        PayPrice = nullif(p_values ->> 'PayPrice', '')::numeric,
        NORegister = btrim(p_values ->> 'NORegister'),
        DateRegister = p_values ->> 'DateRegister'
     WHERE r.Company = p_company AND r.Year = p_year AND r.Month = p_month AND r.CodeArm = p_codearm;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'هیچ اطلاعاتی برای گزارش گیری وجود ندارد' USING ERRCODE = 'no_data_found';
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_SaveShortReportTaxFee(integer, integer, integer, integer, boolean, jsonb, bigint)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_SaveShortReportTaxFee(integer, integer, integer, integer, boolean, jsonb, bigint)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_SaveShortReportTaxFee IS
    'Makes (713) or changes (714) a month''s tax summary of an office with the server''s figures. Called by the tax summary window.';
