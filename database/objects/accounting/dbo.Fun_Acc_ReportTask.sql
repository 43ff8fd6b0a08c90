-- The credit totals per counterparty on Moein accounts of type 4 over a date range, for the statement of
-- sales file (dbo.Fun_Acc_ReportTaskParties): company detail accounts and persons. Lines reach their
-- counterparty by its record number, and only real transactions count: temporary or later vouchers, no
-- opening, closing or reclassification vouchers.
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
    )
    SELECT r.* FROM dbo.Fun_Acc_ReportTaskParties(
        (SELECT coalesce(jsonb_agg(jsonb_build_object('company', p_company, 'rncompany', l.RNCompany,
                                                      'rnpersona', l.RNPersona, 'creditor', l.Creditor)), '[]')
           FROM lines l)) r;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Acc_ReportTask FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Acc_ReportTask TO tarvanel_user;
COMMENT ON FUNCTION dbo.Fun_Acc_ReportTask IS
    'Credit totals per counterparty on type-4 Moeins for the statement of sales file, with what keeps a row out. Called by the analytical report window.';
