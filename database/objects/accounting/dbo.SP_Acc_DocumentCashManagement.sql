-- The classification window's rows for one cash line c: the user's rows are replaced by the lines of c's
-- voucher on the other side of c (and c itself), except lines already assigned wholly from other cash
-- lines, each with what c gave it (ValueCash) and the most c may give it (DebrisCash: the line's amount
-- less what other cash lines gave it). The voucher must be of
-- the fiscal year, not a correction voucher, and issued by a user whose vouchers the session's user may
-- see; otherwise no rows are written. Returns the voucher's record number, 0 when none.
CREATE OR REPLACE FUNCTION dbo.SP_Acc_DocumentCashManagement(p_company integer, p_fiscal_year varchar,
                                                            p_cash_line integer)
RETURNS integer
LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_installer boolean := Main.Fun_IsInstallationRole();
    v_user integer := Main.Fun_SessionUserID(p_company);
    v_voucher integer;
    v_debit boolean;
BEGIN
    IF NOT v_installer AND (p_company IS DISTINCT FROM Main.Fun_SessionCompany() OR v_user IS NULL) THEN
        RAISE EXCEPTION 'شما به اسناد این شرکت دسترسی ندارید.' USING ERRCODE = '42501';
    END IF;
    v_user := COALESCE(v_user, 0);
    DELETE FROM Tbl_Acc_TempDocumentCashManagement t WHERE t.Company = p_company AND t.UserID = v_user;

    SELECT h.RecNo, d.Debtor > 0 INTO v_voucher, v_debit
      FROM Tbl_Acc_DetailDocumentAccounting d
      JOIN Tbl_Acc_HeadDocumentAccounting h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
     WHERE d.Company = p_company AND d.DRecNo = p_cash_line AND h.FiscalYear = p_fiscal_year
       AND h.CodeDocumentSpecies IS DISTINCT FROM 200
       AND Acc.Fun_IssuerVisible(p_company, CASE WHEN NOT v_installer THEN v_user END, h.IssuantID);
    IF v_voucher IS NULL THEN
        RETURN 0;
    END IF;

    WITH assigned AS (
        SELECT r.DRecNo, sum(r.CashDebtor + r.CashCreditor) AS AllCash,
               COALESCE(sum(r.CashDebtor + r.CashCreditor) FILTER (WHERE r.DRecNoCash = p_cash_line), 0) AS FromC
          FROM Tbl_Acc_CashCircuit r
         WHERE r.Company = p_company AND r.DRecNoCash IS NOT NULL
           AND r.DRecNo IN (SELECT d.DRecNo FROM Tbl_Acc_DetailDocumentAccounting d
                             WHERE d.Company = p_company AND d.RefRecNo = v_voucher)
         GROUP BY r.DRecNo
    )
    INSERT INTO Tbl_Acc_TempDocumentCashManagement (
        Company, UserID, Row, Drecno, RNMoein, NameGroup, NameTotal, CodeMoein, NameMoein, CodeFormal, NameFormal,
        CodeCostCenter, NameCostCenter, CodeProject, NameProject, Des, Debtor, Creditor, ValueCash, DebrisCash,
        IndexCash)
    SELECT p_company, v_user, d.Row, d.DRecNo, d.RNMoein, g.NameGroup, t.NameTotal, m.CodeMoein, m.NameMoein,
           f.CodeFormal, f.NameFormal, c.CodeCostCenter, c.NameCostCenter, p.CodeProject, p.NameProject, d.Des,
           d.Debtor, d.Creditor, COALESCE(a.FromC, 0),
           CASE WHEN d.DRecNo = p_cash_line THEN 0
                ELSE abs(d.Debtor + d.Creditor - COALESCE(a.AllCash, 0) + COALESCE(a.FromC, 0)) END,
           COALESCE(t.IsCash, 0)
      FROM Tbl_Acc_DetailDocumentAccounting d
      LEFT JOIN assigned a ON a.DRecNo = d.DRecNo
      LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein
      LEFT JOIN Tbl_Acc_DefineTotal t ON t.Company = m.Company AND t.RecNo = m.RefTotal
      LEFT JOIN Tbl_Acc_DefineGroup g ON g.Company = t.Company AND g.RecNo = t.RefGroup
      LEFT JOIN View_Acc_ListFormal f ON f.Company = d.Company
            AND f.RecNo = COALESCE(d.RNOther, d.RNPersona, d.RNCompany, d.RNCredibility, d.RNAccountBank, d.RNCellar,
                                   d.RNAsset, d.RNCash, d.RNSaleGroupObject, d.RNSaleGroupCustomer)
      LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = d.Company AND c.RecNo = d.RNCostcenter
      LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = d.Company AND p.RecNo = d.RNProject
     WHERE d.Company = p_company AND d.RefRecNo = v_voucher
       AND (d.DRecNo = p_cash_line OR CASE WHEN v_debit THEN d.Creditor > 0 ELSE d.Debtor > 0 END)
       AND (d.Debtor + d.Creditor - COALESCE(a.AllCash, 0) > 0 OR COALESCE(a.FromC, 0) = COALESCE(a.AllCash, 0))
     ORDER BY d.Row, d.DRecNo;
    RETURN v_voucher;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Acc_DocumentCashManagement FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Acc_DocumentCashManagement TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Acc_DocumentCashManagement IS
    'Writes the user''s rows of the cash-flow classification window for one cash line. Called by the classification window.';
