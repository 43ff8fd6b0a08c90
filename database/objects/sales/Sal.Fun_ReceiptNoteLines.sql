-- Lines of customer notes a receipt of customer p_customer may count as paid (kind 7): the lines of the
-- customer's confirmed notes whose sale factor decreases what the customer owes, that no receipt row of
-- the company takes yet, nor a scratch row of this session. Amounts only for a user with right 3341. No
-- rows while the notes' tables are not installed.
CREATE OR REPLACE FUNCTION Sal.Fun_ReceiptNoteLines(p_customer integer, p_company integer DEFAULT NULL)
RETURNS TABLE (RecNo integer, NoteId integer, Date varchar, BelongType varchar, BelongName varchar, Amount numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record;
BEGIN
    v_actor := Clr.Fun_Actor(p_company);
    IF to_regclass('sal.tbl_customerdebtorcreditorinfo') IS NULL THEN
        RETURN;
    END IF;
    RETURN QUERY EXECUTE
        'SELECT i.Id, n.Id, n.Date::varchar, ''كاهنده''::varchar, b.BelongName::varchar,'
        '       CASE WHEN $4 THEN abs(i.Amount) END'
        '  FROM Sal.Tbl_CustomerDebtorCreditorInfo i'
        '  JOIN Sal.Tbl_CustomerDebtorCreditor n ON n.Company = i.Company AND n.Id = i.RefId'
        '  JOIN Sal.Tbl_DefineBelong b ON b.Company = i.Company AND b.RecNo = i.RefBelong'
        ' WHERE i.Company = $1 AND n.RefCustomer = $2 AND n.StatusIndex >= 2 AND b.IndexBelongType = 2'
        '   AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_RecieveInfo r'
        '                    WHERE r.Company = i.Company AND r.IndexKind = 7 AND r.DebtorCreditorId = i.Id)'
        '   AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_TempRecieveInfo t'
        '                    WHERE t.Company = i.Company AND t.UserID = $3 AND t.SessionPid = pg_backend_pid()'
        '                      AND t.IndexKind = 7 AND t.DebtorCreditorId = i.Id)'
        ' ORDER BY n.Date, i.Id'
        USING v_actor.Company, p_customer, v_actor.UserID, Sal.Fun_ShowsSaleAmounts();
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_ReceiptNoteLines(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_ReceiptNoteLines(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_ReceiptNoteLines IS
    'Decreasing lines of a customer''s confirmed notes that no receipt takes yet. Called by the receipts window''s note lines list.';
