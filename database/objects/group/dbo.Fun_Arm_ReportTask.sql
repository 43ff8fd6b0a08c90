-- The statement of sales file of the group ledger: the credit totals per counterparty over a date range on
-- the company's and its direct members' group-ledger lines, each line on a Moein of type 4 of its own
-- company and matched to a counterparty of that company by record number, counted as in the accounting
-- ledger's file (temporary or later vouchers, no opening, closing or reclassification vouchers) and laid
-- out by dbo.Fun_Acc_ReportTaskParties; the same party in two companies adds up. Only the session's own
-- company, and the vouchers its user sees. Fault names what keeps a row out of the file, for every company
-- of the group.
CREATE OR REPLACE FUNCTION dbo.Fun_Arm_ReportTask(p_company integer, p_start_date varchar, p_end_date varchar)
RETURNS TABLE (Nationality integer, Codes varchar, NationalCode varchar, NameFormal varchar, Address varchar,
               PostalCode varchar, CodeCompany varchar, SumCreditor numeric, Fault varchar)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    PERFORM Acc.Fun_RequireLedgerRight(p_company, NULL);
    RETURN QUERY
    WITH lines AS (
        SELECT d.Company, d.RNCompany, d.RNPersona, sum(d.Creditor) AS Creditor
          FROM Tbl_Arm_HeadDocumentAccounting h
          JOIN Tbl_Arm_DetailDocumentAccounting d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
          JOIN Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein
         WHERE h.Company = ANY (dbo.Fun_Arm_GroupCompanies(p_company))
           AND dbo.Fun_Arm_DocumentVisible(h.Company, h.RNArm, h.IssuantID)
           AND h.DocumentDate BETWEEN p_start_date AND p_end_date
           AND h.DocumentStateNo > 1 AND h.CodeDocumentSpecies IS DISTINCT FROM 200
           AND h.CodeDocumentSpecies NOT IN (101, 102, 103)
           AND COALESCE(m.MoeinType, 0) = 4 AND d.Creditor <> 0
           AND (d.RNCompany IS NOT NULL OR d.RNPersona IS NOT NULL)
         GROUP BY 1, 2, 3)
    SELECT r.* FROM dbo.Fun_Acc_ReportTaskParties(
        (SELECT coalesce(jsonb_agg(jsonb_build_object('company', l.Company, 'rncompany', l.RNCompany,
                                                      'rnpersona', l.RNPersona, 'creditor', l.Creditor)), '[]')
           FROM lines l)) r;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Arm_ReportTask(integer, varchar, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Arm_ReportTask(integer, varchar, varchar) TO tarvanel_user;
COMMENT ON FUNCTION dbo.Fun_Arm_ReportTask IS
    'The group ledger''s credit totals per counterparty for the statement of sales file, with what keeps a row out. Called by the group analytical report window.';
