-- The status a shop document's settlement gives it: 2 when its lines pay the total (with the instalments'
-- interest) exactly, 3 when less, 4 when more; null when it has no settlement. The settlement's step writes
-- it and the triggers hold the document's status to it.
CREATE OR REPLACE FUNCTION Sal.Fun_Store_SettledStatus(p_company integer, p_id integer)
RETURNS smallint LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_total numeric;
    v_paid numeric;
BEGIN
    SELECT d.SumTot + s.ProfitAmount,
           coalesce((SELECT sum(l.Amount) FROM Tbl_RecieveAndClearingDetails l
                      WHERE l.Company = s.Company AND l.Id_Head = s.Id), 0)
      INTO v_total, v_paid
      FROM Sal.Tbl_Store_HeadDocument d
      JOIN Tbl_RecieveAndClearing s ON s.Company = d.Company AND s.Id_StoreHead = d.Id
     WHERE d.Company = p_company AND d.Id = p_id;
    IF NOT FOUND THEN
        RETURN NULL;
    END IF;
    RETURN CASE WHEN v_paid = v_total THEN 2 WHEN v_paid < v_total THEN 3 ELSE 4 END;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_Store_SettledStatus(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_Store_SettledStatus IS
    'The settled status a shop document''s settlement lines give it, or null without a settlement. Called by Sal.SP_Store_SetSettledStatus and the shop document and settlement triggers.';
