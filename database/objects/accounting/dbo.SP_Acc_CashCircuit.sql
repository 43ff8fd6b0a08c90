-- The cash turnover of the accounts chosen (Kol or Moein record numbers): one brought-forward row per
-- Moein class ("مانده از قبل", the net balance before the period in the cash or non-cash columns), then
-- one row per voucher line of the period with its amounts split into cash and non-cash, the class of its
-- Moein (IndexDefault) and the class it counts in (IndexSelection, other after a reclassification). Written
-- as the user's rows of Tbl_Acc_TempCashCircuit (replacing them) in date order. Returns the number of rows.
CREATE OR REPLACE FUNCTION dbo.SP_Acc_CashCircuit(
    p_company integer,
    p_by_date boolean,
    p_start_date varchar DEFAULT NULL,
    p_end_date varchar DEFAULT NULL,
    p_end_year varchar DEFAULT NULL,
    p_start_no integer DEFAULT NULL,
    p_end_no integer DEFAULT NULL,
    p_totals integer[] DEFAULT NULL,
    p_moeins integer[] DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer := COALESCE(Main.Fun_SessionUserID(p_company), 0);
    v_rows integer;
BEGIN
    DELETE FROM Tbl_Acc_TempCashCircuit t WHERE t.Company = p_company AND t.UserID = v_user;

    WITH lines AS MATERIALIZED (
        SELECT * FROM dbo.Fun_Acc_CashLines(p_company, p_by_date, p_start_date, p_end_date, p_end_year,
                                           p_start_no, p_end_no, p_totals, p_moeins)
    ),
    opening AS (
        SELECT CASE WHEN l.IndexCash = 2 THEN 2 ELSE 1 END AS Class, sum(l.Debtor - l.Creditor) AS R
          FROM lines l WHERE l.Before
         GROUP BY 1
    ),
    shown AS (
        SELECT 0 AS Part, 0 AS DRecNo, o.Class::smallint AS IndexDefault, o.Class::smallint AS IndexSelection,
               NULL::integer AS HRecNo, NULL::integer AS RNMoein, NULL::integer AS Row, 'مانده از قبل'::varchar AS Des,
               0::numeric AS Debtor, 0::numeric AS Creditor,
               CASE WHEN o.Class = 1 THEN greatest(o.R, 0) ELSE 0 END AS CashDebtor,
               CASE WHEN o.Class = 1 THEN greatest(-o.R, 0) ELSE 0 END AS CashCreditor,
               CASE WHEN o.Class = 2 THEN greatest(o.R, 0) ELSE 0 END AS NonCashDebtor,
               CASE WHEN o.Class = 2 THEN greatest(-o.R, 0) ELSE 0 END AS NonCashCreditor,
               NULL::varchar AS DateDetection, NULL::varchar AS NoDetection
          FROM opening o
        UNION ALL
        SELECT 1, l.DRecNo, l.IndexCash, COALESCE(l.Reclassified, l.IndexCash), l.HRecNo, l.RNMoein, d.Row, d.Des,
               l.Debtor, l.Creditor, l.CashDebtor, l.CashCreditor, l.NonCashDebtor, l.NonCashCreditor,
               d.DateDetection, d.NoDetection
          FROM lines l
          JOIN Tbl_Acc_DetailDocumentAccounting d ON d.Company = p_company AND d.DRecNo = l.DRecNo
         WHERE NOT l.Before
    )
    INSERT INTO Tbl_Acc_TempCashCircuit (
        Company, UserID, DRecNo, IndexDefault, IndexSelection, Row, DocumentNo, AdvertNo, Attach, DocumentDate,
        FiscalYear, DaysNo, Des, NameDocumentSpecies, NameArm, CodeMoein, NameMoein, Debtor, Creditor, CashDebtor,
        CashCreditor, NonCashDebtor, NonCashCreditor, DateDetection, NoDetection)
    SELECT p_company, v_user, s.DRecNo, s.IndexDefault, s.IndexSelection, s.Row, h.DocumentNo, h.AdvertNo, h.Attach,
           h.DocumentDate, h.FiscalYear, h.DaysNo, s.Des, k.NameDocumentSpecies, a.NameArm, m.CodeMoein, m.NameMoein,
           s.Debtor, s.Creditor, s.CashDebtor, s.CashCreditor, s.NonCashDebtor, s.NonCashCreditor, s.DateDetection,
           s.NoDetection
      FROM shown s
      LEFT JOIN Tbl_Acc_HeadDocumentAccounting h ON h.Company = p_company AND h.RecNo = s.HRecNo
      LEFT JOIN Tbl_Acc_DefineDocumentSpecies k ON k.Company = p_company AND k.RecNo = h.CodeDocumentSpecies
      LEFT JOIN Tbl_Main_DefineArm a ON a.Company = p_company AND a.RecNo = h.RNArm
      LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = p_company AND m.RecNo = s.RNMoein
     ORDER BY s.Part, h.DocumentDate, h.DaysNo, s.Row, s.DRecNo, s.IndexDefault;
    GET DIAGNOSTICS v_rows = ROW_COUNT;
    RETURN v_rows;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Acc_CashCircuit FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Acc_CashCircuit TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Acc_CashCircuit IS
    'The cash turnover of the chosen accounts, written as the user''s rows of Tbl_Acc_TempCashCircuit. Called by the cash turnover window.';
