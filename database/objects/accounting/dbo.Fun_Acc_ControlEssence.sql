-- The balances the account nature control weighs: the lines of a fiscal year that count (no notes, no
-- classification corrections (200), no closing vouchers (102); opening vouchers count), of the branches
-- the user may report on, summed per Moein, detail account, cost centre and activity. With p_group the
-- group ledger's of the company's group instead, in its chart (dbo.Fun_Arm_ControlEssence).
DROP FUNCTION IF EXISTS dbo.Fun_Acc_ControlEssence(integer, varchar);
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_ControlEssence(p_company integer, p_fiscal_year varchar,
                                                      p_group boolean DEFAULT false)
RETURNS TABLE (RNMoein integer, CodeFormal varchar, CodeCostCenter varchar, CodeProject varchar,
               RNFormal integer, RNCostcenter integer, RNProject integer, Balance numeric)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    IF p_group THEN
        RETURN QUERY SELECT * FROM dbo.Fun_Arm_ControlEssence(p_company, p_fiscal_year);
        RETURN;
    END IF;
    RETURN QUERY
    SELECT d.RNMoein, COALESCE(d.CodeFormal, '')::varchar, COALESCE(d.CodeCostCenter, '')::varchar,
           COALESCE(d.CodeProject, '')::varchar,
           min(COALESCE(d.RNOther, d.RNPersona, d.RNCompany, d.RNCredibility, d.RNAccountBank, d.RNCellar,
                        d.RNAsset, d.RNCash, d.RNSaleGroupObject, d.RNSaleGroupCustomer)),
           min(d.RNCostcenter), min(d.RNProject), sum(d.Debtor) - sum(d.Creditor)
      FROM dbo.Tbl_Acc_DetailDocumentAccounting d
      JOIN dbo.Tbl_Acc_HeadDocumentAccounting h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
     WHERE d.Company = p_company AND h.FiscalYear = p_fiscal_year AND h.DocumentStateNo > 1
       AND COALESCE(h.CodeDocumentSpecies, 0) NOT IN (102, 200)
       AND (p_company = Main.Fun_SessionCompany() OR Main.Fun_IsInstallationRole())
       AND (Main.Fun_IsInstallationRole() OR COALESCE(NULLIF(d.DRNArm, 0), h.RNArm, 0) = 0
            OR COALESCE(NULLIF(d.DRNArm, 0), h.RNArm) IN (
                   SELECT a.RNArm FROM dbo.Tbl_Main_ArmUsers a
                    WHERE a.Company = p_company AND a.UserID = Main.Fun_SessionUserID(p_company)
                      AND a.AccessReport = 1))
     GROUP BY d.RNMoein, COALESCE(d.CodeFormal, ''), COALESCE(d.CodeCostCenter, ''), COALESCE(d.CodeProject, '');
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Acc_ControlEssence(integer, varchar, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Acc_ControlEssence(integer, varchar, boolean) TO tarvanel_user;
COMMENT ON FUNCTION dbo.Fun_Acc_ControlEssence IS
    'A fiscal year''s balances per Moein, detail account, cost centre and activity as the account nature control counts them. Read by dbo.Fun_Acc_ControlEssenceAccount and dbo.Fun_Acc_ControlEssenceTotal.';
