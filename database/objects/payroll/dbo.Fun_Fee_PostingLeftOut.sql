-- The persons whose unposted rows of the chosen payroll documents (p_documents as dbo.SP_Fee_BuildPosting
-- takes them) the build leaves out, one row a person and reason, with where the reason is mended: the build
-- posts only rows whose person has a personnel file with a detail account and whose decree names a cost
-- centre of the company (dbo.SP_Fee_StageDocumentRows). A reason names the payroll windows that mend it, or
-- the administrator's setting that is missing. Read as the caller, with the payroll voucher's right.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_PostingLeftOut(p_company integer, p_fiscalyear varchar, p_documents jsonb)
RETURNS TABLE (PersonelCode varchar, PersonName text, Reason text)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    WITH c AS (
        SELECT DISTINCT d."Kind" AS Kind, d."Year" AS Year, d."Month" AS Month,
               coalesce(d."PayDate", '') AS PayDate, coalesce(d."BehoofCode", 0) AS BehoofCode,
               coalesce(nullif(d."FiatValue", ''), '0') AS FiatValue
          FROM jsonb_to_recordset(coalesce(p_documents, '[]'::jsonb))
               AS d("Kind" integer, "Year" integer, "Month" integer, "PayDate" text, "BehoofCode" integer,
                    "FiatValue" text)),
    r AS (
        SELECT DISTINCT r.PersonelCode, r.FiatCode
          FROM Tbl_Main_DefineFiscalYear y
          CROSS JOIN LATERAL dbo.Fun_Fee_PayrollRows(p_company, y.StartFiscalYear, y.EndFiscalYear) r
          JOIN c ON c.Kind = r.Kind AND c.Year = r.Year AND c.Month = r.Month AND c.PayDate = r.PayDate
                AND c.BehoofCode = r.BehoofCode AND c.FiatValue = r.FiatValue
         WHERE y.Company = p_company AND y.StartFiscalYear = p_fiscalyear AND r.AdvertNo = 0),
    w AS (
        SELECT r.PersonelCode, nullif(btrim(concat_ws(' ', a.NamePersona, a.FamilyPersona)), '') AS PersonName,
               CASE WHEN p.PersonelCode IS NULL
                        THEN 'پرونده پرسنلی ندارد («معرفي پرسنل»)'
                    WHEN a.RecNo IS NULL
                        THEN 'حساب تفصیلی ندارد (نام و نام خانوادگي در «معرفي پرسنل» از تفصیلی ها انتخاب شود)'
                    WHEN x.FiatCode IS NULL
                        THEN 'حکم کارگزینی فیش یافت نشد («حکم کارگزيني»)'
                    -- Mended by the payroll officer's own windows, or by the administrator's setting.
                    WHEN x.RNCostCenter IS NULL AND s.FeeCostCenter IS NULL
                        THEN 'حکم کارگزینی مرکز هزینه ندارد: «عامل مرکز هزينه» در «تنظیمات سیستم» انتخاب نشده است (کار مدیر سیستم)'
                    WHEN x.RNCostCenter IS NULL
                        THEN 'حکم کارگزینی مرکز هزینه ندارد (مرکز هزینه در «سوابق پرسنلي» پرسنل در «معرفي پرسنل» ثبت و حکم در «حکم کارگزيني» دوباره ذخیره شود)'
                    WHEN cc.RecNo IS NULL
                        THEN 'مرکز هزینه حکم کارگزینی در این شرکت تعریف نشده است'
               END AS Reason
          FROM r
          LEFT JOIN Tbl_Fee_DefinePersonel p ON p.Company = p_company AND p.PersonelCode = r.PersonelCode
          LEFT JOIN Tbl_Acc_DefinePersona a ON a.Company = p_company AND a.RecNo = p.RNFormal
          LEFT JOIN Tbl_Fee_FiatMaster x ON x.Company = p_company AND x.PersonelCode = r.PersonelCode
                                        AND x.FiatCode = r.FiatCode
          LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = p_company AND cc.RecNo = x.RNCostCenter
          LEFT JOIN Main.Tbl_SystemManager s ON s.Company = p_company)
    SELECT DISTINCT w.PersonelCode, w.PersonName, w.Reason FROM w
     WHERE w.Reason IS NOT NULL AND Main.Fun_RequireAnyRight('{732}')
     ORDER BY 1, 3
$$;

COMMENT ON FUNCTION dbo.Fun_Fee_PostingLeftOut IS
    'The persons a payroll voucher build leaves out, with the reason and where it is mended. For the payroll voucher windows.';
