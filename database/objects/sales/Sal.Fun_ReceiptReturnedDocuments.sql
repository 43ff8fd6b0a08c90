-- Returned sale documents a receipt of customer p_customer may count as paid: the customer's confirmed
-- documents of return forms that no receipt row of the company counts yet, nor a scratch row of this
-- session. Amounts only for a user with right 3341; hidden processes left out.
CREATE OR REPLACE FUNCTION Sal.Fun_ReceiptReturnedDocuments(p_customer integer, p_company integer DEFAULT NULL)
RETURNS TABLE (RecNo integer, FormName varchar, DocumentNo varchar, DocumentDate varchar, SumTot numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record;
    v_amounts boolean := Sal.Fun_ShowsSaleAmounts();
    v_hidden integer[] := Sal.Fun_HiddenProcesses()::integer[];
BEGIN
    v_actor := Clr.Fun_Actor(p_company);
    RETURN QUERY
    SELECT h.RecNo, f.FormName::varchar, h.DocumentNo::varchar, h.DocumentDate::varchar,
           CASE WHEN v_amounts THEN h.SumTot END
      FROM Sal.Tbl_HeadDocument h
      JOIN Sal.Tbl_DefineForm f ON f.Company = h.Company AND f.RecNo = h.RefForm
     WHERE h.Company = v_actor.Company AND h.RefCustomer = p_customer AND f.IndexSpecial = 3
       AND h.IndexStatus IN (2, 4) AND h.RefProcess <> ALL (v_hidden)
       AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_RecieveInfo r
                        WHERE r.Company = h.Company AND r.IndexKind = 0 AND r.Series = h.RecNo::text)
       AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_TempRecieveInfo t
                        WHERE t.Company = h.Company AND t.UserID = v_actor.UserID AND t.SessionPid = pg_backend_pid()
                          AND t.IndexKind = 0 AND t.Series = h.RecNo::text)
     ORDER BY h.DocumentDate, h.RecNo;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_ReceiptReturnedDocuments(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_ReceiptReturnedDocuments(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_ReceiptReturnedDocuments IS
    'Returned documents of a customer that no receipt counts yet. Called by the receipts window''s returned documents list.';
