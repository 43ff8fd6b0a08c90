-- The voucher lines of a period as the pivot report's source (report 21): one row per line, with the names
-- it may be grouped by and its amounts. The ledger's visibility holds as in the reviews: vouchers of issuers
-- the user may not see are left out, so are lines of branches the user may not report on; where a Moein
-- hides its detail accounts, cost centres or activities from the user, its lines come without them (and
-- their groups), so no balance of a hidden detail can be summed. Species 200 (classification corrections)
-- stays in its own window. Needs right 448; company from the session.
DROP FUNCTION IF EXISTS Acc.Fun_PivotVouchers(varchar, varchar);
CREATE FUNCTION Acc.Fun_PivotVouchers(p_start varchar, p_end varchar)
RETURNS TABLE (DocumentNo integer, DocumentDate varchar, AdvertNo integer, DaysNo integer, NameSpecies varchar,
               State varchar, Issuant varchar, Seconder varchar, Build varchar, CodeGroup varchar,
               NameGroup varchar, CodeTotal varchar, NameTotal varchar, CodeMoein varchar, NameMoein varchar,
               Essence varchar, CodeFormal varchar, NameFormal varchar, GroupFormal varchar,
               CodeCostCenter varchar, NameCostCenter varchar, GroupCostCenter varchar, CodeProject varchar,
               NameProject varchar, GroupProject varchar, NameValuta varchar, NameArm varchar,
               Debtor numeric, Creditor numeric, VDebtor numeric, VCreditor numeric, Rows integer,
               DocumentDes varchar, Des varchar, CodeValuta varchar, DateDetection varchar, NoDetection varchar,
               NationalCode varchar, CodeEconomic varchar, TypeCostCenter varchar, TypeTask varchar,
               KindFormal varchar, CategoryFormal varchar)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Main.Fun_SessionCompany();
    -- Null for the installation's role, which sees every voucher.
    v_user integer := CASE WHEN Main.Fun_IsInstallationRole() THEN NULL ELSE Main.Fun_SessionUserID(v_company) END;
