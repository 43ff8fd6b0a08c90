-- The refusal for a group-ledger voucher that uses an inactive account: over its lines in row order, the
-- first inactive Moein, detail account, cost centre or activity of a line's own company's chart, named as
-- the accounting voucher names it (dbo.Fun_Acc_InactiveCode); null when every code is active. Each of the
-- four is looked at whether or not the line has the others.
CREATE OR REPLACE FUNCTION dbo.Fun_Arm_InactiveCode(p_doc_company integer, p_recno integer)
RETURNS text LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT i.Message
      FROM Tbl_Arm_DetailDocumentAccounting d
     CROSS JOIN LATERAL dbo.Fun_Acc_InactiveCode(
               d.Company, d.RNMoein,
               coalesce(d.RNOther, d.RNPersona, d.RNCompany, d.RNCredibility, d.RNAccountBank, d.RNCellar, d.RNAsset,
                        d.RNCash, d.RNSaleGroupObject, d.RNSaleGroupCustomer),
               d.RNCostCenter, d.RNProject) i(Message)
     WHERE d.Company = p_doc_company AND d.RefRecNo = p_recno AND i.Message IS NOT NULL
     ORDER BY d.Row, d.DRecNo
     LIMIT 1
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Arm_InactiveCode(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Arm_InactiveCode IS
    'The message naming a group voucher''s first inactive code, or null. Called by dbo.SP_Arm_TakeDocument, dbo.SP_Arm_SaveDocument and dbo.SP_Arm_DeleteDocument.';
