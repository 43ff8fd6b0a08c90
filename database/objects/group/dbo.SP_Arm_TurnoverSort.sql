-- The group turnover's rows of the session's user in another order: by debit or credit amount (rials, also
-- when currency is shown), voucher number, line number, reference number or date ('DocumentDate' for any
-- other), ascending or descending, the opening row first and equal keys in the turnover's own order (date,
-- daily number, company, line); the running balances, in rials and in currency,
-- are taken again along the new order, and Seq follows it, so the list, the print and the export read the
-- rows as they were balanced. Returns the number of rows.
CREATE OR REPLACE FUNCTION dbo.SP_Arm_TurnoverSort(p_company integer, p_column text, p_descending boolean)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer := coalesce(Main.Fun_SessionUserID(p_company), 0);
    v_column text := CASE WHEN p_column IN ('Debtor', 'Creditor', 'DocumentNo', 'Row', 'AdvertNo') THEN p_column
                          ELSE 'DocumentDate' END;
    v_rows integer;
BEGIN
    PERFORM Acc.Fun_RequireLedgerRight(p_company, NULL);
    WITH o AS (
        SELECT t.AutoNumber, row_number() OVER w AS NewSeq,
               greatest(sum(t.Debtor - t.Creditor) OVER w, 0) AS DD, greatest(sum(t.Creditor - t.Debtor) OVER w, 0) AS DC,
               greatest(sum(t.VDebtor - t.VCreditor) OVER w, 0) AS VD,
               greatest(sum(t.VCreditor - t.VDebtor) OVER w, 0) AS VC
          FROM Tbl_Arm_TempAccountCircuit t
          CROSS JOIN LATERAL (
                SELECT CASE v_column WHEN 'Debtor' THEN t.Debtor WHEN 'Creditor' THEN t.Creditor
                                     WHEN 'DocumentNo' THEN t.DocumentNo WHEN 'Row' THEN t.Row
                                     WHEN 'AdvertNo' THEN t.AdvertNo END AS N,
                       CASE WHEN v_column = 'DocumentDate' THEN t.DocumentDate END COLLATE "C" AS D) k
         WHERE t.Company = p_company AND t.UserID = v_user AND t.RoleName = session_user
        WINDOW w AS (ORDER BY t.DocumentNo IS NULL AND t.LineCompany IS NULL DESC,
                              CASE WHEN NOT p_descending THEN k.N END, CASE WHEN p_descending THEN k.N END DESC,
                              CASE WHEN NOT p_descending THEN k.D END, CASE WHEN p_descending THEN k.D END DESC,
                              t.DocumentDate COLLATE "C", t.DaysNo, t.LineCompany, t.Row, t.DRecNo
                     ROWS UNBOUNDED PRECEDING))
    -- Negative first, so that no two rows hold one Seq on the way.
    UPDATE Tbl_Arm_TempAccountCircuit t
       SET Seq = -o.NewSeq, DebrisDebtor = o.DD, DebrisCreditor = o.DC, DebrisVDebtor = o.VD, DebrisVCreditor = o.VC
      FROM o WHERE t.AutoNumber = o.AutoNumber;
    GET DIAGNOSTICS v_rows = ROW_COUNT;
    UPDATE Tbl_Arm_TempAccountCircuit t SET Seq = -t.Seq
     WHERE t.Company = p_company AND t.UserID = v_user AND t.RoleName = session_user AND t.Seq < 0;
    RETURN v_rows;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Arm_TurnoverSort(integer, text, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Arm_TurnoverSort(integer, text, boolean) TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Arm_TurnoverSort IS
    'The group turnover''s rows of the user in another order, the running balances taken again along it. Called by the group turnover window.';
