-- The credit totals per counterparty on Moein accounts of type 4 over a date range, for the statement of
-- sales file: company detail accounts (nationality 1, economic code) and persons (2 for Iranians, 3 for
-- others, national code). Lines reach their counterparty by its record number, and only real
-- transactions count: temporary or later vouchers, no opening, closing or reclassification vouchers.
-- Fault names what keeps a row out of the file (empty when it can be written).
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_ReportTask(p_company integer, p_start_date varchar, p_end_date varchar)
RETURNS TABLE (Nationality integer, Codes varchar, NationalCode varchar, NameFormal varchar, Address varchar,
               PostalCode varchar, CodeCompany varchar, SumCreditor numeric, Fault varchar)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    RETURN QUERY
    WITH lines AS (
        SELECT d.RNCompany, d.RNPersona, sum(d.Creditor) AS Creditor
          FROM Tbl_Acc_HeadDocumentAccounting h
          JOIN Tbl_Acc_DetailDocumentAccounting d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
          JOIN Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein
         WHERE h.Company = p_company AND (Main.Fun_IsInstallationRole() OR p_company = Main.Fun_SessionCompany())
           AND h.DocumentDate BETWEEN p_start_date AND p_end_date
           AND h.DocumentStateNo > 1 AND h.CodeDocumentSpecies IS DISTINCT FROM 200
           AND h.CodeDocumentSpecies NOT IN (101, 102, 103)
           AND COALESCE(m.MoeinType, 0) = 4 AND d.Creditor <> 0
           AND (d.RNCompany IS NOT NULL OR d.RNPersona IS NOT NULL)
         GROUP BY 1, 2
    ),
    parties AS (
        SELECT 1 AS Nationality, COALESCE(c.CodeEconomic, '')::varchar AS Codes,
               COALESCE(c.NationalCode, '')::varchar AS NationalCode, COALESCE(c.NameCompany, '')::varchar AS NameFormal,
               COALESCE(c.Address, '')::varchar AS Address, COALESCE(c.PostalCode, '')::varchar AS PostalCode,
               c.CodeCompany::varchar AS CodeCompany, sum(l.Creditor) AS SumCreditor
          FROM lines l JOIN Tbl_Acc_DefineCompany c ON c.Company = p_company AND c.RecNo = l.RNCompany
         WHERE l.RNPersona IS NULL
         GROUP BY c.Company, c.RecNo
        UNION ALL
        SELECT CASE WHEN COALESCE(p.Nationality, 0) = 0 THEN 3 ELSE 2 END,
               COALESCE(p.NationalCode, '')::varchar, ''::varchar,
               concat_ws(' ', p.NamePersona, p.FamilyPersona)::varchar, COALESCE(p.Address, '')::varchar,
               COALESCE(p.PostalCode, '')::varchar, p.CodePersona::varchar, sum(l.Creditor)
          FROM lines l JOIN Tbl_Acc_DefinePersona p ON p.Company = p_company AND p.RecNo = l.RNPersona
         GROUP BY p.Company, p.RecNo
    )
    SELECT x.Nationality, x.Codes, x.NationalCode, x.NameFormal, x.Address, x.PostalCode, x.CodeCompany,
           x.SumCreditor,
           concat_ws('، ',
               CASE WHEN length(x.NameFormal) > 150 THEN 'نام طولانی' END,
               CASE WHEN length(x.Address) > 500 THEN 'آدرس طولانی' END,
               CASE WHEN length(x.PostalCode) <> 10 THEN 'کد پستی' END,
               CASE WHEN NOT (x.Nationality = 1 AND length(x.Codes) = 12 OR x.Nationality = 2 AND length(x.Codes) = 10
                              OR x.Nationality = 3 AND length(x.Codes) IN (11, 12)) THEN 'شناسه' END,
               CASE WHEN length(x.SumCreditor::text) >= 19 THEN 'مبلغ' END)::varchar
      FROM parties x
     ORDER BY x.Nationality, x.Codes, x.CodeCompany;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Acc_ReportTask FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Acc_ReportTask TO tarvanel_user;
COMMENT ON FUNCTION dbo.Fun_Acc_ReportTask IS
    'Credit totals per counterparty on type-4 Moeins for the statement of sales file, with what keeps a row out. Called by the analytical report window.';