BEGIN
    PERFORM Acc.Fun_RequireLedgerRight(v_company, 448);
    RETURN QUERY
    SELECT h.DocumentNo, h.DocumentDate::varchar, h.AdvertNo, h.DaysNo, h.NameDocumentSpecies::varchar,
           h.DocumentState::varchar, h.Issuant::varchar, h.Seconder::varchar, h.Build::varchar,
           g.CodeGroup::varchar, g.NameGroup::varchar, t.CodeTotal::varchar, t.NameTotal::varchar,
           m.CodeMoein::varchar, m.NameMoein::varchar,
           (CASE m.EssenceAccount WHEN 0 THEN 'مهم نیست' WHEN 3 THEN 'بدهکار' ELSE 'بستانکار' END)::varchar,
           CASE WHEN x.HideFormal THEN NULL ELSE f.CodeFormal END::varchar,
           CASE WHEN x.HideFormal THEN NULL ELSE f.NameFormal END::varchar,
           CASE WHEN x.HideFormal THEN NULL ELSE gf.Name END::varchar,
           CASE WHEN x.HideCost THEN NULL ELSE c.CodeCostCenter END::varchar,
           CASE WHEN x.HideCost THEN NULL ELSE c.NameCostCenter END::varchar,
           CASE WHEN x.HideCost THEN NULL ELSE gc.Name END::varchar,
           CASE WHEN x.HideProject THEN NULL ELSE p.CodeProject END::varchar,
           CASE WHEN x.HideProject THEN NULL ELSE p.NameProject END::varchar,
           CASE WHEN x.HideProject THEN NULL ELSE gp.Name END::varchar,
           v.NameValuta::varchar, a.NameArm::varchar,
           coalesce(d.Debtor, 0), coalesce(d.Creditor, 0), coalesce(d.VDebtor, 0), coalesce(d.VCreditor, 0), 1,
           h.DocumentDes::varchar, d.Des::varchar, v.CodeValuta::varchar, d.DateDetection::varchar,
           d.NoDetection::varchar,
           -- A person's national code (a person has no economic code of its own here), a company's both.
           CASE WHEN x.HideFormal THEN NULL ELSE coalesce(pe.NationalCode, co.NationalCode) END::varchar,
           CASE WHEN x.HideFormal THEN NULL ELSE co.CodeEconomic END::varchar,
           CASE WHEN x.HideCost OR c.RecNo IS NULL THEN NULL
                ELSE CASE c.IndexTypeCostCenter WHEN 0 THEN 'توليدي' WHEN 1 THEN 'خدماتي' WHEN 2 THEN 'اداري' END
           END::varchar,
           CASE WHEN x.HideCost OR c.RecNo IS NULL THEN NULL
                ELSE CASE c.IndexTypeTask WHEN 0 THEN 'مراکزهزينه' WHEN 1 THEN 'مراکزدرآمد' WHEN 2 THEN 'مراکزسود'
                                          WHEN 3 THEN 'مراکزسرمايه گذاري' END
           END::varchar,
           -- The person's or company's kind (group 1) and classification (group 2) of the fixed lists.
           CASE WHEN x.HideFormal THEN NULL ELSE
               (SELECT k.Code || '-' || k.Title FROM Tbl_Main_Consts k
                 WHERE k.GroupId = 1 AND k.ConstId::text = coalesce(pe.KindId::text, co.KindId) LIMIT 1) END::varchar,
           CASE WHEN x.HideFormal THEN NULL ELSE
               (SELECT k.Code || '-' || k.Title FROM Tbl_Main_Consts k
                 WHERE k.GroupId = 2 AND k.ConstId::text = coalesce(pe.CategoryId::text, co.CategoryId) LIMIT 1) END::varchar
      FROM Tbl_Acc_DetailDocumentAccounting d
      JOIN VIEW_Acc_HeadDocumentAccounting h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
      LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein
      LEFT JOIN Tbl_Acc_DefineTotal t ON t.Company = m.Company AND t.RecNo = m.RefTotal
      LEFT JOIN Tbl_Acc_DefineGroup g ON g.Company = t.Company AND g.RecNo = t.RefGroup
      LEFT JOIN View_Acc_ListFormal f ON f.Company = d.Company AND f.RecNo = COALESCE(d.RNOther, d.RNPersona,
                d.RNCompany, d.RNCredibility, d.RNAccountBank, d.RNCellar, d.RNAsset, d.RNCash,
                d.RNSaleGroupObject, d.RNSaleGroupCustomer)
      LEFT JOIN Tbl_Acc_DefinePersona pe ON pe.Company = d.Company AND pe.RecNo = d.RNPersona
      LEFT JOIN Tbl_Acc_DefineCompany co ON co.Company = d.Company AND co.RecNo = d.RNCompany
      LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = d.Company AND c.RecNo = d.RNCostcenter
      LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = d.Company AND p.RecNo = d.RNProject
      LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = d.Company AND v.RecNo = d.RNValuta
      LEFT JOIN Tbl_Main_DefineArm a ON a.Company = d.Company AND a.RecNo = COALESCE(NULLIF(h.RNArm, 0), NULLIF(d.DRNArm, 0))
      LEFT JOIN Tbl_Acc_DefineGroupFormal gf ON gf.Company = d.Company AND gf.RecNo = d.RNGroupFormal
      LEFT JOIN Tbl_Acc_DefineGroupFormal gc ON gc.Company = d.Company AND gc.RecNo = d.RNGroupCostFormal
      LEFT JOIN Tbl_Acc_DefineGroupFormal gp ON gp.Company = d.Company AND gp.RecNo = d.RNGroupProjectFormal
     CROSS JOIN LATERAL (
            SELECT coalesce(bool_or(r.AccessView = 1), false) AS HideFormal,
                   coalesce(bool_or(r.ViewCostCenter = 1), false) AS HideCost,
                   coalesce(bool_or(r.ViewProject = 1), false) AS HideProject
              FROM Tbl_Main_AccessDocumentAccounting r
             WHERE v_user IS NOT NULL AND r.Company = v_company AND r.UserID = v_user AND r.System = d.RNMoein) x
     WHERE d.Company = v_company AND h.Company = v_company
       AND h.DocumentDate BETWEEN p_start AND p_end
       AND h.CodeDocumentSpecies IS DISTINCT FROM 200
       AND Acc.Fun_IssuerVisible(v_company, v_user, h.IssuantID)
       -- A line of a branch counts only for users who may report on that branch.
       AND (v_user IS NULL OR COALESCE(NULLIF(d.DRNArm, 0), h.RNArm, 0) = 0
            OR COALESCE(NULLIF(d.DRNArm, 0), h.RNArm) IN (
                   SELECT u.RNArm FROM Tbl_Main_ArmUsers u
                    WHERE u.Company = v_company AND u.UserID = v_user AND u.AccessReport = 1));
END $$;
REVOKE ALL ON FUNCTION Acc.Fun_PivotVouchers(varchar, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Acc.Fun_PivotVouchers(varchar, varchar) TO tarvanel_user;
COMMENT ON FUNCTION Acc.Fun_PivotVouchers IS
    'Voucher lines of a period as the source of pivot report 21, under the ledger''s visibility. Called by Main.Fun_PivotSums.';
