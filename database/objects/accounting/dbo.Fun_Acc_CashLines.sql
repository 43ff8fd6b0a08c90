-- The voucher lines the cash report and the cash turnover count, with their cash-flow amounts. Lines of
-- notes, correction and reclassification vouchers and of memorandum groups are left out; opening vouchers
-- count only for the company's first fiscal year, closing vouchers only before the period. Before marks the
-- lines before the period. The period is given by dates (p_by_date) or by voucher numbers within the fiscal
-- year p_end_year; the accounts by Kol or Moein record numbers (null: all). Branches the session's user may
-- not report on are left out.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_CashLines(
    p_company integer,
    p_by_date boolean,
    p_start_date varchar,
    p_end_date varchar,
    p_end_year varchar,
    p_start_no integer,
    p_end_no integer,
    p_totals integer[] DEFAULT NULL,
    p_moeins integer[] DEFAULT NULL)
RETURNS TABLE (DRecNo integer, HRecNo integer, RNMoein integer, RNTotal integer, IsCash boolean,
               IndexCash smallint, Before boolean, Debtor numeric, Creditor numeric, Reclassified smallint,
               CashDebtor numeric, CashCreditor numeric, NonCashDebtor numeric, NonCashCreditor numeric)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_installer boolean := Main.Fun_IsInstallationRole();
    v_user integer := Main.Fun_SessionUserID(p_company);
    v_first_year varchar;
BEGIN
    IF NOT v_installer AND (p_company IS DISTINCT FROM Main.Fun_SessionCompany() OR v_user IS NULL) THEN
        RAISE EXCEPTION 'شما به اسناد این شرکت دسترسی ندارید.' USING ERRCODE = '42501';
    END IF;
    IF p_by_date AND (p_start_date IS NULL OR p_end_date IS NULL)
       OR NOT p_by_date AND (p_end_year IS NULL OR p_start_no IS NULL OR p_end_no IS NULL) THEN
        RAISE EXCEPTION 'بازه گزارش کامل نیست.' USING ERRCODE = '22023';
    END IF;
    SELECT min(y.StartFiscalYear) INTO v_first_year FROM Tbl_Main_DefineFiscalYear y WHERE y.Company = p_company;

    RETURN QUERY
    WITH moeins AS (
        SELECT m.RecNo, m.RefTotal, m.IndexCash, t.IsCash = 1 AS IsCash
          FROM Tbl_Acc_DefineMoein m
          JOIN Tbl_Acc_DefineTotal t ON t.Company = m.Company AND t.RecNo = m.RefTotal
          JOIN Tbl_Acc_DefineGroup g ON g.Company = t.Company AND g.RecNo = t.RefGroup
         WHERE m.Company = p_company AND g.TypeAccount IN (0, 1)
           AND (p_totals IS NULL OR t.RecNo = ANY (p_totals))
           AND (p_moeins IS NULL OR m.RecNo = ANY (p_moeins))
    ),
    heads AS (
        SELECT h.RecNo, h.RNArm,
               h.CodeDocumentSpecies IS NOT DISTINCT FROM 103
               OR CASE WHEN p_by_date THEN h.DocumentDate < p_start_date
                       ELSE h.FiscalYear < p_end_year OR h.DocumentNo < p_start_no END AS Before
          FROM Tbl_Acc_HeadDocumentAccounting h
         WHERE h.Company = p_company AND h.DocumentStateNo <> 1
           AND h.CodeDocumentSpecies IS DISTINCT FROM 102 AND h.CodeDocumentSpecies IS DISTINCT FROM 200
           AND (h.CodeDocumentSpecies IS DISTINCT FROM 103 OR h.FiscalYear = v_first_year)
           AND CASE WHEN p_by_date THEN h.DocumentDate <= p_end_date
                    ELSE h.FiscalYear < p_end_year OR h.FiscalYear = p_end_year AND h.DocumentNo <= p_end_no END
           AND (h.CodeDocumentSpecies IS DISTINCT FROM 101
                OR CASE WHEN p_by_date THEN h.DocumentDate < p_start_date
                        ELSE h.FiscalYear < p_end_year OR h.DocumentNo < p_start_no END)
    ),
    cash AS MATERIALIZED (SELECT * FROM dbo.Fun_Acc_CashAmounts(p_company))
    SELECT d.DRecNo, h.RecNo, d.RNMoein, m.RefTotal, m.IsCash, m.IndexCash, h.Before, d.Debtor, d.Creditor,
           a.Reclassified,
           COALESCE(a.CashDebtor, 0), COALESCE(a.CashCreditor, 0),
           CASE WHEN a.Line IS NOT NULL THEN a.NonCashDebtor WHEN m.IndexCash = 2 THEN d.Debtor ELSE 0 END,
           CASE WHEN a.Line IS NOT NULL THEN a.NonCashCreditor WHEN m.IndexCash = 2 THEN d.Creditor ELSE 0 END
      FROM Tbl_Acc_DetailDocumentAccounting d
      JOIN heads h ON h.RecNo = d.RefRecNo
      JOIN moeins m ON m.RecNo = d.RNMoein
      LEFT JOIN cash a ON a.Line = d.DRecNo
     WHERE d.Company = p_company
       AND (v_installer OR COALESCE(NULLIF(d.DRNArm, 0), h.RNArm, 0) = 0
            OR COALESCE(NULLIF(d.DRNArm, 0), h.RNArm) IN (
                   SELECT u.RNArm FROM Tbl_Main_ArmUsers u
                    WHERE u.Company = p_company AND u.UserID = v_user AND u.AccessReport = 1));
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Acc_CashLines FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Acc_CashLines TO tarvanel_user;
COMMENT ON FUNCTION dbo.Fun_Acc_CashLines IS
    'The voucher lines of the cash report and the cash turnover with their cash-flow amounts. Called by dbo.SP_Acc_CashReport and dbo.SP_Acc_CashCircuit.';
