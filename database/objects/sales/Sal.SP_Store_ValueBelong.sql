-- Values the factor rows of a user's shop rows again over the rows' amounts, in this session's row buffer:
-- each row's amount is its quantity times its price in whole rials (halves away from zero); a percent factor
-- (IndexValue 2) takes its percent of the amount (a deduction) or of the amount less the deductions (an
-- addition), whole rials; a rial factor keeps its amount, a deduction never more than the row's amount.
-- The rows then carry their deductions, additions and net amount; a row or factor row whose figures stay is
-- not written again, so that a scan's write costs its own row. Called by the shop's own functions only.
CREATE OR REPLACE FUNCTION Sal.SP_Store_ValueBelong(p_company integer, p_user integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    UPDATE Sal.Tbl_TempExportation t SET Amount = round(coalesce(t.Qty, 0) * coalesce(t.Rate, 0), 0)
     WHERE t.Company = p_company AND t.UserID = p_user AND t.SessionPid = pg_backend_pid()
       AND t.Amount IS DISTINCT FROM round(coalesce(t.Qty, 0) * coalesce(t.Rate, 0), 0);
    UPDATE Sal.Tbl_Store_TempDetailBelong f
       SET AmountBelong = CASE WHEN g.IndexValue = 2 THEN round(t.Amount * coalesce(f.Amount, 0) / 100, 0)
                               ELSE least(coalesce(f.Amount, 0), t.Amount) END
      FROM Sal.Tbl_TempExportation t, Sal.Tbl_DefineBelong g
     WHERE f.Company = p_company AND f.UserId = p_user AND f.SessionPid = pg_backend_pid()
       AND t.AutoNumber = f.Id_Temp AND g.Company = f.Company AND g.RecNo = f.RecNoBelong AND g.IndexBelongType = 2
       AND f.AmountBelong IS DISTINCT FROM CASE WHEN g.IndexValue = 2 THEN round(t.Amount * coalesce(f.Amount, 0) / 100, 0)
                                                ELSE least(coalesce(f.Amount, 0), t.Amount) END;
    UPDATE Sal.Tbl_TempExportation t
       SET DAmountBelong = d.Sum
      FROM (SELECT t2.AutoNumber, coalesce(sum(f.AmountBelong), 0) AS Sum
              FROM Sal.Tbl_TempExportation t2
              LEFT JOIN Sal.Tbl_Store_TempDetailBelong f
                ON f.Company = t2.Company AND f.UserId = t2.UserID AND f.SessionPid = t2.SessionPid
               AND f.Id_Temp = t2.AutoNumber
               AND EXISTS (SELECT 1 FROM Sal.Tbl_DefineBelong g WHERE g.Company = f.Company AND g.RecNo = f.RecNoBelong
                              AND g.IndexBelongType = 2)
             WHERE t2.Company = p_company AND t2.UserID = p_user AND t2.SessionPid = pg_backend_pid()
             GROUP BY t2.AutoNumber) d
     WHERE t.AutoNumber = d.AutoNumber AND t.DAmountBelong IS DISTINCT FROM d.Sum;
    UPDATE Sal.Tbl_Store_TempDetailBelong f
       SET AmountBelong = CASE WHEN g.IndexValue = 2
                               THEN round((t.Amount - coalesce(t.DAmountBelong, 0)) * coalesce(f.Amount, 0) / 100, 0)
                               ELSE coalesce(f.Amount, 0) END
      FROM Sal.Tbl_TempExportation t, Sal.Tbl_DefineBelong g
     WHERE f.Company = p_company AND f.UserId = p_user AND f.SessionPid = pg_backend_pid()
       AND t.AutoNumber = f.Id_Temp AND g.Company = f.Company AND g.RecNo = f.RecNoBelong AND g.IndexBelongType <> 2
       AND f.AmountBelong IS DISTINCT FROM
           CASE WHEN g.IndexValue = 2 THEN round((t.Amount - coalesce(t.DAmountBelong, 0)) * coalesce(f.Amount, 0) / 100, 0)
                ELSE coalesce(f.Amount, 0) END;
    UPDATE Sal.Tbl_TempExportation t
       SET AAmountBelong = a.Sum, TotalPureAmount = t.Amount - coalesce(t.DAmountBelong, 0) + a.Sum
      FROM (SELECT t2.AutoNumber, coalesce(sum(f.AmountBelong), 0) AS Sum
              FROM Sal.Tbl_TempExportation t2
              LEFT JOIN Sal.Tbl_Store_TempDetailBelong f
                ON f.Company = t2.Company AND f.UserId = t2.UserID AND f.SessionPid = t2.SessionPid
               AND f.Id_Temp = t2.AutoNumber
               AND EXISTS (SELECT 1 FROM Sal.Tbl_DefineBelong g WHERE g.Company = f.Company AND g.RecNo = f.RecNoBelong
                              AND g.IndexBelongType <> 2)
             WHERE t2.Company = p_company AND t2.UserID = p_user AND t2.SessionPid = pg_backend_pid()
             GROUP BY t2.AutoNumber) a
     WHERE t.AutoNumber = a.AutoNumber
       AND (t.AAmountBelong, t.TotalPureAmount) IS DISTINCT FROM (a.Sum, t.Amount - coalesce(t.DAmountBelong, 0) + a.Sum);
END $$;
REVOKE ALL ON FUNCTION Sal.SP_Store_ValueBelong(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Sal.SP_Store_ValueBelong IS
    'Values the factor rows of the session''s shop rows again and writes the rows'' deductions, additions and net amounts. Called by Sal.SP_Store_WriteBuffer and Sal.SP_Store_CalculateBelong.';
