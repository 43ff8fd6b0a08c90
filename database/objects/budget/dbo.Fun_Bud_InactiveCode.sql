-- The refusal to edit or delete a budget voucher one of whose stored lines uses an inactive account: for
-- the first such line, the first inactive one of its Moein, detail account, responsibility centre and
-- project, named by its code; null when all are active.
CREATE OR REPLACE FUNCTION dbo.Fun_Bud_InactiveCode(p_company integer, p_recno integer)
RETURNS text
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN (
    SELECT CASE WHEN m.Active = 0 THEN 'کد معین "' || m.CodeMoein
                WHEN f.Active = 0 THEN 'کد تفضیلی "' || f.CodeFormal
                WHEN c.Active = 0 THEN 'کد مرکز هزینه "' || c.CodeCostCenter
                ELSE 'کد فعالیت "' || p.CodeProject END || '" غیر فعال می باشد.'
      FROM Tbl_Bud_DetailDocumentAccounting d
      LEFT JOIN Tbl_Bud_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein
      LEFT JOIN View_Bud_ListFormal f
             ON f.Company = d.Company
            AND (f.StateFormal, f.RecNo) = (CASE WHEN d.RNOther IS NOT NULL THEN 1
                                                 WHEN d.RNPersona IS NOT NULL THEN 2
                                                 WHEN d.RNCompany IS NOT NULL THEN 3
                                                 WHEN d.RNCredibility IS NOT NULL THEN 6
                                                 WHEN d.RNAccountBank IS NOT NULL THEN 7
                                                 WHEN d.RNAsset IS NOT NULL THEN 10
                                                 WHEN d.RNCash IS NOT NULL THEN 11
                                                 WHEN d.RNCellar IS NOT NULL THEN 9
                                                 WHEN d.RNSaleGroupObject IS NOT NULL THEN 12
                                                 WHEN d.RNSaleGroupCustomer IS NOT NULL THEN 13 END,
                                            coalesce(d.RNOther, d.RNPersona, d.RNCompany, d.RNCredibility,
                                                     d.RNAccountBank, d.RNAsset, d.RNCash, d.RNCellar,
                                                     d.RNSaleGroupObject, d.RNSaleGroupCustomer))
      LEFT JOIN Tbl_Bud_DefineCostCenter c ON c.Company = d.Company AND c.RecNo = d.RNCostCenter
      LEFT JOIN Tbl_Bud_DefineProject p ON p.Company = d.Company AND p.RecNo = d.RNProject
     WHERE d.Company = p_company AND d.RefRecNo = p_recno
       AND (m.Active = 0 OR f.Active = 0 OR c.Active = 0 OR p.Active = 0)
     ORDER BY d.Row, d.DRecNo
     LIMIT 1);
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Bud_InactiveCode(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Bud_InactiveCode IS
    'The message naming a budget voucher''s first inactive account. Called by dbo.SP_Bud_TakeDocument and dbo.SP_Bud_DeleteDocument.';
