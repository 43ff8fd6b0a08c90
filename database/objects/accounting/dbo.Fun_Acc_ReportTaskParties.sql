-- The counterparties of the statement of sales file from the credit totals of their lines, shared by the
-- accounting ledger's file and the group ledger's. p_lines: one object per company and counterparty
-- record (company, rncompany or rnpersona, creditor). Company detail accounts are nationality 1 (economic
-- code), persons 2 for Iranians and 3 for others (national code); one row per counterparty as written in
-- the file (the same party of two companies of a group adds up). Fault names what keeps a row out of the
-- file (empty when it can be written). Reads the counterparties as its caller may.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_ReportTaskParties(p_lines jsonb)
RETURNS TABLE (Nationality integer, Codes varchar, NationalCode varchar, NameFormal varchar, Address varchar,
               PostalCode varchar, CodeCompany varchar, SumCreditor numeric, Fault varchar)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    RETURN QUERY
    WITH lines AS (
        SELECT * FROM jsonb_to_recordset(p_lines) AS x(company integer, rncompany integer, rnpersona integer,
                                                        creditor numeric)),
    parties AS (
        SELECT 1 AS Nationality, COALESCE(c.CodeEconomic, '')::varchar AS Codes,
               COALESCE(c.NationalCode, '')::varchar AS NationalCode, COALESCE(c.NameCompany, '')::varchar AS NameFormal,
               COALESCE(c.Address, '')::varchar AS Address, COALESCE(c.PostalCode, '')::varchar AS PostalCode,
               c.CodeCompany::varchar AS CodeCompany, l.creditor AS SumCreditor
          FROM lines l JOIN Tbl_Acc_DefineCompany c ON c.Company = l.company AND c.RecNo = l.rncompany
         WHERE l.rnpersona IS NULL
        UNION ALL
        SELECT CASE WHEN COALESCE(p.Nationality, 0) = 0 THEN 3 ELSE 2 END,
               COALESCE(p.NationalCode, '')::varchar, ''::varchar,
               concat_ws(' ', p.NamePersona, p.FamilyPersona)::varchar, COALESCE(p.Address, '')::varchar,
               COALESCE(p.PostalCode, '')::varchar, p.CodePersona::varchar, l.creditor
          FROM lines l JOIN Tbl_Acc_DefinePersona p ON p.Company = l.company AND p.RecNo = l.rnpersona),
    summed AS (
        SELECT x.Nationality, x.Codes, x.NationalCode, x.NameFormal, x.Address, x.PostalCode, x.CodeCompany,
               sum(x.SumCreditor) AS SumCreditor
          FROM parties x GROUP BY 1, 2, 3, 4, 5, 6, 7)
    SELECT x.Nationality, x.Codes, x.NationalCode, x.NameFormal, x.Address, x.PostalCode, x.CodeCompany,
           x.SumCreditor,
           concat_ws('، ',
               CASE WHEN length(x.NameFormal) > 150 THEN 'نام طولانی' END,
               CASE WHEN length(x.Address) > 500 THEN 'آدرس طولانی' END,
               CASE WHEN length(x.PostalCode) <> 10 THEN 'کد پستی' END,
               CASE WHEN NOT (x.Nationality = 1 AND length(x.Codes) = 12 OR x.Nationality = 2 AND length(x.Codes) = 10
                              OR x.Nationality = 3 AND length(x.Codes) IN (11, 12)) THEN 'شناسه' END,
               CASE WHEN length(x.SumCreditor::text) >= 19 THEN 'مبلغ' END)::varchar
      FROM summed x
     ORDER BY x.Nationality, x.Codes, x.CodeCompany;
END $$;
COMMENT ON FUNCTION dbo.Fun_Acc_ReportTaskParties IS
    'The statement of sales file''s counterparties from their lines'' credit totals, with what keeps a row out. Called by dbo.Fun_Acc_ReportTask and dbo.Fun_Arm_ReportTask.';
