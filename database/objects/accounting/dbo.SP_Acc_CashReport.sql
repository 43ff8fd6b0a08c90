-- The cash report: per Kol (p_level 'Total') or Moein ('Moein') account, the balance at the start of the
-- period, the turnover, the net turnover, the increase and decrease of cash its lines brought about and its
-- non-cash exchanges, written as the user's rows of Tbl_Acc_TempCashReport (replacing them). Cash and
-- non-cash amounts are shown from the side of cash: a credit that brought cash in is an increase. Rows of
-- the cash Kol account (Tag "*") come first and carry their own movement as non-cash amounts, an empty row
-- separating them from the others. Returns the number of account rows.
CREATE OR REPLACE FUNCTION dbo.SP_Acc_CashReport(
    p_company integer,
    p_level text,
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
    IF p_level IS NULL OR p_level NOT IN ('Total', 'Moein') THEN
        RAISE EXCEPTION 'سطح گزارش نامعتبر است.' USING ERRCODE = '22023';
    END IF;
    DELETE FROM Tbl_Acc_TempCashReport t WHERE t.Company = p_company AND t.UserID = v_user;

    WITH sums AS (
        SELECT CASE WHEN p_level = 'Total' THEN l.RNTotal ELSE l.RNMoein END AS Key, bool_or(l.IsCash) AS IsCash,
               COALESCE(sum(l.Debtor) FILTER (WHERE l.Before), 0) AS SD,
               COALESCE(sum(l.Creditor) FILTER (WHERE l.Before), 0) AS SC,
               COALESCE(sum(l.Debtor) FILTER (WHERE NOT l.Before), 0) AS D,
               COALESCE(sum(l.Creditor) FILTER (WHERE NOT l.Before), 0) AS C,
               COALESCE(sum(l.CashDebtor) FILTER (WHERE NOT l.Before), 0) AS CD,
               COALESCE(sum(l.CashCreditor) FILTER (WHERE NOT l.Before), 0) AS CC,
               COALESCE(sum(l.NonCashDebtor) FILTER (WHERE NOT l.Before), 0) AS ND,
               COALESCE(sum(l.NonCashCreditor) FILTER (WHERE NOT l.Before), 0) AS NC
          FROM dbo.Fun_Acc_CashLines(p_company, p_by_date, p_start_date, p_end_date, p_end_year, p_start_no,
                                     p_end_no, p_totals, p_moeins) l
         GROUP BY 1
    ),
    -- Netted, then seen from the side of cash; the cash account's own movement is its non-cash columns.
    shown AS (
        SELECT s.Key, s.IsCash,
               greatest(s.SD - s.SC, 0) AS SD, greatest(s.SC - s.SD, 0) AS SC, s.D, s.C,
               greatest(s.D - s.C, 0) AS ND, greatest(s.C - s.D, 0) AS NC,
               CASE WHEN s.IsCash THEN s.CC ELSE greatest(s.NC - s.ND, 0) END AS NonD,
               CASE WHEN s.IsCash THEN s.CD ELSE greatest(s.ND - s.NC, 0) END AS NonC,
               CASE WHEN s.IsCash THEN 0 ELSE s.CC END AS CashD,
               CASE WHEN s.IsCash THEN 0 ELSE s.CD END AS CashC
          FROM sums s
    ),
    named AS (
        SELECT s.*, COALESCE(t.CodeTotal, m.CodeMoein)::varchar AS Code, COALESCE(t.NameTotal, m.NameMoein)::varchar AS Name
          FROM shown s
          LEFT JOIN Tbl_Acc_DefineTotal t ON p_level = 'Total' AND t.Company = p_company AND t.RecNo = s.Key
          LEFT JOIN Tbl_Acc_DefineMoein m ON p_level = 'Moein' AND m.Company = p_company AND m.RecNo = s.Key
         WHERE s.SD <> 0 OR s.SC <> 0 OR s.D <> 0 OR s.C <> 0 OR s.NonD <> 0 OR s.NonC <> 0 OR s.CashD <> 0
            OR s.CashC <> 0
    ),
    ordered AS (
        SELECT n.*, row_number() OVER (ORDER BY NOT n.IsCash, n.Code, n.Key)
                    + CASE WHEN NOT n.IsCash AND EXISTS (SELECT 1 FROM named x WHERE x.IsCash) THEN 1 ELSE 0 END AS Priority
          FROM named n
    )
    INSERT INTO Tbl_Acc_TempCashReport (
        Company, UserID, Tag, Priority, RecNo, Code, Name, StartDebtor, StartCreditor, Debtor, Creditor, DebrisDebtor,
        DebrisCreditor, NetDebtor, NetCreditor, NonCashDebtor, NonCashCreditor, CashDebtor, CashCreditor)
    SELECT p_company, v_user, CASE WHEN o.IsCash THEN '*' END, o.Priority, o.Key, o.Code, o.Name, o.SD, o.SC, o.D, o.C,
           greatest(o.CashD - o.CashC, 0), greatest(o.CashC - o.CashD, 0), o.ND, o.NC, o.NonD, o.NonC,
           o.CashD, o.CashC
      FROM ordered o;
    GET DIAGNOSTICS v_rows = ROW_COUNT;

    -- The empty row between the cash account and the others.
    INSERT INTO Tbl_Acc_TempCashReport (Company, UserID, Priority)
    SELECT p_company, v_user, max(t.Priority) + 1
      FROM Tbl_Acc_TempCashReport t
     WHERE t.Company = p_company AND t.UserID = v_user AND t.Tag = '*'
    HAVING count(*) > 0 AND EXISTS (SELECT 1 FROM Tbl_Acc_TempCashReport o
                    WHERE o.Company = p_company AND o.UserID = v_user AND o.Tag IS NULL AND o.Code IS NOT NULL);
    RETURN v_rows;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Acc_CashReport FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Acc_CashReport TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Acc_CashReport IS
    'The cash report of one level, written as the user''s rows of Tbl_Acc_TempCashReport. Called by the cash report window.';
