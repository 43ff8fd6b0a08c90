-- Puts a budget voucher's lines into the session user's scratch lines of the company (its earlier ones go),
-- in line order, with codes and names; outer joins, so a line whose account went still loads. An empty
-- voucher (p_recno 0) just clears them. Returns the number of lines.
CREATE OR REPLACE FUNCTION dbo.SP_Bud_FetchDocument(p_company integer, p_recno integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer;
    v_count integer;
BEGIN
    PERFORM Acc.Fun_RequireLedgerRight(p_company, NULL);
    v_user := coalesce(Main.Fun_SessionUserID(p_company), 0);
    DELETE FROM Tbl_Bud_TempExportation t WHERE t.Company = p_company AND t.UserID = v_user;
    IF coalesce(p_recno, 0) = 0 THEN
        RETURN 0;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Tbl_Bud_HeadDocumentAccounting h
                    WHERE h.Company = p_company AND h.RecNo = p_recno
                      AND dbo.Fun_Bud_DocumentVisible(h.Company, h.RNArm, h.IssuantID)) THEN
        RAISE EXCEPTION 'سند مورد نظر یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    INSERT INTO Tbl_Bud_TempExportation (
        Company, UserID, Row, DRecNo, SaveRecord, RNMoein, CodeMoein, NameMoein, NameTotal, NameGroup,
        ListFormal, EssenceAccount, IsDetection, RNGroupMoein, RNOther, RNPersona, RNCompany, RNCredibility,
        RNAccountBank, RNCellar, RNAsset, RNCash, RNSaleGroupObject, RNSaleGroupCustomer, StateFormal, CodeFormal,
        NameFormal, RNCostCenter, CodeCostCenter, NameCostCenter, RNProject, CodeProject, NameProject, RNValuta,
        CodeValuta, NameValuta, Des, Debtor, Creditor, VDebtor, VCreditor, DateDetection, NoDetection,
        RNGroupFormal, RNGroupCostFormal, RNGroupProjectFormal, DRNArm, NameArm)
    SELECT p_company, v_user, d.Row, d.DRecNo, 0, d.RNMoein, m.CodeMoein, m.NameMoein, t.NameTotal, g.NameGroup,
           m.Formal, m.EssenceAccount, m.IsDetection, m.RNGroupMoein, d.RNOther, d.RNPersona, d.RNCompany,
           d.RNCredibility, d.RNAccountBank, d.RNCellar, d.RNAsset, d.RNCash, d.RNSaleGroupObject,
           d.RNSaleGroupCustomer, f.StateFormal, f.CodeFormal, f.NameFormal, d.RNCostCenter, cc.CodeCostCenter,
           cc.NameCostCenter, d.RNProject, pr.CodeProject, pr.NameProject, d.RNValuta, va.CodeFormal, va.NameValuta,
           d.Des, d.Debtor, d.Creditor, d.VDebtor, d.VCreditor, d.DateDetection, d.NoDetection,
           d.RNGroupFormal, d.RNGroupCostFormal, d.RNGroupProjectFormal, d.DRNArm, a.NameArm
      FROM Tbl_Bud_DetailDocumentAccounting d
      LEFT JOIN Tbl_Bud_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein
      LEFT JOIN Tbl_Bud_DefineTotal t ON t.Company = m.Company AND t.RecNo = m.RefTotal
      LEFT JOIN Tbl_Bud_DefineGroup g ON g.Company = t.Company AND g.RecNo = t.RefGroup
      LEFT JOIN View_Bud_ListFormal f
             ON f.Company = d.Company AND f.StateFormal NOT IN (4, 5, 8)
            AND f.RecNo = coalesce(d.RNOther, d.RNPersona, d.RNCompany, d.RNCredibility, d.RNAccountBank, d.RNAsset,
                                   d.RNCash, d.RNCellar, d.RNSaleGroupObject, d.RNSaleGroupCustomer)
      LEFT JOIN Tbl_Bud_DefineCostCenter cc ON cc.Company = d.Company AND cc.RecNo = d.RNCostCenter
      LEFT JOIN Tbl_Bud_DefineProject pr ON pr.Company = d.Company AND pr.RecNo = d.RNProject
      LEFT JOIN Tbl_Bud_DefineValuta va ON va.Company = d.Company AND va.RecNo = d.RNValuta
      LEFT JOIN Tbl_Main_DefineArm a ON a.Company = d.Company AND a.RecNo = d.DRNArm
     WHERE d.Company = p_company AND d.RefRecNo = p_recno
     ORDER BY d.Row, d.DRecNo;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Bud_FetchDocument(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Bud_FetchDocument(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Bud_FetchDocument IS
    'Puts a budget voucher''s lines into the user''s scratch lines. Called by the budget voucher window.';
